#pragma once

#include <string>

#include "frames/pose.h"

namespace vantrel {

// Shifts of a robot pose by an offset pose, written with Pose::Inverse() and
// the pose product, so every intermediate step is a Pose. The system text:
// exactly "TCP" (case-sensitive, no blanks) means the pose's six values
// describe the inverse transformation; the pose is inverted before the shift
// and the result after it. Any other text ("BAS" from the exported functions)
// uses the pose unchanged. None of them reports anything of its own; each
// pose product reports "Error [::Frame(Matrix)]: Matrix nicht orthogonal"
// when its rotation block has lost unit length (a non-finite angle, say), and
// the result is still formed.

/// The pose shifted by an offset given in base coordinates: shift * pose, or
/// with system "TCP" (shift * pose.Inverse()).Inverse().
Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, const std::string& system);

/// The pose shifted by an offset given in its own tool coordinates: pose *
/// shift, or with system "TCP" (pose.Inverse() * shift).Inverse().
Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, const std::string& system);

/// Writes reference * pose to result: a pose given in the reference frame,
/// expressed in the reference's own reference coordinates. Returns 1.
int ToReference(const Pose& reference, const Pose& pose, Pose& result);

/// Writes reference.Inverse() * pose to result, the reverse of ToReference.
/// Returns 1.
int FromReference(const Pose& reference, const Pose& pose, Pose& result);

/// (leftNew⁻¹ · leftOld) · pose · (rightOld⁻¹ · rightNew), each product a
/// Pose: the pose moves from reference leftOld to leftNew and its right-hand
/// frame from rightOld to rightNew. systemIn "TCP" inverts the pose first,
/// systemOut "TCP" inverts the result.
Pose ChangePoseReference(const Pose& pose, const Pose& leftOld, const Pose& leftNew, const Pose& rightOld,
                         const Pose& rightNew, const std::string& systemIn, const std::string& systemOut);

/// ShiftPoseInTool by the displacement from.Inverse() * to, the motion from
/// `from` to `to` expressed in the axes of `from`.
Pose ShiftPoseInToolByPoses(const Pose& pose, const Pose& from, const Pose& to, const std::string& system);

}  // namespace vantrel
