#include "kinematics/axis_angles.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "kinematics/pose_from_axis_angles.h"
#include "tests/kinematics/arm_model.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectSameFrame;
using testing::ForwardTarget;
using testing::MidSizeArm;

struct Solution {
  int result = -1;
  double axes[7] = {-7.0, -7.0, -7.0, -7.0, -7.0, -7.0, -7.0};
  std::string console;
  std::vector<std::string> reports;
};

Solution Solve(const ArmGeometry& arm, const Pose* frames, const Pose& target, uint16_t configuration) {
  Solution solution;
  const ConfiguredPose configured(target, configuration, 0);
  testing::RecordingSink sink;
  CapturedConsole capture;
  solution.result = AxisAnglesFromPose(&arm, frames, &configured, solution.axes);
  solution.console = capture.Text();
  solution.reports = sink.Messages();
  return solution;
}

// 0 when a and b differ by a whole number of turns.
double TurnDifference(double a, double b) { return std::remainder(a - b, 360.0); }

const Pose kWorldFrames[3] = {Pose(200, -100, 50, 10, 0, 0), Pose(1200, 300, 0, 95, 0, 0),
                              Pose(10, 0, 150, 0, -30, 0)};

const Pose kZeroFrames[3] = {Pose(), Pose(), Pose()};

struct AxesCase {
  const char* name;
  uint16_t configuration;
  double q[7];
};

// Each row lies in the branch its configuration selects.
const AxesCase kAxesCases[] = {
    {"forward and down", 0, {0, 20, -30, 40, 25, 50, -60}},
    {"turned to the side", 0, {0, 90, 45, 20, 100, 60, 10}},
    {"second elbow", 2, {0, -45, 10, 120, -30, 70, 15}},
    {"second elbow, hand turned", 2, {0, 30, 40, 100, 60, 40, -20}},
    {"reaching over", 1, {0, -120, -110, -20, 10, 80, -90}},
    {"reaching over, second elbow", 3, {0, -70, 75, -115, -15, 120, -45}},
    {"wrist flipped", 4, {0, 20, -30, 40, 25, -50, -60}},
    {"reaching over, wrist flipped", 5, {0, 170, -100, -20, 120, -75, 30}},
    {"second elbow, wrist flipped", 6, {0, 60, -110, 150, 30, -45, 0}},
    {"all three bits", 7, {0, -165, 80, -120, 20, -35, -140}},
};

TEST(AxisAnglesFromPose, RecoversTheAxesOfTheForwardModel) {
  const ArmGeometry arm = MidSizeArm();
  for (const AxesCase& c : kAxesCases) {
    const Pose target = ForwardTarget(arm, kWorldFrames, c.q);
    const Solution solution = Solve(arm, kWorldFrames, target, c.configuration);
    ASSERT_EQ(solution.result, 1) << c.name;
    EXPECT_TRUE(solution.reports.empty()) << c.name;
    EXPECT_EQ(solution.axes[0], -7.0) << c.name;
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(solution.axes[i], c.q[i], 1e-6) << c.name << ", axis " << i;
  }
}

// Random axis values away from the arm's singular points: a bent wrist, the
// wrist point off axis 1, the elbow neither stretched nor folded.
bool AwayFromSingularPoints(const ArmGeometry& arm, const double* q) {
  const double beta = std::atan2(arm.forearmOffset, arm.forearmLength);
  const double s = std::sin(beta + q[3] * kRadiansPerDegree);
  const Pose wristPoint = PoseFromAxisAngles(&arm, kZeroFrames, q) * Pose(0, 0, -arm.flangeDistance, 0, 0, 0);
  return std::fabs(std::sin(q[5] * kRadiansPerDegree)) > 0.05 && std::fabs(s) < 0.99 &&
         std::hypot(wristPoint.X, wristPoint.Y) > 100.0;
}

// The pose operations lose up to about 1e-4 of a rotation where a pose's B
// comes within 0.0063 degrees of +-90 and A is set to 0. Inside the routine
// that happens to the forearm pose Rz(-A1)·Ry(A2 + A3 + 90) when A2 + A3 is
// a multiple of 180, a singular point of the pose form rather than of the arm.
bool ForearmPoseRegular(const double* axes) {
  return std::fabs(std::sin((axes[2] + axes[3]) * kRadiansPerDegree)) > 1e-3;
}

