/*
 * Scales integer draws into random pose disturbances.
 */
#include "points/random_pose.h"

#include <cmath>

#include "platform/random_source.h"

namespace vantrel {

double UniformRandom() {
  const int r = NextRandomInteger();
  // 16383.5 is the midpoint of 0 to 32767, so draws 16383 and 16384 give about ∓3.05e-05.
  return (r - 16383.5) * 6.103701895199438e-05;  // 2 / 32767
}

Pose RandomPose(double amplitude) {
  Pose disturbance;
  // Each statement takes one draw, so reordering them changes which component gets which value.
  disturbance.A = std::atan(UniformRandom() * amplitude * 0.01);
  disturbance.C = std::atan(UniformRandom() * amplitude * 0.01);
  disturbance.B = std::atan(UniformRandom() * amplitude * 0.01);
  disturbance.X = UniformRandom() * amplitude;
  disturbance.Y = UniformRandom() * amplitude;
  disturbance.Z = UniformRandom() * amplitude;
  return disturbance;
}

}  // namespace vantrel
