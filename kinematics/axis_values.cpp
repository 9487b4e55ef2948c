/*
 * Converts 1-based arrays of axis values between degrees and radians, tests them against the arm's
 * limits and shifts them by a turn to the sign asked for. The routines share no state and change
 * values only in the caller's array. The limit tests compare numbers as they stand, so axes and
 * limits must be in the same unit.
 */
#include "kinematics/axis_values.h"

#include <cstddef>

#include "frames/angles.h"

namespace vantrel {

void DegreesToRadians(double* values, unsigned int count) {
  // Counted from 0 so that a count of UINT_MAX still ends.
  for (unsigned int i = 0; i < count; ++i) values[static_cast<std::size_t>(i) + 1] *= kRadiansPerDegree;
}

void RadiansToDegrees(double* values, unsigned int count) {
  for (unsigned int i = 0; i < count; ++i) values[static_cast<std::size_t>(i) + 1] *= kDegreesPerRadian;
}

int AxesWithinLimits(const double* axes, const ArmGeometry* geometry) {
  int within = 1;
  for (int i = 1; i <= 6; ++i) {
    // Written so that a not-a-number value fails.
    if (!(geometry->lowerLimits[i] <= axes[i] && axes[i] <= geometry->upperLimits[i])) within = 0;
  }
  return within;
}

int AxesWithinLimitsTolerance(const double* axes, const ArmGeometry* geometry, double tolerance) {
  int within = 1;
  for (int i = 1; i <= 6; ++i) {
    const double lower = geometry->lowerLimits[i] - tolerance;
    const double upper = geometry->upperLimits[i] + tolerance;
    if (!(lower <= axes[i] && axes[i] <= upper)) within = 0;
  }
  return within;
}

void ApplyAxisSigns(const ConfiguredPose* target, double* axes) {
  for (int i = 1; i <= 6; ++i) {
    const bool negative = ((target->axisSigns >> (i - 1)) & 1u) != 0;
    if (negative && axes[i] > 0.0) {
      // With its bit set, 1.0 becomes 1.0 - 6.283185308 = -5.283185308; with it clear, -1.0
      // becomes 5.283185308.
      axes[i] = axes[i] - kFullTurn;
    } else if (!negative && axes[i] < 0.0) {
      axes[i] = axes[i] + kFullTurn;
    }
  }
}

}  // namespace vantrel