TEST(AxisAnglesFromPose, EveryConfigurationReachesRandomTargets) {
  const ArmGeometry arm = MidSizeArm();
  std::mt19937 random(20260101);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int checked[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int targets = 0;
  while (targets < 200) {
    const double q[7] = {0, 175 * unit(random), 100 * unit(random) - 40, 135 * unit(random) + 15,
                         340 * unit(random), 125 * unit(random), 340 * unit(random)};
    if (!AwayFromSingularPoints(arm, q)) continue;
    ++targets;
    const Pose target = PoseFromAxisAngles(&arm, kWorldFrames, q);
    for (uint16_t configuration = 0; configuration < 8; ++configuration) {
      const std::string name = "target " + std::to_string(targets) + " (" + target.ToString() + "), configuration " +
                               std::to_string(configuration);
      const Solution solution = Solve(arm, kWorldFrames, target, configuration);
      // Bits 1 and 2 keep the radial distance of the wrist point; reaching
      // over lengthens it and may be out of reach.
      if ((configuration & 1) == 0) {
        ASSERT_EQ(solution.result, 1) << name;
      }
      if (solution.result == 0 || !ForearmPoseRegular(solution.axes)) continue;
      ++checked[configuration];
      ExpectSameFrame(PoseFromAxisAngles(&arm, kWorldFrames, solution.axes), target, name);
      // Bits above bit 2 are not read.
      const Solution withHighBits = Solve(arm, kWorldFrames, target, static_cast<uint16_t>(configuration | 0xFFF8));
      for (int i = 1; i <= 6; ++i) EXPECT_EQ(withHighBits.axes[i], solution.axes[i]) << name << ", axis " << i;
    }
  }
  for (int configuration = 0; configuration < 8; ++configuration) {
    EXPECT_GT(checked[configuration], 100) << "configuration " << configuration;
  }
}

TEST(AxisAnglesFromPose, ConfigurationBitsChooseTheMirrorSolutions) {
  const ArmGeometry arm = MidSizeArm();
  const double q[7] = {0, -160, 150, 40, 25, 50, -60};
  const Pose target = ForwardTarget(arm, kZeroFrames, q);
  for (uint16_t elbow : {0, 2}) {
    const std::string name = "elbow bit " + std::to_string(elbow);
    const Solution plain = Solve(arm, kZeroFrames, target, elbow);
    ASSERT_EQ(plain.result, 1) << name;

    // Reaching over turns axis 1 by half a turn; the wrist point then lies
    // behind axis 2, so the upper arm and forearm bend the other way.
    const Solution over = Solve(arm, kZeroFrames, target, static_cast<uint16_t>(elbow | 1));
    ASSERT_EQ(over.result, 1) << name;
    EXPECT_NEAR(std::fabs(TurnDifference(over.axes[1], plain.axes[1])), 180.0, 1e-6) << name;
    EXPECT_GT(std::fabs(over.axes[2] - plain.axes[2]), 1.0) << name;

    // Flipped wrist: axes 1 to 3 stay, axis 5 changes its sign, axes 4 and 6
    // turn by half a turn: the same hand orientation.
    const Solution flipped = Solve(arm, kZeroFrames, target, static_cast<uint16_t>(elbow | 4));
    ASSERT_EQ(flipped.result, 1) << name;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(flipped.axes[i], plain.axes[i]) << name << ", axis " << i;
    ASSERT_GT(plain.axes[5], 0.0) << name;
    EXPECT_EQ(flipped.axes[5], -plain.axes[5]) << name;
    EXPECT_NEAR(std::fabs(TurnDifference(flipped.axes[4], plain.axes[4])), 180.0, 1e-6) << name;
    EXPECT_NEAR(std::fabs(TurnDifference(flipped.axes[6], plain.axes[6])), 180.0, 1e-6) << name;
  }

  // The second elbow keeps axis 1 and takes another upper arm and forearm pair.
  const Solution plain = Solve(arm, kZeroFrames, target, 0);
  const Solution elbow = Solve(arm, kZeroFrames, target, 2);
  EXPECT_EQ(elbow.axes[1], plain.axes[1]);
  EXPECT_GT(std::fabs(elbow.axes[2] - plain.axes[2]), 1.0);
  EXPECT_GT(std::fabs(elbow.axes[3] - plain.axes[3]), 1.0);
}

// Without forearm offset L = d3 exactly, and with d1 + d3 = 700 and
// d3 - d1 = 100 the stretched and the folded arm give s = +1 and s = -1
// exactly for wrist points (800, 0, 0) and (200, 0, 0) in the zero frames.
ArmGeometry ReachArm() {
  ArmGeometry arm = MidSizeArm();
  arm.shoulderOffset = 100.0;
  arm.upperArmLength = 300.0;
  arm.forearmOffset = 0.0;
  arm.forearmLength = 400.0;
  arm.flangeDistance = 100.0;
  arm.shoulderHeight = 400.0;
  return arm;
}

TEST(AxisAnglesFromPose, WristPointOnTheReachLimitIsAccepted) {
  const ArmGeometry arm = ReachArm();
  struct LimitCase {
    const char* name;
    double x;
    double axis3;  // the stretched arm is at axis 3 = 90, the folded one at -90
  } cases[] = {{"stretched", 800.0, 90.0}, {"folded", 200.0, -90.0}};
  for (const LimitCase& c : cases) {
    const Pose target(c.x, 0, 500, 0, 0, 0);
    const Solution solution = Solve(arm, kZeroFrames, target, 0);
    ASSERT_EQ(solution.result, 1) << c.name;
    EXPECT_NEAR(solution.axes[1], 0.0, 1e-12) << c.name;
    EXPECT_NEAR(solution.axes[3], c.axis3, 1e-7) << c.name;
    ExpectSameFrame(ForwardTarget(arm, kZeroFrames, solution.axes), target, c.name);
  }
}

TEST(AxisAnglesFromPose, WristPointBeyondReachIsRefused) {
  const ArmGeometry arm = ReachArm();
  struct BeyondCase {
    const char* name;
    double x;
    const char* console;
  } cases[] = {
      {"beyond stretched", 800.001, "hwp_in_iroX: 800.001000, Y 0.000000, Z 0.000000, A 0.000000, B -0.000000, C 0.000000"},
      {"inside folded", 199.999, "hwp_in_iroX: 199.999000, Y 0.000000, Z 0.000000, A 0.000000, B -0.000000, C 0.000000"},
  };
  for (const BeyondCase& c : cases) {
    const Solution solution = Solve(arm, kZeroFrames, Pose(c.x, 0, 500, 0, 0, 0), 0);
    EXPECT_EQ(solution.result, 0) << c.name;
    EXPECT_EQ(solution.console, c.console) << c.name;
    EXPECT_TRUE(solution.reports.empty()) << c.name;
    EXPECT_EQ(solution.axes[0], -7.0) << c.name;
  }
}

TEST(AxisAnglesFromPose, WritesTheIntermediateResultsToTheConsole) {
  const ArmGeometry arm = ReachArm();
  const Solution solution = Solve(arm, kZeroFrames, Pose(800, 0, 500, 0, 0, 0), 0);
  ASSERT_EQ(solution.result, 1);
  // The stretched arm points along x with axis 3 at 90, so the hand with the
  // zero orientation is a half turn about y from the forearm.
  const std::string expected =
      "hwp_in_iroX: 800.000000, Y 0.000000, Z 0.000000, A 0.000000, B -0.000000, C 0.000000"
      "O:\n"
      "(-1.000000, 0.000000, 0.000000, -800.000000)\n"
      "(0.000000, 1.000000, -0.000000, 0.000000)\n"
      "(-0.000000, -0.000000, -1.000000, -0.000000)\n"
      "(0.000000, 0.000000, 0.000000, 1.000000)\n"
      "\n"
      "hand_delta_ori:  X: -800.000000, Y 0.000000, Z -0.000000, A 180.000000, B 0.000000, C -180.000000\n";
  EXPECT_EQ(solution.console, expected);
}

TEST(AxisAnglesFromPose, StraightWristKeepsTheTurnAboutTheFlangeAxis) {
  const ArmGeometry arm = MidSizeArm();
  struct StraightCase {
    const char* name;
    double q[7];
    double axis6;
  } cases[] = {
      {"no turn", {0, 20, -30, 40, 0, 0, 0}, 0.0},
      {"turn on axis 6", {0, 20, -30, 40, 0, 0, 35}, 35.0},
      {"turns on axes 4 and 6", {0, -45, 10, 60, 20, 0, 15}, -5.0},
  };
  for (const StraightCase& c : cases) {
    const Pose target = ForwardTarget(arm, kWorldFrames, c.q);
    for (uint16_t configuration : {0, 4}) {
      const std::string name = std::string(c.name) + ", configuration " + std::to_string(configuration);
      const Solution solution = Solve(arm, kWorldFrames, target, configuration);
      ASSERT_EQ(solution.result, 1) << name;
      ASSERT_EQ(solution.axes[5], 0.0) << name;
      EXPECT_EQ(solution.axes[4], 0.0) << name;
      EXPECT_NEAR(solution.axes[6], c.axis6, 1e-6) << name;
      ExpectSameFrame(ForwardTarget(arm, kWorldFrames, solution.axes), target, name);
    }
  }
}

}  // namespace
}  // namespace vantrel
