/*
 * Tests the checks that sample a linear or axis move, or a program of moves, and report the first
 * fault with its fraction, cause and axis. Linear moves are held to an independent reference:
 * FollowDensely solves 20001 points along the line in one configuration, FirstFraction finds where
 * the fault appears, and ExpectWithinOneStep compares the two. Axis moves run linearly in each
 * axis, so their expected fractions are worked out by hand. The program tests follow how one
 * move's end becomes the next one's start, and the last tests cover input that gets no answer and
 * the reason reported for it.
 */
#include "platform/console.h"
#include "kinematics/move_check.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kinematics/detail/arm_chain.h"
#include "kinematics/detail/arm_inverse.h"
#include "kinematics/arm_jacobian.h"
#include "kinematics/detail/move_path.h"
#include "kinematics/pose_from_axis_angles.h"
#include "tests/support/recording_sink.h"

namespace vantrel {

using namespace detail;
namespace {

using testing::RecordingSink;

// The arm of examples/arm.json.
const ArmGeometry kArm{150, 600, 115, 620, 100, 450,
                       {0, 185, 35, 154, 350, 130, 350},
                       {0, -185, -155, -130, -350, -130, -350}};
// The third entry is the tool, here 150 mm along Z; FollowDensely hands it to WristFromTarget as
// such.
const Pose kFrames[3] = {Pose(), Pose(), Pose(0, 0, 150, 0, 0, 0)};
// The tool point at the wrist point: turning A5 alone keeps it in place.
const Pose kWristToolFrames[3] = {Pose(), Pose(), Pose(0, 0, -100, 0, 0, 0)};

// Adds whole turns until the value is within half a turn of the previous one. For -174 after 185
// the quotient is 359 / 360, which rounds to 1, and the result is 186.
double TurnedNear(double value, double previous) { return value + std::nearbyint((previous - value) / 360.0) * 360.0; }

// The axes of one configuration along a linear move, followed in 20000 steps
// from the start axes: the reference the checks are held to.
struct DenseLinearMove {
  // Both vectors grow together, one entry per point, so an index means the same point in each. A
  // filled axes entry has seven values, with the axis numbers as indices.
  std::vector<double> fractions;
  std::vector<std::vector<double>> axes;  // empty where out of reach
};

// Keeps to the given configuration for the whole line, even where a real move would change it. The
// result therefore shows limits and reach, but A5 never changes to the other wrist configuration
// in it.
DenseLinearMove FollowDensely(const double* startAxes, const Pose& end, uint16_t configuration,
                              const Pose* frames = kFrames) {
  DenseLinearMove dense;
  FrameElements from, to;
  // The line starts at the tool frame of the start axes, as a matrix, and ends at the frame of the
  // target pose; LinearMoveFrame gives the frames between them.
  ToolInBase(kArm, frames, startAxes, from);
  FillFrameElements(to, end);
  // Starting from the given axes and not from a fresh solution keeps their turns, so an A4 that
  // starts at 335 is followed on past 350 instead of jumping to a negative angle.
  std::vector<double> previous(startAxes, startAxes + 7);
  const int steps = 20000;
  for (int k = 0; k <= steps; ++k) {
    const double f = static_cast<double>(k) / steps;
    FrameElements target, wrist;
    LinearMoveFrame(from, to, f, target);
    // Apart from the tool, no frame is taken from the argument here: a default Pose stands in.
    // Both frame sets in these tests have default poses in their first two entries; a set with
    // others there would need this call changed.
    WristFromTarget(kArm, Pose(), target, frames[2], wrist);
    double axes[7] = {0};
    dense.fractions.push_back(f);
    if (AxesFromWrist(kArm, wrist, configuration, axes) != 1) {
      // The empty entry keeps the indices aligned. The previous axes stay as they were, so if the
      // line comes back within reach, the turns are counted from the last point that was solved.
      dense.axes.emplace_back();
      continue;
    }
    for (int i = 1; i <= 6; ++i) previous[i] = TurnedNear(axes[i], previous[i]);
    dense.axes.push_back(previous);
  }
  return dense;
}

// The first fraction where the predicate holds on the dense reference.
double FirstFraction(const DenseLinearMove& dense, const std::function<bool(const std::vector<double>&)>& holds) {
  for (size_t k = 0; k < dense.fractions.size(); ++k) {
    if (holds(dense.axes[k])) return dense.fractions[k];
  }
  return 2.0;
}

// A failing fraction is within one step after the reference's.
void ExpectWithinOneStep(const MoveCheck& check, double reference, const std::string& name) {
  // These assertions leave only this helper; the calling test goes on with its own expectations.
  // The second one also protects the reading of samples below.
  ASSERT_EQ(check.status, MoveStatus::kFails) << name;
  ASSERT_FALSE(check.samples.empty()) << name;
  // Samples are taken as evenly spaced from fraction 0, so the second sample's fraction is the
  // step. The slack of 1e-4 equals two steps of the dense reference, each 1 / 20000 = 5e-5.
  const double step = check.samples.size() > 1 ? check.samples[1].fraction : 1.0;
  EXPECT_GE(check.fraction, reference - 1e-4) << name;
  EXPECT_LE(check.fraction, reference + step + 1e-4) << name;
}

// Solves a pose for the example arm with kFrames. The tests compare the result with 1 for a
// solution and with 0 for a pose out of reach.
double StartAxes(const Pose& pose, uint16_t configuration, double* axes) {
  return StartAxesFromPose(&kArm, kFrames, pose, configuration, axes);
}

TEST(MoveCheck, StraightMoveDownRunsAxisTwoIntoItsLimit) {
  double start[7] = {0};
  ASSERT_EQ(StartAxes(Pose(1000, 0, 800, 0, 90, 0), 0, start), 1);
  const Pose end(1000, 0, 660, 0, 90, 0);
  RecordingSink sink;
  CapturedConsole capture;
  const MoveCheck check = CheckLinearMove(&kArm, kFrames, start, end, MoveCheckOptions());
  // Asked before FollowDensely runs, so that the silence demanded here is that of CheckLinearMove
  // alone.
  EXPECT_EQ(capture.Text(), "");
  EXPECT_TRUE(sink.Messages().empty());
  const DenseLinearMove dense = FollowDensely(start, end, 0);
  const double reference = FirstFraction(dense, [](const std::vector<double>& a) { return !a.empty() && a[2] > 35; });
  ExpectWithinOneStep(check, reference, "down to 660");
  EXPECT_EQ(check.cause, MoveCause::kAxisLimit);
  EXPECT_EQ(check.axis, 2);
  EXPECT_TRUE(check.upper);
  EXPECT_EQ(check.limit, 35.0);
  // 140 steps of 1 mm: A2 passes 35 between z = 727 and 726, at step 73.
  EXPECT_EQ(check.samples.size(), 74u);
  EXPECT_NEAR(check.fraction, 73.0 / 140.0, 1e-12);
  EXPECT_GT(check.samples.back().axes[2], 35.0);
  EXPECT_LT(check.samples[72].axes[2], 35.0);
  EXPECT_EQ(check.fromConfiguration, 0);
}

// Held-out linear moves, each built from axes so that it meets one fault.
struct HeldOutMove {
  const char* name;
  double start[7];
  double end[7];  // the target is the tool pose of these axes
  // Selects which of the next three fields are compared; the others hold fillers in the table.
  MoveCause cause;
  int axis;               // kAxisLimit
  Singularity singularity;  // kSingularity
  uint16_t to;            // kConfigurationChange
  double wristThreshold;
  // Used for the target pose, the check and the dense reference alike, since the same axes give
  // another tool pose with another tool.
  const Pose* frames;
  // Where the fault first appears, from the dense reference.
  std::function<double(const DenseLinearMove&)> reference;
};

// The predicate is copied into the returned function, which outlives the lambda passed in and is
// called only once the dense reference exists.
std::function<double(const DenseLinearMove&)> Where(std::function<bool(const std::vector<double>&)> holds) {
  return [holds](const DenseLinearMove& dense) { return FirstFraction(dense, holds); };
}

// Serves the wrist crossings, which the dense reference can't show: solved in configuration 0, the
// far side comes out with A5 positive again. With kWristToolFrames only A5 turns, so its zero can
// be worked out: from 12 to -12.3 it lies at 12 / 24.3 = 0.494.
std::function<double(const DenseLinearMove&)> At(double fraction) {
  return [fraction](const DenseLinearMove&) { return fraction; };
}

TEST(MoveCheck, HeldOutLinearMovesFailWhereAndWhyTheyShould) {
  // The end axes only serve to make a pose, so the turn they are written in doesn't matter. In the
  // A1 row, -165 is reached from 170 by way of 180, as 195, and so passes the limit of 185. In the
  // row that steps onto the singularity, A5 enters the 0.1 band at 11.9 / 20 = 0.595 and is 0 at
  // 12 / 20 = 0.6.
  const HeldOutMove moves[] = {
      {"through the wrist singularity", {0, 10, -20, 20, 30, 12, 40}, {0, 10, -20, 20, 30, -12.3, 40},
       MoveCause::kSingularity, 0, Singularity::kWrist, 0, 0.1, kWristToolFrames, At(12 / 24.3)},
      {"across the wrist, checked for the configuration only", {0, 10, -20, 20, 30, 12, 40},
       {0, 10, -20, 20, 30, -12.3, 40}, MoveCause::kConfigurationChange, 0, Singularity::kNone, 4, 0.0,
       kWristToolFrames, At(12 / 24.3)},
      {"stepping onto the wrist singularity", {0, 10, -20, 20, 30, 12, 40}, {0, 10, -20, 20, 30, -8, 40},
       MoveCause::kSingularity, 0, Singularity::kWrist, 0, 0.1, kWristToolFrames, At(11.9 / 20)},
      {"turning into the A1 limit", {0, 170, -10, 10, 0, 40, 0}, {0, -165, -5, 15, 5, 45, 10},
       MoveCause::kAxisLimit, 1, Singularity::kNone, 0, 0.1, kFrames,
       Where([](const std::vector<double>& a) { return !a.empty() && a[1] > 185; })},
      {"tilting into the A5 limit", {0, 20, -10, 10, 0, 110, 0}, {0, 25, -12, 14, 3, 140, 5},
       MoveCause::kAxisLimit, 5, Singularity::kNone, 0, 0.1, kFrames,
       Where([](const std::vector<double>& a) { return !a.empty() && a[5] > 130; })},
      {"folding into the A3 limit", {0, 0, -30, 140, 20, 40, 0}, {0, 5, -40, 160, 20, 40, 0},
       MoveCause::kAxisLimit, 3, Singularity::kNone, 0, 0.1, kFrames,
       Where([](const std::vector<double>& a) { return !a.empty() && a[3] > 154; })},
      {"lowering into the A2 limit", {0, -10, -120, 40, 10, 50, 0}, {0, -12, -170, 45, 12, 55, 5},
       MoveCause::kAxisLimit, 2, Singularity::kNone, 0, 0.1, kFrames,
       Where([](const std::vector<double>& a) { return !a.empty() && a[2] < -155; })},
      {"turning into the A4 limit", {0, 20, -10, 30, 335, 40, 0}, {0, 22, -12, 32, 358, 42, 5},
       MoveCause::kAxisLimit, 4, Singularity::kNone, 0, 0.1, kFrames,
       Where([](const std::vector<double>& a) { return !a.empty() && a[4] > 350; })},
      {"turning into the A6 limit", {0, 20, -10, 30, 10, 40, -330}, {0, 22, -12, 32, 12, 42, -356},
       MoveCause::kAxisLimit, 6, Singularity::kNone, 0, 0.1, kFrames,
       Where([](const std::vector<double>& a) { return !a.empty() && a[6] < -350; })},
  };
  for (const HeldOutMove& m : moves) {
    MoveCheckOptions options;
    options.wristThreshold = m.wristThreshold;
    // With these at 0, and the wrist threshold at 0 from the table, the crossing has to be
    // reported as a configuration change. The first row makes the same move with a threshold of
    // 0.1 and expects a singularity.
    if (m.cause == MoveCause::kConfigurationChange) options.jumpPerLength = options.jumpPerDegree = 0;
    const Pose end = PoseFromAxisAngles(&kArm, m.frames, m.end);
    const MoveCheck check = CheckLinearMove(&kArm, m.frames, m.start, end, options);
    // The reference takes over the configuration the check says it started in, so both follow the
    // same solution.
    const DenseLinearMove dense = FollowDensely(m.start, end, check.fromConfiguration, m.frames);
    const double reference = m.reference(dense);
    // A reference of 2.0 would mean that the row doesn't produce its fault at all; that is an
    // error in the table and not in the check.
    ASSERT_LE(reference, 1.0) << m.name << ": the reference never meets the fault";
    ExpectWithinOneStep(check, reference, m.name);
    EXPECT_EQ(check.cause, m.cause) << m.name;
    if (m.cause == MoveCause::kAxisLimit) {
      EXPECT_EQ(check.axis, m.axis) << m.name;
    }
    if (m.cause == MoveCause::kSingularity) {
      EXPECT_EQ(check.singularity, m.singularity) << m.name;
    }
    if (m.cause == MoveCause::kConfigurationChange) {
      EXPECT_EQ(check.fromConfiguration, 0) << m.name;
      EXPECT_EQ(check.toConfiguration, m.to) << m.name;
    }
  }
}

TEST(MoveCheck, StraightOutAcrossTheReachBoundary) {
  // The forearm of 620 with its offset of 115 makes an angle of about 10.51 degrees, so the arm is
  // stretched at A3 = 79.49. The start below stays 30 degrees short of that, at 49.49.
  const double stretched = 90.0 - std::atan2(115.0, 620.0) * 57.29577950560105;
  for (double tilt : {-20.0, 0.0, 25.0}) {
    const double start[7] = {0, 30, tilt, stretched - 30, 10, 40, 0};
    Pose end = PoseFromAxisAngles(&kArm, kFrames, start);
    // 400 mm further out from axis 1, beyond the stretched arm's reach.
    const double heading = std::atan2(end.Y, end.X);
    end.X += 400 * std::cos(heading);
    end.Y += 400 * std::sin(heading);
    const MoveCheck check = CheckLinearMove(&kArm, kFrames, start, end, MoveCheckOptions());
    const DenseLinearMove dense = FollowDensely(start, end, check.fromConfiguration);
    // An empty entry is how FollowDensely marks a point without a solution, so this finds the
    // first point out of reach.
    const double reference = FirstFraction(dense, [](const std::vector<double>& a) { return a.empty(); });
    const std::string name = "tilt " + std::to_string(tilt);
    ASSERT_LE(reference, 1.0) << name;
    ExpectWithinOneStep(check, reference, name);
    EXPECT_EQ(check.cause, MoveCause::kOutOfReach) << name;
    // The failing sample is kept although it has no axes; they are NaN, so code that reads the
    // last sample must expect that.
    EXPECT_TRUE(std::isnan(check.samples.back().axes[1])) << name;
  }
}

TEST(MoveCheck, AxisMovesFailWhereAnAxisPassesItsLimit) {
  const double start[7] = {0, 10, -20, 30, 40, 50, 60};
  for (int axis = 1; axis <= 6; ++axis) {
    for (bool upper : {true, false}) {
      double end[7];
      for (int i = 0; i <= 6; ++i) end[i] = start[i];
      const double limit = upper ? kArm.upperLimits[axis] : kArm.lowerLimits[axis];
      // Ends 7.3 degrees past the limit, so the limit is crossed inside the move and not at its
      // end.
      end[axis] = limit + (upper ? 7.3 : -7.3);
      MoveCheckOptions options;
      // On the way to a limit an axis can meet other faults first: A5 going from 50 to -137.3
      // passes 0, and A3 going from 30 to 161.3 passes the stretched arm. With these checks off,
      // the limit is the first fault left.
      options.checkConfiguration = false;
      options.wristThreshold = options.elbowThreshold = options.shoulderThreshold = 0;
      const MoveCheck check = CheckAxisMove(&kArm, kFrames, start, end, options);
      const std::string name = "axis " + std::to_string(axis) + (upper ? " upper" : " lower");
      // The share of the axis's own travel at which it meets the limit. For A2 upwards that is (35
      // + 20) / (42.3 + 20) = 0.883.
      ExpectWithinOneStep(check, (limit - start[axis]) / (end[axis] - start[axis]), name);
      EXPECT_EQ(check.cause, MoveCause::kAxisLimit) << name;
      EXPECT_EQ(check.axis, axis) << name;
      EXPECT_EQ(check.upper, upper) << name;
      EXPECT_EQ(check.limit, limit) << name;
    }
  }
}

TEST(MoveCheck, AxisMoveThroughTheWrist) {
  const double start[7] = {0, 10, -20, 30, 40, 8, 60};
  const double end[7] = {0, 12, -22, 32, 40, -8, 60};
  const MoveCheck singular = CheckAxisMove(&kArm, kFrames, start, end, MoveCheckOptions());
  EXPECT_EQ(singular.cause, MoveCause::kSingularity);
  EXPECT_EQ(singular.singularity, Singularity::kWrist);
  // A5 runs from 8 to -8 and enters the band at 0.1, after 7.9 of 16 degrees, which is 0.494.
  ExpectWithinOneStep(singular, (8 - 0.1) / 16, "singular");
  // Samples that step over the 0.1 degree band still name the wrist.
  const double over[7] = {0, 10, -20, 20, -150, 30, -140};
  const double beyond[7] = {0, 10, -20, 20, -150, -8, -140};
  const MoveCheck stepped = CheckAxisMove(&kArm, kWristToolFrames, over, beyond, MoveCheckOptions());
  ASSERT_GE(stepped.samples.size(), 2u);
  // The last two samples lie on either side of the band and neither is in it. The singularity can
  // therefore only have been recognised from the change between them.
  EXPECT_GT(stepped.samples[stepped.samples.size() - 2].axes[5], 0.1);
  EXPECT_LT(stepped.samples.back().axes[5], -0.1);
  EXPECT_EQ(stepped.cause, MoveCause::kSingularity);
  EXPECT_EQ(stepped.singularity, Singularity::kWrist);
  EXPECT_EQ(stepped.toConfiguration, 4);
  ExpectWithinOneStep(stepped, (30 - 0.1) / 38, "stepped over");
  MoveCheckOptions options;
  // With no band around the wrist, the sign change of A5 is left as the fault, halfway along: 8 /
  // 16 = 0.5. Configuration 4 is the one with the wrist turned over.
  options.wristThreshold = 0;
  const MoveCheck flipped = CheckAxisMove(&kArm, kFrames, start, end, options);
  EXPECT_EQ(flipped.cause, MoveCause::kConfigurationChange);
  EXPECT_EQ(flipped.fromConfiguration, 0);
  EXPECT_EQ(flipped.toConfiguration, 4);
  ExpectWithinOneStep(flipped, 0.5, "flipped");
  EXPECT_LT(flipped.samples.back().axes[5], 0);
}

// Short moves between regular axes, well inside the limits and away from the
// singular positions, always pass, and their samples land on the line.
TEST(MoveCheck, RegularMovesPass) {
  std::mt19937 random(3033);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int checked = 0;
  // Counts accepted moves and not draws, so 200 moves are checked however many are rejected.
  while (checked < 200) {
    // Even with the up to 4 degrees added below, no axis gets to a limit: A2 stays between -114
    // and 14 against -155 and 35, and A5 within 104 against 130.
    double a[7] = {0, 150 * unit(random), -50 + 60 * unit(random), 20 + 80 * unit(random), 250 * unit(random),
                   (unit(random) < 0 ? -1 : 1) * (60 + 40 * unit(random)), 250 * unit(random)};
    double b[7] = {0};
    for (int i = 1; i <= 6; ++i) b[i] = a[i] + 4 * unit(random);
    bool regular = true;
    // Both ends must be well away from the singular positions. The points between them aren't
    // tested, but no axis differs by more than 4 degrees from start to end.
    for (const double* q : {a, b}) {
      const SingularityDistances d = SingularityDistancesAt(&kArm, q);
      regular = regular && d.wrist > 15 && d.elbowStretched > 15 && d.elbowFolded > 15 && d.shoulder > 200;
    }
    if (!regular) continue;
    ++checked;
    const Pose end = PoseFromAxisAngles(&kArm, kFrames, b);
    const MoveCheck linear = CheckLinearMove(&kArm, kFrames, a, end, MoveCheckOptions());
    const std::string name = "move " + std::to_string(checked);
    ASSERT_EQ(linear.status, MoveStatus::kPasses) << name << ": cause " << static_cast<int>(linear.cause) << " at "
                                                  << linear.fraction << ", axis " << linear.axis;
    EXPECT_EQ(linear.fraction, 1.0);
    // Agreement with b itself, and not just with its pose, shows that the move ended in the same
    // configuration and the same turns.
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(linear.endAxes[i], b[i], 1e-6) << name << ", axis " << i;
    const MoveCheck axis = CheckAxisMove(&kArm, kFrames, a, b, MoveCheckOptions());
    ASSERT_EQ(axis.status, MoveStatus::kPasses) << name;
    // Neighbouring samples are at most a step apart on the tool.
    for (size_t k = 1; k < axis.samples.size(); ++k) {
      FrameElements p, q;
      ToolInBase(kArm, kFrames, axis.samples[k - 1].axes, p);
      ToolInBase(kArm, kFrames, axis.samples[k].axes, q);
      // The bound holds for the tool and not for the axes, because a small axis angle can move a
      // distant tool point a long way. The 1e-9 allows for rounding.
      EXPECT_LE(std::hypot(p[1][4] - q[1][4], p[2][4] - q[2][4], p[3][4] - q[3][4]), 1.0 + 1e-9) << name;
      EXPECT_LE(RotationAngleDegrees(p, q), 1.0 + 1e-9) << name;
    }
  }
}

TEST(MoveCheck, ProgramGoesOnFromWhereEachMoveEnded) {
  double start[7] = {0};
  ASSERT_EQ(StartAxes(Pose(1000, 0, 800, 0, 90, 0), 0, start), 1);
  // The flag tells where the target comes from: false takes the pose, true the axes. The kind,
  // linear or axis move, is independent of it.
  std::vector<ProgramMove> program = {
      {MoveKind::kLinear, false, Pose(1000, 200, 800, 0, 90, 0), {0}},
      {MoveKind::kAxis, false, Pose(1000, 0, 900, 0, 90, 0), {0}},
      {MoveKind::kLinear, false, Pose(1000, 0, 660, 0, 90, 0), {0}},
      {MoveKind::kLinear, false, Pose(1000, 0, 800, 0, 90, 0), {0}},
  };
  const std::vector<MoveCheck> checks = CheckProgram(&kArm, kFrames, start, program, MoveCheckOptions());
  // The third move fails and its target, at z = 660, is beyond the A2 limit. No start can be had
  // from it, so the fourth move gets no entry.
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0].status, MoveStatus::kPasses);
  EXPECT_EQ(checks[1].status, MoveStatus::kPasses);
  for (int i = 1; i <= 6; ++i) {
    // The next move takes over the end axes themselves; solving the pose again could change the
    // last digits or the turns.
    EXPECT_EQ(checks[1].samples.front().axes[i], checks[0].endAxes[i]) << "axis " << i;
    EXPECT_EQ(checks[2].samples.front().axes[i] == checks[1].endAxes[i] ||
                  std::fabs(checks[2].samples.front().axes[i] - checks[1].endAxes[i]) < 1e-9,
              true)
        << "axis " << i;
  }
  EXPECT_EQ(checks[2].cause, MoveCause::kAxisLimit);
  EXPECT_EQ(checks[2].axis, 2);
  // From z = 900 the limit comes 100 mm later than from 800.
  EXPECT_NEAR(checks[2].fraction * 240.0, 173.0, 1.0);
}

