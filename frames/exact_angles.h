#pragma once

namespace vantrel {

// The rotation forms, the interpolation and the pose distance work with the
// exact π in radians; only the library's own pose keeps 3.141592654
// (frames/angles.h).

/// The double nearest to π.
constexpr double kExactPi = 3.141592653589793;
/// The double nearest to 180 / π.
constexpr double kExactDegreesPerRadian = 57.29577951308232;
/// The double nearest to π / 180.
constexpr double kExactRadiansPerDegree = 0.017453292519943295;

}  // namespace vantrel
