/*
 * Checks OrientationFromToolAxis, which turns a pose about one of its own axes and returns angles
 * only, with the position set to 0. The letters X and x select a turn of 90 degrees about Y; other
 * letters give a turn of 180 degrees about X. Known angles come first, then the handling of
 * unusual arguments, and last a comparison with frame products built separately.
 */
#include "solvers/tool_axis_orientation.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "frames/pose.h"
#include "points/point.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseEqual;

// Values given to nine decimals are met within half a unit of the ninth.
constexpr double kNineDecimals = 5.1e-10;

// restrict and useInverse are ints rather than bools because the tests also pass values other than
// 0 and 1 for the latter. With restrict at 1 one angle of the expected pose is 0: A for Z, C for
// X.
struct OrientationCase {
  const char* name;
  Pose pose;
  int restrict;
  int useInverse;
  char axis;
  Pose expected;
};

TEST(OrientationFromToolAxis, KnownAngles) {
  // The turns fall slightly short of the full angle, as 179.999999976 and 89.999999988 show.
  // Replacing them with 180 and 90 would miss kNineDecimals.
  const OrientationCase cases[] = {
      {"zero pose, Z", {100, 200, 300, 0, 0, 0}, 0, 0, 'Z', {0, 0, 0, 0, 0, 179.999999976}},
      {"zero pose, X", {100, 200, 300, 0, 0, 0}, 0, 0, 'X', {0, 0, 0, 0, 89.999999988, 0}},
      {"turned pose, Z", {0, 0, 0, 30, 20, 10}, 0, 0, 'Z', {0, 0, 0, 30, 20, -169.999999976}},
      {"turned pose, Z restricted", {0, 0, 0, 30, 20, 10}, 1, 0, 'Z', {0, 0, 0, 0, 22.245989694, 178.966997867}},
      {"turned pose, x", {0, 0, 0, 30, 20, 10}, 0, 0, 'x', {0, 0, 0, -177.27316953, 67.731255493, 154.494449719}},
      {"turned pose, x restricted", {0, 0, 0, 30, 20, 10}, 1, 0, 'x', {0, 0, 0, -177.27316953, 67.731255493, 0}},
      {"turn about z removed", {100, 200, 300, 30, 0, 0}, 1, 0, 'Z', {0, 0, 0, 0, 0, 179.999999976}},
  };
  for (const OrientationCase& c : cases) {
    testing::RecordingSink sink;
    const Pose P = OrientationFromToolAxis(c.pose, c.restrict, c.useInverse, c.axis);
    EXPECT_EQ(P.X, 0.0) << c.name;
    EXPECT_EQ(P.Y, 0.0) << c.name;
    EXPECT_EQ(P.Z, 0.0) << c.name;
    EXPECT_NEAR(P.A, c.expected.A, kNineDecimals) << c.name;
    EXPECT_NEAR(P.B, c.expected.B, kNineDecimals) << c.name;
    EXPECT_NEAR(P.C, c.expected.C, kNineDecimals) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(OrientationFromToolAxis, EveryOtherLetterTakesTheZVariant) {
  const Pose pose(10, -20, 30, 30, 20, 10);
  for (int restrict = 0; restrict <= 1; ++restrict) {
    const Pose zVariant = OrientationFromToolAxis(pose, restrict, 0, 'Z');
    for (char axis : {'z', 'Y', 'y', 'A', '\0'}) {
      // The null character is shown as 0 so that the message stays readable.
      const std::string name = std::string("letter ") + (axis ? axis : '0') + " restrict " + std::to_string(restrict);
      ExpectPoseEqual(OrientationFromToolAxis(pose, restrict, 0, axis), zVariant, name);
    }
    ExpectPoseEqual(OrientationFromToolAxis(pose, restrict, 0, 'x'), OrientationFromToolAxis(pose, restrict, 0, 'X'),
                    "x and X, restrict " + std::to_string(restrict));
  }
}

TEST(OrientationFromToolAxis, OnlyOneSelectsTheInverse) {
  const Pose pose(100, 200, 300, 30, 20, 10);
  for (char axis : {'X', 'Z'}) {
    for (int restrict = 0; restrict <= 1; ++restrict) {
      const std::string name = std::string("axis ") + axis + " restrict " + std::to_string(restrict);
      const Pose direct = OrientationFromToolAxis(pose, restrict, 0, axis);
      // Values other than 1, even nonzero ones, have to act like 0, so the argument must not be
      // treated as a truth value.
      ExpectPoseEqual(OrientationFromToolAxis(pose, restrict, 2, axis), direct, name + ", useInverse 2");
      ExpectPoseEqual(OrientationFromToolAxis(pose, restrict, -1, axis), direct, name + ", useInverse -1");
      ExpectPoseEqual(OrientationFromToolAxis(pose, restrict, 1, axis),
                      OrientationFromToolAxis(pose.Inverse(), restrict, 0, axis), name + ", useInverse 1");
    }
  }
}

// The rotation block of a pose as plain numbers.
double RotationElement(const Pose& p, int i, int j) { return Frame(p)[i][j]; }

TEST(OrientationFromToolAxis, TurnsTheFrameAboutItsOwnAxis) {
  // Checked against the frame product with the fixed turn, built independently.
  const Pose poses[] = {{0, 0, 0, 30, 20, 10}, {5, 6, 7, -120, 45, 170}, {0, 0, 0, 10, -70, -35}};
  const Point yAxis(0, 1, 0);
  for (const Pose& pose : poses) {
    // The turn stands on the right of the product, so it acts about the axes of the pose itself;
    // on the left it would act about the base axes.
    const Frame turnX(Frame(pose) * Frame(yAxis, 90.0));
    const Pose resultX = OrientationFromToolAxis(pose, 0, 0, 'X');
    const Frame turnZ(Frame(pose) * Frame(Pose(0, 0, 0, 0, 0, 180)));
    const Pose resultZ = OrientationFromToolAxis(pose, 0, 0, 'Z');
    // Matrix elements are compared instead of angles, because different angle triples can describe
    // the same orientation.
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(RotationElement(resultX, i, j), turnX[i][j], 1e-8) << pose.ToString() << " X " << i << j;
        // The reference uses an exact 180, while the function stops about 2.4e-8 degrees short.
        // That is roughly 4e-10 in radians, well inside the tolerance of 1e-8.
        EXPECT_NEAR(RotationElement(resultZ, i, j), turnZ[i][j], 1e-8) << pose.ToString() << " Z " << i << j;
      }
    }
  }
}

TEST(OrientationFromToolAxis, RestrictedZKeepsTheTurnedZAxis) {
  const Pose poses[] = {{0, 0, 0, 30, 20, 10}, {0, 0, 0, -120, 45, 170}, {0, 0, 0, 10, -70, -35},
                        {0, 0, 0, 80, 5, 100}};
  for (const Pose& pose : poses) {
    const Pose restricted = OrientationFromToolAxis(pose, 1, 0, 'Z');
    const Pose turned = OrientationFromToolAxis(pose, 0, 0, 'Z');
    EXPECT_EQ(restricted.A, 0.0) << pose.ToString();
    // With A fixed at 0, B and C are enough to aim the Z axis, but B + 180 with 180 - C aims it
    // the same way. Keeping B within 90 degrees selects one of the two.
    EXPECT_LE(std::fabs(restricted.B), 90.0) << pose.ToString();
    for (int i = 1; i <= 3; ++i) {
      // Column 3 is the Z axis. The other two columns are left out, since dropping A may turn the
      // frame about Z.
      EXPECT_NEAR(RotationElement(restricted, i, 3), RotationElement(turned, i, 3), 1e-8) << pose.ToString() << " " << i;
    }
  }
}

}  // namespace
}  // namespace vantrel