// After a failing move the program goes on from that move's target, solved
// afresh in the configuration followed (a pose) or as given (axes), and
// stops after a failing move whose target lies beyond a limit.
TEST(MoveCheck, ProgramGoesOnAfterAFailingMoveFromItsTarget) {
  const double start[7] = {0, 10, -20, 20, 30, 12, 40};
  const double across[7] = {0, 10, -20, 20, 30, -12.3, 40};
  // The pose doesn't record that its axes had A5 negative. That lets the restart after this move
  // choose the positive solution.
  const Pose acrossPose = PoseFromAxisAngles(&kArm, kWristToolFrames, across);
  std::vector<ProgramMove> program = {
      {MoveKind::kLinear, false, acrossPose, {0}},                       // through the wrist
      {MoveKind::kAxis, true, Pose(), {0, 10, -20, 20, -150, 30, -140}},  // passes
      {MoveKind::kAxis, true, Pose(), {0, 10, -20, 20, -150, -8, -140}},  // through the wrist again
      {MoveKind::kAxis, true, Pose(), {0, 12, -20, 20, -150, -20, -140}},  // passes, flipped wrist
      {MoveKind::kAxis, true, Pose(), {0, 12, 40, 20, -150, -20, -140}},  // into A2's limit and past it
      {MoveKind::kAxis, true, Pose(), {0, 12, -20, 20, -150, -20, -140}},  // not checked
  };
  const std::vector<MoveCheck> checks = CheckProgram(&kArm, kWristToolFrames, start, program, MoveCheckOptions());
  ASSERT_EQ(checks.size(), 5u);
  const MoveStatus expected[5] = {MoveStatus::kFails, MoveStatus::kPasses, MoveStatus::kFails, MoveStatus::kPasses,
                                  MoveStatus::kFails};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(checks[n].status, expected[n]) << "move " << n;
  EXPECT_EQ(checks[0].cause, MoveCause::kSingularity);
  EXPECT_EQ(checks[2].cause, MoveCause::kSingularity);
  EXPECT_EQ(checks[4].cause, MoveCause::kAxisLimit);
  EXPECT_EQ(checks[4].axis, 2);
  // Move 1 starts at move 0's target in configuration 0: A4 and A6 half a
  // turn on, A5 positive; move 3 exactly at move 2's target axes.
  double solved[7] = {0};
  // Repeats by hand what the program does after move 0. Solving the target in configuration 0
  // turns -12.3 into 12.3 for A5.
  ASSERT_EQ(StartAxesFromPose(&kArm, kWristToolFrames, acrossPose, checks[0].fromConfiguration, solved), 1);
  EXPECT_EQ(checks[0].fromConfiguration, 0);
  EXPECT_NEAR(solved[5], 12.3, 1e-9);
  for (int i = 1; i <= 6; ++i) {
    // The fresh solution is brought to the turns nearest to where the failed move ended. A target
    // given as axes, as for move 3, needs no solving and is taken over exactly.
    EXPECT_NEAR(checks[1].startAxes[i], TurnedNear(solved[i], checks[0].endAxes[i]), 1e-12) << "axis " << i;
    EXPECT_EQ(checks[1].samples.front().axes[i], checks[1].startAxes[i]) << "axis " << i;
    EXPECT_EQ(checks[3].startAxes[i], program[2].axes[i]) << "axis " << i;
    EXPECT_EQ(checks[4].startAxes[i], checks[3].endAxes[i]) << "axis " << i;
  }
  // A true half turn is 179.99999998 of the library's degrees (its pi).
  EXPECT_NEAR(checks[1].startAxes[4], -150, 3e-8);
  // The same restart as RestartAxes gives it.
  double restart[7] = {0};
  ASSERT_EQ(RestartAxes(&kArm, kWristToolFrames, program[0], checks[0], MoveCheckOptions(), restart), 1);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(restart[i], checks[1].startAxes[i]) << "axis " << i;
  // The target has A2 at 40, beyond 35, so there is no restart; this is the answer that ends the
  // program after five moves.
  EXPECT_EQ(RestartAxes(&kArm, kWristToolFrames, program[4], checks[4], MoveCheckOptions(), restart), 0);
}

