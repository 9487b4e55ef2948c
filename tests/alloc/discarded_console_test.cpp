// The console text of the axis angles and of the best fit's report: built
// when the console goes somewhere, not built at all when it is discarded,
// with the same results either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "kinematics/axis_angles.h"
#include "platform/console.h"
#include "points/point.h"
#include "solvers/best_fit.h"
#include "tests/alloc/counting_allocator.h"
#include "tests/kinematics/arm_model.h"
#include "tests/support/double_bits.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

struct AxesRun {
  int result;
  double axes[7];
  long allocations;
  std::string text;
  std::vector<std::string> reports;
};

AxesRun AxesOf(const ArmGeometry& arm, const Pose* frames, const ConfiguredPose& target) {
  AxesRun run{0, {-7.0, -7.0, -7.0, -7.0, -7.0, -7.0, -7.0}, 0, "", {}};
  RecordingSink sink;
  {
    const AllocationCounter counter;
    run.result = AxisAnglesFromPose(&arm, frames, &target, run.axes);
    run.allocations = counter.Count();
  }
  run.reports = sink.Messages();
  return run;
}

const Pose kFrames[3] = {Pose(200, -100, 50, 10, 0, 0), Pose(1200, 300, 0, 95, 0, 0), Pose(10, 0, 150, 0, -30, 0)};

// Reachable targets in every configuration, a straight wrist and one out of reach.
std::vector<ConfiguredPose> Targets(const ArmGeometry& arm) {
  const double q[][7] = {{0, 20, -30, 40, 25, 50, -60}, {0, 90, 45, 20, 100, 60, 10}, {0, -45, 10, 120, -30, 70, 15},
                         {0, 30, 40, 100, 0, 0, -20}};
  std::vector<ConfiguredPose> targets;
  for (const auto& axes : q) {
    const Pose pose = ForwardTarget(arm, kFrames, axes);
    for (uint16_t c = 0; c < 8; ++c) targets.emplace_back(pose, c, 0);
  }
  targets.emplace_back(Pose(1e5, 0, 0, 0, 0, 0), 0, 0);
  targets.emplace_back(Pose(std::nan(""), 0, 0, 0, 0, 0), 0, 0);
  return targets;
}

TEST(DiscardedConsole, AxisAnglesBuildNoTextAndGiveTheSameAxes) {
  const ArmGeometry arm = MidSizeArm();
  std::ostringstream expected;
  for (const ConfiguredPose& target : Targets(arm)) {
    AxesRun read;
    {
      CapturedConsole console;
      read = AxesOf(arm, kFrames, target);
      read.text = console.Text();
    }
    AxesRun discarded;
    {
      const DiscardedConsole console;
      EXPECT_TRUE(ConsoleDiscarded());
      discarded = AxesOf(arm, kFrames, target);
    }
    EXPECT_FALSE(read.text.empty());
    EXPECT_GT(read.allocations, 0);
    // Only a report, recorded by the sink, allocates then.
    if (read.reports.empty()) {
      EXPECT_EQ(discarded.allocations, 0) << "configuration " << target.configuration;
    }
    EXPECT_EQ(discarded.result, read.result);
    EXPECT_EQ(discarded.reports, read.reports);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(DoubleBits(discarded.axes[i]), DoubleBits(read.axes[i])) << "axis " << i;
    expected << read.text;
  }
  // Read once more after the discarded calls: the same text, byte for byte.
  CapturedConsole again;
  for (const ConfiguredPose& target : Targets(arm)) AxesOf(arm, kFrames, target);
  EXPECT_EQ(again.Text(), expected.str());
}

struct FitRun {
  int result;
  Pose pose;
  long allocations;
  std::string text;
};

FitRun FitOf(unsigned pairs, bool read) {
  const Frame motion(Pose(40, -25, 60, 12, -7, 30));
  std::vector<Point> first(pairs + 1), second(pairs + 1);
  for (unsigned k = 1; k <= pairs; ++k) {
    second[k] = Point(100.0 * (k % 7), 80.0 * (k % 5), 60.0 * (k % 3) + k);
    const Point mapped = TransformPoint(motion, second[k]);
    first[k] = Point(mapped[1] + 0.001 * (k % 2), mapped[2], mapped[3]);
  }
  FitRun run{0, Pose(), 0, ""};
  const int pivoting = 1;
  std::ostringstream text;
  std::ostream* previous = SetConsole(read ? &text : &DiscardingStream());
  const AllocationCounter counter;
  run.result = BestFitWithReport(pairs, first.data(), second.data(), 0.0005, &run.pose, &pivoting);
  run.allocations = counter.Count();
  SetConsole(previous);
  run.text = text.str();
  return run;
}

TEST(DiscardedConsole, BestFitReportIsNotBuiltAndTheFitIsTheSame) {
  RecordingSink sink;
  const FitRun small = FitOf(100, false);
  const FitRun large = FitOf(300, false);
  const FitRun largeRead = FitOf(300, true);
  EXPECT_TRUE(sink.Messages().empty());
  // The report's lines cost allocations per pair; discarded, the fit's own
  // allocations are all that is left, the same for every size.
  EXPECT_EQ(large.allocations, small.allocations);
  EXPECT_GT(largeRead.allocations, large.allocations + 300);
  EXPECT_TRUE(large.text.empty());
  EXPECT_EQ(largeRead.result, large.result);
  const double a[6] = {large.pose.X, large.pose.Y, large.pose.Z, large.pose.A, large.pose.B, large.pose.C};
  const double b[6] = {largeRead.pose.X, largeRead.pose.Y, largeRead.pose.Z,
                       largeRead.pose.A, largeRead.pose.B, largeRead.pose.C};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(a[i]), DoubleBits(b[i])) << "pose value " << i;
  // Heading, a line per pair, the empty line.
  EXPECT_EQ(largeRead.text.rfind("Distanz nach Ausgleichs-Transformation (In Klammer ohne Trafo):\nPunkt 1: ", 0), 0u);
  EXPECT_EQ(std::count(largeRead.text.begin(), largeRead.text.end(), '\n'), 302);
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
