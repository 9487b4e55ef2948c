/*
 * Tests the routines that return all eight arm solutions for a target and pick the one nearest to
 * the current axes. The full set is compared with eight single calls, the choice is tested on
 * hand-made candidates without any inverse kinematics, and the last test runs both steps together
 * from poses whose axes are known. A solution's slot in the array is its configuration number, and
 * axis values start at index 1.
 */
#include "kinematics/arm_solutions.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"
#include "kinematics/pose_from_axis_angles.h"
#include "tests/kinematics/arm_model.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::MidSizeArm;

const Pose kWorldFrames[3] = {Pose(200, -100, 50, 10, 0, 0), Pose(1200, 300, 0, 95, 0, 0),
                              Pose(10, 0, 150, 0, -30, 0)};

TEST(AllAxisAnglesFromPose, GivesEachConfigurationAsTheSingleRoutineDoes) {
  const ArmGeometry arm = MidSizeArm();
  // Reaching over lengthens the way to the wrist point: the first target is
  // out of reach for it, the second is not.
  const double q[7] = {0, 20, -30, 40, 25, 50, -60};
  const Pose facingOnly = PoseFromAxisAngles(&arm, kWorldFrames, q);
  const double closer[7] = {0, -160, 150, 40, 25, 50, -60};
  const Pose everywhere = PoseFromAxisAngles(&arm, kWorldFrames, closer);
  // The arm with its tool extends to roughly 1650 mm, and the base lies only about 1.1 m from the
  // root, so 5000 mm is out of reach in every configuration.
  const Pose outOfReach(5000, 0, 0, 0, 0, 0);
  // The first target is reached only with bit 0 clear, by configurations 0, 2, 4 and 6, which
  // gives the count of 4.
  const struct {
    Pose target;
    int reachable;
  } cases[] = {{facingOnly, 4}, {everywhere, 8}, {outOfReach, 0}};
  for (const auto& row : cases) {
    const Pose& target = row.target;
    const std::string name = target.ToString();
    ArmSolution solutions[8];
    std::string console;
    int count = 0;
    {
      // The text is read before the block ends the capture's lifetime, so this output stays apart
      // from that of the single calls below.
      CapturedConsole capture;
      count = AllAxisAnglesFromPose(&arm, kWorldFrames, &target, solutions);
      console = capture.Text();
    }
    std::string singleConsole;
    int singleCount = 0;
    for (uint16_t c = 0; c < 8; ++c) {
      const ConfiguredPose configured(target, c, 0);
      double axes[7] = {0, 0, 0, 0, 0, 0, 0};
      int reached = 0;
      {
        CapturedConsole capture;
        reached = AxisAnglesFromPose(&arm, kWorldFrames, &configured, axes);
        // Appending in ascending order makes the final comparison check the order too: the joint
        // routine must write what the single calls write for configurations 0 to 7 in turn.
        singleConsole += capture.Text();
      }
      singleCount += reached;
      const ArmSolution& s = solutions[c];
      // An unreachable solution still carries its configuration number; only its axes are not a
      // number.
      EXPECT_EQ(s.configuration, c) << name;
      EXPECT_EQ(s.reachable, reached) << name << ", configuration " << c;
      EXPECT_TRUE(std::isnan(s.axes[0])) << name;
      for (int i = 1; i <= 6; ++i) {
        if (reached == 1) {
          // Exact equality is intended: both routes must give the same doubles, not just close
          // ones.
          EXPECT_EQ(s.axes[i], axes[i]) << name << ", configuration " << c << ", axis " << i;
        } else {
          EXPECT_TRUE(std::isnan(s.axes[i])) << name << ", configuration " << c << ", axis " << i;
        }
      }
      EXPECT_EQ(s.withinLimits, reached == 1 ? AxesWithinLimits(axes, &arm) : 0) << name << ", configuration " << c;
    }
    EXPECT_EQ(count, row.reachable) << name;
    EXPECT_EQ(singleCount, row.reachable) << name;
    EXPECT_EQ(console, singleConsole) << name;
  }
}

// Eight hand-made solutions, all reachable and within the mid-size arm's
// limits unless a case changes them.
struct Candidates {
  ArmSolution solutions[8];

  // Every slot starts out unreachable with axes that are not numbers, so only the slots filled
  // through Set can be chosen.
  Candidates() {
    for (uint16_t c = 0; c < 8; ++c) {
      solutions[c].configuration = c;
      solutions[c].reachable = 0;
      solutions[c].withinLimits = 0;
      for (double& axis : solutions[c].axes) axis = std::numeric_limits<double>::quiet_NaN();
    }
  }

