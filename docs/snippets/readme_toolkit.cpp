/*
 * Shifts a pose along its own tool X, which A = 90 turns onto base Y, giving (100, 10, 0).
 */
#include <cstdio>

#include "frames/shift.h"

int main() {
  const vantrel::Pose pose(100, 0, 0, 90, 0, 0), offset(10, 0, 0, 0, 0, 0);
  const vantrel::Pose shifted = vantrel::ShiftPoseInTool(pose, offset, "BAS");  // offset in tool axes
  std::printf("%s\n", shifted.ToString().c_str());
}
