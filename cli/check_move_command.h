#pragma once

#include <string>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// vantrel check-move ARM --from POSE|--from-axes AXES --to POSE|--to-axes AXES
// [--linear|--axis] [--step MM] ... [--svg FILE], or --program FILE instead of
// --to: checks the move (or each move of the program, from where the one
// before ended) before the robot runs it. Numbers are kept as text until
// parsed, so that each fault names its option.
struct CheckMoveOptions {
  std::string armPath;
  std::string from;
  bool fromGiven = false;
  std::string fromAxes;
  bool fromAxesGiven = false;
  std::string configuration;  // of --from; default 0
  std::string to;
  bool toGiven = false;
  std::string toAxes;
  bool toAxesGiven = false;
  bool linear = false;
  bool axis = false;
  std::string program;
  bool programGiven = false;
  std::string step;
  std::string stepAngle;
  std::string wristThreshold;
  std::string elbowThreshold;
  std::string shoulderThreshold;
  std::string jumpPerMm;
  std::string jumpPerDegree;
  std::string limitTolerance;
  bool noConfigurationCheck = false;
  bool samples = false;
  std::string svgPath;
  bool svgGiven = false;
};

int RunCheckMove(const CheckMoveOptions& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
