#include "frames/pose.h"

#include "frames/frame.h"
#include "frames/frame_elements.h"
#include "frames/rigid_inverse.h"
#include "frames/rotation_check.h"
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

// Pose(Frame(*this).Inverse()).
Pose Pose::Inverse() const {
  FrameElements frame, inverse;
  FillFrameElements(frame, *this);
  if (!TopRowsFinite(frame)) return Pose(Frame(*this).Inverse());
  FillRigidInverse(frame, inverse);
  return PoseFromElements(inverse);
}

// Pose(Frame(Frame(*this) * Frame(q))): the product validated as by
// Frame(const Matrix&), with its single report.
Pose Pose::operator*(const Pose& q) const {
  FrameElements right, left, product;
  FillFrameElements(right, q);
  FillFrameElements(left, *this);
  if (!TopRowsFinite(left) || !TopRowsFinite(right)) {
    const Frame rightFrame(q);
    const Frame leftFrame(*this);
    return Pose(Frame(leftFrame * rightFrame));
  }
  MultiplyFiniteFrames(left, right, product);
  if (!RotationBlockIsOrthogonal(product)) ReportRotationNotOrthogonal();
  return PoseFromElements(product);
}

}  // namespace vantrel
