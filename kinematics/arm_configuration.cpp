/*
 * Works out the configuration bits of a set of axis values from the signs of three quantities: the
 * wrist point's reach along the arm's heading, the cosine of the elbow angle and the sine of A5.
 */
#include "kinematics/arm_configuration.h"

#include <cmath>

#include "frames/angles.h"
#include "kinematics/detail/arm_chain.h"
#include "kinematics/configured_pose.h"

namespace vantrel {

using namespace detail;

uint16_t ConfigurationOfAxes(const ArmGeometry* geometry, const double* axes) {
  const ArmGeometry& arm = *geometry;
  const Pose zero[3] = {Pose(), Pose(), Pose()};
  ArmChain chain;
  FillArmChain(arm, zero, axes, chain);
  // The arm's forward direction is the x axis turned by -A1 about z.
  const double heading = FrameRadians(-axes[1]);
  const double along = chain.wristPoint[1] * std::cos(heading) + chain.wristPoint[2] * std::sin(heading);
  const double L = std::sqrt(arm.forearmOffset * arm.forearmOffset + arm.forearmLength * arm.forearmLength);
  const double beta = std::atan2(arm.forearmOffset / L, arm.forearmLength / L);
  // With forearm offset and length equal, beta is 45 degrees, so the second-elbow bit is set for
  // A3 between 45 and 225.
  const double gamma = beta + axes[3] * kRadiansPerDegree;
  uint16_t configuration = 0;
  if (along < 0.0) configuration |= ConfiguredPose::kOverhead;
  if (std::cos(gamma) < 0.0) configuration |= ConfiguredPose::kSecondElbow;
  if (std::sin(axes[5] * kRadiansPerDegree) < 0.0) configuration |= ConfiguredPose::kWristFlipped;
  return configuration;
}

}  // namespace vantrel
