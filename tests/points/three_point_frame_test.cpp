/*
 * Checks FrameFromThreePoints, which builds a pose from an origin, a point along X and a third
 * point that fixes the XY plane. Table rows compare the result with hand-computed axes, with the
 * frame the points came from, or only with the returned flag: 0 for a regular triple, 1 when the
 * directions are collinear or one has no length. ExpectAxes turns the pose back into a Frame, so
 * orientation is judged by its axes and not by one particular set of angles. Where a RecordingSink
 * is in place before the call, the reports are checked as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "points/point.h"
#include "points/three_point_frame.h"
#include "tests/points/point_triple.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseNear;
using testing::Triple;

using Messages = std::vector<std::string>;

struct Axes {
  double x[3], y[3], z[3];
};

// The axes are the columns of the rotation block. Frame indices start at 1 and the arrays at 0,
// hence the i - 1.
void ExpectAxes(const Pose& result, const Axes& axes, double tolerance, const std::string& row) {
  const Frame f(result);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(f[i][1], axes.x[i - 1], tolerance) << row << ": X axis, component " << i;
    EXPECT_NEAR(f[i][2], axes.y[i - 1], tolerance) << row << ": Y axis, component " << i;
    EXPECT_NEAR(f[i][3], axes.z[i - 1], tolerance) << row << ": Z axis, component " << i;
  }
}

const double kRootHalf = std::sqrt(0.5);

// The angles of the resulting pose, where a row pins them.
struct Angles {
  // When false, the angles and the tolerance are ignored and only the axes count.
  bool pinned;
  double a, b, c, tolerance;
};
const Angles kAxesOnly = {false, 0, 0, 0, 0};

TEST(FrameFromThreePoints, BuildsTheTaughtAxes) {
  struct Row {
    const char* name;
    Triple triple;
    int flag;
    Axes axes;
    Angles angles;
  };
  // In the collinear rows Y is X × e normalised and Z is X × Y. For the diagonal, (1, 1, 1) × (1,
  // 0, 0) = (0, 1, -1), which gives (0, 0.707, -0.707). The rows also bracket the choice of e: an
  // X direction with x component 0.577 still takes e = x, one with 0.6 does not.
  const Row rows[] = {
      {"unit axes give the zero pose", Triple({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
       {true, 0, 0, 0, 0.0}},
      {"X along +y is a quarter turn about z", Triple({10, 20, 30}, {10, 25, 30}, {0, 20, 30}), 0,
       {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {true, 90, 0, 0, 1e-7}},
      {"only the part perpendicular to X counts", Triple({0, 0, 0}, {2, 0, 0}, {5, 3, 0}), 0,
       {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {true, 0, 0, 0, 0.0}},
      {"third point on the negative Y side turns the frame over", Triple({0, 0, 0}, {1, 0, 0}, {0, -4, 0}), 0,
       {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, kAxesOnly},
      {"collinear along z takes e = x", Triple({0, 0, 0}, {0, 0, 1}, {0, 0, 2}), 1,
       {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, kAxesOnly},
      {"collinear along the diagonal takes e = x", Triple({1, 1, 1}, {2, 2, 2}, {3, 3, 3}), 1,
       {{1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
        {0, kRootHalf, -kRootHalf},
        {-2 / std::sqrt(6.0), 1 / std::sqrt(6.0), 1 / std::sqrt(6.0)}},
       kAxesOnly},
      {"collinear along x skips to e = y", Triple({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), 1,
       {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, kAxesOnly},
      {"collinear along 0.6 x + 0.8 y takes e = z", Triple({0, 0, 0}, {0.6, 0.8, 0}, {1.2, 1.6, 0}), 1,
       {{0.6, 0.8, 0}, {0.8, -0.6, 0}, {0, 0, -1}}, kAxesOnly},
  };
  for (const Row& row : rows) {
    testing::RecordingSink sink;
    // The nines differ from the expected values, so a component left unwritten fails the row.
    Pose result(9, 9, 9, 9, 9, 9);
    EXPECT_EQ(FrameFromThreePoints(row.triple.points, 1.0, &result), row.flag) << row.name;
    EXPECT_NEAR(result.X, row.triple.points[1][1], 1e-12) << row.name;
    EXPECT_NEAR(result.Y, row.triple.points[1][2], 1e-12) << row.name;
    EXPECT_NEAR(result.Z, row.triple.points[1][3], 1e-12) << row.name;
    ExpectAxes(result, row.axes, 1e-9, row.name);
    if (row.angles.pinned) {
      // A tolerance of 0.0 demands exact equality.
      EXPECT_NEAR(result.A, row.angles.a, row.angles.tolerance) << row.name;
      EXPECT_NEAR(result.B, row.angles.b, row.angles.tolerance) << row.name;
      EXPECT_NEAR(result.C, row.angles.c, row.angles.tolerance) << row.name;
    }
    // Collinear points set the flag but make no report.
    EXPECT_EQ(sink.Messages(), Messages{}) << row.name;
  }
}

// The construction reproduces any proper frame from its origin and two points
// on its X and Y axes.
TEST(FrameFromThreePoints, RecoversTheFrameThePointsWereTaughtIn) {
  const Pose frames[] = {Pose(1, 2, 3, 10, 20, 30), Pose(-500, 40, 7.5, -135, 60, 170),
                         Pose(0, 0, 0, 179, -45, -90), Pose(12, -3, 8, 45, 89, 0)};
  for (const Pose& taught : frames) {
    const Frame f(taught);
    // The third point lies 20 along X as well as 30 along Y, so its X part has to drop out.
    const Triple triple(TransformPoint(f, Point(0, 0, 0)), TransformPoint(f, Point(50, 0, 0)),
                        TransformPoint(f, Point(20, 30, 0)));
    Pose result;
    EXPECT_EQ(FrameFromThreePoints(triple.points, 1.0, &result), 0) << taught.ToString();
    const Frame back(result);
    for (int i = 1; i <= 3; ++i) {
      // Column 4 is the translation, so the origin is compared too.
      for (int j = 1; j <= 4; ++j) EXPECT_NEAR(back[i][j], f[i][j], 1e-9) << taught.ToString() << " at " << i << j;
    }
  }
}

// The flag is 1 when the angle between the two directions, in degrees, is below the tolerance. At
// 179.5 degrees the points are as close to one line as at 0.5, yet the result is 0. No row sits
// exactly on the limit.
TEST(FrameFromThreePoints, ToleranceDecidesThePlaneTest) {
  struct Row {
    const char* name;
    double angleDegrees;
    double tolerance;
    int flag;
  };
  const Row rows[] = {
      {"0.5 degrees under tolerance 1", 0.5, 1.0, 1},
      {"1.5 degrees under tolerance 1", 1.5, 1.0, 0},
      {"2 degrees under tolerance 2.5", 2.0, 2.5, 1},
      {"3 degrees under tolerance 2.5", 3.0, 2.5, 0},
      {"far side of the origin is regular", 179.5, 1.0, 0},
  };
  for (const Row& row : rows) {
    const double radians = row.angleDegrees * 3.141592654 / 180.0;
    const Triple triple({0, 0, 0}, {1, 0, 0}, {std::cos(radians), std::sin(radians), 0});
    Pose result;
    EXPECT_EQ(FrameFromThreePoints(triple.points, row.tolerance, &result), row.flag) << row.name;
  }
}

// X is still known, (0, 0, 2) normalised to (0, 0, 1), so the axes equal those of the collinear
// row along z.
TEST(FrameFromThreePoints, ThirdPointAtOriginReportsAndStillBuildsAFrame) {
  testing::RecordingSink sink;
  const Triple triple({5, 6, 7}, {5, 6, 9}, {5, 6, 7});
  Pose result;
  EXPECT_EQ(FrameFromThreePoints(triple.points, 1.0, &result), 1);
  EXPECT_EQ(sink.Messages(), Messages{"Vektor hat numerisch Länge 0 !!"});
  EXPECT_EQ(result.X, 5);
  EXPECT_EQ(result.Y, 6);
  EXPECT_EQ(result.Z, 7);
  ExpectAxes(result, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, 1e-9, "X from origin to second point");
}

TEST(FrameFromThreePoints, SecondPointAtOriginReportsAndGivesTheOriginWithZeroAngles) {
  testing::RecordingSink sink;
  // The third point is well away from the origin, so the single report comes from the missing X
  // direction.
  const Triple triple({5, 6, 7}, {5, 6, 7}, {1, 2, 3});
  Pose result(9, 9, 9, 9, 9, 9);
  EXPECT_EQ(FrameFromThreePoints(triple.points, 1.0, &result), 1);
  EXPECT_EQ(sink.Messages(), Messages{"Vektor hat numerisch Länge 0 !!"});
  testing::ExpectPoseEqual(result, Pose(5, 6, 7, 0, 0, 0), "second point at origin");
}

}  // namespace
}  // namespace vantrel
