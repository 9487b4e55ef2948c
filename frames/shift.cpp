/*
 * Shifts poses and changes their reference by multiplying them: a left factor acts in the
 * reference, a right factor in the pose's own frame. A pose in TCP form is inverted before the
 * products and the result inverted back. The text overloads only choose the PoseForm and pass on
 * to the overloads that take one.
 */
#include "frames/shift.h"

namespace vantrel {
namespace {

// Only the exact text "TCP" selects the inverted form.
bool IsTcp(const std::string& system) { return system == "TCP"; }

}  // namespace

PoseForm PoseFormOfSystemText(const std::string& system) {
  return IsTcp(system) ? PoseForm::kTcp : PoseForm::kDirect;
}

Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, const std::string& system) {
  return ShiftPoseInBase(pose, shift, PoseFormOfSystemText(system));
}

Pose ShiftPoseInBase(const Pose& pose, const PoseFrame& shift, PoseForm form) {
  if (form != PoseForm::kTcp) return MultiplyPoseFrames(shift, PoseFrame(pose));
  // Equals pose · inv(shift): without rotations, X 10 and a shift of 1 give 9, where the direct
  // form gives 11.
  return MultiplyPoseFrames(shift, PoseFrame(pose.Inverse())).Inverse();
}

Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, const std::string& system) {
  return ShiftPoseInTool(pose, shift, PoseFormOfSystemText(system));
}

Pose ShiftPoseInTool(const Pose& pose, const PoseFrame& shift, PoseForm form) {
  if (form != PoseForm::kTcp) return MultiplyPoseFrames(PoseFrame(pose), shift);
  return MultiplyPoseFrames(PoseFrame(pose.Inverse()), shift).Inverse();
}

int ToReference(const Pose& reference, const Pose& pose, Pose& result) {
  // The product is complete before the assignment, so result may be the same object as reference
  // or pose.
  result = reference * pose;
  return 1;
}

int FromReference(const Pose& reference, const Pose& pose, Pose& result) {
  result = reference.Inverse() * pose;
  return 1;
}

// inv(W) is a Pose like every intermediate result; it is formed here, before
// the products, since an inverse makes no report.
WorldShift::WorldShift(const Pose& baseInWorld, const Pose& shiftInWorld)
    : base_(baseInWorld), shift_(shiftInWorld), worldInBase_(InvertPoseFrame(base_)) {}

Pose WorldShift::Apply(const Pose& pose, PoseForm form) const {
  const bool tcp = form == PoseForm::kTcp;
  const Pose inBase = tcp ? pose.Inverse() : pose;
  const Pose inWorld = MultiplyPoseFrames(base_, PoseFrame(inBase));
  // The shift must multiply while the pose is in world coordinates. With a base turned 90 degrees
  // about z, a world shift of X 10 moves the pose by about Y -10 in the base.
  const Pose shiftedInWorld = MultiplyPoseFrames(shift_, PoseFrame(inWorld));
  const Pose shiftedInBase = MultiplyPoseFrames(worldInBase_, PoseFrame(shiftedInWorld));
  return tcp ? shiftedInBase.Inverse() : shiftedInBase;
}

Pose ChangePoseReference(const Pose& pose, const Pose& leftOld, const Pose& leftNew, const Pose& rightOld,
                         const Pose& rightNew, const std::string& systemIn, const std::string& systemOut) {
  // The two factors keep leftOld · pose · inv(rightOld) equal to leftNew · changed ·
  // inv(rightNew), up to rounding.
  const Pose left = leftNew.Inverse() * leftOld;
  const Pose right = rightOld.Inverse() * rightNew;
  const Pose poseIn = IsTcp(systemIn) ? pose.Inverse() : pose;
  const Pose leftApplied = left * poseIn;
  const Pose changed = leftApplied * right;
  return IsTcp(systemOut) ? changed.Inverse() : changed;
}

Pose ShiftPoseInToolByPoses(const Pose& pose, const Pose& from, const Pose& to, const std::string& system) {
  // Since from · displacement gives to, a direct-form pose equal to from lands on to.
  const Pose displacement = from.Inverse() * to;
  return ShiftPoseInTool(pose, displacement, system);
}

}  // namespace vantrel
