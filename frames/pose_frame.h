#pragma once

#include <cmath>

#include "frames/frame_elements.h"
#include "frames/pose.h"
#include "frames/rigid_inverse.h"

namespace vantrel {

/// True when the frame of p has finite rows 1 to 3, decided from the six values
/// where they settle it: X, Y, Z finite and |A|, |B|, |C| at most 1e9 degrees.
/// Then every radian value is finite and below 2e7, where sine and cosine lie
/// in [-1, 1], so every rotation element (at most two products of such values)
/// is finite. Other values are decided from the filled elements themselves.
/// `elements` must hold the frame of p.
inline bool PoseFrameIsFinite(const Pose& p, const FrameElements& elements) {
  constexpr double kSettledDegrees = 1e9;
  const bool settled = std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) &&
                       std::fabs(p.A) <= kSettledDegrees && std::fabs(p.B) <= kSettledDegrees &&
                       std::fabs(p.C) <= kSettledDegrees;
  return settled || TopRowsFinite(elements);
}

/// A pose with its frame filled once, so that one pose can be a factor of
/// several products (the offset of a pose list, the base of a world shift).
/// Products and inverses through it give the bits of Pose::operator* and
/// Pose::Inverse, reports included.
struct PoseFrame {
  /// Fills the frame of p and decides its route.
  explicit PoseFrame(const Pose& p) : pose(p) {
    FillFrameElements(elements, p);
    finite = PoseFrameIsFinite(p, elements);
  }

  /// The pose, for the Frame and Matrix route.
  Pose pose;
  /// The frame of `pose`, from FillFrameElements.
  FrameElements elements;
  /// Rows 1 to 3 of `elements` are finite: the products compute in the plain
  /// arrays; otherwise they take the Frame and Matrix operations.
  bool finite;
};

/// left.pose * right.pose.
Pose MultiplyPoseFrames(const PoseFrame& left, const PoseFrame& right);

/// f.pose.Inverse().
Pose InvertPoseFrame(const PoseFrame& f);

}  // namespace vantrel
