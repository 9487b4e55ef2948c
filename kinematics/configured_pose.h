#pragma once

#include <cstdint>

#include "frames/pose.h"

namespace vantrel {

// A target pose of the tool in the base frame with the bits that choose among
// the arm's mirror solutions.
struct ConfiguredPose {
  // Bits of configuration; other bits are not read.
  static constexpr uint16_t kOverhead = 1u << 0;     // axis 1 faces away from the wrist point
  static constexpr uint16_t kSecondElbow = 1u << 1;  // the other elbow solution
  static constexpr uint16_t kWristFlipped = 1u << 2;  // axis 5 negative

  Pose pose;
  uint16_t configuration;
  // Bit i-1 set: axis i is to be negative or zero; clear: positive or zero.
  uint16_t axisSigns;

  ConfiguredPose(const Pose& p, uint16_t configuration, uint16_t axisSigns)
      : pose(p), configuration(configuration), axisSigns(axisSigns) {}
};

}  // namespace vantrel
