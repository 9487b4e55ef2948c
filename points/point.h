#pragma once

#include "numeric/matrix.h"
#include "numeric/vector.h"

namespace vantrel {

struct Pose;

/// A position x, y, z: a Vector that always has dimension 3 (element 1 is x,
/// 2 is y, 3 is z), with everything a Vector offers. Arrays of Points handed
/// between routines are used from index 1; element 0 is never read.
class Point : public Vector {
 public:
  /// The point (x, y, z); Point() is (0, 0, 0). Reports nothing.
  Point(double x = 0.0, double y = 0.0, double z = 0.0);
  /// The point whose x, y, z are array elements 0, 1, 2 of xyz (three
  /// consecutive doubles). Reports nothing.
  explicit Point(const double* xyz);
  /// Elements 1 to 3 of v. A v without exactly 3 elements reports "Error:
  /// [Point::Point(Vector)]: Dimension von Vector != 3" once; extra elements
  /// are ignored, and each missing one is reported as "Vector: Falscher
  /// Index: %d" and counts as 0.0.
  Point(const Vector& v);
  /// The translation X, Y, Z of p; the angles are ignored. Reports nothing.
  explicit Point(const Pose& p);
  /// A deep copy.
  Point(const Point& other) = default;

  /// Assigns other's coordinates and returns this point. Reports nothing.
  Point& operator=(const Point& other);

  /// This point, given in the frame `from`, expressed in the frame `to` (both
  /// frames given in one reference system): TransformPoint(to.Inverse() *
  /// from, *this). With `from` the zero pose it expresses a reference point
  /// in `to`. Reports only what the pose product reports.
  Point ChangeFrame(const Pose& from, const Pose& to) const;
  /// other.ChangeFrame(from, to) − this->ChangeFrame(from, to): the rotation
  /// of to.Inverse() * from applied to other − this (the translations
  /// cancel). Reports only what the pose products report.
  Point DifferenceInFrame(const Point& other, const Pose& from, const Pose& to) const;
};

/// The point p mapped by a homogeneous 4×4 matrix m (normally a Frame): m ·
/// (p, 1) with the fourth component dropped, not divided by; for a Frame that
/// is R·p + t. A matrix without 4 columns reports "Matrix * Vector: Falsche
/// Dimension" and the scalar products' reports; one with fewer than 3 rows
/// reports "Vector: Falscher Index: %d" for each missing coordinate, which
/// counts as 0.0.
Point TransformPoint(const Matrix& m, const Point& p);

}  // namespace vantrel