TEST(MoveCheck, BadInputHasNoAnswer) {
  double start[7] = {0};
  ASSERT_EQ(StartAxes(Pose(1000, 0, 800, 0, 90, 0), 0, start), 1);
  const Pose end(1000, 0, 700, 0, 90, 0);
  MoveCheckOptions zeroStep;
  zeroStep.stepLength = 0;
  MoveCheckOptions negative;
  negative.wristThreshold = -1;
  // A single NaN among the axes has to be enough, whether they are the start or the target.
  double nanAxes[7] = {0, 0, std::nan(""), 0, 0, 0, 0};
  const MoveCheck cases[] = {
      CheckLinearMove(&kArm, kFrames, start, end, zeroStep),
      CheckLinearMove(&kArm, kFrames, start, end, negative),
      CheckLinearMove(&kArm, kFrames, nanAxes, end, MoveCheckOptions()),
      CheckLinearMove(&kArm, kFrames, start, Pose(1000, 0, HUGE_VAL, 0, 90, 0), MoveCheckOptions()),
      CheckLinearMove(&kArm, kFrames, start, Pose(1e12, 0, 700, 0, 90, 0), MoveCheckOptions()),
      CheckAxisMove(&kArm, kFrames, start, nanAxes, MoveCheckOptions()),
  };
  ArmGeometry crossed = kArm;
  // The lower limit of 400 is above the upper limit of 350, so no value of A4 could satisfy both.
  crossed.lowerLimits[4] = 400;
  ArmGeometry unlimited = kArm;
  unlimited.upperLimits[6] = std::nan("");
  // The axis move goes from the start to itself, so only the NaN limit can be the reason for
  // giving no answer.
  const MoveCheck badLimits[] = {CheckLinearMove(&crossed, kFrames, start, end, MoveCheckOptions()),
                                 CheckAxisMove(&unlimited, kFrames, start, start, MoveCheckOptions())};
  for (const MoveCheck& check : badLimits) EXPECT_EQ(check.status, MoveStatus::kNoAnswer);
  for (const MoveCheck& check : cases) {
    EXPECT_EQ(check.status, MoveStatus::kNoAnswer);
    EXPECT_TRUE(check.samples.empty());
  }
  // The array serves only as room for output here. A pose 5 m out is beyond this arm, and the
  // result says so.
  EXPECT_EQ(StartAxes(Pose(5000, 0, 0, 0, 0, 0), 0, nanAxes), 0);
}

