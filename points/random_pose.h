#pragma once

#include "frames/pose.h"

namespace vantrel {

/// One draw r of the process-wide pseudo-random source (0 to 32767, never
/// seeded by the library) mapped evenly onto [−1, 1] as (r − 16383.5) ·
/// 6.103701895199438e-05: 0 gives −1.0, 32767 gives 1.0, and no draw gives 0.
/// Draws from several threads interleave. Reports nothing.
double UniformRandom();

/// A random disturbance of size amplitude, from six UniformRandom draws u in
/// the order A, C, B, X, Y, Z: X, Y, Z = u·amplitude, and each angle
/// atan(u·amplitude·0.01) left in radians (about 0.01·u·amplitude for small
/// amplitudes), not converted to degrees. RandomPose(0) is the zero pose and
/// still takes six draws. Reports nothing.
Pose RandomPose(double amplitude);

}  // namespace vantrel
