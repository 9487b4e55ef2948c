#pragma once

#include <string>

#include "frames/pose.h"
#include "kinematics/arm_geometry.h"

namespace vantrel {
namespace cli {

// An arm as described in its JSON file:
//   {"geometry": {"shoulderOffset": d0, "upperArmLength": d1, "forearmOffset": d2,
//                 "forearmLength": d3, "flangeDistance": d4, "shoulderHeight": d5},
//    "limits": {"upper": [6 numbers], "lower": [6 numbers]},
//    "frames": {"root": [X,Y,Z,A,B,C], "base": [...], "tool": [...]}}
// Limits are in degrees; root and base are given in one world system, the
// tool relative to the flange.
struct ArmDescription {
  ArmGeometry geometry;
  // root, base, tool: the order AxisAnglesFromPose reads them in.
  Pose frames[3];
};

// Reads and checks the file; InputError names the file and the faulty entry.
ArmDescription ReadArmDescription(const std::string& path);

}  // namespace cli
}  // namespace vantrel
