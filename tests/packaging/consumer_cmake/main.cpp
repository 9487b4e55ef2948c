// Shifts the same pose once through the C interface and once through the
// toolkit, both from the static toolkit; prints the version the CMake package
// reported and both results. Then one report of each kind goes first to a
// toolkit sink, then to a C handler: each time the one place set receives both.
#include <cstdio>
#include <string>

#include <vantrel/vantrel.h>

#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "numeric/matrix.h"
#include "platform/message_sink.h"

namespace {

int sinkReports = 0;
int handlerReports = 0;

void CountInSink(const std::string&, void*) { ++sinkReports; }
void VANTREL_CALL CountInHandler(const char*, void*) { ++handlerReports; }

// A report from a C function (two taught points coincide) and one from the
// toolkit (a frame from a 3x3 matrix).
void ReportOnceEach() {
  double x, y, z, a, b, c;
  VBInterface(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  const vantrel::Frame frame{vantrel::Matrix(3, 3)};
  (void)frame;
}

}  // namespace

int main() {
  double x = 100, y = 0, z = 0, a = 90, b = 0, c = 0;
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &x, &y, &z, &a, &b, &c);

  const vantrel::Pose shifted =
      vantrel::ShiftPoseInBase(vantrel::Pose(100, 0, 0, 90, 0, 0), vantrel::Pose(10, 0, 0, 0, 0, 0), "BAS");

  std::printf("version %s\n", FOUND_VERSION);
  std::printf("c %.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, z, a, b, c);
  std::printf("toolkit %.6f %.6f %.6f %.6f %.6f %.6f\n", shifted.X, shifted.Y, shifted.Z, shifted.A, shifted.B,
              shifted.C);

  vantrel::SetMessageSink(CountInSink, nullptr);
  ReportOnceEach();
  std::printf("sink %d %d\n", sinkReports, handlerReports);

  VantrelSetMessageHandler(CountInHandler, nullptr);
  ReportOnceEach();
  std::printf("handler %d %d\n", sinkReports, handlerReports);
  VantrelSetMessageHandler(nullptr, nullptr);
  return 0;
}
