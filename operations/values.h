#pragma once

#include <array>
#include <cmath>
#include <limits>

#include "frames/pose.h"
#include "points/point.h"

namespace vantrel {
namespace operations {

/// A pose as six doubles X, Y, Z, A, B, C.
using PoseValues = std::array<double, 6>;
/// A point as x, y, z.
using PointValues = std::array<double, 3>;
/// A 4×4 homogeneous matrix row by row.
using MatrixValues = std::array<double, 16>;

inline Pose ToPose(const PoseValues& v) { return Pose(v[0], v[1], v[2], v[3], v[4], v[5]); }
inline PoseValues FromPose(const Pose& p) { return PoseValues{p.X, p.Y, p.Z, p.A, p.B, p.C}; }
inline Point ToPoint(const PointValues& v) { return Point(v[0], v[1], v[2]); }
inline PointValues FromPoint(const Point& p) { return PointValues{p[1], p[2], p[3]}; }

/// Whether every value is finite.
template <std::size_t N>
bool AllFinite(const std::array<double, N>& values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

/// Every value not-a-number.
template <std::size_t N>
std::array<double, N> NotANumber() {
  std::array<double, N> values;
  values.fill(std::numeric_limits<double>::quiet_NaN());
  return values;
}

}  // namespace operations
}  // namespace vantrel
