#pragma once

#include <cmath>

#include "frames/frame.h"
#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/detail/arm_chain.h"

namespace vantrel {
namespace testing {

// Distance and rotation angle (radians) between the tool of axes carried
// forward, as matrices, and the target's frame.
inline void CarriedForwardError(const ArmGeometry& arm, const Pose* frames, const double* axes, const Pose& target,
                                double& distance, double& angle) {
  detail::FrameElements tool;
  detail::ToolInBase(arm, frames, axes, tool);
  const Frame t(target);
  distance = std::hypot(tool[1][4] - t[1][4], tool[2][4] - t[2][4], tool[3][4] - t[3][4]);
  double r[4][4] = {};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) r[i][j] += tool[k][i] * t[k][j];
  const double sine = 0.5 * std::sqrt(std::pow(r[3][2] - r[2][3], 2) + std::pow(r[1][3] - r[3][1], 2) +
                                      std::pow(r[2][1] - r[1][2], 2));
  angle = std::atan2(sine, 0.5 * (r[1][1] + r[2][2] + r[3][3] - 1));
}

}  // namespace testing
}  // namespace vantrel
