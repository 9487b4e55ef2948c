/*
 * Predicts the results of UniformRandom and RandomPose from the raw integers of the random source.
 * The tests that predict values seed the source, read or search for the draws, seed it again with
 * the same value and then let the tested function consume the same sequence.
 */
#include "points/random_pose.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "frames/pose.h"
#include "platform/random_source.h"
#include "tests/support/pose_expect.h"

namespace vantrel {
namespace {

// A seed whose first draw is `wanted`, found through the public source only;
// 0 when none turns up among the first four million seeds.
unsigned SeedForFirstDraw(int wanted) {
  // Seed 0 is left out because 0 means not found.
  for (unsigned seed = 1; seed < 4000000u; ++seed) {
    SeedRandomSource(seed);
    if (NextRandomInteger() == wanted) return seed;
  }
  return 0;
}

struct UniformCase {
  const char* name;
  int draw;
  double expected;
  double tol;
};

TEST(UniformRandom, MapsTheDrawOntoMinusOneToOne) {
  const UniformCase cases[] = {
      {"lowest draw", 0, -1.0, 0.0},
      {"just below the middle", 16383, -3.0518509475997192e-05, 1e-18},
      {"just above the middle", 16384, 3.0518509475997192e-05, 1e-18},
      {"highest draw", 32767, 1.0, 1e-15},
  };
  for (const UniformCase& c : cases) {
    const unsigned seed = SeedForFirstDraw(c.draw);
    ASSERT_NE(seed, 0u) << c.name;
    // The search has already used up the first draw, so the seed is set again.
    SeedRandomSource(seed);
    EXPECT_NEAR(UniformRandom(), c.expected, c.tol) << c.name;
  }
}

TEST(UniformRandom, OneDrawPerCall) {
  SeedRandomSource(12345u);
  int draws[10];
  for (int& r : draws) r = NextRandomInteger();
  SeedRandomSource(12345u);
  for (int i = 0; i < 10; ++i) {
    const double u = UniformRandom();
    EXPECT_EQ(u, (draws[i] - 16383.5) * 6.103701895199438e-05) << "draw " << i;
    EXPECT_GE(u, -1.0) << "draw " << i;
    EXPECT_LE(u, 1.0) << "draw " << i;
    // A draw is whole and the midpoint is 16383.5, so zero cannot occur; the nearest values are
    // about +/-3.05e-05.
    EXPECT_NE(u, 0.0) << "draw " << i;
  }
}

TEST(RandomPose, DrawsInTheOrderACBXYZWithRadianAngles) {
  for (double amplitude : {0.0, 1.0, 25.0, 1000.0}) {
    const std::string row = "amplitude " + std::to_string(amplitude);
    SeedRandomSource(777u);
    // Six values feed the pose; the seventh is kept to show where the sequence stands afterwards.
    double u[7];
    for (double& value : u) value = (NextRandomInteger() - 16383.5) * 6.103701895199438e-05;
    SeedRandomSource(777u);
    const Pose pose = RandomPose(amplitude);
    // With amplitude 25, a value of 1 gives atan(0.25), about 0.245 rad, while the coordinates
    // below would get 25.
    EXPECT_EQ(pose.A, std::atan(u[0] * amplitude * 0.01)) << row;
    EXPECT_EQ(pose.C, std::atan(u[1] * amplitude * 0.01)) << row;
    EXPECT_EQ(pose.B, std::atan(u[2] * amplitude * 0.01)) << row;
    EXPECT_EQ(pose.X, u[3] * amplitude) << row;
    EXPECT_EQ(pose.Y, u[4] * amplitude) << row;
    EXPECT_EQ(pose.Z, u[5] * amplitude) << row;
    // Exactly six draws were taken.
    EXPECT_EQ((NextRandomInteger() - 16383.5) * 6.103701895199438e-05, u[6]) << row;
    // The angles stay below π/2 in magnitude: radians, never converted to degrees.
    EXPECT_LT(std::fabs(pose.A), 1.5708) << row;
  }
}

TEST(RandomPose, ZeroAmplitudeIsTheZeroPose) {
  testing::ExpectPoseEqual(RandomPose(0.0), Pose(0, 0, 0, 0, 0, 0), "zero amplitude");
}

}  // namespace
}  // namespace vantrel
