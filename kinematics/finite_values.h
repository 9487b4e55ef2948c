#pragma once

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "numeric/finite.h"

namespace vantrel {

/// True when the six lengths of the arm and its three frames (root, base,
/// tool) are finite; the limits play no part.
inline bool ArmFinite(const ArmGeometry& arm, const Pose* frames) {
  const double lengths[6] = {arm.shoulderOffset, arm.upperArmLength, arm.forearmOffset,
                             arm.forearmLength,  arm.flangeDistance, arm.shoulderHeight};
  return AllFinite(lengths, 6) && PoseFinite(frames[0]) && PoseFinite(frames[1]) && PoseFinite(frames[2]);
}

}  // namespace vantrel
