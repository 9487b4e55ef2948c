#pragma once

#include "frames/frame.h"
#include "frames/pose.h"

namespace vantrel {
namespace testing {

// The pose product and inverse through Frame and Matrix, the general route
// that the fast paths must reproduce bit for bit.
inline Pose ProductThroughFrames(const Pose& p, const Pose& q) {
  const Frame right(q);
  const Frame left(p);
  return Pose(Frame(left * right));
}

inline Pose InverseThroughFrames(const Pose& p) { return Pose(Frame(p).Inverse()); }

}  // namespace testing
}  // namespace vantrel
