#include "frames/pose.h"

#include "frames/frame.h"
#include "frames/frame_elements.h"
#include "frames/pose_frame.h"
#include "frames/rigid_inverse.h"
#include "platform/text_format.h"

namespace vantrel {
Pose::Pose(const Frame& f) : Pose(PoseFromElements(f)) {}

std::string Pose::ToString() const {
  return FormatText("X: %lf, Y %lf, Z %lf, A %lf, B %lf, C %lf", X, Y, Z, A, B, C);
}

// The product and the inverse compute in plain arrays with the formulas,
// sums and check of the Frame operations. They do so only for frames whose
// rows 1 to 3 are finite (a finite angle may still have infinite radians):
// there the compiler may fold a negation into a subtraction, which gives the
// same numbers but may give a not-a-number the other sign than the Frame
// operations, which the other frames go through.

// Pose(Frame(f.pose).Inverse()).
Pose InvertPoseFrame(const PoseFrame& f) {
  if (!f.finite) return Pose(Frame(f.pose).Inverse());
  FrameElements inverse;
  FillRigidInverse(f.elements, inverse);
  return PoseFromElements(inverse);
}

// Pose(Frame(Frame(left.pose) * Frame(right.pose))) through the Frame and
// Matrix operations, for the frames the plain arrays do not take.
Pose MultiplyPoseFramesGeneral(const PoseFrame& left, const PoseFrame& right) {
  const Frame rightFrame(right.pose);
  const Frame leftFrame(left.pose);
  return Pose(Frame(leftFrame * rightFrame));
}

Pose MultiplyUnsettledPoses(const Pose& left, const Pose& right) {
  const PoseFrame leftFrame(left);
  const PoseFrame rightFrame(right);
  return MultiplyPoseFrames(leftFrame, rightFrame);
}

Pose Pose::Inverse() const { return InvertPoseFrame(PoseFrame(*this)); }

Pose Pose::operator*(const Pose& q) const { return MultiplyPoses(*this, q); }

}  // namespace vantrel
