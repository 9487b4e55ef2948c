#include "points/three_point_frame.h"

#include <cmath>

#include "frames/angles.h"
#include "frames/detail/frame_elements.h"
#include "frames/frame.h"
#include "numeric/finite.h"
#include "platform/report_error.h"
#include "numeric/vector.h"
#include "platform/detail/program_order.h"

namespace vantrel {
namespace {

// ---- The construction on Vectors and Frames, for every input.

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

int FrameThroughVectors(const Point& origin, const Point& onXAxis, const Point& inXYPlane, double tolerance,
                        Pose* result) {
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

// ---- The same construction on plain doubles, for finite positions.
//
// Each step below is the Vector, Matrix or Frame operation above written out:
// the same operations on the same values in the same order, every sum
// starting at 0.0 and adding its terms in ascending index, each product with
// its operands in the same order, and the projection's column 4 (0.0 times
// the point's fourth coordinate 1.0) included.

struct Axis {
  double x, y, z;
};

// Vector::Norm.
double NormOf(const Axis& v) {
  double sum = 0.0;
  sum = sum + v.x * v.x;
  sum = sum + v.y * v.y;
  sum = sum + v.z * v.z;
  return std::sqrt(sum);
}

// Vector::Normalize.
Axis Normalized(const Axis& v) {
  const double norm = NormOf(v);
  return Axis{v.x / norm, v.y / norm, v.z / norm};
}

// Vector::Cross, a × b.
Axis CrossOf(const Axis& a, const Axis& b) {
  return Axis{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Angle(a, b) with its report.
double AngleOf(const Axis& a, const Axis& b) {
  const double normA = NormOf(a);
  const double normB = NormOf(b);
  if (!(normA >= 1e-30) || !(normB >= 1e-30)) {
    ReportError("Vektor hat numerisch Länge 0 !!");
    return 0.0;
  }
  double dot = 0.0;
  dot = dot + a.x * b.x;
  dot = dot + a.y * b.y;
  dot = dot + a.z * b.z;
  return std::acos(dot / (normA * normB));
}

// PerpendicularFromCoordinateAxis.
Axis PerpendicularFromCoordinateAxisOf(const Axis& xAxis) {
  Axis e{0.0, 0.0, 0.0};
  if (std::fabs(xAxis.x) < 0.6) {
    e.x = 1.0;
  } else if (std::fabs(xAxis.y) < 0.6) {
    e.y = 1.0;
  } else if (std::fabs(xAxis.z) < 0.6) {
    e.z = 1.0;
  }
  return CrossOf(xAxis, e);
}

// One row of TransformPoint(projection, Point(w)): the scalar product of row
// (p1, p2, p3, 0.0) of the projection frame with (w, 1.0).
double ProjectedComponent(double p1, double p2, double p3, const Axis& w) {
  double sum = 0.0;
  sum = sum + p1 * w.x;
  sum = sum + p2 * w.y;
  sum = sum + p3 * w.z;
  sum = sum + 0.0 * 1.0;
  return sum;
}

// PerpendicularPart: element (i, j) of the projection is identity(i, j) -
// X_i·X_j.
Axis PerpendicularPartOf(const Axis& x, const Axis& w) {
  return Axis{ProjectedComponent(1.0 - x.x * x.x, 0.0 - x.x * x.y, 0.0 - x.x * x.z, w),
              ProjectedComponent(0.0 - x.y * x.x, 1.0 - x.y * x.y, 0.0 - x.y * x.z, w),
              ProjectedComponent(0.0 - x.z * x.x, 0.0 - x.z * x.y, 1.0 - x.z * x.z, w)};
}

int FrameThroughDoubles(const double* origin, const double* onXAxis, const double* inXYPlane, double tolerance,
                        Pose* result) {
  const Axis xAxis = Normalized(
      Axis{onXAxis[0] - origin[0], onXAxis[1] - origin[1], onXAxis[2] - origin[2]});
  const Axis w{inXYPlane[0] - origin[0], inXYPlane[1] - origin[1], inXYPlane[2] - origin[2]};
  // A of the result needs column 1 (X) alone: its arc tangent is given to the
  // processor first, so that it runs beside the rest of the construction.
  const double a = detail::GuardedArcTangent(xAxis.y, xAxis.x);
  detail::KeepProgramOrder();

  const double alpha = AngleOf(xAxis, w);
  const bool degenerate = std::fabs(alpha) < tolerance * kRadiansPerDegree || std::isnan(alpha);

  const Axis yAxis = Normalized(degenerate ? PerpendicularFromCoordinateAxisOf(xAxis) : PerpendicularPartOf(xAxis, w));
  const Axis zAxis = CrossOf(xAxis, yAxis);

  detail::FrameElements baseInInput;
  baseInInput[1][1] = xAxis.x;
  baseInInput[2][1] = xAxis.y;
  baseInInput[3][1] = xAxis.z;
  baseInInput[1][2] = yAxis.x;
  baseInInput[2][2] = yAxis.y;
  baseInInput[3][2] = yAxis.z;
  baseInInput[1][3] = zAxis.x;
  baseInInput[2][3] = zAxis.y;
  baseInInput[3][3] = zAxis.z;
  baseInInput[1][4] = origin[0];
  baseInInput[2][4] = origin[1];
  baseInInput[3][4] = origin[2];
  baseInInput[4][1] = 0.0;
  baseInInput[4][2] = 0.0;
  baseInInput[4][3] = 0.0;
  baseInInput[4][4] = 1.0;
  *result = detail::PoseFromElementsAndA(baseInInput, a);
  return degenerate ? 1 : 0;
}

bool PositionsFinite(const double* a, const double* b, const double* c) {
  return AllFinite(a, 3) && AllFinite(b, 3) && AllFinite(c, 3);
}

}  // namespace

int FrameFromThreePoints(const Point* points, double tolerance, Pose* result) {
  const Point& origin = points[1];
  const Point& onXAxis = points[2];
  const Point& inXYPlane = points[3];
  if (origin.Dim() == 3 && onXAxis.Dim() == 3 && inXYPlane.Dim() == 3) {
    const double o[3] = {origin[1], origin[2], origin[3]};
    const double p[3] = {onXAxis[1], onXAxis[2], onXAxis[3]};
    const double q[3] = {inXYPlane[1], inXYPlane[2], inXYPlane[3]};
    if (PositionsFinite(o, p, q)) return FrameThroughDoubles(o, p, q, tolerance, result);
  }
  return FrameThroughVectors(origin, onXAxis, inXYPlane, tolerance, result);
}

int FrameFromThreePositions(const double* origin, const double* onXAxis, const double* inXYPlane, double tolerance,
                            Pose* result) {
  if (PositionsFinite(origin, onXAxis, inXYPlane)) return FrameThroughDoubles(origin, onXAxis, inXYPlane, tolerance, result);
  return FrameThroughVectors(Point(origin), Point(onXAxis), Point(inXYPlane), tolerance, result);
}

}  // namespace vantrel
