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

/// The form a shift treats its pose in, as chosen by the system text.
enum class PoseForm {
  kDirect,  ///< the pose is used as it is (any text but "TCP")
  kTcp,     ///< the pose is inverted before the shift and the result after it ("TCP")
};

/// kTcp for exactly "TCP", kDirect for any other text.
PoseForm PoseFormOfSystemText(const std::string& system);

/// The pose shifted by an offset given in base coordinates: shift * pose, or
/// with system "TCP" (shift * pose.Inverse()).Inverse().
Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, const std::string& system);
/// ShiftPoseInBase with the form already chosen.
Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, PoseForm form);

/// The pose shifted by an offset given in its own tool coordinates: pose *
/// shift, or with system "TCP" (pose.Inverse() * shift).Inverse().
Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, const std::string& system);
/// ShiftPoseInTool with the form already chosen.
Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, PoseForm form);

/// Writes reference * pose to result: a pose given in the reference frame,
/// expressed in the reference's own reference coordinates. Returns 1.
int ToReference(const Pose& reference, const Pose& pose, Pose& result);

/// Writes reference.Inverse() * pose to result, the reverse of ToReference.
/// Returns 1.
int FromReference(const Pose& reference, const Pose& pose, Pose& result);

/// The shift of a pose given in a base W by an offset S given in world
/// coordinates: FromReference(W, S * ToReference(W, P)), that is
/// inv(W) * (S * (W * P)), each product a Pose; in the TCP form P is inverted
/// before and the result after.
Pose ShiftPoseInWorld(const Pose& pose, const Pose& baseInWorld, const Pose& shiftInWorld, PoseForm form);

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
