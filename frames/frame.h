#pragma once

#include "numeric/matrix.h"

namespace vantrel {

struct Pose;

/// A 4×4 homogeneous transformation [R t; 0 0 0 1], a Matrix without fields
/// of its own: columns 1 to 3 are the unit axes and column 4 the origin of
/// the described frame, in reference coordinates, so a point p given in the
/// frame lies at R·p + t in the reference.
class Frame : public Matrix {
 public:
  /// The 4×4 identity.
  Frame();
  /// The frame a pose describes, from the element formulas of
  /// R = Rz(A)·Ry(B)·Rx(C) with degrees × 3.141592654 × 0.005555555555555556;
  /// row 4 is 0, 0, 0, 1. No check and no report: non-finite values run
  /// through the arithmetic.
  explicit Frame(const Pose& p);
  /// A copy of m, checked: a matrix that is not 4×4 reports "Error
  /// [::Frame(Matrix)]: Matrixgroesse nicht 4 x 4"; otherwise a rotation block
  /// with a row or column whose length differs from 1 by 1e-5 or more (or is
  /// not a number) reports "Error [::Frame(Matrix)]: Matrix nicht
  /// orthogonal". At most one report; the copy is kept in every case, and a
  /// Frame of another size stays usable: the conversions and the algebra read
  /// its missing elements as 0, each read with an index report.
  explicit Frame(const Matrix& m);
  /// The rotation by angle degrees about axis through the origin
  /// (right-handed; the axis is normalised on a copy, any length other than
  /// 0). A zero axis gives not-a-number elements without a report; an axis
  /// with fewer than 3 elements reports "Vector: Falscher Index: %d" at each
  /// read of a missing element, which counts as 0.
  Frame(const Vector& axis, double angle);

  /// The rigid inverse [Rᵀ, −Rᵀ·t; 0 0 0 1], returned without the check of
  /// Frame(const Matrix&) and formed by the same steps for any block, so it
  /// is the true inverse only for an orthonormal R. Reports nothing on a 4×4
  /// frame.
  Frame Inverse() const;
  /// True when rows and columns 1 to 3 form a block that passes
  /// Matrix::IsOrthogonal (unit lengths within 1e-5). Reports nothing on a
  /// 4×4 frame.
  bool IsRotationOrthogonal() const;
  /// Rebuilds a right-handed unit rotation block in place from columns 1 and
  /// 2: column 1 keeps its direction, column 2 loses its part along column 1,
  /// column 3 is their cross product; column 4 and row 4 are untouched.
  /// Reports nothing; a zero column 1, or a column 2 parallel to it, gives
  /// not-a-number elements.
  void Orthonormalize();
};

}  // namespace vantrel
