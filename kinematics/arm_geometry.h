#pragma once

namespace vantrel {

// Dimensions and axis limits of a six-axis articulated arm: 20 doubles in this
// order. Lengths are in the unit of the poses.
struct ArmGeometry {
  double shoulderOffset;  // d0: radial offset of axis 2 from axis 1
  double upperArmLength;  // d1: axis 2 to axis 3
  double forearmOffset;   // d2: offset of the wrist point across the forearm
  double forearmLength;   // d3: axis 3 to the wrist point
  double flangeDistance;  // d4: wrist point to flange, along the flange's z axis
  double shoulderHeight;  // d5: height of axis 2 above the root origin
  // 1-based: elements 1 to 6 belong to axes 1 to 6, element 0 is not read.
  double upperLimits[7];
  double lowerLimits[7];
};

}  // namespace vantrel
