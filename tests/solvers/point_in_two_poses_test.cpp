/*
 * Checks how a fixed point is seen from a pose, and the frame built from seeing it in two poses.
 * The first view gives the X axis, pointing from the point back to the pose origin, and the second
 * view fixes the side of positive Y. The result is 0 on success, -1 when the first view is shorter
 * than tol and -2 when the second lies closer than tol to the X axis. Refusals must leave the
 * output pose as it was, so the tests fill it with marker values beforehand.
 */
#include "solvers/point_in_two_poses.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

const Point kPoint(1000, 0, 0);
const Pose kUntouched(-1, -2, -3, -4, -5, -6);

// The numbers repeat those of kUntouched, so the two have to be changed together.
void ExpectUntouched(const Pose& p, const std::string& name) {
  testing::ExpectPoseEqual(p, Pose(-1, -2, -3, -4, -5, -6), name);
}

TEST(PointInPoseFrame, SeesThePointFromThePose) {
  // The point lies 100 behind the pose origin along base X. After the 90 degree turn the pose's Y
  // axis points along negative base X, so the point appears at +100 on Y.
  const Point turned = PointInPoseFrame(kPoint, Pose(1100, 0, 0, 90, 0, 0));
  EXPECT_NEAR(turned[1], 0.0, 3e-8);
  EXPECT_NEAR(turned[2], 100.0, 3e-8);
  EXPECT_NEAR(turned[3], 0.0, 3e-8);

  // Mapping back through the pose gives the point again.
  const Pose pose(-300, 450, 120, 35, -60, 140);
  const Point seen = PointInPoseFrame(Point(12, -7, 900), pose);
  const Point back = TransformPoint(Frame(pose), seen);
  EXPECT_NEAR(back[1], 12.0, 1e-9);
  EXPECT_NEAR(back[2], -7.0, 1e-9);
  EXPECT_NEAR(back[3], 900.0, 1e-9);
}

