#pragma once

#include "frames/pose.h"
#include "numeric/vector.h"
#include "points/point.h"

namespace vantrel {

// The model of the best fit: the points second[1..count] (userData, a const
// Point array) mapped by the Pose (params[1], ..., params[6]) = (X, Y, Z, A,
// B, C), stacked as 3·count coordinates. A parameter vector shorter than 6 is
// reported index by index from 6 down, missing values count as 0. A count
// below 0 or above kMaxFitPoints reports "BestFitObjective: Falsche
// Punktzahl: %d" and gives an empty vector without reading a point.
Vector BestFitObjective(const Vector& params, void* userData, int count);

// The rigid transformation *pose that maps second[1..4] onto first[1..4] in
// the least-squares sense, started from ThreePointTransformation (tolerance
// 2.5 degrees, which may shift both arrays down by one in place; *indicator
// receives its result and selects the pivoting fit). The angles come back in
// the Frame-to-Pose form of Pose(const Frame&) (B within about 0.0063 of [-90, 90]).
// Returns 1 when some pair stays farther apart than threshold, else 0.
int BestFitFromFourPoints(Point* first, Point* second, double threshold, Pose* pose, int* indicator);

// The rigid transformation that maps second[1..count] onto first[1..count],
// fitted from the start value *pose (overwritten with the result; angles as
// the fit leaves them) with pivoting when *usePivoting is nonzero. Writes the
// distance of every pair after and, in brackets, before the transformation to
// the console stream. Returns 1 when some pair stays farther apart than
// threshold, else 0. With fewer than two pairs nothing is fitted: the fit
// reports that once and the report shows the distances under the start pose.
int BestFitWithReport(unsigned int count, const Point* first, const Point* second, double threshold, Pose* pose,
                      const int* usePivoting);

}  // namespace vantrel
