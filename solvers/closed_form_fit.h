#pragma once

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// @file
/// The optimal rigid transformation between two point sets in closed form.

/// Finds the rigid transformation T that minimises the sum over k = 1 to
/// count of |first[k] - TransformPoint(T, second[k])|², by the quaternion
/// method: both sets are centred on their centroids, the rotation is the unit
/// quaternion of the largest eigenvalue of a symmetric 4×4 matrix built from
/// the cross-covariance, and the translation maps the centroid of `second`
/// onto that of `first`. Unlike the iterative best fit it needs no start
/// value, makes no iteration limit and reaches the least-squares optimum up
/// to rounding, also for sets far from the origin.
///
/// @param count   number of pairs; elements 1 to count of both arrays are read.
/// @param first   1-based array of the reference points (element 0 not read).
/// @param second  1-based array of the points that T maps onto `first`.
/// @param pose    written: T as X, Y, Z, A, B, C (angles in degrees), converted
///                from its frame as every Frame-to-Pose conversion does: A and
///                C in (-180, 180], B in [-90, 90]; near B = ±90 A is 0 and C
///                carries the whole turn about z.
/// @return 0 when the optimum is unique; 1 when it is not (count 0, all
///         points of a set at one place, or all on one line: the turn about
///         that line is undetermined). *pose is then one of the optimal
///         transformations. Nothing is reported for either case.
int ClosedFormFit(unsigned count, const Point* first, const Point* second, Pose* pose);

/// The root mean square of the distances |first[k] - TransformPoint(pose,
/// second[k])| over k = 1 to count; 0 for count 0.
double RootMeanSquareDistance(unsigned count, const Point* first, const Point* second, const Pose& pose);

/// The eigenvalues and unit eigenvectors of a symmetric 4×4 matrix by cyclic
/// Jacobi rotations. `a` is read as symmetric (row-major, a[i][j]) and left
/// unchanged; values[i] is the eigenvalue of the vector in column i of
/// vectors, sorted so that values[0] is the largest.
void SymmetricEigen4(const double a[4][4], double values[4], double vectors[4][4]);

}  // namespace vantrel
