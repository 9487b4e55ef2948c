#pragma once

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/configured_pose.h"

namespace vantrel {

// The six axis angles, in degrees, that bring the arm's tool to target->pose.
// frames holds three Poses: the arm's root frame and the base frame, both in
// one world system, then the tool frame relative to the flange. Writes
// axes[1] to axes[6] (element 0 is never written) and returns 1; returns 0 as
// soon as the wrist point is out of reach, with the array not valid.
// Intermediate results are written to Console().
int AxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const ConfiguredPose* target,
                       double* axes);

}  // namespace vantrel
