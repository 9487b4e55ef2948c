#pragma once

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// The point q, given in the frame that p describes, in p's reference system:
/// TransformPoint(Frame(p), q).
Point TransformPoint(const Pose& p, const Point& q);

/// Euclidean distance between a and b.
double Distance(const Point& a, const Point& b);

/// The rigid transformation that maps the second point set onto the first,
/// from the frames their first three points span (FrameFromThreePoints with
/// tolerance in degrees): for congruent sets TransformPoint(*result,
/// second[k]) = first[k]. Elements 1 to 4 of both arrays are used.
/// When either triple is degenerate, both arrays are shifted down by one in
/// place (elements 1..3 := former 2..4, element 4 kept) and the frames are
/// built once more from the shifted triples. Returns 1 when that second
/// attempt is still degenerate, else 0.
int ThreePointTransformation(Point* first, Point* second, double tolerance, Pose* result);

}  // namespace vantrel