  // Takes six values for axes 1 to 6 and leaves axes[0] not a number. The limit flag is worked out
  // from the arm as it is at this moment, so a test that changes the limits has to do so before
  // calling this.
  void Set(uint16_t c, std::vector<double> axes) {
    solutions[c].reachable = 1;
    for (int i = 1; i <= 6; ++i) solutions[c].axes[i] = axes[static_cast<size_t>(i - 1)];
    solutions[c].withinLimits = AxesWithinLimits(solutions[c].axes, &arm);
  }

  ArmGeometry arm = MidSizeArm();
};

// The ranking is by largest single axis move, then by the sum of moves, then by configuration
// number. In the first case the largest moves are 30 and 20, so configuration 2 wins although its
// sum is 120 against 30. With turns allowed, 300 on axis 6 becomes -60, and a largest move of 60
// beats 70.
TEST(NearestSolution, ChoosesTheSmallestLargestMove) {
  const double current[7] = {0, 0, 0, 0, 0, 0, 0};
  struct NearestCase {
    const char* name;
    std::vector<std::pair<uint16_t, std::vector<double>>> solutions;
    int turns;
    int expectedConfiguration;
    std::vector<double> expectedAxes;
  } cases[] = {
      {"largest move decides, not the sum",
       {{0, {30, 0, 0, 0, 0, 0}}, {2, {20, 20, 20, 20, 20, 20}}},
       0, 2, {20, 20, 20, 20, 20, 20}},
      {"equal largest moves: the smaller sum",
       {{1, {30, 10, 10, 0, 0, 0}}, {5, {30, 5, 0, 0, 0, 0}}},
       0, 5, {30, 5, 0, 0, 0, 0}},
      {"equal in both: the lower configuration",
       {{6, {10, 0, 0, 0, 0, 0}}, {3, {-10, 0, 0, 0, 0, 0}}},
       0, 3, {-10, 0, 0, 0, 0, 0}},
      {"outside the limits is passed over",
       {{0, {1, 0, 0, 0, 140, 0}}, {4, {50, 0, 0, 0, 0, 0}}},
       0, 4, {50, 0, 0, 0, 0, 0}},
      {"a turn brings axis 6 next to the current value",
       {{0, {0, 0, 0, 0, 10, 300}}, {4, {0, 0, 0, 0, 70, 0}}},
       1, 0, {0, 0, 0, 0, 10, -60}},
      {"without turns axis 6 keeps its far value",
       {{0, {0, 0, 0, 0, 10, 300}}, {4, {0, 0, 0, 0, 70, 0}}},
       0, 4, {0, 0, 0, 0, 70, 0}},
      {"a turn makes a solution outside the limits admissible",
       {{0, {0, 0, 0, -355, 10, 0}}, {4, {0, 0, 0, 0, 50, 0}}},
       1, 0, {0, 0, 0, 5, 10, 0}},
      {"without turns the same solutions keep their values",
       {{0, {0, 0, 0, -355, 10, 0}}, {4, {0, 0, 0, 0, 50, 0}}},
       0, 4, {0, 0, 0, 0, 50, 0}},
      {"no turn where the limits do not allow one",
       {{0, {0, 0, 0, 0, 10, 0}}, {4, {0, 100, 0, 0, 0, 0}}},
       1, 0, {0, 0, 0, 0, 10, 0}},
  };
  for (const NearestCase& c : cases) {
    Candidates candidates;
    for (const auto& solution : c.solutions) candidates.Set(solution.first, solution.second);
    ArmSolution nearest{};
    ASSERT_EQ(NearestSolution(&candidates.arm, candidates.solutions, current, c.turns, &nearest), 1) << c.name;
    EXPECT_EQ(nearest.configuration, c.expectedConfiguration) << c.name;
    EXPECT_EQ(nearest.reachable, 1) << c.name;
    // This must describe the axes returned, not the candidate: -355 on axis 4 lies below the limit
    // of -350 and has the flag at 0, but the turned value 5 is within the limits.
    EXPECT_EQ(nearest.withinLimits, 1) << c.name;
    for (int i = 1; i <= 6; ++i) {
      EXPECT_NEAR(nearest.axes[i], c.expectedAxes[static_cast<size_t>(i - 1)], 1e-12) << c.name << ", axis " << i;
    }
  }
}