// Why a move has no answer: the step too small for it, the move too long even
// at the default steps, start or target axes whose tool pose is not finite.
TEST(MoveCheck, SaysWhyAMoveHasNoAnswer) {
  double start[7] = {0};
  ASSERT_EQ(StartAxes(Pose(1000, 0, 800, 0, 90, 0), 0, start), 1);
  MoveCheckOptions tiny;
  // The move below is 100 mm long, which makes 1e9 steps at this length but only 100 at the
  // default 1 mm. The step is therefore named as the reason, and not the move.
  tiny.stepLength = 1e-7;
  double endless[7] = {0, 0, 0, 0, 0, 1e9, 0};
  // 1e308 is still a finite number, so a test of the axes for NaN or infinity would accept it; the
  // tool pose has to be looked at.
  double huge[7] = {0, 0, 0, 0, 0, 1e308, 0};
  // Each check runs while the table is being built and is stored by value. The copy taken from the
  // program's result thus outlives the temporary vector. The program is used for the last row
  // because CheckLinearMove takes its target as a pose, while a ProgramMove can give axes.
  const struct {
    const char* what;
    MoveCheck check;
    MoveRefusal refusal;
  } cases[] = {
      {"step too small", CheckLinearMove(&kArm, kFrames, start, Pose(1000, 0, 700, 0, 90, 0), tiny),
       MoveRefusal::kStepTooSmall},
      {"axis move too long", CheckAxisMove(&kArm, kFrames, start, endless, MoveCheckOptions()),
       MoveRefusal::kTooManySamples},
      {"linear move too long", CheckLinearMove(&kArm, kFrames, start, Pose(1e12, 0, 700, 0, 90, 0), MoveCheckOptions()),
       MoveRefusal::kTooManySamples},
      {"start without a pose", CheckLinearMove(&kArm, kFrames, huge, Pose(1000, 0, 700, 0, 90, 0), MoveCheckOptions()),
       MoveRefusal::kStartNotFinite},
      {"start without a pose, axis move", CheckAxisMove(&kArm, kFrames, huge, start, MoveCheckOptions()),
       MoveRefusal::kStartNotFinite},
      {"target without a pose",
       CheckProgram(&kArm, kFrames, start, {ProgramMove{MoveKind::kLinear, true, Pose(), {0, 0, 0, 0, 0, 1e308, 0}}},
                    MoveCheckOptions())
           .front(),
       MoveRefusal::kTargetNotFinite},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.check.status, MoveStatus::kNoAnswer) << c.what;
    EXPECT_EQ(c.check.refusal, c.refusal) << c.what;
    EXPECT_TRUE(c.check.samples.empty()) << c.what;
  }
  // A move of no length is a valid question, so it must not carry a reason for refusal.
  EXPECT_EQ(CheckAxisMove(&kArm, kFrames, start, start, MoveCheckOptions()).refusal, MoveRefusal::kNone);
}

}  // namespace
}  // namespace vantrel
