#pragma once

namespace vantrel {

/// Dimensions and axis limits of a six-axis articulated arm: 20 doubles in
/// this order. Lengths are in the unit of the poses, limits in degrees. The
/// directions below are those with every axis at 0.
struct ArmGeometry {
  /// d0: axis 2 from axis 1, along the root x axis.
  double shoulderOffset;
  /// d1: axis 3 from axis 2, along x.
  double upperArmLength;
  /// d2: the wrist point from axis 3 along x, the direction of the flange axis.
  double forearmOffset;
  /// d3: the wrist point from axis 3 along z, across the flange axis.
  double forearmLength;
  /// d4: the flange from the wrist point, along the flange's z axis.
  double flangeDistance;
  /// d5: the height of axis 2 above the root origin.
  double shoulderHeight;
  /// Upper limits of axes 1 to 6 in elements 1 to 6; element 0 is not read.
  double upperLimits[7];
  /// Lower limits of axes 1 to 6 in elements 1 to 6; element 0 is not read.
  double lowerLimits[7];
};

}  // namespace vantrel
