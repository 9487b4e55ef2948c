/*
 * Checks degree and radian conversion, limit tests and sign correction on axis arrays, then the
 * copying and memory layout of the structs involved. Axes are numbered from 1, so element 0 of
 * each array passed in serves to show that it is left alone. Expected angles are built from
 * 3.141592654 rather than a closer pi, which lets converted values be compared exactly.
 */
#include "kinematics/axis_values.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/kinematics/arm_model.h"
#include "tests/support/pose_expect.h"

namespace vantrel {
namespace {

TEST(AxisConversions, CountZeroChangesNothing) {
  double values[7] = {7.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  DegreesToRadians(values, 0);
  RadiansToDegrees(values, 0);
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(values[i], i == 0 ? 7.0 : static_cast<double>(i)) << "element " << i;
}

TEST(AxisConversions, ChangeElementsOneToCountOnly) {
  double values[8] = {180.0, 180.0, 90.0, -45.0, 0.0, 360.0, 1.0, 30.0};
  // Elements 0 and 7 lie just outside the converted range 1 to 6, so a loop that starts or stops
  // one off is caught.
  DegreesToRadians(values, 6);
  EXPECT_EQ(values[0], 180.0);
  EXPECT_EQ(values[1], 180.0 * 0.017453292522222223);
  EXPECT_EQ(values[2], 90.0 * 0.017453292522222223);
  EXPECT_EQ(values[3], -45.0 * 0.017453292522222223);
  EXPECT_EQ(values[4], 0.0);
  EXPECT_EQ(values[5], 360.0 * 0.017453292522222223);
  EXPECT_EQ(values[6], 0.017453292522222223);
  EXPECT_EQ(values[7], 30.0);
  // The tolerance is far below the 4.1e-10 by which 3.141592654 exceeds pi, so a factor made from
  // a closer pi would fail here.
  EXPECT_NEAR(values[1], 3.141592654, 1e-15);

  RadiansToDegrees(values, 2);
  EXPECT_EQ(values[0], 180.0);
  EXPECT_EQ(values[1], 180.0 * 0.017453292522222223 * 57.29577950560105);
  EXPECT_NEAR(values[2], 90.0, 1e-12);
  EXPECT_EQ(values[3], -45.0 * 0.017453292522222223);
}

TEST(AxesWithinLimits, ValuesOnTheLimitsPassAndAnyOutsideFails) {
  const ArmGeometry arm = testing::MidSizeArm();
  double upper[7], lower[7], middle[7];
  for (int i = 0; i <= 6; ++i) {
    upper[i] = arm.upperLimits[i];
    lower[i] = arm.lowerLimits[i];
    middle[i] = 0.5 * (upper[i] + lower[i]);
  }
  EXPECT_EQ(AxesWithinLimits(upper, &arm), 1);
  EXPECT_EQ(AxesWithinLimits(lower, &arm), 1);
  EXPECT_EQ(AxesWithinLimits(middle, &arm), 1);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 1; i <= 6; ++i) {
    const std::string axis = "axis " + std::to_string(i);
    double axes[7];
    for (int j = 0; j <= 6; ++j) axes[j] = middle[j];
    // The adjacent double is the smallest possible step past the limit. The other axes stay at
    // their middle values, which ties a failure to this axis.
    axes[i] = std::nextafter(arm.upperLimits[i], 1e9);
    EXPECT_EQ(AxesWithinLimits(axes, &arm), 0) << axis << " just above";
    axes[i] = std::nextafter(arm.lowerLimits[i], -1e9);
    EXPECT_EQ(AxesWithinLimits(axes, &arm), 0) << axis << " just below";
    axes[i] = nan;
    EXPECT_EQ(AxesWithinLimits(axes, &arm), 0) << axis << " not a number";
  }
}

TEST(AxesWithinLimits, ElementZeroIsNotRead) {
  const ArmGeometry arm = testing::MidSizeArm();
  double axes[7] = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(AxesWithinLimits(axes, &arm), 1);
}

TEST(ApplyAxisSigns, MovesByAFullTurnTowardsTheRequestedSign) {
  const ConfiguredPose onlyFirst(Pose(), 0, 0x0001);
  // A set bit asks for a negative angle, a clear bit for a positive one. Bit 0 belongs to axis 1,
  // so 1.0 becomes about -5.283, while axis 2 goes from -1.0 to about 5.283.
  double axes[7] = {99.0, 1.0, -1.0, 0.0, 0.0, 0.0, 0.0};
  ApplyAxisSigns(&onlyFirst, axes);
  EXPECT_EQ(axes[0], 99.0);
  EXPECT_EQ(axes[1], 1.0 - 6.283185308);
  EXPECT_EQ(axes[2], -1.0 + 6.283185308);
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(axes[i], 0.0) << "axis " << i;

  // Bits 1 to 5 name axes 2 to 6; higher bits are not read; zero never moves.
  const ConfiguredPose mixed(Pose(), 0, 0xFFC0 | 0x0002 | 0x0008 | 0x0020);
  // Axes 2, 4 and 6 are to be negative: 2.0 and 0.25 move down a turn, -0.5 already fits.
  double more[7] = {0.0, -2.0, 2.0, 3.0, -0.5, -0.0, 0.25};
  ApplyAxisSigns(&mixed, more);
  EXPECT_EQ(more[1], -2.0 + 6.283185308);
  EXPECT_EQ(more[2], 2.0 - 6.283185308);
  EXPECT_EQ(more[3], 3.0);
  EXPECT_EQ(more[4], -0.5);
  EXPECT_EQ(more[5], 0.0);
  EXPECT_EQ(more[6], 0.25 - 6.283185308);
}

TEST(ConfiguredPose, CopiesThePoseAndBothBitSets) {
  const Pose p(1, 2, 3, 4, 5, 6);
  const ConfiguredPose target(p, 0x0005, 0x0021);
  testing::ExpectPoseEqual(target.pose, Pose(1, 2, 3, 4, 5, 6), "pose");
  EXPECT_EQ(target.configuration, 0x0005);
  EXPECT_EQ(target.axisSigns, 0x0021);
}

TEST(ArmGeometry, HoldsTwentyDoublesInOrder) {
  static_assert(sizeof(ArmGeometry) == 20 * sizeof(double), "ArmGeometry is 20 doubles");
  const ArmGeometry arm = testing::MidSizeArm();
  // Six lengths fill 0 to 5, the upper limits 6 to 12 and the lower limits 13 to 19.
  double raw[20];
  std::memcpy(raw, &arm, sizeof raw);
  EXPECT_EQ(raw[0], arm.shoulderOffset);
  EXPECT_EQ(raw[5], arm.shoulderHeight);
  EXPECT_EQ(raw[6 + 1], arm.upperLimits[1]);
  EXPECT_EQ(raw[13 + 6], arm.lowerLimits[6]);
}

}  // namespace
}  // namespace vantrel
