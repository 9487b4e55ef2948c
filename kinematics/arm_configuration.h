#pragma once

#include <cstdint>

#include "kinematics/arm_geometry.h"

namespace vantrel {

/// The configuration bits (see ConfiguredPose) that a set of axis values
/// stands in, axes[1] to axes[6] in degrees: bit 0 when the wrist point lies
/// behind axis 1 as seen along the arm (reaching over), bit 1 when the elbow
/// is on the second side (the cosine of the elbow angle negative), bit 2 when
/// A5 is negative (modulo 360). On a boundary (the wrist point on axis 1, a
/// stretched or folded elbow, A5 at 0) the bit is clear. The axes of
/// any solution of AxisAnglesFromPose away from those boundaries give its
/// configuration back. Reports nothing.
uint16_t ConfigurationOfAxes(const ArmGeometry* geometry, const double* axes);

}  // namespace vantrel
