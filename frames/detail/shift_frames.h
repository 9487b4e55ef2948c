#pragma once

#include "frames/detail/pose_frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "platform/detail/inlining.h"

namespace vantrel {
namespace detail {

// The shifts of frames/shift.h on the fast form, for the exports and the pose
// lists: the same products and inverses, so the same bits and reports.

/// ShiftPoseInBase(pose, shift, form), in line, so that an export computes the
/// direct form in one function.
VANTREL_ALWAYS_INLINE Pose ShiftInBase(const Pose& pose, const Pose& shift, PoseForm form) {
  if (form != PoseForm::kTcp) return MultiplyPoses(shift, pose);
  return (shift * pose.Inverse()).Inverse();
}

/// ShiftPoseInTool(pose, shift, form), in line like ShiftInBase.
VANTREL_ALWAYS_INLINE Pose ShiftInTool(const Pose& pose, const Pose& shift, PoseForm form) {
  if (form != PoseForm::kTcp) return MultiplyPoses(pose, shift);
  return (pose.Inverse() * shift).Inverse();
}

/// ShiftInBase with the offset's frame built once for several poses.
Pose ShiftInBase(const Pose& pose, const PoseFrame& shift, PoseForm form);

/// ShiftInTool with the offset's frame built once for several poses.
Pose ShiftInTool(const Pose& pose, const PoseFrame& shift, PoseForm form);

/// ShiftPoseInWorld with the frames of W, S and inv(W) built once, on
/// construction, for every pose.
class WorldShift {
 public:
  /// Builds the frames of baseInWorld (W), shiftInWorld (S) and inv(W).
  WorldShift(const Pose& baseInWorld, const Pose& shiftInWorld);

  /// The shifted pose, given in W like `pose`.
  Pose Apply(const Pose& pose, PoseForm form) const;

 private:
  PoseFrame base_;
  PoseFrame shift_;
  PoseFrame worldInBase_;
};

}  // namespace detail
}  // namespace vantrel
