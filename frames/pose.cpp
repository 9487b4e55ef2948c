#include "frames/pose.h"

#include "frames/frame.h"
#include "frames/frame_elements.h"
#include "frames/pose_frame.h"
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

namespace {

// left · right for two frames filled from poses with finite rows 1 to 3: the
// sums of MultiplyFiniteFrames (from 0.0, terms in ascending k) with right's
// row 4, always 0, 0, 0, 1, put in. In columns 1 to 3 the last term
// left[i][4] · 0.0 is a zero, and adding a zero changes a sum only when the
// sum is -0.0, which a sum that starts at +0.0 never is; so the term is left
// out. In column 4 it is left[i][4] · 1.0, that is left[i][4].
void MultiplyFilledFrames(const FrameElements& left, const FrameElements& right, FrameElements& result) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      double sum = 0.0;
      sum = sum + left[i][1] * right[1][j];
      sum = sum + left[i][2] * right[2][j];
      sum = sum + left[i][3] * right[3][j];
      result[i][j] = sum;
    }
    double sum = 0.0;
    sum = sum + left[i][1] * right[1][4];
    sum = sum + left[i][2] * right[2][4];
    sum = sum + left[i][3] * right[3][4];
    result[i][4] = sum + left[i][4];
  }
  result[4][1] = 0.0;
  result[4][2] = 0.0;
  result[4][3] = 0.0;
  result[4][4] = 1.0;
}

}  // namespace

// Pose(Frame(f.pose).Inverse()).
Pose InvertPoseFrame(const PoseFrame& f) {
  if (!f.finite) return Pose(Frame(f.pose).Inverse());
  FrameElements inverse;
  FillRigidInverse(f.elements, inverse);
  return PoseFromElements(inverse);
}

// Pose(Frame(Frame(left.pose) * Frame(right.pose))): the product validated as
// by Frame(const Matrix&), with its single report.
Pose MultiplyPoseFrames(const PoseFrame& left, const PoseFrame& right) {
  if (!left.finite || !right.finite) {
    const Frame rightFrame(right.pose);
    const Frame leftFrame(left.pose);
    return Pose(Frame(leftFrame * rightFrame));
  }
  FrameElements product;
  MultiplyFilledFrames(left.elements, right.elements, product);
  if (!RotationBlockIsOrthogonal(product)) ReportRotationNotOrthogonal();
  return PoseFromElements(product);
}

Pose Pose::Inverse() const { return InvertPoseFrame(PoseFrame(*this)); }

Pose Pose::operator*(const Pose& q) const { return MultiplyPoseFrames(PoseFrame(*this), PoseFrame(q)); }

}  // namespace vantrel
