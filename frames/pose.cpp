#include "frames/pose.h"

#include "frames/detail/frame_elements.h"
#include "frames/detail/pose_frame.h"
#include "frames/frame.h"
#include "numeric/finite.h"
#include "platform/text_format.h"

namespace vantrel {

Pose::Pose(const Frame& f) : Pose(detail::PoseFromElements(f)) {}

std::string Pose::ToString() const {
  return FormatText("X: %lf, Y %lf, Z %lf, A %lf, B %lf, C %lf", X, Y, Z, A, B, C);
}

// The product and the inverse take the fast form of frames/detail/pose_frame.h,
// which gives the bits of the Frame and Matrix operations and takes them
// itself for frames with a non-finite element.

Pose Pose::Inverse() const { return detail::InvertPoseFrame(detail::PoseFrame(*this)); }

Pose Pose::operator*(const Pose& q) const { return detail::MultiplyPoses(*this, q); }

bool PoseFinite(const Pose& p) {
  double values[6];
  WritePoseValues(p, values);
  return AllFinite(values, 6);
}

}  // namespace vantrel
