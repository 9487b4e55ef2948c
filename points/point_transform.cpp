/*
 * Applies poses to points, measures distances, and finds the motion between two point sets by
 * chaining the frame of one with the inverse frame of the other.
 */
#include "points/point_transform.h"

#include "frames/frame.h"
#include "numeric/vector.h"
#include "points/three_point_frame.h"

namespace vantrel {

Point TransformPoint(const Pose& p, const Point& q) { return TransformPoint(Frame(p), q); }

double Distance(const Point& a, const Point& b) {
  Vector d(3);
  for (int i = 1; i <= 3; ++i) d[i] = b[i] - a[i];
  return d.Norm();
}

int ThreePointTransformation(Point* first, Point* second, double tolerance, Pose* result) {
  Pose firstFrame;
  Pose secondFrame;
  int indicator = 0;
  int f1 = FrameFromThreePoints(first, tolerance, &firstFrame);
  int f2 = 0;
  // Skipped when the first triple has already failed, because the retry rebuilds both frames
  // anyway.
  if (f1 == 0) f2 = FrameFromThreePoints(second, tolerance, &secondFrame);
  if (f1 != 0 || f2 != 0) {
    // One retry with points 2 to 4: the caller's arrays are shifted in place.
    for (int k = 1; k <= 3; ++k) {
      // Ascending k reads each element before it is overwritten.
      first[k] = first[k + 1];
      second[k] = second[k + 1];
    }
    f1 = FrameFromThreePoints(first, tolerance, &firstFrame);
    f2 = FrameFromThreePoints(second, tolerance, &secondFrame);
    // Only the second attempt counts: a successful retry returns 0 although the arrays have
    // changed.
    indicator = (f1 != 0 || f2 != 0) ? 1 : 0;
  }
  *result = firstFrame * secondFrame.Inverse();
  return indicator;
}

}  // namespace vantrel
