#pragma once

#include "kinematics/arm_geometry.h"
#include "kinematics/configured_pose.h"

namespace vantrel {

/// Multiplies elements 1 to count of a 1-based array by 0.017453292522222223
/// in place. Element 0 is never touched; count 0 changes nothing.
void DegreesToRadians(double* values, unsigned int count);

/// Multiplies elements 1 to count of a 1-based array by 57.29577950560105 in
/// place. Element 0 is never touched; count 0 changes nothing.
void RadiansToDegrees(double* values, unsigned int count);

/// 1 when lowerLimits[i] <= axes[i] <= upperLimits[i] for all six axes (a value
/// on a limit passes, not-a-number fails), else 0. No unit conversion is made.
int AxesWithinLimits(const double* axes, const ArmGeometry* geometry);

/// The tolerance, in degrees, by which the solutions' limit checks let an axis
/// value pass its limit, so that an axis taught exactly at a limit, which
/// rounding puts a little to either side, is within it.
constexpr double kLimitTolerance = 1e-9;

/// 1 when lowerLimits[i] - tolerance <= axes[i] <= upperLimits[i] + tolerance
/// for all six axes (not-a-number fails), else 0. No unit conversion.
int AxesWithinLimitsTolerance(const double* axes, const ArmGeometry* geometry, double tolerance);

/// Moves each of the six axis values (radians, 1-based) by a full turn
/// (6.283185308) to the side its sign bit asks for: a set bit makes a positive
/// value negative, a clear bit a negative value positive. Zero is never
/// changed.
void ApplyAxisSigns(const ConfiguredPose* target, double* axes);

}  // namespace vantrel
