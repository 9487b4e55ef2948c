#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "frames/angles.h"
#include "kinematics/arm_configuration.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/move_check.h"
#include "kinematics/pose_from_axis_angles.h"
#include "platform/console.h"
#include "tests/kinematics/carried_forward.h"

namespace vantrel {
namespace {

using testing::CarriedForwardError;

// The arm of examples/arm.json.
const ArmGeometry kArm{150, 600, 115, 620, 100, 450,
                       {0, 185, 35, 154, 350, 130, 350},
                       {0, -185, -155, -130, -350, -130, -350}};
const Pose kFrames[3] = {Pose(), Pose(), Pose(0, 0, 150, 0, 0, 0)};
// A 1 m tool bent by a quarter turn, on turned root and base frames.
const Pose kBentToolFrames[3] = {Pose(30, -20, 0, 15, 0, 0), Pose(400, 100, 0, -30, 0, 0),
                                 Pose(0, 0, 1000, 0, 90, 0)};

// The turn between two axis values in degrees, in radians within (-pi, pi]:
// the library's degrees are 3.141592654 / 180 radians each.
double RadiansApart(double a, double b) { return std::remainder(FrameRadians(a - b), 2 * std::acos(-1.0)); }

// Both routes of the inverse kinematics for every configuration: the one with
// console text and the matrix route of the move checks.
struct BothRoutes {
  ArmSolution solutions[8];
  int startReached[8];
  double startAxes[8][7];
};

BothRoutes SolveBoth(const Pose* frames, const Pose& target) {
  BothRoutes both;
  {
    CapturedConsole capture;
    AllAxisAnglesFromPose(&kArm, frames, &target, both.solutions);
  }
  for (uint16_t c = 0; c < 8; ++c) both.startReached[c] = StartAxesFromPose(&kArm, frames, target, c, both.startAxes[c]);
  return both;
}

// Every configuration that reaches the wrist point gives axes on both routes,
// and they land on the target within 1e-6 mm and 1e-9 rad. Bit 2 never
// changes whether a target is reached.
void ExpectBothRoutesLand(const Pose* frames, const Pose& target, const BothRoutes& both, const std::string& name) {
  for (uint16_t c = 0; c < 8; ++c) {
    const std::string at = name + ", configuration " + std::to_string(c);
    const ArmSolution& solution = both.solutions[c];
    EXPECT_EQ(solution.reachable, both.solutions[c & 3].reachable) << at;
    EXPECT_EQ(both.startReached[c], solution.reachable) << at;
    const double* routes[2] = {solution.axes, both.startAxes[c]};
    for (int route = 0; route < 2; ++route) {
      if (solution.reachable != 1 || (route == 1 && both.startReached[c] != 1)) continue;
      double distance = 0, angle = 0;
      CarriedForwardError(kArm, frames, routes[route], target, distance, angle);
      EXPECT_LT(distance, 1e-6) << at << ", route " << route;
      EXPECT_LT(angle, 1e-9) << at << ", route " << route;
    }
  }
}

// Targets taught with |A5| at 1e-5, 1e-6 and 1e-7 degrees or exactly 0, both
// signs, with A4 and A6 spread over the circle: every configuration lands, and
// the taught one gives the taught axes back (A4 and A6 apart only by the
// tilt's direction, which the rounding of so small a tilt blurs); exactly at
// 0, A4 is 0 and A6 takes the turn of both.
TEST(StraightWrist, TaughtTargetsAtTheBandComeBack) {
  const double wristAngles[] = {1e-5, -1e-5, 1e-6, -1e-6, 1e-7, -1e-7, 0.0, -0.0};
  const double turns[][2] = {{0, 0}, {35, -20}, {-170, 95}, {120, -240}, {300, 10}, {-90, 90}};
  const double arms[][3] = {{10, -40, 60}, {-150, 20, -30}, {80, -100, 120}};
  int checked = 0;
  for (int f = 0; f < 2; ++f) {
    const Pose* frames = f == 0 ? kFrames : kBentToolFrames;
    for (const auto& upper : arms) {
      for (const auto& turn : turns) {
        for (double a5 : wristAngles) {
          const double q[7] = {0, upper[0], upper[1], upper[2], turn[0], a5, turn[1]};
          const Pose target = PoseFromAxisAngles(&kArm, frames, q);
          const std::string name = "frames " + std::to_string(f) + ", A1 " + std::to_string(upper[0]) + ", A4 " +
                                   std::to_string(turn[0]) + ", A5 " + std::to_string(a5) + ", A6 " +
                                   std::to_string(turn[1]);
          const BothRoutes both = SolveBoth(frames, target);
          ExpectBothRoutesLand(frames, target, both, name);
          const uint16_t taught = ConfigurationOfAxes(&kArm, q);
          const ArmSolution& solution = both.solutions[taught];
          ASSERT_EQ(solution.reachable, 1) << name;
          for (int i = 1; i <= 3; ++i) EXPECT_NEAR(solution.axes[i], q[i], 1e-9) << name << ", axis " << i;
          const double tilt = std::fabs(a5) * 1e-5;
          EXPECT_NEAR(solution.axes[5], a5, 1e-10 + tilt) << name;
          if (a5 == 0.0) {
            EXPECT_EQ(solution.axes[4], 0.0) << name;
            EXPECT_NEAR(RadiansApart(solution.axes[6], q[6] - q[4]), 0.0, 1e-11) << name;
          } else {
            // A4 carries about 6e-9 rad / |A5 in rad| of rounding; A6 makes up for it.
            EXPECT_NEAR(RadiansApart(solution.axes[4], q[4]), 0.0, 2e-5) << name;
            EXPECT_NEAR(RadiansApart(solution.axes[6] - solution.axes[4], q[6] - q[4]), 0.0, 1e-11) << name;
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 2 * 3 * 6 * 8);
}

// Random targets with |A5| from 1e-13 to 0.1 degrees, near 0 and near 180 (a
// wrist bent back on itself), and across the band's edge at 0.0063 degrees:
// every configuration lands on both routes.
TEST(StraightWrist, RandomTargetsAcrossTheBandLand) {
  std::mt19937 random(3032);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int reached = 0;
  for (int n = 0; n < 1500; ++n) {
    const Pose* frames = n % 2 == 0 ? kFrames : kBentToolFrames;
    double q[7] = {0, 180 * unit(random), -60 + 80 * unit(random), 20 + 100 * unit(random), 350 * unit(random),
                   0, 350 * unit(random)};
    const double sign = unit(random) < 0 ? -1.0 : 1.0;
    const double off = n % 5 == 4 ? 0.0063 * (1 + 0.05 * unit(random)) : std::pow(10.0, -7.0 + 6.0 * unit(random));
    q[5] = n % 7 == 3 ? sign * (180.0 - off) : sign * off;
    const Pose target = PoseFromAxisAngles(&kArm, frames, q);
    const BothRoutes both = SolveBoth(frames, target);
    ExpectBothRoutesLand(frames, target, both, "target " + std::to_string(n) + " A5 " + std::to_string(q[5]));
    reached += both.solutions[ConfigurationOfAxes(&kArm, q)].reachable;
  }
  EXPECT_EQ(reached, 1500);
}

// A turn about the flange axis with the wrist straight keeps the wrist point
// and A5 = 0 along the whole move: with the wrist check off it passes, every
// sample reached.
TEST(StraightWrist, TurnAboutTheFlangeAxisPassesWithTheWristCheckOff) {
  MoveCheckOptions options;
  options.wristThreshold = 0.0;
  options.jumpPerLength = 0.0;
  options.jumpPerDegree = 0.0;
  const double starts[][7] = {{0, 0, -30, 40, 0, 0, 0}, {0, 25, -10, 50, 0, 0, -60}, {0, -70, 10, 20, 0, 0, 100}};
  for (const auto& start : starts) {
    const Pose from = PoseFromAxisAngles(&kArm, kFrames, start);
    const Pose to = from * Pose(0, 0, 0, 170, 0, 0);
    const MoveCheck check = CheckLinearMove(&kArm, kFrames, start, to, options);
    const std::string name = "from A1 " + std::to_string(start[1]);
    EXPECT_EQ(check.status, MoveStatus::kPasses) << name << ", cause " << static_cast<int>(check.cause)
                                                 << " at " << check.fraction;
    EXPECT_GT(check.samples.size(), 100u) << name;
    for (const MoveSample& sample : check.samples) {
      ASSERT_TRUE(std::isfinite(sample.axes[5])) << name << " at " << sample.fraction;
      EXPECT_NEAR(sample.axes[5], 0.0, 1e-9) << name << " at " << sample.fraction;
    }
  }
}

}  // namespace
}  // namespace vantrel
