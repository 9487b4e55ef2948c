/*
 * Checks the inverse kinematics at and near special angles: B of the target near 90 or -90, A5
 * near 90 or -90 with A6 near 0 or 180, and A2 + A3 near 0 or -180. Targets are given as poses or
 * made from axes by PoseFromAxisAngles, then solved, and the axes found are carried forward again
 * by CarriedForwardError and compared with the target. Further tests cover axes taught at a limit,
 * the limit tolerance, the whole-turn shift of A3 and the console text.
 */
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "frames/frame.h"
#include "kinematics/detail/arm_chain.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/pose_from_axis_angles.h"
#include "tests/kinematics/carried_forward.h"
#include "tests/support/recording_sink.h"

namespace vantrel {

using namespace detail;
namespace {

using testing::CarriedForwardError;

// The arm of examples/arm.json.
const ArmGeometry kArm{150, 600, 115, 620, 100, 450,
                       {0, 185, 35, 154, 350, 130, 350},
                       {0, -185, -155, -130, -350, -130, -350}};
const Pose kFrames[3] = {Pose(), Pose(), Pose(0, 0, 150, 0, 0, 0)};
// A 1 m tool bent by a quarter turn: its inverse has B = -90.
const Pose kBentToolFrames[3] = {Pose(30, -20, 0, 15, 0, 0), Pose(400, 100, 0, -30, 0, 0),
                                 Pose(0, 0, 1000, 0, 90, 0)};

// Every reachable configuration lands within 1e-6 mm and 1e-9 rad.
void ExpectEverySolutionLands(const Pose* frames, const Pose& target, const std::string& name) {
  ArmSolution solutions[8];
  {
    // The inner block ends the capture before the expectations run, while the solutions live on
    // outside it.
    CapturedConsole capture;
    AllAxisAnglesFromPose(&kArm, frames, &target, solutions);
  }
  int reachable = 0;
  for (const ArmSolution& solution : solutions) {
    if (solution.reachable != 1) continue;
    ++reachable;
    double distance = 0, angle = 0;
    // With B at 90 or -90, different A and C can describe the same rotation, so the comparison is
    // made on frames and not on pose angles.
    CarriedForwardError(kArm, frames, solution.axes, target, distance, angle);
    EXPECT_LT(distance, 1e-6) << name << ", configuration " << solution.configuration;
    EXPECT_LT(angle, 1e-9) << name << ", configuration " << solution.configuration;
  }
  // Without a reachable solution the loop above would check nothing and still pass.
  EXPECT_GT(reachable, 0) << name;
}

struct SpecialCase {
  const char* name;
  const Pose* frames;
  bool fromAxes;  // the target from the axes below, else the pose
  // Entry 0 is a filler, so that axis n sits at index n.
  double q[7];
  Pose pose;
};

// The forearm rows fix the sum of A2 and A3, for example -50 + 50.004 = 0.004 and -100 - 80 =
// -180. Rows with fromAxes false leave q at zeros; rows with it true leave the pose at its
// default.
const SpecialCase kSpecialCases[] = {
    {"B exactly 90, A 30", kFrames, false, {}, Pose(900, 200, 700, 30, 90, -40)},
    {"B exactly -90, A -120", kFrames, false, {}, Pose(800, -300, 900, -120, -90, 75)},
    {"B 0.005 from 90, A 60", kFrames, false, {}, Pose(950, 100, 800, 60, 89.995, 10)},
    {"B 0.0001 past -90", kFrames, false, {}, Pose(700, 400, 600, -45, -90.0001, 170)},
    {"the example target, B 90", kFrames, false, {}, Pose(1000, 0, 800, 0, 90, 0)},
    {"bent 1 m tool, B 90", kBentToolFrames, false, {}, Pose(0, 200, 600, 110, 90, 30)},
    {"A5 at 90, A6 at 0", kFrames, true, {0, 25, -40, 60, 35, 90, 0}, Pose()},
    {"A5 0.005 from -90, A6 0.003 from 180", kFrames, true, {0, -40, -60, 100, -70, -89.995, 179.997}, Pose()},
    {"A5 at 90, A6 at 0, bent tool", kBentToolFrames, true, {0, 10, -30, 40, 20, 90, 0}, Pose()},
    {"forearm: A2 + A3 = 0", kFrames, true, {0, 70, -30, 30, 40, 50, 60}, Pose()},
    {"forearm: A2 + A3 = 0.004", kFrames, true, {0, -20, -50, 50.004, 10, -70, 20}, Pose()},
    {"forearm: A2 + A3 = -180", kFrames, true, {0, 5, -100, -80, 30, 60, -30}, Pose()},
};

TEST(SpecialPositions, EverySolutionLandsOnItsTarget) {
  for (const SpecialCase& c : kSpecialCases) {
    const Pose target = c.fromAxes ? PoseFromAxisAngles(&kArm, c.frames, c.q) : c.pose;
    ExpectEverySolutionLands(c.frames, target, c.name);
  }
}

// Random targets within 0.01 degrees of the bands: B near +-90 with any A,
// the hand near A5 = +-90 with A6 near 0 or 180, the forearm near 0 or 180.
TEST(SpecialPositions, RandomTargetsNearTheBandsLand) {
  // The fixed seed repeats the same targets from run to run with one standard library; another
  // library's distribution may turn the same engine output into other numbers.
  std::mt19937 random(3030);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int n = 0; n < 600; ++n) {
    // Frames follow n % 2 and the band n % 3, so six successive n meet each pairing once, and 600
    // targets give each pairing 100.
    const Pose* frames = n % 2 == 0 ? kFrames : kBentToolFrames;
    Pose target;
    const int band = n % 3;
    if (band == 0) {
      target = Pose(700 + 400 * unit(random), 500 * unit(random), 800 + 300 * unit(random), 180 * unit(random),
                    (unit(random) < 0 ? -90 : 90) + 0.01 * unit(random), 180 * unit(random));
    } else {
      double q[7] = {0, 170 * unit(random), -60 + 80 * unit(random), 20 + 100 * unit(random), 300 * unit(random),
                     120 * unit(random), 300 * unit(random)};
      if (band == 1) {
        q[5] = (unit(random) < 0 ? -90 : 90) + 0.01 * unit(random);
        q[6] = (unit(random) < 0 ? 0 : 180) + 0.01 * unit(random);
      } else {
        // Makes A2 + A3 land within 0.01 of 0 or -180: with A2 = -60, A3 becomes about 60 or about
        // -120. A3 may pass its limits here, as A2 = 20 gives about -200; the landing check asks
        // only for reachable solutions, not for ones within the limits.
        q[3] = (unit(random) < 0 ? 0 : -180) - q[2] + 0.01 * unit(random);
      }
      target = PoseFromAxisAngles(&kArm, frames, q);
    }
    if (!std::isfinite(target.X)) continue;
    ArmSolution solutions[8];
    int reachable = 0;
    {
      CapturedConsole capture;
      // This first solve only counts. Targets drawn as poses need not be within reach, and
      // ExpectEverySolutionLands fails when nothing is reachable, so such targets are skipped
      // here.
      reachable = AllAxisAnglesFromPose(&kArm, frames, &target, solutions);
    }
    if (reachable == 0) continue;
    ExpectEverySolutionLands(frames, target, "random target " + std::to_string(n) + " " + target.ToString());
  }
}

// Targets taught with one axis exactly at a limit come back within the limits.
TEST(SpecialPositions, TargetsTaughtAtALimitAreWithinIt) {
  std::mt19937 random(3031);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int checked = 0;
  for (int n = 0; n < 600; ++n) {
    double q[7] = {0, 150 * unit(random), -60 + 60 * unit(random), 10 + 90 * unit(random), 300 * unit(random),
                   20 + 90 * unit(random), 300 * unit(random)};
    // The remainder gives 2, 3 or 4, and 4 is replaced by 5. Together with the parity of n this
    // covers both limits of the three axes: n = 5 picks axis 5 at its lower limit, -130.
    const int axis = 2 + n % 3 == 4 ? 5 : 2 + n % 3;  // axes 2, 3 and 5
    q[axis] = n % 2 == 0 ? kArm.upperLimits[axis] : kArm.lowerLimits[axis];
    const Pose target = PoseFromAxisAngles(&kArm, kFrames, q);
    ArmSolution nearest;
    int found = 0;
    {
      CapturedConsole capture;
      // The taught axes are also the axes to stay near, so the taught configuration is normally
      // the one that comes back.
      found = NearestAxisAnglesFromPose(&kArm, kFrames, &target, q, 1, &nearest);
    }
    const std::string name = "axis " + std::to_string(axis) + " at " + std::to_string(q[axis]);
    ASSERT_EQ(found, 1) << name;
    if (std::fabs(nearest.axes[axis] - q[axis]) > 1e-6) continue;  // another configuration was nearer
    ++checked;
    // Rounding on the way to a pose and back can leave the axis a trace beyond its limit; it must
    // still count as within.
    EXPECT_EQ(nearest.withinLimits, 1) << name;
    EXPECT_NEAR(nearest.axes[axis], q[axis], 1e-9) << name;
  }
  // Guards the skip above: if too many targets came back in another configuration, the test would
  // hold without having checked much.
  EXPECT_GT(checked, 500);
}

TEST(SpecialPositions, LimitToleranceIsStatedAndApplied) {
  // A2 lies 0.9e-9 above its upper limit and A5 as far below its lower one. The tolerant check
  // accepts both and the strict one refuses; 1.1e-9 is refused by either, so the tolerance is
  // pinned between these two values.
  double axes[7] = {0, 0, 35 + 0.9e-9, 0, 0, -130 - 0.9e-9, 0};
  EXPECT_EQ(AxesWithinLimitsTolerance(axes, &kArm, kLimitTolerance), 1);
  EXPECT_EQ(AxesWithinLimits(axes, &kArm), 0);
  axes[2] = 35 + 1.1e-9;
  EXPECT_EQ(AxesWithinLimitsTolerance(axes, &kArm, kLimitTolerance), 0);
  // NaN compares false with both limits, so a test written as "outside the limit" would let it
  // through; the answer has to be 0.
  axes[2] = std::nan("");
  EXPECT_EQ(AxesWithinLimitsTolerance(axes, &kArm, kLimitTolerance), 0);
}

// A3 comes out in (-270, 180); a whole turn moves it into (-180, 180] where
// the arm's limits hold the moved value, and only there.
TEST(SpecialPositions, AxisThreeIsNormalisedWhereItsLimitsAllow) {
  const Pose target(800, 300, 600, 30, 120, -20);
  const ConfiguredPose configured(target, 3, 0);
  double axes[7] = {0};
  CapturedConsole capture;
  ASSERT_EQ(AxisAnglesFromPose(&kArm, kFrames, &configured, axes), 1);
  // The example arm's A3 limits (-130, 154) hold neither -190.47 nor 169.53.
  EXPECT_NEAR(axes[3], -190.474, 1e-3);
  ArmGeometry wide = kArm;
  // -190.474 + 360 = 169.526, which lies above the old limit of 154 but below 175, so the shift
  // now applies.
  wide.upperLimits[3] = 175;
  double moved[7] = {0};
  ASSERT_EQ(AxisAnglesFromPose(&wide, kFrames, &configured, moved), 1);
  EXPECT_NEAR(moved[3], axes[3] + 360.0, 1e-9);
  // Exact equality is meant: the shift must leave the other axes untouched to the last bit.
  for (int i : {1, 2, 4, 5, 6}) EXPECT_EQ(moved[i], axes[i]) << "axis " << i;
  // The moved value is the same arm position.
  double distance = 0, angle = 0;
  CarriedForwardError(wide, kFrames, moved, target, distance, angle);
  EXPECT_LT(distance, 1e-6);
  EXPECT_LT(angle, 1e-9);
}

// Inside the bands the console text shows the matrix the computation went on
// with, in the same form as elsewhere.
TEST(SpecialPositions, ConsoleTextKeepsItsForm) {
  const ConfiguredPose configured(Pose(900, 200, 700, 30, 90, -40), 0, 0);
  double axes[7] = {0};
  CapturedConsole capture;
  ASSERT_EQ(AxisAnglesFromPose(&kArm, kFrames, &configured, axes), 1);
  const std::string text = capture.Text();
  // Searching backwards from position 0 can match only at the very start, so this marker has to
  // open the text; the other two may stand anywhere.
  EXPECT_EQ(text.rfind("hwp_in_iroX: ", 0), 0u) << text;
  EXPECT_NE(text.find("O:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("hand_delta_ori:  X: "), std::string::npos) << text;
}

}  // namespace
}  // namespace vantrel
