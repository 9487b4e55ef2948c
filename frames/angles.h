#pragma once

namespace vantrel {

// The library's angle constants. 3.141592654 stands in for π everywhere, so an
// angle of 180 degrees comes back from atan2 as about -179.99999995.

/// The library's π, 3.141592654 (not the exact value).
constexpr double kPi = 3.141592654;
/// The double nearest to 1/180.
constexpr double kOneOver180 = 0.005555555555555556;
/// Degrees per radian, 180 / 3.141592654.
constexpr double kDegreesPerRadian = 57.29577950560105;
/// Radians per degree, 3.141592654 / 180, the single factor of the points,
/// solvers and kinematics.
constexpr double kRadiansPerDegree = 0.017453292522222223;

/// Half of the library's π, 1.570796327.
constexpr double kHalfPi = 1.570796327;
/// A full turn in radians, twice the library's π: 6.283185308.
constexpr double kFullTurn = 6.283185308;
/// A full turn in degrees.
constexpr double kFullTurnDegrees = 360.0;

/// Degrees to radians as the frame conversions do it: degrees × 3.141592654,
/// then × 0.005555555555555556, multiplied in that order.
inline double FrameRadians(double degrees) { return degrees * kPi * kOneOver180; }

}  // namespace vantrel