TEST(FrameFromPointInTwoPoses, KnownFrames) {
  // In the first case the point is seen at (-100, 0, 0) and then at (0, 50, 0), so X and Y match
  // the base and the angles are 0. With the first pose 100 above the point, X points along base Z,
  // which is B = -90. The third pose passed in is the one the frame is placed on: its Z of 200
  // reappears in the result.
  struct Case {
    const char* name;
    Pose first;
    Pose second;
    Pose reference;
    Pose expected;
  } cases[] = {
      {"axes of the base", {1100, 0, 0, 0, 0, 0}, {1000, -50, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0, 0}},
      {"onto a reference", {1100, 0, 0, 0, 0, 0}, {1000, -50, 0, 0, 0, 0}, {0, 0, 200, 0, 0, 0}, {0, 0, 200, 0, 0, 0}},
      {"X along base Z", {1000, 0, 100, 0, 0, 0}, {1000, -80, 100, 0, 0, 0}, {}, {0, 0, 0, 0, -90, 0}},
      {"poses turned about z", {1100, 0, 0, 90, 0, 0}, {1000, -50, 0, 90, 0, 0}, {}, {0, 0, 0, -90, 0, 0}},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    Pose result = kUntouched;
    ASSERT_EQ(FrameFromPointInTwoPoses(kPoint, c.first, c.second, c.reference, 0.1, &result), 0) << c.name;
    EXPECT_NEAR(result.X, c.expected.X, 1e-9) << c.name;
    EXPECT_NEAR(result.Y, c.expected.Y, 1e-9) << c.name;
    EXPECT_NEAR(result.Z, c.expected.Z, 1e-9) << c.name;
    EXPECT_NEAR(result.A, c.expected.A, 1e-6) << c.name;
    EXPECT_NEAR(result.B, c.expected.B, 1e-6) << c.name;
    EXPECT_NEAR(result.C, c.expected.C, 1e-6) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(FrameFromPointInTwoPoses, RefusesWithoutDirectionsAndLeavesTheResult) {
  // nextafter gives the smallest double above the exact length, so a view of length 1 or 2 just
  // fails. When both views are unusable the first one decides, hence -1 in the last case.
  struct Case {
    const char* name;
    Pose first;
    Pose second;
    double tol;
    int expected;
  } cases[] = {
      {"first at the point", {1000, 0, 0, 0, 0, 0}, {1000, -50, 0, 0, 0, 0}, 0.1, -1},
      {"first closer than tol", {1001, 0, 0, 0, 0, 0}, {1000, -50, 0, 0, 0, 0}, std::nextafter(1.0, 2.0), -1},
      {"second on the X axis", {1100, 0, 0, 0, 0, 0}, {1200, 0, 0, 0, 0, 0}, 0.1, -2},
      {"second closer than tol to the X axis", {1100, 0, 0, 0, 0, 0}, {1000, -2, 0, 0, 0, 0}, std::nextafter(2.0, 3.0), -2},
      {"both too short", {1000, 0, 0, 0, 0, 0}, {1200, 0, 0, 0, 0, 0}, 0.1, -1},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    Pose result = kUntouched;
    EXPECT_EQ(FrameFromPointInTwoPoses(kPoint, c.first, c.second, Pose(), c.tol, &result), c.expected) << c.name;
    ExpectUntouched(result, c.name);
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

// The counterpart of the nextafter cases: a length equal to tol is accepted, so the limit must be
// tested with a strict less-than.
TEST(FrameFromPointInTwoPoses, LengthsEqualToTolPass) {
  Pose result = kUntouched;
  // First direction of length exactly 1, second of length exactly 2.
  EXPECT_EQ(FrameFromPointInTwoPoses(kPoint, Pose(1001, 0, 0, 0, 0, 0), Pose(1000, -50, 0, 0, 0, 0), Pose(), 1.0, &result), 0);
  EXPECT_NEAR(result.A, 0.0, 1e-9);
  result = kUntouched;
  EXPECT_EQ(FrameFromPointInTwoPoses(kPoint, Pose(1100, 0, 0, 0, 0, 0), Pose(1000, -2, 0, 0, 0, 0), Pose(), 2.0, &result), 0);
  EXPECT_NEAR(result.A, 0.0, 1e-9);
}

TEST(FrameFromPointInTwoPoses, AxesAreOrthonormalWithXAlongTheDirection) {
  struct Case {
    const char* name;
    Point point;
    Pose first;
    Pose second;
  } cases[] = {
      {"tilted poses", Point(800, 150, 300), {950, 90, 420, 20, -15, 5}, {760, 260, 380, 35, 10, -20}},
      {"far apart", Point(-200, 40, 1000), {-500, 400, 700, -120, 30, 60}, {100, -300, 1200, 80, -40, 170}},
      {"point behind", Point(0, 0, 0), {300, -100, 50, 0, 0, 0}, {10, 200, -30, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Pose result = kUntouched;
    ASSERT_EQ(FrameFromPointInTwoPoses(c.point, c.first, c.second, Pose(), 0.1, &result), 0) << c.name;
    const Frame F(result);
    Vector xAxis(3), yAxis(3), zAxis(3);
    for (int i = 1; i <= 3; ++i) {
      // The columns of the frame are its axes, expressed in the coordinates in which the point is
      // seen.
      xAxis[i] = F[i][1];
      yAxis[i] = F[i][2];
      zAxis[i] = F[i][3];
    }
    EXPECT_NEAR(xAxis.Norm(), 1.0, 1e-9) << c.name;
    EXPECT_NEAR(yAxis.Norm(), 1.0, 1e-9) << c.name;
    EXPECT_NEAR(xAxis.Dot(yAxis), 0.0, 1e-9) << c.name;
    // Equality with the Z axis shows that the frame is right-handed, and also that Z has length 1,
    // since X and Y are perpendicular unit vectors.
    const Vector cross = xAxis.Cross(yAxis);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(cross[i], zAxis[i], 1e-9) << c.name << ", z " << i;

    // X points from the point towards first's origin, as seen from first;
    // the point seen from second lies on the positive Y side.
    Vector towardsOrigin = -PointInPoseFrame(c.point, c.first);
    towardsOrigin.Normalize();
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(xAxis[i], towardsOrigin[i], 1e-9) << c.name << ", x " << i;
    const Point fromSecond = PointInPoseFrame(c.point, c.second);
    // With X along the first view, this product is the distance of the second view from the X
    // axis; it has to exceed the tol of 0.1 passed above.
    EXPECT_GT(fromSecond.Dot(yAxis), 0.1) << c.name;
    EXPECT_NEAR(fromSecond.Dot(zAxis), 0.0, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace vantrel
