#pragma once

#include "frames/pose.h"
#include "numeric/vector.h"
#include "points/point.h"

namespace vantrel {

/// The model of the best fit, an ObjectiveFunction: the points
/// second[1..count] (userData, a Point array, only read) mapped by the Pose
/// (params[1], ..., params[6]) = (X, Y, Z, A, B, C), stacked as 3·count
/// coordinates. A parameter vector shorter than 6 is reported index by index
/// from 6 down ("Vector: Falscher Index: %d"), missing values count as 0. A
/// count below 0 or above kMaxFitPoints reports "BestFitObjective: Falsche
/// Punktzahl: %d" and gives an empty vector without reading a point.
Vector BestFitObjective(const Vector& params, void* userData, int count);

/// Writes to *pose the rigid transformation that maps second[1..4] onto
/// first[1..4] in the least-squares sense (TransformPoint(*pose, second[k])
/// comes closest to first[k]), fitted by GaussNewtonFit (tolerance 0.01)
/// from the start that ThreePointTransformation gives with tolerance 2.5
/// degrees. That start may shift both arrays down by one in place (the fit
/// then uses pairs 2, 3, 4, 4); *indicator receives its result and a nonzero
/// one selects the pivoting fit. The angles come back in the form of
/// Pose(const Frame&): A and C in (−180, 180], B within about 0.0063 of
/// [−90, 90]. Returns 1 when some pair stays farther apart than threshold
/// (strictly, or not a number), else 0. Reports only what the start, the fit
/// and the pose algebra report.
int BestFitFromFourPoints(Point* first, Point* second, double threshold, Pose* pose, int* indicator);

/// Fits the rigid transformation that maps second[1..count] onto
/// first[1..count] from the start value *pose (overwritten with the result;
/// the angles as the fit leaves them, 370 stays near 370) with pivoting when
/// *usePivoting is nonzero, and writes a distance report to the console
/// stream (Console()): the line "Distanz nach Ausgleichs-Transformation (In
/// Klammer ohne Trafo):", one line "Punkt k: after   ( before )" per pair
/// and an empty line, each number in printf's g form with six significant
/// digits and each line flushed, whatever state the host left the stream
/// in. Returns 1 when some pair stays farther apart than threshold after the
/// fit (strictly, or not a number), else 0. With fewer than two pairs
/// nothing is fitted: the fit reports "GaussNewton: Zu wenige Punkte fuer die
/// Parameter" once and the report shows the distances under the start pose.
int BestFitWithReport(unsigned int count, const Point* first, const Point* second, double threshold, Pose* pose,
                      const int* usePivoting);

}  // namespace vantrel
