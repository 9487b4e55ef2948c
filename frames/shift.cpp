/*
 * Shifts poses by offsets and moves them between reference frames through pose products and
 * inverses. The text overloads turn the system text into a PoseForm and pass it on, so both ways
 * of calling share one calculation.
 */
#include "frames/shift.h"

#include "frames/detail/shift_frames.h"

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

Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, PoseForm form) {
  return detail::ShiftInBase(pose, shift, form);
}

Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, const std::string& system) {
  return ShiftPoseInTool(pose, shift, PoseFormOfSystemText(system));
}

Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, PoseForm form) {
  return detail::ShiftInTool(pose, shift, form);
}

int ToReference(const Pose& reference, const Pose& pose, Pose& result) {
  result = reference * pose;
  return 1;
}

// The inverse stands on the left: with reference at X 100 and pose at X 130, both unrotated,
// result has X 30.
int FromReference(const Pose& reference, const Pose& pose, Pose& result) {
  result = reference.Inverse() * pose;
  return 1;
}

// With the base turned by A = 90, a world shift of X 10 moves a kDirect pose by Y -10 in the base.
Pose ShiftPoseInWorld(const Pose& pose, const Pose& baseInWorld, const Pose& shiftInWorld, PoseForm form) {
  return detail::WorldShift(baseInWorld, shiftInWorld).Apply(pose, form);
}

// Unrotated, leftOld X 100, leftNew X 30 and pose X 5 give 75; the two system texts act
// independently, so input and output forms may differ.
Pose ChangePoseReference(const Pose& pose, const Pose& leftOld, const Pose& leftNew, const Pose& rightOld,
                         const Pose& rightNew, const std::string& systemIn, const std::string& systemOut) {
  const Pose left = leftNew.Inverse() * leftOld;
  const Pose right = rightOld.Inverse() * rightNew;
  const Pose poseIn = IsTcp(systemIn) ? pose.Inverse() : pose;
  const Pose leftApplied = left * poseIn;
  const Pose changed = leftApplied * right;
  return IsTcp(systemOut) ? changed.Inverse() : changed;
}

// Only the relative motion counts: from X 10 to X 25, unrotated, shifts by X 15.
Pose ShiftPoseInToolByPoses(const Pose& pose, const Pose& from, const Pose& to, const std::string& system) {
  const Pose displacement = from.Inverse() * to;
  return ShiftPoseInTool(pose, displacement, system);
}

}  // namespace vantrel
