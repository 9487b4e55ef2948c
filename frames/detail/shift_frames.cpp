#include "frames/detail/shift_frames.h"

namespace vantrel {
namespace detail {

Pose ShiftInBase(const Pose& pose, const PoseFrame& shift, PoseForm form) {
  if (form != PoseForm::kTcp) return MultiplyPoseFrames(shift, PoseFrame(pose));
  return MultiplyPoseFrames(shift, PoseFrame(pose.Inverse())).Inverse();
}

Pose ShiftInTool(const Pose& pose, const PoseFrame& shift, PoseForm form) {
  if (form != PoseForm::kTcp) return MultiplyPoseFrames(PoseFrame(pose), shift);
  return MultiplyPoseFrames(PoseFrame(pose.Inverse()), shift).Inverse();
}

// inv(W) is a Pose like every intermediate result; it is formed here, before
// the products, since an inverse makes no report.
WorldShift::WorldShift(const Pose& baseInWorld, const Pose& shiftInWorld)
    : base_(baseInWorld), shift_(shiftInWorld), worldInBase_(InvertPoseFrame(base_)) {}

Pose WorldShift::Apply(const Pose& pose, PoseForm form) const {
  const bool tcp = form == PoseForm::kTcp;
  const Pose inBase = tcp ? pose.Inverse() : pose;
  const Pose inWorld = MultiplyPoseFrames(base_, PoseFrame(inBase));
  const Pose shiftedInWorld = MultiplyPoseFrames(shift_, PoseFrame(inWorld));
  const Pose shiftedInBase = MultiplyPoseFrames(worldInBase_, PoseFrame(shiftedInWorld));
  return tcp ? shiftedInBase.Inverse() : shiftedInBase;
}

}  // namespace detail
}  // namespace vantrel
