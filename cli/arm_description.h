#pragma once

#include <string>

#include <cstddef>

#include "cli/input_reader.h"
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

// Reads and checks the file ("-" is standard input) through the bounded
// reader; InputError names the file and the faulty entry.
ArmDescription ReadArmDescription(const std::string& path, std::size_t byteLimit = kDefaultInputLimit);

}  // namespace cli
}  // namespace vantrel
