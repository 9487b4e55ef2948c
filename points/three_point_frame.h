#pragma once

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// The right-handed frame that three taught points define: points[1] is the
/// origin O, points[2] lies on the positive X axis, points[3] in the XY plane
/// on the positive Y side; points[0] is not read. *result receives the frame
/// as a Pose in the coordinates of the points (the frame itself is not put
/// through the check of Frame(const Matrix&)).
///
/// Returns 0 for a regular construction. Returns 1 when the angle at O
/// between the directions to points[2] and points[3] is below tolerance
/// (degrees, × 0.017453292522222223) or not a number, or when points[3]
/// equals O: the Y axis is then X × e for the first coordinate axis e whose
/// component of X is below 0.6 in magnitude. A third point on the X line
/// beyond O (angle near 180) counts as regular and gives no meaningful frame.
/// points[3] or points[2] equal to O reports "Vektor hat numerisch Länge 0
/// !!" once; with points[2] equal to O the axes are not defined and the
/// result is O with all three angles 0.
int FrameFromThreePoints(const Point* points, double tolerance, Pose* result);

}  // namespace vantrel
