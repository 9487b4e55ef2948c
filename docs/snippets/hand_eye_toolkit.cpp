#include <cstdio>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "solvers/hand_eye.h"

using vantrel::Frame;
using vantrel::Pose;

Frame Times(const Frame& a, const Frame& b) { return Frame(vantrel::Matrix(a) * vantrel::Matrix(b)); }

// Rounding residue below six decimals shown as 0.
double Clean(double x) { return x > -5e-7 && x < 5e-7 ? 0.0 : x; }

void Print(const char* name, const Pose& p) {
  std::printf("%s: %.6f %.6f %.6f %.6f %.6f %.6f\n", name, Clean(p.X), Clean(p.Y), Clean(p.Z), Clean(p.A), Clean(p.B),
              Clean(p.C));
}

int main() {
  // A camera on the flange and a target on the table; here the views are
  // computed from them, in a cell they come from the camera.
  const Frame cameraInFlange(Pose(40, -30, 90, 0, 5, 170));
  const Frame targetInBase(Pose(900, 100, 0, 90, 0, 10));
  const std::vector<Pose> flangeInBase = {Pose(800, 0, 500, 0, 0, 180), Pose(850, 100, 450, 30, 20, 160),
                                          Pose(750, -80, 520, -40, -15, -170), Pose(820, 60, 480, 10, 35, 175)};
  std::vector<Frame> targetInCamera;
  for (const Pose& p : flangeInBase)
    targetInCamera.push_back(Times(Times(cameraInFlange.Inverse(), Frame(p).Inverse()), targetInBase));

  vantrel::HandEyeOptions options;
  options.mount = vantrel::HandEyeMount::kEyeInHand;
  const vantrel::HandEyeResult r = vantrel::HandEye(flangeInBase, targetInCamera, options);
  std::printf("status: %d\n", static_cast<int>(r.status));
  Print(vantrel::HandEyeCameraDirection(r.mount).c_str(), r.camera);
  Print(vantrel::HandEyeTargetDirection(r.mount).c_str(), r.target);
  std::printf("rms below 1e-9: %s\n", r.rmsLength < 1e-9 && r.rmsDegrees < 1e-9 ? "yes" : "no");

  // The same flange turned about the base's z axis only: the camera's height
  // along that axis is undetermined until it is given.
  std::vector<Pose> turnsAboutZ;
  std::vector<Frame> views;
  for (double a : {0.0, 40.0, -35.0, 80.0}) {
    turnsAboutZ.push_back(Pose(800 + a, 2 * a, 500, a, 0, 180));
    views.push_back(Times(Times(cameraInFlange.Inverse(), Frame(turnsAboutZ.back()).Inverse()), targetInBase));
  }
  vantrel::HandEyeResult free = vantrel::HandEye(turnsAboutZ, views, options);
  for (vantrel::HandEyeCaveat c : free.caveats) std::printf("caveat: %s\n", vantrel::HandEyeCaveatText(c).c_str());
  const auto& axis = free.undetermined[0].cameraAxis;
  std::printf("free axis in the flange: (%.6f, %.6f, %.6f)\n", Clean(axis[0]), Clean(axis[1]), Clean(axis[2]));
  options.hasAxisValue = true;
  options.axisValue = 90;
  free = vantrel::HandEye(turnsAboutZ, views, options);
  Print("given the value, camera in flange", free.camera);
  return 0;
}
