/*
 * Checks that ToolPointFromFourPoses recovers a tool point from four flange poses that bring it to
 * one fixed place. PosesTouching works the problem backwards: from a known tool point and four
 * orientations it computes the translations, so the expected answer is known beforehand. The
 * solver writes the point into a Vector and returns a quality, near 0 when the poses agree and -1
 * when their orientations leave a coordinate open. Poses and coordinates count from 1.
 */
#include "solvers/tool_point.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "frames/pose.h"
#include "points/point.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

// Five poses, element 0 unused and poisoned: the flange poses in which the
// tool point toolInFlange lands on fixedPoint, one orientation per pose.
struct PoseSet {
  Pose poses[5];
};

// Solves rotation * tool + translation = fixedPoint for the translation. With tool (0, 0, 100),
// fixed point (500, 0, 300) and zero angles the pose becomes (500, 0, 200, 0, 0, 0).
PoseSet PosesTouching(const Point& toolInFlange, const Point& fixedPoint, const Pose (&angles)[4]) {
  PoseSet set;
  // Values this large would spoil the result of a solver that read element 0.
  set.poses[0] = Pose(1e300, -1e300, 1e300, 1e300, 1e300, 1e300);
  for (int k = 1; k <= 4; ++k) {
    // The translation stays zero until the frame has been applied, so that rotated holds the
    // turned tool alone. angles counts from 0, poses from 1.
    Pose p(0, 0, 0, angles[k - 1].A, angles[k - 1].B, angles[k - 1].C);
    const Point rotated = TransformPoint(Frame(p), toolInFlange);
    p.X = fixedPoint[1] - rotated[1];
    p.Y = fixedPoint[2] - rotated[2];
    p.Z = fixedPoint[3] - rotated[3];
    set.poses[k] = p;
  }
  return set;
}

// The turns use different axes (C, then B, then A with B), so together they fix all three
// coordinates.
const Pose kExampleAngles[4] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 30}, {0, 0, 0, 0, 30, 0}, {0, 0, 0, 30, 20, 0}};

TEST(ToolPointFromFourPoses, FindsTheToolPointOfConsistentPoses) {
  struct Case {
    const char* name;
    Point tool;
    Point fixed;
  } cases[] = {
      {"example", Point(0, 0, 100), Point(500, 0, 300)},
      {"offset tool", Point(12.5, -40, 180), Point(-250, 800, 20)},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    PoseSet set = PosesTouching(c.tool, c.fixed, kExampleAngles);
    Vector x(3);
    const double quality = ToolPointFromFourPoses(set.poses, x);
    EXPECT_NEAR(quality, 0.0, 1e-9) << c.name;
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(x[i], c.tool[i], 1e-9) << c.name << ", coordinate " << i;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(ToolPointFromFourPoses, ShiftedPoseGivesTheBestCompromise) {
  PoseSet set = PosesTouching(Point(0, 0, 100), Point(500, 0, 300), kExampleAngles);
  // Pose 4 now carries (0, 0, 100) to (501, 0, 300) while the others still reach (500, 0, 300).
  set.poses[4].X += 1.0;
  Vector x(3);
  const double quality = ToolPointFromFourPoses(set.poses, x);
  EXPECT_NEAR(x[1], 0.27, 0.005);
  EXPECT_NEAR(x[2], 0.84, 0.005);
  EXPECT_NEAR(x[3], 99.75, 0.005);
  EXPECT_NEAR(quality, 0.52, 0.005);

  // The quality is sqrt(0.6) times the spread of the landing places about
  // where the point lands in the first pose.
  const Point first = TransformPoint(Frame(set.poses[1]), Point(x));
  double squares = 0.0;
  for (int k = 2; k <= 4; ++k) {
    const Point landing = TransformPoint(Frame(set.poses[k]), Point(x));
    const Vector d = landing - first;
    squares += d.Dot(d);
  }
  // A quality of 0.52 goes with squares of about 0.45, as 0.52 * 0.52 / 0.6 shows.
  EXPECT_NEAR(quality, std::sqrt(0.6) * std::sqrt(squares), 1e-9);
}

TEST(ToolPointFromFourPoses, ToolPointFoundLandsOnOnePlaceInEveryPose) {
  // Poses taught by hand: orientations spread widely, translations chosen so
  // that the tool tip (20, -15, 250) touches (600, 100, 50).
  const Pose angles[4] = {{0, 0, 0, 0, 180, 0}, {0, 0, 0, 40, 150, 10}, {0, 0, 0, -60, 160, -25},
                          {0, 0, 0, 120, -170, 30}};
  PoseSet set = PosesTouching(Point(20, -15, 250), Point(600, 100, 50), angles);
  Vector x(3);
  const double quality = ToolPointFromFourPoses(set.poses, x);
  // A return of -1 would also pass the upper bound below, so it is ruled out first and ends the
  // test.
  ASSERT_GE(quality, 0.0);
  EXPECT_LT(quality, 1e-9);
  const Point landing = TransformPoint(Frame(set.poses[1]), Point(x));
  for (int k = 1; k <= 4; ++k) {
    const Point here = TransformPoint(Frame(set.poses[k]), Point(x));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(here[i], landing[i], 1e-9) << "pose " << k << ", coordinate " << i;
      EXPECT_NEAR(here[i], Point(600, 100, 50)[i], 1e-9) << "pose " << k << ", coordinate " << i;
    }
  }
}

// Under turns about z alone each pose gets the same Z, 300 - 100 = 200, so the tool's z cancels
// between poses and comes back as 0, while x and y are still found. With a single orientation all
// four poses are equal and nothing is determined.
TEST(ToolPointFromFourPoses, OrientationsThatDoNotDetermineThePoint) {
  struct Case {
    const char* name;
    Pose angles[4];
    Point tool;
    Point expected;  // the determined coordinates, 0 for the dropped ones
  } cases[] = {
      {"one orientation", {{0, 0, 0, 15, -10, 5}, {0, 0, 0, 15, -10, 5}, {0, 0, 0, 15, -10, 5}, {0, 0, 0, 15, -10, 5}},
       Point(30, -20, 100), Point(0, 0, 0)},
      {"turns about z only", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 30, 0, 0}, {0, 0, 0, 60, 0, 0}, {0, 0, 0, 90, 0, 0}},
       Point(30, -20, 100), Point(30, -20, 0)},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    PoseSet set = PosesTouching(c.tool, Point(500, 0, 300), c.angles);
    Vector x(3);
    EXPECT_EQ(ToolPointFromFourPoses(set.poses, x), -1.0) << c.name;
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(x[i], c.expected[i], 1e-9) << c.name << ", coordinate " << i;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(ToolPointFromFourPoses, ShortOutputVectorIsReportedAndKeepsItsSize) {
  testing::RecordingSink sink;
  PoseSet set = PosesTouching(Point(7, -3, 100), Point(500, 0, 300), kExampleAngles);
  // One element too short: storing coordinate 3 gives the single report, and the first two
  // coordinates and the quality must still come out right.
  Vector x(2);
  const double quality = ToolPointFromFourPoses(set.poses, x);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Vector: Falscher Index: 3"});
  EXPECT_EQ(x.Dim(), 2);
  EXPECT_NEAR(x[1], 7.0, 1e-9);
  EXPECT_NEAR(x[2], -3.0, 1e-9);
  EXPECT_NEAR(quality, 0.0, 1e-9);
}

}  // namespace
}  // namespace vantrel
