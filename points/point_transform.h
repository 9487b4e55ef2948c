#pragma once

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// The point q, given in the frame that p describes, in p's reference
/// system: TransformPoint(Frame(p), q). Reports nothing.
Point TransformPoint(const Pose& p, const Point& q);

/// The Euclidean distance between a and b, 0 for a point and itself. Reports
/// nothing.
double Distance(const Point& a, const Point& b);

/// Writes to *result the rigid transformation that maps the second point set
/// onto the first, FA * FB.Inverse() from the frames FA and FB that their
/// first three points span (FrameFromThreePoints with `tolerance` in
/// degrees): for congruent sets TransformPoint(*result, second[k]) =
/// first[k]. Elements 1 to 4 of both arrays are used (element 0 is not read).
/// When either triple is degenerate, both arrays are shifted down by one in
/// place (elements 1 to 3 := former 2 to 4, element 4 kept, so the caller
/// sees elements 3 and 4 equal) and both frames are built once more from the
/// shifted triples; there is no further retry. Returns 1 when that second
/// attempt is still degenerate, else 0; *result is written in every case.
/// Reports only what FrameFromThreePoints and the pose algebra report
/// (coinciding points: "Vektor hat numerisch Länge 0 !!").
int ThreePointTransformation(Point* first, Point* second, double tolerance, Pose* result);

}  // namespace vantrel
