#pragma once

#include <string>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// vantrel hand-eye --robot FILE --camera FILE --mount hand|fixed: where the
// camera sits (camera in flange, or camera in base) and where its target
// sits (target in base, or target in flange), from the robot's poses (flange
// in base) and the camera's views of the target (target in camera).
struct HandEyeOptions {
  std::string robot;
  bool robotGiven = false;
  std::string camera;
  bool cameraGiven = false;
  std::string mount;                    // "hand" or "fixed"
  std::string form = "rotation-vector"; // of the camera's views
  bool world = false;                   // AX = ZB: camera and target from one simultaneous start
  std::string scale;                    // texts as given, read by the tool's number grammar
  std::string axisValue;
  std::string rotationWeight;
  std::string outlierLength;
  std::string outlierDegrees;
  std::string svg;
  bool svgGiven = false;
};
int RunHandEye(const HandEyeOptions& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
