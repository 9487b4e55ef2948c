/*
 * Computes pose products through Frame operations, and pose inverses through plain arrays when
 * rows 1 to 3 are finite, otherwise through Frame too.
 */
#include "frames/detail/pose_frame.h"

#include "frames/frame.h"

namespace vantrel {
namespace detail {

// Reads only the two poses; their filled elements go unused.
Pose MultiplyThroughFrames(const PoseFrame& left, const PoseFrame& right) {
  const Frame rightFrame(right.pose);
  const Frame leftFrame(left.pose);
  return Pose(Frame(leftFrame * rightFrame));
}

// With X 100 and zero angles, the array route gives X -100.
Pose InvertPoseFrame(const PoseFrame& f) {
  if (!f.finite) return Pose(Frame(f.pose).Inverse());
  FrameElements inverse;
  FillRigidInverse(f.elements, inverse);
  return PoseFromElements(inverse);
}

}  // namespace detail
}  // namespace vantrel
