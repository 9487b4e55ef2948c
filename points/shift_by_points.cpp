#include "points/shift_by_points.h"

#include "frames/shift.h"
#include "points/three_point_frame.h"

namespace vantrel {

int ShiftPoseInBaseByPoints(const Pose& pose, const Point* oldPoints, const Point* newPoints,
                            const std::string& system, Pose* result) {
  Pose oldTaught;
  Pose newTaught;
  const int oldDegenerate = FrameFromThreePoints(oldPoints, 2.5, &oldTaught);
  const int newDegenerate = FrameFromThreePoints(newPoints, 2.5, &newTaught);
  // Carries the old taught frame onto the new one, in the common base coordinates.
  const Pose displacement = newTaught * oldTaught.Inverse();
  *result = ShiftPoseInBase(pose, displacement, system);
  return oldDegenerate | newDegenerate;
}

}  // namespace vantrel