TEST(NearestSolution, TurnsTowardsTheCurrentValueAsFarAsTheLimitsAllow) {
  // Axis 6 may go from -700 to 700: from -60 the nearest value to 650 is 660,
  // to 1000 it is 660 as well, to -650 it is -420.
  Candidates candidates;
  candidates.arm.lowerLimits[6] = -700;
  candidates.arm.upperLimits[6] = 700;
  candidates.Set(0, {0, 0, 0, 0, 10, -60});
  // From -60 the values in range are -420, -60, 300 and 660. For a current value of 100 the moves
  // to -60 and 300 are 160 and 200, so -60 stays; for 200 they are 260 and 100, so 300 is taken.
  const struct {
    double current6;
    double expected6;
  } cases[] = {{650, 660}, {1000, 660}, {-650, -780 + 360}, {-60, -60}, {100, -60}, {200, 300}};
  for (const auto& c : cases) {
    const double current[7] = {0, 0, 0, 0, 0, 10, c.current6};
    ArmSolution nearest{};
    ASSERT_EQ(NearestSolution(&candidates.arm, candidates.solutions, current, 1, &nearest), 1) << c.current6;
    // Whole degrees and turns of 360 are exact in a double, so no tolerance is needed.
    EXPECT_EQ(nearest.axes[6], c.expected6) << "current axis 6 at " << c.current6;
  }
}

TEST(NearestSolution, NoAdmissibleSolutionOrNonFiniteCurrentAxesChooseNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double zero[7] = {0, 0, 0, 0, 0, 0, 0};
  const double notANumber[7] = {0, 0, 0, nan, 0, 0, 0};
  const double infinite[7] = {0, 0, 0, 0, 0, 0, -std::numeric_limits<double>::infinity()};
  Candidates none;
  Candidates outside;
  // 140 exceeds the axis 5 limit of 130, and one turn back gives -220, below -130, so turns cannot
  // help.
  outside.Set(2, {0, 0, 0, 0, 140, 0});
  Candidates fine;
  // This candidate is admissible, so in the last two cases only the current axes can cause the
  // refusal.
  fine.Set(0, {0, 0, 0, 0, 10, 0});
  const struct {
    const char* name;
    const Candidates* candidates;
    const double* current;
  } cases[] = {{"nothing reachable", &none, zero},
               {"outside the limits, even with a turn", &outside, zero},
               {"current axis not a number", &fine, notANumber},
               {"current axis infinite", &fine, infinite}};
  for (const auto& c : cases) {
    for (int turns : {0, 1}) {
      ArmSolution nearest{};
      // 99 is no configuration number, so it survives only if a refused call leaves the output
      // alone.
      nearest.configuration = 99;
      EXPECT_EQ(NearestSolution(&c.candidates->arm, c.candidates->solutions, c.current, turns, &nearest), 0)
          << c.name;
      EXPECT_EQ(nearest.configuration, 99) << c.name << ": the output was written";
    }
  }
}

TEST(NearestAxisAnglesFromPose, FindsTheAxesATargetWasMadeFrom) {
  const ArmGeometry arm = MidSizeArm();
  const struct {
    const char* name;
    int configuration;
    double q[7];
  } cases[] = {
      {"first elbow", 0, {0, 20, -30, 40, 25, 50, -60}},
      {"wrist flipped", 4, {0, 20, -30, 40, 25, -50, -60}},
      {"second elbow, wrist flipped", 6, {0, 60, -110, 150, 30, -45, 0}},
  };
  for (const auto& c : cases) {
    const Pose target = PoseFromAxisAngles(&arm, kWorldFrames, c.q);
    ArmSolution nearest{};
    testing::RecordingSink sink;
    CapturedConsole capture;
    // Passing the axes the target was made from as the current ones makes their own configuration
    // the nearest, with moves close to zero. Turns stay off, since the values already lie within
    // the limits.
    ASSERT_EQ(NearestAxisAnglesFromPose(&arm, kWorldFrames, &target, c.q, 0, &nearest), 1) << c.name;
    EXPECT_EQ(nearest.configuration, c.configuration) << c.name;
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(nearest.axes[i], c.q[i], 1e-6) << c.name << ", axis " << i;
    // The first two targets cannot be reached with bit 0 set, and that must not raise a message
    // while another configuration answers.
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
  const Pose outOfReach(5000, 0, 0, 0, 0, 0);
  ArmSolution nearest{};
  nearest.configuration = 99;
  CapturedConsole capture;
  // Turns are allowed here, yet they cannot bring an unreachable target into reach, and the output
  // must stay as it was.
  EXPECT_EQ(NearestAxisAnglesFromPose(&arm, kWorldFrames, &outOfReach, cases[0].q, 1, &nearest), 0);
  EXPECT_EQ(nearest.configuration, 99);
}

}  // namespace
}  // namespace vantrel
