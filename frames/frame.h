#pragma once

#include "numeric/matrix.h"

namespace vantrel {

struct Pose;

// A 4×4 homogeneous transformation [R t; 0 0 0 1]: columns 1 to 3 are the unit
// axes, column 4 the origin of the described frame in reference coordinates.
class Frame : public Matrix {
 public:
  // The identity.
  Frame();
  // The frame a pose describes; no check, no report.
  explicit Frame(const Pose& p);
  // A copy of m, validated: reports "Error [::Frame(Matrix)]: Matrixgroesse
  // nicht 4 x 4" or "Error [::Frame(Matrix)]: Matrix nicht orthogonal" (at
  // most one) and keeps the copy in every case.
  // A Frame of another size stays usable: the conversions and the algebra
  // read its missing elements as 0, each read with an index report.
  explicit Frame(const Matrix& m);
  // The rotation by angle degrees about axis (3 elements, any non-zero length).
  Frame(const Vector& axis, double angle);

  // The rigid inverse [Rᵀ, -Rᵀ·t; 0 0 0 1], without validation.
  Frame Inverse() const;
  bool IsRotationOrthogonal() const;
  // Rebuilds a right-handed unit block from columns 1 and 2; column 1 keeps
  // its direction.
  void Orthonormalize();
};

}  // namespace vantrel
