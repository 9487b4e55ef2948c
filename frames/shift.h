#pragma once

#include <string>

#include "frames/pose.h"

namespace vantrel {

// Shifts of a robot pose by an offset pose, written with Pose::Inverse() and the
// pose product, so every intermediate step is a Pose.
//
// The system text: exactly "TCP" (case-sensitive, no blanks) means the pose's
// six values describe the inverse transformation; the pose is inverted before
// the shift and the result after it. Any other text ("BAS" from the exported
// functions) uses the pose unchanged.

// shift * pose: the offset in base coordinates.
Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, const std::string& system);

// pose * shift: the offset in the pose's own tool coordinates.
Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, const std::string& system);

// result = reference * pose: a pose given in the reference frame, expressed in
// the reference's outer coordinates. Returns 1.
int ToReference(const Pose& reference, const Pose& pose, Pose& result);

// result = reference.Inverse() * pose, the reverse of ToReference. Returns 1.
int FromReference(const Pose& reference, const Pose& pose, Pose& result);

// leftNew⁻¹ · leftOld · pose · rightOld⁻¹ · rightNew, each product a Pose: the
// pose moves from reference leftOld to leftNew and its right-hand frame from
// rightOld to rightNew. systemIn applies to the pose, systemOut to the result.
Pose ChangePoseReference(const Pose& pose, const Pose& leftOld, const Pose& leftNew, const Pose& rightOld,
                         const Pose& rightNew, const std::string& systemIn, const std::string& systemOut);

// ShiftPoseInTool by the displacement from.Inverse() * to, the motion from
// `from` to `to` in the axes of `from`.
Pose ShiftPoseInToolByPoses(const Pose& pose, const Pose& from, const Pose& to, const std::string& system);

}  // namespace vantrel
