/*
 * Checks that shifting an array of poses in place gives the same bits and the same reports as
 * calling the matching export once per pose. Both routes get equal inputs, and their results are
 * brought into one plain struct of doubles and compared as bytes. Recording sinks keep the reports
 * of the unusual poses out of the output, or collect them where they are the thing compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exports/pose_list.h"
#include "tests/exports/export_calls.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::PoseValues;

PoseValues ValuesOf(const Pose& p) { return {p.X, p.Y, p.Z, p.A, p.B, p.C}; }

// Stricter than == on -0.0 against 0.0, yet a NaN matches a NaN with the same bits. Six doubles
// leave no padding that could spoil the byte comparison.
bool SameBits(const PoseValues& a, const PoseValues& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Random poses, a few at the angle guard and a few not finite.
std::vector<Pose> SamplePoses() {
  // The seed is fixed, but the poses can still differ between compilers: the distributions aren't
  // specified exactly, and neither is the order in which the arguments below are evaluated. That
  // does no harm, as both routes get the same list.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> length(-2000.0, 2000.0);
  std::uniform_real_distribution<double> angle(-180.0, 180.0);
  std::vector<Pose> poses;
  for (int i = 0; i < 200; ++i) {
    // Halving keeps the second angle between -90 and 90.
    poses.emplace_back(length(random), length(random), length(random), angle(random), angle(random) / 2,
                       angle(random));
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  poses.emplace_back(1, 2, 3, 0, 90, 0);
  poses.emplace_back(1, 2, 3, 45, -90, 30);
  poses.emplace_back(nan, 0, 0, 0, 0, 0);
  poses.emplace_back(0, 0, 0, inf, 0, 0);
  // Finite, but close to the largest double of about 1.8e308, so sums in the calculation can
  // overflow.
  poses.emplace_back(1e308, 1e308, 0, 0, 0, 0);
  return poses;
}

// Only the kWorld case uses w.
PoseValues CallExport(ShiftKind kind, int mode, const Pose& w, const Pose& s, const Pose& p) {
  switch (kind) {
    case ShiftKind::kBase:
      return testing::CallShiftInBase(mode, ValuesOf(s), ValuesOf(p));
    case ShiftKind::kTool:
      return testing::CallShiftInTool(mode, ValuesOf(s), ValuesOf(p));
    case ShiftKind::kWorld:
      return testing::CallShiftInWorld(mode, ValuesOf(w), ValuesOf(s), ValuesOf(p));
  }
  // Reached only by a value that is none of the three enumerators.
  return {};
}

TEST(ShiftPoseList, EveryPoseHasTheBitsOfItsExportCall) {
  const std::vector<Pose> poses = SamplePoses();
  const Pose offsets[] = {Pose(10, -20, 30, 15, -25, 35), Pose(0, 0, 0, 0, 0, 0), Pose(5, 5, 5, 0, 90, 0)};
  const Pose baseInWorld(100, 200, 300, -30, 20, 10);
  for (ShiftKind kind : {ShiftKind::kBase, ShiftKind::kTool, ShiftKind::kWorld}) {
    for (int mode : {0, 1, 2}) {
      for (const Pose& offset : offsets) {
        // A fresh copy, since the call overwrites its list while poses must stay the input for the
        // exports. The loops make 27 combinations of 205 poses each.
        std::vector<Pose> list = poses;
        {
          testing::RecordingSink quiet;
          ShiftPoseList(kind, mode, offset, baseInWorld, list.data(), list.size());
        }
        for (std::size_t i = 0; i < poses.size(); ++i) {
          testing::RecordingSink quiet;
          const PoseValues expected = CallExport(kind, mode, baseInWorld, offset, poses[i]);
          EXPECT_TRUE(SameBits(ValuesOf(list[i]), expected))
              << "kind " << static_cast<int>(kind) << ", mode " << mode << ", pose " << i;
        }
      }
    }
  }
}

TEST(ShiftPoseList, ReportsAsTheExportsDo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Pose list[] = {Pose(0, 0, 0, nan, 0, 0)};
  testing::RecordingSink fromList;
  ShiftPoseList(ShiftKind::kBase, 0, Pose(1, 0, 0, 0, 0, 0), Pose(), list, 1);
  const auto listMessages = fromList.Messages();
  // Installed on top of fromList and destroyed before it, so the sinks are put back in the right
  // order.
  testing::RecordingSink fromExport;
  testing::CallShiftInBase(0, {1, 0, 0, 0, 0, 0}, {0, 0, 0, nan, 0, 0});
  // Without this, two routes that both stay silent would pass as equal.
  EXPECT_FALSE(listMessages.empty());
  EXPECT_EQ(listMessages, fromExport.Messages());
}

TEST(ShiftPoseList, ANullListWithPosesIsReportedAndAnEmptyOneIsNot) {
  testing::RecordingSink sink;
  // Three poses at a null address give one report, under the name of the matching export. The next
  // call has a count of 0 and must add nothing; a report from it would show up as a second entry.
  ShiftPoseList(ShiftKind::kWorld, 0, Pose(), Pose(), nullptr, 3);
  ShiftPoseList(ShiftKind::kBase, 0, Pose(), Pose(), nullptr, 0);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"ShiftInWorld: Nullzeiger als Argument"});
}

}  // namespace
}  // namespace vantrel
