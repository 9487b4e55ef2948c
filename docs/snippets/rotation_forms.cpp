#include <cstdio>
#include <string>

#include "frames/pose_interpolation.h"
#include "frames/rotation_forms.h"
#include "platform/message_sink.h"

void PrintReport(const std::string& text, void*) { std::printf("report: %s\n", text.c_str()); }

void Print(const char* label, const double* values, int count) {
  std::printf("%s:", label);
  for (int k = 0; k < count; ++k) std::printf(" %.12g", values[k]);
  std::printf("\n");
}

int main() {
  vantrel::SetMessageSink(PrintReport, nullptr);
  vantrel::RotationForm quaternion, fixedXyz, pose, vector;
  vantrel::ParseRotationForm("quaternion", quaternion);
  vantrel::ParseRotationForm("euler-xyz", fixedXyz);
  vantrel::ParseRotationForm("pose", pose);
  vantrel::ParseRotationForm("rotation-vector", vector);

  // Pitch exactly 90 degrees: a quarter turn about y, position (100, 0, 50).
  const double h = 0.7071067811865476;
  const double pitched[7] = {100, 0, 50, h, 0, h, 0};
  double out[6];
  vantrel::ConvertForm(quaternion, pitched, fixedXyz, out);
  Print("euler-xyz", out, 6);
  vantrel::ConvertForm(quaternion, pitched, pose, out);
  Print("pose", out, 6);

  // A half turn about (1, -1, 0): w = 0, and the vector has length pi.
  const double halfTurn[7] = {0, 0, 0, 0, h, -h, 0};
  vantrel::ConvertForm(quaternion, halfTurn, vector, out);
  Print("rotation-vector", out, 6);

  // Halfway from the first pose to the half turn, and how far apart they are.
  vantrel::RigidTransform a, b;
  vantrel::TransformFromForm(quaternion, pitched, a);
  vantrel::TransformFromForm(quaternion, halfTurn, b);
  vantrel::FormFromTransform(fixedXyz, vantrel::InterpolateTransforms(a, b, 0.5), out);
  Print("halfway", out, 6);
  const vantrel::PoseDistance d = vantrel::DistanceOfTransforms(a, b);
  std::printf("distance: %.10g long, %.10g degrees\n", d.length, d.degrees);

  // Not a rotation: refused, reported, written as not-a-number.
  const double zero[7] = {1, 2, 3, 0, 0, 0, 0};
  const vantrel::FormOutcome outcome = vantrel::ConvertForm(quaternion, zero, pose, out);
  std::printf("%s, x %g\n", vantrel::FormIssueName(outcome.issue), out[0]);
}
