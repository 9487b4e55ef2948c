#pragma once

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {

/// The tool pose in the base frame for the axis values axes[1] to axes[6], in
/// degrees (element 0 is not read): the pose that AxisAnglesFromPose inverts.
/// frames holds the same three Poses as for AxisAnglesFromPose: the arm's root
/// frame and the base frame in one world system, then the tool frame relative
/// to the flange. Any axis values are accepted; values a full turn (360) apart
/// give the same pose up to the library's 3.141592654. The limits are not
/// read. A length, frame value or axis value that is not finite gives six
/// not-a-number values, with no report and no computation. Finite values of
/// extreme size whose result is not finite (an angle of 1e308, whose radians
/// overflow) give six not-a-number values too, after the orthogonality
/// report a pose product of the root and base frames may make.
///
/// With every axis at 0, axis 2 lies d5 above the root origin and d0 along the
/// root x axis, the upper arm (d1) continues along x, the wrist point lies d2
/// further along x and d3 up along z, and the flange lies d4 beyond it along
/// x, its z axis along root x and its x axis pointing down.
Pose PoseFromAxisAngles(const ArmGeometry* geometry, const Pose* frames, const double* axes);

}  // namespace vantrel
