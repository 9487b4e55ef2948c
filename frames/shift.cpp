#include "frames/shift.h"

namespace vantrel {
namespace {

// Only the exact text "TCP" selects the inverted form.
bool IsTcp(const std::string& system) { return system == "TCP"; }

}  // namespace

Pose ShiftPoseInBase(const Pose& pose, const Pose& shift, const std::string& system) {
  const bool tcp = IsTcp(system);
  const Pose transform = tcp ? pose.Inverse() : pose;
  const Pose shifted = shift * transform;
  return tcp ? shifted.Inverse() : shifted;
}

Pose ShiftPoseInTool(const Pose& pose, const Pose& shift, const std::string& system) {
  const bool tcp = IsTcp(system);
  const Pose transform = tcp ? pose.Inverse() : pose;
  const Pose shifted = transform * shift;
  return tcp ? shifted.Inverse() : shifted;
}

int ToReference(const Pose& reference, const Pose& pose, Pose& result) {
  result = reference * pose;
  return 1;
}

int FromReference(const Pose& reference, const Pose& pose, Pose& result) {
  result = reference.Inverse() * pose;
  return 1;
}

Pose ChangePoseReference(const Pose& pose, const Pose& leftOld, const Pose& leftNew, const Pose& rightOld,
                         const Pose& rightNew, const std::string& systemIn, const std::string& systemOut) {
  const Pose left = leftNew.Inverse() * leftOld;
  const Pose right = rightOld.Inverse() * rightNew;
  const Pose poseIn = IsTcp(systemIn) ? pose.Inverse() : pose;
  const Pose leftApplied = left * poseIn;
  const Pose changed = leftApplied * right;
  return IsTcp(systemOut) ? changed.Inverse() : changed;
}

Pose ShiftPoseInToolByPoses(const Pose& pose, const Pose& from, const Pose& to, const std::string& system) {
  const Pose displacement = from.Inverse() * to;
  return ShiftPoseInTool(pose, displacement, system);
}

}  // namespace vantrel
