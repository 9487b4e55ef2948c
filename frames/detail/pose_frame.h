#pragma once

#include <cmath>

#include "frames/detail/frame_elements.h"
#include "frames/pose.h"
#include "numeric/finite.h"
#include "platform/detail/inlining.h"
#include "platform/detail/program_order.h"

namespace vantrel {
namespace detail {

// The fast form of the pose product and inverse: frames in plain 4×4 arrays
// with the element formulas, product sums (from 0.0, terms in ascending k),
// rotation check and rigid inverse of the Frame and Matrix operations, so
// every result has their bits. Only frames whose rows 1 to 3 are finite take
// it: there the compiler may fold a negation into a subtraction, which keeps
// every number but may give a not-a-number the other sign; other frames take
// the Frame operations themselves.

/// True when rows 1 to 3 of m hold only finite numbers. Reports nothing.
inline bool TopRowsFinite(const FrameElements& m) {
  return AllFinite(&m[1][1], 4) && AllFinite(&m[2][1], 4) && AllFinite(&m[3][1], 4);
}

/// The largest angle, in degrees, of a moderate pose.
constexpr double kModerateDegrees = 1e9;

/// True for a moderate pose: X, Y, Z finite and |A|, |B|, |C| at most 1e9
/// degrees. Every radian value is then finite and below 2e7, where the sine
/// and cosine lie in [-1, 1] within far less than 1e-9 of those of the
/// rounded radian value. So its frame's rows 1 to 3 are finite, and the
/// rotation block of a product of two such frames has rows and columns of
/// unit length to far better than 1e-9 (about 1e-15 with glibc), where the
/// check against 1e-5 cannot fail.
inline bool PoseIsModerate(const Pose& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::fabs(p.A) <= kModerateDegrees &&
         std::fabs(p.B) <= kModerateDegrees && std::fabs(p.C) <= kModerateDegrees;
}

/// A pose with its frame filled once, so that one pose can be a factor of
/// several products (the offset of a pose list, the base of a world shift).
struct PoseFrame {
  /// Fills the frame of p and decides its route.
  VANTREL_ALWAYS_INLINE explicit PoseFrame(const Pose& p) : pose(p) {
    FillFrameElements(elements, p);
    moderate = PoseIsModerate(p);
    finite = moderate || TopRowsFinite(elements);
  }

