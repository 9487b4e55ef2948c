#pragma once

#include "numeric/matrix.h"
#include "numeric/vector.h"

namespace vantrel {

struct Pose;

/// A position x, y, z: a Vector that always has dimension 3. Arrays of Points
/// handed between routines are used from index 1; element 0 is never read.
class Point : public Vector {
 public:
  /// The point (x, y, z); the origin by default.
  Point(double x = 0.0, double y = 0.0, double z = 0.0);
  /// Array elements 0, 1, 2 become x, y, z.
  explicit Point(const double* xyz);
  /// Elements 1 to 3 of v; reports "Error: [Point::Point(Vector)]: Dimension
  /// von Vector != 3" when v does not have 3 elements.
  Point(const Vector& v);
  /// The translation of p; the angles are ignored.
  explicit Point(const Pose& p);
  /// A copy of other.
  Point(const Point& other) = default;

  /// Copies other's three elements.
  Point& operator=(const Point& other);

  /// This point, given in frame `from`, expressed in frame `to` (both given in
  /// one reference system).
  Point ChangeFrame(const Pose& from, const Pose& to) const;
  /// other.ChangeFrame(from, to) - this->ChangeFrame(from, to).
  Point DifferenceInFrame(const Point& other, const Pose& from, const Pose& to) const;
};

/// m · (p, 1) for a homogeneous 4×4 matrix, the fourth component dropped.
Point TransformPoint(const Matrix& m, const Point& p);

}  // namespace vantrel
