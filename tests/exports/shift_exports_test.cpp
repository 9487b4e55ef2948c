/*
 * Checks the numbers that the three shift exports produce, in the direct form and in the form
 * chosen by mode 1. Some tests compare with poses worked out by hand, others compare two calls
 * that must agree, such as a world shift with a zero base and a base shift. Most calls go through
 * wrappers that take and return poses by value; the tests about shared pointers and in-place
 * updates call the exports directly, because there the caller's variables matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "tests/exports/export_calls.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::CallShiftInBase;
using testing::CallShiftInTool;
using testing::CallShiftInWorld;
using testing::ExpectPoseEqual;
using testing::ExpectPoseNear;
using testing::PoseValues;
using Messages = std::vector<std::string>;

enum class Export { kBase, kTool };

// Lets one table hold rows for both exports, which take the same parameters.
PoseValues CallShift(Export which, int mode, const PoseValues& s, const PoseValues& p) {
  return which == Export::kBase ? CallShiftInBase(mode, s, p) : CallShiftInTool(mode, s, p);
}

TEST(ShiftExports, ShiftInBaseAndShiftInToolInBothModes) {
  const PoseValues quarterTurn{100, 0, 0, 90, 0, 0};
  const PoseValues tenAlongX{10, 0, 0, 0, 0, 0};
  // The last angle turns about x, so a second 90 degree turn about the same axis gives a half turn
  // and an inverse one cancels it.
  const PoseValues turnedAboutX{100, 0, 0, 0, 0, 90};
  const PoseValues upAndTurned{0, 0, 10, 0, 0, 90};
  struct Row {
    const char* name;
    Export which;
    int mode;
    PoseValues s, p, expected;
  };
  // With P the pose and S the offset as transforms, the rows follow S*P for base direct,
  // P*inverse(S) for base TCP, P*S for tool direct and inverse(S)*P for tool TCP. In the tool
  // direct half turn row, P turns S's (0, 0, 10) about x into (0, -10, 0), which gives (100, -10,
  // 0).
  const Row rows[] = {
      {"base, direct", Export::kBase, 0, tenAlongX, quarterTurn, {110, 0, 0, 90, 0, 0}},
      {"base, TCP", Export::kBase, 1, tenAlongX, quarterTurn, {100, -10, 0, 90, 0, 0}},
      {"tool, direct", Export::kTool, 0, tenAlongX, quarterTurn, {100, 10, 0, 90, 0, 0}},
      {"tool, TCP", Export::kTool, 1, tenAlongX, quarterTurn, {90, 0, 0, 90, 0, 0}},
      {"base, direct, half turn about x", Export::kBase, 0, upAndTurned, turnedAboutX, {100, 0, 10, 0, 0, -180}},
      {"tool, direct, half turn about x", Export::kTool, 0, upAndTurned, turnedAboutX, {100, -10, 0, 0, 0, -180}},
      {"base, TCP, turns cancel", Export::kBase, 1, upAndTurned, turnedAboutX, {100, 0, -10, 0, 0, 0}},
      {"tool, TCP, turns cancel", Export::kTool, 1, upAndTurned, turnedAboutX, {100, -10, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    // Replaced for each row, so an unexpected report is blamed on the row that caused it.
    testing::RecordingSink sink;
    ExpectPoseNear(CallShift(row.which, row.mode, row.s, row.p), row.expected, 1e-6, row.name);
    EXPECT_EQ(sink.Messages(), Messages{}) << row.name;
  }
}

TEST(ShiftExports, ZeroOffsetWritesThePoseBackThroughAFrame) {
  const PoseValues zero{0, 0, 0, 0, 0, 0};
  const PoseValues halfTurn{1, 2, 3, 180, 0, 0};
  for (int mode : {0, 1}) {
    const std::string row = "mode " + std::to_string(mode);
    const PoseValues viaBase = CallShiftInBase(mode, zero, halfTurn);
    // A pose of 180 degrees isn't handed back unchanged even for a zero offset: it is converted to
    // a frame and back, which yields -179.99999995. The tolerance of 1e-8 is smaller than the 5e-8
    // that separates this from -180, so the small difference is part of what is checked.
    ExpectPoseNear(viaBase, {1, 2, 3, -179.99999995, 0, 0}, 1e-8, "base, " + row);
    ExpectPoseNear(CallShiftInTool(mode, zero, halfTurn), {1, 2, 3, -179.99999995, 0, 0}, 1e-8, "tool, " + row);
    ExpectPoseNear(CallShiftInWorld(mode, zero, zero, halfTurn), {1, 2, 3, -179.99999995, 0, 0}, 1e-8, "world, " + row);
  }
}

TEST(ShiftExports, EveryModeButOneIsTheDirectForm) {
  const PoseValues w{5, -7, 2, 30, -20, 10};
  const PoseValues s{10, 20, -5, 15, 25, -35};
  const PoseValues p{300, -200, 150, 20, 40, -60};
  // Mode 0 serves as the reference. The comparisons in the loop ask for equality without a
  // tolerance, for modes next to 0 and 1 as well as both ends of int.
  const PoseValues base = CallShiftInBase(0, s, p);
  const PoseValues tool = CallShiftInTool(0, s, p);
  const PoseValues world = CallShiftInWorld(0, w, s, p);
  for (int mode : {2, -1, INT_MIN, INT_MAX}) {
    const std::string row = "mode " + std::to_string(mode);
    ExpectPoseEqual(CallShiftInBase(mode, s, p), base, "base, " + row);
    ExpectPoseEqual(CallShiftInTool(mode, s, p), tool, "tool, " + row);
    ExpectPoseEqual(CallShiftInWorld(mode, w, s, p), world, "world, " + row);
  }
  // Mode 1 really is another form here, so the comparison above can fail.
  EXPECT_NE(CallShiftInBase(1, s, p).x, base.x);
  // Comparing x alone is enough, since one differing value shows that mode 1 takes another form.
  EXPECT_NE(CallShiftInTool(1, s, p).x, tool.x);
  EXPECT_NE(CallShiftInWorld(1, w, s, p).x, world.x);
}

TEST(ShiftExports, ShiftInWorldCarriesTheOffsetIntoTheBase) {
  struct Row {
    const char* name;
    int mode;
    PoseValues expected;
  };
  const Row rows[] = {
      {"direct", 0, {100, -10, 0, 0, 0, 0}},
      {"TCP", 1, {100, 10, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    testing::RecordingSink sink;
    // The base is turned 90 degrees in the world, so 10 along world x becomes (0, -10, 0) in the
    // base. The direct form adds that to the pose, while the TCP form applies its inverse and ends
    // at y = 10.
    const PoseValues result = CallShiftInWorld(row.mode, {0, 0, 0, 90, 0, 0}, {10, 0, 0, 0, 0, 0}, {100, 0, 0, 0, 0, 0});
    ExpectPoseNear(result, row.expected, 1e-6, row.name);
    EXPECT_EQ(sink.Messages(), Messages{}) << row.name;
  }
}

TEST(ShiftExports, ShiftInWorldWithZeroBaseEqualsShiftInBase) {
  const PoseValues zero{0, 0, 0, 0, 0, 0};
  const PoseValues offsets[] = {{10, 0, 0, 0, 0, 0}, {10, 20, -5, 15, 25, -35}, {-1, 0.5, 3, 170, -80, 95}};
  const PoseValues poses[] = {{100, 0, 0, 90, 0, 0}, {300, -200, 150, 20, 40, -60}, {0, 0, 0, -179, 89, 1}};
  for (int mode : {0, 1}) {
    for (const PoseValues& s : offsets) {
      for (const PoseValues& p : poses) {
        // The first angle differs among the three offsets and among the three poses, so together
        // with the mode it identifies the failing combination.
        const std::string row = "mode " + std::to_string(mode) + ", offset A " + std::to_string(s.a) +
                                ", pose A " + std::to_string(p.a);
        // Uses a small tolerance because the two exports needn't round alike.
        ExpectPoseNear(CallShiftInWorld(mode, zero, s, p), CallShiftInBase(mode, s, p), 1e-9, row);
      }
    }
  }
}

// A world offset followed by its inverse leaves the pose where it was.
TEST(ShiftExports, ShiftInWorldUndoneByTheInverseOffset) {
  const PoseValues base{500, -300, 100, 45, 10, -20};
  const PoseValues pose{300, -200, 150, 20, 40, -60};
  const PoseValues forward{0, 0, 0, 30, 0, 0};
  // Negating the angle gives the inverse only because the offset is a single turn with no shift.
  // An offset with several angles, or with a shift and a turn, can't be inverted by changing
  // signs.
  const PoseValues backward{0, 0, 0, -30, 0, 0};
  for (int mode : {0, 1}) {
    const PoseValues there = CallShiftInWorld(mode, base, forward, pose);
    // Makes sure the first call moved the pose; an export that did nothing would otherwise pass
    // the check below.
    EXPECT_GT(std::fabs(there.x - pose.x), 1.0) << "mode " << mode;
    ExpectPoseNear(CallShiftInWorld(mode, base, backward, there), pose, 1e-9, "mode " + std::to_string(mode));
  }
}

// Pointers to one variable for X and A: each export reads both before it
// writes X, and A is written after X, so the variable ends up holding A.
TEST(ShiftExports, ReadsEveryValueBeforeWritingAny) {
  const PoseValues w{5, -7, 2, 30, -20, 10};
  const PoseValues s{10, 20, -5, 15, 25, -35};
  for (int mode : {0, 1}) {
    const std::string row = "mode " + std::to_string(mode);
    // X and A are both 40 because the shared variable below can hold only one value for the two.
    // The calls with separate variables then supply the expected results.
    const PoseValues separate{40, -30, 150, 40, 40, -60};
    const PoseValues base = CallShiftInBase(mode, s, separate);
    const PoseValues tool = CallShiftInTool(mode, s, separate);
    const PoseValues world = CallShiftInWorld(mode, w, s, separate);

    double shared = 40, y = -30, z = 150, b = 40, c = -60;
    // If the export wrote X before it had read A, the angle would be taken from the new X and the
    // results would differ from the reference. The new X itself is lost, so only A and C are
    // compared.
    ShiftInBase(mode, s.x, s.y, s.z, s.a, s.b, s.c, &shared, &y, &z, &shared, &b, &c);
    EXPECT_EQ(shared, base.a) << "base, " << row;
    EXPECT_EQ(c, base.c) << "base, " << row;

    // Set again because the previous export has overwritten all five variables.
    shared = 40, y = -30, z = 150, b = 40, c = -60;
    ShiftInTool(mode, s.x, s.y, s.z, s.a, s.b, s.c, &shared, &y, &z, &shared, &b, &c);
    EXPECT_EQ(shared, tool.a) << "tool, " << row;
    EXPECT_EQ(c, tool.c) << "tool, " << row;

    shared = 40, y = -30, z = 150, b = 40, c = -60;
    ShiftInWorld(mode, w.x, w.y, w.z, w.a, w.b, w.c, s.x, s.y, s.z, s.a, s.b, s.c, &shared, &y, &z, &shared, &b,
                 &c);
    EXPECT_EQ(shared, world.a) << "world, " << row;
    EXPECT_EQ(c, world.c) << "world, " << row;
  }
}

TEST(ShiftExports, UpdatesTheCallersArrayInPlace) {
  double pose[6] = {100, 0, 0, 90, 0, 0};
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, &pose[0], &pose[1], &pose[2], &pose[3], &pose[4], &pose[5]);
  // Continues from what the first call wrote: the base shift gives x = 110, then the tool's x
  // axis, turned 90 degrees, carries the second 10 into y.
  ShiftInTool(0, 10, 0, 0, 0, 0, 0, &pose[0], &pose[1], &pose[2], &pose[3], &pose[4], &pose[5]);
  ExpectPoseNear(PoseValues{pose[0], pose[1], pose[2], pose[3], pose[4], pose[5]}, {110, 10, 0, 90, 0, 0}, 1e-6,
                 "base then tool");
}

TEST(ShiftExports, NonFiniteAngleIsReportedAndStillWritten) {
  testing::RecordingSink sink;
  const double nan = std::nan("");
  // The NaN angle makes the offset's rotation NaN, and multiplying the pose's 100 by it spreads
  // the NaN to x. The caller thus gets one report and also a result that shows the failure, not
  // the old pose.
  const PoseValues result = CallShiftInBase(0, {10, 0, 0, nan, 0, 0}, {100, 0, 0, 90, 0, 0});
  EXPECT_EQ(sink.Messages(), Messages{"Error [::Frame(Matrix)]: Matrix nicht orthogonal"});
  EXPECT_TRUE(std::isnan(result.x));
}

}  // namespace
}  // namespace vantrel
