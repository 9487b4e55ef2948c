#pragma once

#include "frames/pose.h"

namespace vantrel {

/// One draw of the process-wide pseudo-random source mapped evenly onto
/// [-1, 1]: 0 gives -1.0, 32767 gives 1.0, and no draw gives 0.
double UniformRandom();

/// A random disturbance of size amplitude, from six draws in the order A, C, B,
/// X, Y, Z: X, Y, Z = u·amplitude, and each angle atan(u·amplitude·0.01) left
/// in radians (about 0.01·u·amplitude for small amplitudes), not converted to
/// degrees.
Pose RandomPose(double amplitude);

}  // namespace vantrel
