#pragma once

namespace vantrel {

// The library's angle constants. 3.141592654 stands in for π everywhere, so an
// angle of 180 degrees comes back from atan2 as about -179.99999995.
constexpr double kPi = 3.141592654;
constexpr double kOneOver180 = 0.005555555555555556;
constexpr double kDegreesPerRadian = 57.29577950560105;    // 180 / 3.141592654
constexpr double kRadiansPerDegree = 0.017453292522222223;  // 3.141592654 / 180

// Degrees to radians as the frame conversions do it: × 3.141592654, then × 1/180.
inline double FrameRadians(double degrees) { return degrees * kPi * kOneOver180; }

}  // namespace vantrel
