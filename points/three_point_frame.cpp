#include "points/three_point_frame.h"

#include <cmath>

#include "frames/angles.h"
#include "frames/frame.h"
#include "numeric/vector.h"

namespace vantrel {
namespace {

// X × e for the first coordinate axis e along which the unit vector X has a
// component below 0.6 in magnitude; one always exists for a unit X. A X of
// not-a-numbers (O and PX coinciding) matches no axis and e stays zero.
Vector PerpendicularFromCoordinateAxis(const Vector& xAxis) {
  Vector e(3);
  for (int i = 1; i <= 3; ++i) {
    if (std::fabs(xAxis[i]) < 0.6) {
      e[i] = 1.0;
      break;
    }
  }
  return xAxis.Cross(e);
}

// The part of w perpendicular to the unit vector X, through the projection
// frame with I - X·Xᵀ in its rotation block.
Vector PerpendicularPart(const Vector& xAxis, const Vector& w) {
  Frame projection;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) projection[i][j] = projection[i][j] - xAxis[i] * xAxis[j];
  }
  return TransformPoint(projection, Point(w));
}

}  // namespace

int FrameFromThreePoints(const Point* points, double tolerance, Pose* result) {
  const Point& origin = points[1];
  const Point& onXAxis = points[2];
  const Point& inXYPlane = points[3];

  Vector xAxis = onXAxis - origin;
  const Vector w = inXYPlane - origin;
  xAxis.Normalize();

  // Reports a zero X or W and yields 0, which counts as degenerate. Only angles
  // near 0 count: a third point beyond O on the X line passes as regular.
  const double alpha = Angle(xAxis, w);
  const bool degenerate = std::fabs(alpha) < tolerance * kRadiansPerDegree || std::isnan(alpha);

  Vector yAxis = degenerate ? PerpendicularFromCoordinateAxis(xAxis) : PerpendicularPart(xAxis, w);
  yAxis.Normalize();
  const Vector zAxis = xAxis.Cross(yAxis);

  // Columns: the unit axes and the origin of the new frame in input coordinates.
  // The frame is converted as it is, without the size and orthogonality check.
  Frame baseInInput;
  for (int i = 1; i <= 3; ++i) {
    baseInInput[i][1] = xAxis[i];
    baseInInput[i][2] = yAxis[i];
    baseInInput[i][3] = zAxis[i];
    baseInInput[i][4] = origin[i];
  }
  *result = Pose(baseInInput);
  return degenerate ? 1 : 0;
}

}  // namespace vantrel
