#pragma once

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {

/// The point, given in the system in which pose is expressed, in the frame
/// of pose: point.ChangeFrame(Pose(), pose). Reports only what the pose
/// algebra reports.
Point PointInPoseFrame(const Point& point, const Pose& pose);

/// An orientation from one point seen from two poses: X points from the point
/// towards the origin of first, the point lies in the XY plane of second on
/// the positive Y side, Z completes a right-handed frame. Writes reference
/// times that rotation (translation 0) to *result and returns 0. Returns -1
/// when first's origin is closer than tol to the point and -2 when the point
/// seen from second has less than tol across the X axis; *result is then left
/// untouched. A length equal to tol passes. Reports only what the pose
/// algebra reports.
int FrameFromPointInTwoPoses(const Point& point, const Pose& first, const Pose& second, const Pose& reference,
                             double tol, Pose* result);

}  // namespace vantrel
