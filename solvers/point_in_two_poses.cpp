/*
 * Builds an orthonormal frame from one point seen in two poses: the first view fixes X, the second
 * the side on which Y lies.
 */
#include "solvers/point_in_two_poses.h"

#include "frames/frame.h"

namespace vantrel {

Point PointInPoseFrame(const Point& point, const Pose& pose) { return point.ChangeFrame(Pose(), pose); }

int FrameFromPointInTwoPoses(const Point& point, const Pose& first, const Pose& second, const Pose& reference,
                             double tol, Pose* result) {
  const Point u = PointInPoseFrame(point, first);
  Point x = Point(-u);
  const Point w = PointInPoseFrame(point, second);
  if (x.Norm() < tol) return -1;
  // Removing the part of w along x makes y perpendicular to it: x = (2, 0, 0) and w = (3, 4, 0)
  // give y = (0, 4, 0).
  Point y = Point(w.OrthogonalComponent(x));
  if (y.Norm() < tol) return -2;
  // z from the unnormalised axes, then all three scaled to unit length.
  Point z = Point(x.Cross(y));
  x.Normalize();
  y.Normalize();
  z.Normalize();

  Frame F;
  for (int i = 1; i <= 3; ++i) {
    F[i][1] = x[i];
    F[i][2] = y[i];
    F[i][3] = z[i];
  }
  *result = reference * Pose(F);
  return 0;
}

}  // namespace vantrel
