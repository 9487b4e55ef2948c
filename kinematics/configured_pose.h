#pragma once

#include <cstdint>

#include "frames/pose.h"

namespace vantrel {

/// A target pose of the tool in the base frame with the bits that choose among
/// the arm's mirror solutions.
struct ConfiguredPose {
  /// Configuration bit 0: axis 1 turned away from the wrist point, the arm
  /// reaching back over it to a wrist point behind axis 2.
  static constexpr uint16_t kOverhead = 1u << 0;
  /// Configuration bit 1: the other elbow position, mirrored about the line
  /// from axis 2 to the wrist point.
  static constexpr uint16_t kSecondElbow = 1u << 1;
  /// Configuration bit 2: the flipped wrist, axis 5 negative and axes 4 and 6
  /// half a turn away, for the same hand orientation.
  static constexpr uint16_t kWristFlipped = 1u << 2;

  /// The target pose of the tool in the base frame.
  Pose pose;
  /// Bits 0 to 2 as above; other bits are not read.
  uint16_t configuration;
  /// Bit i-1 set: axis i is to be negative or zero; clear: positive or zero.
  /// Read only by ApplyAxisSigns.
  uint16_t axisSigns;

  /// Copies the pose and stores the two bit sets.
  ConfiguredPose(const Pose& p, uint16_t configuration, uint16_t axisSigns)
      : pose(p), configuration(configuration), axisSigns(axisSigns) {}
};

}  // namespace vantrel
