/*
 * Builds points as vectors of three elements, filled from coordinates, arrays, vectors or poses,
 * and maps them through homogeneous matrices.
 */
#include "points/point.h"

#include "frames/pose.h"
#include "platform/report_error.h"

namespace vantrel {

Point::Point(double x, double y, double z) : Vector(3) {
  Vector& self = *this;
  self[1] = x;
  self[2] = y;
  self[3] = z;
}

Point::Point(const double* xyz) : Point(xyz[0], xyz[1], xyz[2]) {}

Point::Point(const Vector& v) : Vector(3) {
  // The report does not stop the construction; the copy below still runs.
  if (v.Dim() != 3) ReportError("Error: [Point::Point(Vector)]: Dimension von Vector != 3");
  Vector& self = *this;
  // Missing elements are reported by the guarded access and read as 0.0.
  for (int i = 1; i <= 3; ++i) self[i] = v[i];
}

Point::Point(const Pose& p) : Point(p.X, p.Y, p.Z) {}

Point& Point::operator=(const Point& other) {
  Vector::operator=(other);
  return *this;
}

Point TransformPoint(const Matrix& m, const Point& p) {
  Vector h(4);
  for (int i = 1; i <= 3; ++i) h[i] = p[i];
  // The 1 adds the matrix's fourth column, its translation, in full.
  h[4] = 1.0;
  const Vector r = m * h;
  return Point(r[1], r[2], r[3]);
}

}  // namespace vantrel