  /// The pose, for the Frame and Matrix route.
  Pose pose;
  /// The frame of `pose`, from FillFrameElements.
  FrameElements elements;
  /// Rows 1 to 3 of `elements` are finite: the products compute in the plain
  /// arrays; otherwise they take the Frame and Matrix operations.
  bool finite;
  /// PoseIsModerate(pose): `finite`, and a product of two such frames needs
  /// no rotation check.
  bool moderate;
};

/// True when |√squares − 1| < 1e-5, the unit-length test of
/// Matrix::HasUnitRows, for a sum of squares; false for not-a-number. Squares
/// within 1.99e-5 of 1 always pass (their root lies within 0.996e-5 of 1), so
/// the root is taken only near the tolerance, where it decides.
inline bool HasUnitLength(double squares) {
  if (std::fabs(squares - 1.0) < 1.99e-5) return true;
  return std::fabs(std::sqrt(squares) - 1.0) < 1e-5;
}

/// True when rows 1 to 3, then columns 1 to 3, of the rotation block of m
/// have length within 1e-5 of 1: the answer of Frame::IsRotationOrthogonal,
/// each length summed in the same order. Reports nothing.
inline bool RotationBlockIsOrthogonal(const FrameElements& m) {
  // Unrolled: the fixed indices leave only loads, squares, sums and tests.
#pragma GCC unroll 3
  for (int i = 1; i <= 3; ++i) {
    double sum = 0.0;
#pragma GCC unroll 3
    for (int j = 1; j <= 3; ++j) sum = sum + m[i][j] * m[i][j];
    if (!HasUnitLength(sum)) return false;
  }
#pragma GCC unroll 3
  for (int j = 1; j <= 3; ++j) {
    double sum = 0.0;
#pragma GCC unroll 3
    for (int i = 1; i <= 3; ++i) sum = sum + m[i][j] * m[i][j];
    if (!HasUnitLength(sum)) return false;
  }
  return true;
}

/// Element (i, j), j from 1 to 3, of the product of two frames with row 4
/// 0, 0, 0, 1: the sum of Matrix::operator* (from 0.0, terms in ascending k)
/// without its last term left[i][4] · 0.0, a zero; adding a zero changes a
/// sum only when the sum is -0.0, which a sum that starts at +0.0 never is.
inline double ProductRotationElement(const FrameElements& left, const FrameElements& right, int i, int j) {
  double sum = 0.0;
  sum = sum + left[i][1] * right[1][j];
  sum = sum + left[i][2] * right[2][j];
  sum = sum + left[i][3] * right[3][j];
  return sum;
}

/// Rows 1 to 3 of left · right for two frames with row 4 0, 0, 0, 1:
/// ProductRotationElement in columns 1 to 3 and, in column 4, the sum of
/// Matrix::operator*, whose last term is left[i][4] · 1.0, that is
/// left[i][4]. Row 4 of the result is not written: the rotation check and
/// the pose extraction read rows 1 to 3 only.
inline void MultiplyFrameElements(const FrameElements& left, const FrameElements& right, FrameElements& result) {
  // Unrolled: the fixed indices leave only loads, products, sums and stores.
#pragma GCC unroll 3
  for (int i = 1; i <= 3; ++i) {
#pragma GCC unroll 3
    for (int j = 1; j <= 3; ++j) result[i][j] = ProductRotationElement(left, right, i, j);
    double sum = 0.0;
    sum = sum + left[i][1] * right[1][4];
    sum = sum + left[i][2] * right[2][4];
    sum = sum + left[i][3] * right[3][4];
    result[i][4] = sum + left[i][4];
  }
}

/// left.pose * right.pose through the Frame and Matrix operations, the route
/// of frames with a non-finite element.
Pose MultiplyThroughFrames(const PoseFrame& left, const PoseFrame& right);

/// left.pose * right.pose: Pose(Frame(Frame(left.pose) * Frame(right.pose))),
/// the product checked as by Frame(const Matrix&), with its single report.
/// Where both poses are moderate the check is left out, since it passes
/// there, and the arc tangent of A, which needs only column 1, is given to
/// the processor before the rest of the product, so that the rest of the
/// product runs beside it. Inline, so that a shift computes its product,
/// check and extraction in one function.
VANTREL_ALWAYS_INLINE Pose MultiplyPoseFrames(const PoseFrame& left, const PoseFrame& right) {
  if (!left.finite || !right.finite) return MultiplyThroughFrames(left, right);
  FrameElements product;
  if (left.moderate && right.moderate) {
    const double a = GuardedArcTangent(ProductRotationElement(left.elements, right.elements, 2, 1),
                                       ProductRotationElement(left.elements, right.elements, 1, 1));
    KeepProgramOrder();
    MultiplyFrameElements(left.elements, right.elements, product);
    return PoseFromElementsAndA(product, a);
  }
  MultiplyFrameElements(left.elements, right.elements, product);
  if (!RotationBlockIsOrthogonal(product)) ReportRotationNotOrthogonal();
  return PoseFromElements(product);
}

/// left * right, the bits and reports of Pose::operator*, in line.
VANTREL_ALWAYS_INLINE Pose MultiplyPoses(const Pose& left, const Pose& right) {
  const PoseFrame leftFrame(left);
  const PoseFrame rightFrame(right);
  return MultiplyPoseFrames(leftFrame, rightFrame);
}

/// Writes the rigid inverse [Rᵀ, Rᵀ·(−t); 0 0 0 1] of m into all 16 elements
/// of result, each sum in the order of the Matrix product (from 0.0,
/// ascending k): the numbers of Frame::Inverse for finite rows 1 to 3.
/// Reports nothing.
inline void FillRigidInverse(const FrameElements& m, FrameElements& result) {
  const double minusT[4] = {0.0, -m[1][4], -m[2][4], -m[3][4]};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) result[i][j] = m[j][i];
  }
  for (int i = 1; i <= 3; ++i) {
    double sum = 0.0;
    for (int k = 1; k <= 3; ++k) sum = sum + result[i][k] * minusT[k];
    result[i][4] = sum;
  }
  result[4][1] = 0.0;
  result[4][2] = 0.0;
  result[4][3] = 0.0;
  result[4][4] = 1.0;
}

/// f.pose.Inverse(), the bits of Pose::Inverse. Reports nothing.
Pose InvertPoseFrame(const PoseFrame& f);

}  // namespace detail
}  // namespace vantrel
