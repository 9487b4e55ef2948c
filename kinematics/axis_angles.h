#pragma once

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/configured_pose.h"

namespace vantrel {

/// The six axis angles, in degrees, that bring the arm's tool to target->pose
/// in the configuration target->configuration selects (bits 0 to 2, see
/// ConfiguredPose). frames holds three Poses: the arm's root frame and the
/// base frame, both in one world system, then the tool frame relative to the
/// flange. Writes axes[1] to axes[6] (element 0 is never written) and returns
/// 1. Returns 0, with the array not valid, when the wrist point is out of
/// reach, or when a length of the geometry or a value of the frames or the
/// target is not finite, or when values of extreme size overflow so that an
/// axis would not be finite. Intermediate results are written to Console();
/// a target out of reach or a non-finite input leaves only the wrist pose
/// ("hwp_in_iro...") written there.
/// A straight wrist (sin A5 below 1e-12: axis 5 then exactly 0, or the
/// library's 180) gives axis 4 = 0 and puts the whole turn about the flange
/// axis on axis 6. Near it (sin A5 below 0.00011) axes 5 and 6 come from arc
/// tangents of the rotation left once axis 4 is undone, not from the arc
/// cosine of elsewhere, which would lose precision there.
/// Where a pose formed on the way would lose rotation under the guard of
/// Pose(const Frame&) (B within about 0.0063 of ±90 with A not 0 or 180),
/// the rotation is carried as a matrix from there on, and the console text
/// shows that matrix; elsewhere the steps are those of the pose operations.
/// A3 is moved by a whole turn into (-180, 180] where the moved value lies
/// within the A3 limits (kLimitTolerance beyond counting as within); the
/// other limits are not read.
int AxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const ConfiguredPose* target,
                       double* axes);

}  // namespace vantrel
