/*
 * Re-expresses points through the common reference system: with unrotated frames at X = 10 (from)
 * and X = 4 (to), x = 1 becomes 7.
 */
#include "frames/pose.h"
#include "points/point.h"
#include "points/point_transform.h"

namespace vantrel {

Point Point::ChangeFrame(const Pose& from, const Pose& to) const {
  const Pose fromInTo = to.Inverse() * from;
  return TransformPoint(fromInTo, *this);
}

Point Point::DifferenceInFrame(const Point& other, const Pose& from, const Pose& to) const {
  const Point p1 = ChangeFrame(from, to);
  const Point p2 = other.ChangeFrame(from, to);
  return Point(p2 - p1);
}

}  // namespace vantrel
