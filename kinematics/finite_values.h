#pragma once

#include <cmath>

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {

/// True when all six values of the pose are finite.
inline bool PoseFinite(const Pose& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::isfinite(p.A) &&
         std::isfinite(p.B) && std::isfinite(p.C);
}

/// True when the six lengths of the arm and its three frames (root, base,
/// tool) are finite; the limits play no part.
inline bool ArmFinite(const ArmGeometry& arm, const Pose* frames) {
  const double lengths[6] = {arm.shoulderOffset, arm.upperArmLength, arm.forearmOffset,
                             arm.forearmLength,  arm.flangeDistance, arm.shoulderHeight};
  for (double length : lengths) {
    if (!std::isfinite(length)) return false;
  }
  return PoseFinite(frames[0]) && PoseFinite(frames[1]) && PoseFinite(frames[2]);
}

}  // namespace vantrel
