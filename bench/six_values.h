#pragma once

namespace vantrel {
namespace bench {

// One pose as the exports carry it: X, Y, Z, A, B, C (degrees).
struct SixValues {
  double v[6];
};

// The three taught positions of VBInterface, each a full pose of which only
// X, Y and Z count.
struct TaughtTriple {
  SixValues origin, onXAxis, inXYPlane;
};

// Degrees and radians for the comparison code, with the exact π.
constexpr double kExactPi = 3.14159265358979323846;
inline double ToRadians(double degrees) { return degrees * (kExactPi / 180.0); }
inline double ToDegrees(double radians) { return radians * (180.0 / kExactPi); }

}  // namespace bench
}  // namespace vantrel
