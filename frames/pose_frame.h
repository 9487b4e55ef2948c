#pragma once

#include <cmath>

#include "frames/frame_elements.h"
#include "frames/pose.h"
#include "frames/rigid_inverse.h"
#include "frames/rotation_check.h"
#include "frames/settled_product.h"
#include "platform/inlining.h"
#include "platform/program_order.h"

namespace vantrel {

/// True when the frame of p has finite rows 1 to 3: settled by the pose values
/// where PoseValuesSettleFrame holds, otherwise decided from the filled
/// elements. `elements` must hold the frame of p.
inline bool PoseFrameIsFinite(const Pose& p, const FrameElements& elements) {
  return PoseValuesSettleFrame(p) || TopRowsFinite(elements);
}

/// A pose with its frame filled once, so that one pose can be a factor of
/// several products (the offset of a pose list, the base of a world shift).
/// Products and inverses through it give the bits of Pose::operator* and
/// Pose::Inverse, reports included.
struct PoseFrame {
  /// Fills the frame of p and decides its route: values that do not settle
  /// it are decided from the filled elements themselves.
  VANTREL_ALWAYS_INLINE explicit PoseFrame(const Pose& p) : pose(p) {
    FillFrameElements(elements, p);
    settled = PoseValuesSettleFrame(p);
    finite = PoseFrameIsFinite(p, elements);
  }

  /// The pose, for the Frame and Matrix route.
  Pose pose;
  /// The frame of `pose`, from FillFrameElements.
  FrameElements elements;
  /// Rows 1 to 3 of `elements` are finite: the products compute in the plain
  /// arrays; otherwise they take the Frame and Matrix operations.
  bool finite;
  /// PoseValuesSettleFrame(pose): `finite`, and a product of two such frames
  /// needs no rotation check.
  bool settled;
};

/// left.pose * right.pose through the Frame and Matrix operations, the route
/// of frames with a non-finite element.
Pose MultiplyPoseFramesGeneral(const PoseFrame& left, const PoseFrame& right);

/// Element (i, j), j from 1 to 3, of left · right for two frames filled
/// from poses with finite rows 1 to 3: the sum of MultiplyFiniteFrames (from
/// 0.0, terms in ascending k). The last term, left[i][4] · 0.0, is a zero,
/// and adding a zero changes a sum only when the sum is -0.0, which a sum
/// that starts at +0.0 never is; so the term is left out.
inline double FilledProductRotationElement(const FrameElements& left, const FrameElements& right, int i, int j) {
  double sum = 0.0;
  sum = sum + left[i][1] * right[1][j];
  sum = sum + left[i][2] * right[2][j];
  sum = sum + left[i][3] * right[3][j];
  return sum;
}

/// left · right for two frames filled from poses with finite rows 1 to 3, rows
/// 1 to 3 of the product: FilledProductRotationElement in columns 1 to 3 and,
/// in column 4, the sum of MultiplyFiniteFrames, whose last term is
/// left[i][4] · 1.0, that is left[i][4]. Row 4 of the result is not written:
/// the rotation check and the pose extraction read rows 1 to 3 only.
inline void MultiplyFilledFrames(const FrameElements& left, const FrameElements& right, FrameElements& result) {
  // Unrolled: the fixed indices leave only loads, products, sums and stores.
#pragma GCC unroll 3
  for (int i = 1; i <= 3; ++i) {
#pragma GCC unroll 3
    for (int j = 1; j <= 3; ++j) result[i][j] = FilledProductRotationElement(left, right, i, j);
    double sum = 0.0;
    sum = sum + left[i][1] * right[1][4];
    sum = sum + left[i][2] * right[2][4];
    sum = sum + left[i][3] * right[3][4];
    result[i][4] = sum + left[i][4];
  }
}

/// left.pose * right.pose: Pose(Frame(Frame(left.pose) * Frame(right.pose))),
/// the product validated as by Frame(const Matrix&), with its single report.
/// Where both frames are settled the check is left out, since it passes
/// there, and the arc tangent of A, which needs only column 1, is given to
/// the processor before the rest of the product, so that its call is
/// reached sooner and the rest of the product runs beside it.
/// Inline, so that a shift computes its product, check and extraction in one
/// function.
VANTREL_ALWAYS_INLINE Pose MultiplyPoseFrames(const PoseFrame& left, const PoseFrame& right) {
  if (!left.finite || !right.finite) return MultiplyPoseFramesGeneral(left, right);
  FrameElements product;
  if (left.settled && right.settled) {
    const double a = GuardedArcTangent(FilledProductRotationElement(left.elements, right.elements, 2, 1),
                                       FilledProductRotationElement(left.elements, right.elements, 1, 1));
    KeepProgramOrder();
    MultiplyFilledFrames(left.elements, right.elements, product);
    return PoseFromElementsAndA(product, a);
  }
  MultiplyFilledFrames(left.elements, right.elements, product);
  if (!RotationBlockIsOrthogonal(product)) ReportRotationNotOrthogonal();
  return PoseFromElements(product);
}

/// left * right through PoseFrame and MultiplyPoseFrames, for poses whose
/// values do not both settle their frames.
Pose MultiplyUnsettledPoses(const Pose& left, const Pose& right);

/// left * right, the same bits and reports as MultiplyPoseFrames on their
/// frames: where the values of both settle their frames, the paired product
/// of MultiplySettledPoses in line; other poses through PoseFrame.
VANTREL_ALWAYS_INLINE Pose MultiplyPoses(const Pose& left, const Pose& right) {
  if (PosesSettleFrames(left, right)) return MultiplySettledPoses(left, right);
  return MultiplyUnsettledPoses(left, right);
}

/// f.pose.Inverse().
Pose InvertPoseFrame(const PoseFrame& f);

}  // namespace vantrel
