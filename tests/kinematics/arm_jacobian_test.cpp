/*
 * Checks the Jacobian, the singularity distances and the configuration number of one arm against
 * values obtained another way. Differences of the forward kinematics give the expected Jacobian
 * columns, poses built to be singular must bring the manipulability close to zero, and hand-worked
 * poses and a table of axis values cover the rest. Axis arrays hold seven doubles with axis 1 at
 * index 1, while Jacobian rows and columns count from 0, so the tests shift indices between the
 * two.
 */
#include "kinematics/arm_jacobian.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "frames/angles.h"
#include "kinematics/detail/arm_chain.h"
#include "kinematics/arm_configuration.h"

namespace vantrel {

using namespace detail;
namespace {

// The first row of limits is the upper one. The A3 search further down repeats the range -130 to
// 154 as literals, so a change here has to be carried there.
const ArmGeometry kArm{150, 600, 115, 620, 100, 450,
                       {0, 185, 35, 154, 350, 130, 350},
                       {0, -185, -155, -130, -350, -130, -350}};
const Pose kFrames[3] = {Pose(30, -20, 10, 15, 0, 0), Pose(400, 100, 0, -30, 0, 0), Pose(10, -5, 150, 0, 30, 0)};

// Central differences of the forward kinematics in the base frame: the
// tool point's velocity and, from R(+h)·R(-h)ᵀ, the angular velocity.
void FiniteDifference(const double* axes, int axis, double (&column)[6]) {
  const double h = 1e-4;  // degrees
  double plus[7], minus[7];
  for (int i = 0; i <= 6; ++i) plus[i] = minus[i] = axes[i];
  plus[axis] += h;
  minus[axis] -= h;
  FrameElements a, b;
  ToolInBase(kArm, kFrames, plus, a);
  ToolInBase(kArm, kFrames, minus, b);
  // 2h = 2e-4 degrees is about 3.49e-6 radians; dividing by it gives rates per radian.
  const double radians = 2 * h * kRadiansPerDegree;
  for (int i = 0; i < 3; ++i) column[i] = (a[i + 1][4] - b[i + 1][4]) / radians;
  double r[4][4] = {};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) r[i][j] += a[i][k] * b[j][k];
  // For a small turn the product is nearly the identity plus the skew matrix of the turn vector,
  // so element (3,2) minus (2,3) is twice its x part. Taking the difference also cancels the
  // symmetric second-order terms.
  column[3] = 0.5 * (r[3][2] - r[2][3]) / radians;
  column[4] = 0.5 * (r[1][3] - r[3][1]) / radians;
  column[5] = 0.5 * (r[2][1] - r[1][2]) / radians;
}

TEST(ArmJacobian, AgreesWithFiniteDifferencesOfTheForwardKinematics) {
  std::mt19937 random(3032);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int n = 0; n < 50; ++n) {
    // The samples may leave kArm's limits: A2 runs to 90 although its upper limit is 35, and an
    // answer is still expected.
    const double axes[7] = {0, 180 * unit(random), 90 * unit(random), 120 * unit(random), 300 * unit(random),
                            120 * unit(random), 300 * unit(random)};
    const ArmJacobian base = JacobianAt(&kArm, kFrames, axes, JacobianFrame::kBase);
    const ArmJacobian tool = JacobianAt(&kArm, kFrames, axes, JacobianFrame::kTool);
    ASSERT_EQ(base.status, KinematicsStatus::kAnswered);
    FrameElements toolInBase;
    ToolInBase(kArm, kFrames, axes, toolInBase);
    for (int axis = 1; axis <= 6; ++axis) {
      double expected[6];
      FiniteDifference(axes, axis, expected);
      const double linear = std::hypot(expected[0], expected[1], expected[2]);
      const double angular = std::hypot(expected[3], expected[4], expected[5]);
      for (int r = 0; r < 6; ++r) {
        // Rows 0 to 2 are in mm per radian and rows 3 to 5 are pure numbers, so each half is held
        // to its own vector length.
        const double scale = r < 3 ? linear : angular;
        const std::string name = "sample " + std::to_string(n) + ", axis " + std::to_string(axis) + ", row " +
                                 std::to_string(r);
        EXPECT_NEAR(base.elements[r][axis - 1], expected[r], 1e-6 * scale) << name;
        // The tool frame holds the same vectors in the tool's axes.
        const int offset = r < 3 ? 0 : 3;
        double inTool = 0;
        // This multiplies by the transposed rotation: for r = 4 the offset is 3, and column 2 of
        // the rotation, the tool's y axis, is projected onto the angular velocity.
        for (int k = 0; k < 3; ++k) inTool += toolInBase[k + 1][r - offset + 1] * expected[offset + k];
        EXPECT_NEAR(tool.elements[r][axis - 1], inTool, 1e-6 * scale) << name << " (tool frame)";
      }
    }
    EXPECT_NEAR(tool.manipulability, base.manipulability, 1e-9 * base.manipulability);
  }
}

TEST(ArmJacobian, ManipulabilityVanishesAtTheSingularPositions) {
  // beta = atan2(115, 620): A3 = 90 - beta stretches the elbow.
  const double stretched = 90.0 - std::atan2(115.0, 620.0) * kDegreesPerRadian;
  const struct {
    const char* name;
    double axes[7];
  } cases[] = {{"straight wrist", {0, 10, -20, 30, 40, 0, 50}},
               {"stretched elbow", {0, 10, -20, stretched, 40, 30, 50}},
               {"wrist point on axis 1", {0, 10, -60, 0, 40, 30, 50}}};
  const double regular[7] = {0, 10, -20, 30, 40, 30, 50};
  const double reference = JacobianAt(&kArm, kFrames, regular, JacobianFrame::kBase).manipulability;
  ASSERT_GT(reference, 1e3);
  for (const auto& c : cases) {
    double axes[7];
    for (int i = 0; i <= 6; ++i) axes[i] = c.axes[i];
    // The 0 in this row's A3 is only a placeholder. The row is recognised by its name, so renaming
    // it in the table alone would skip the search.
    if (std::string(c.name) == "wrist point on axis 1") {
      // The A3 that puts the wrist point on axis 1 (x = 0 at A1 = 0) with
      // A2 = -60: a sign change on a 1-degree grid, then bisection.
      auto wristX = [&](double a3) {
        double trial[7];
        for (int i = 0; i <= 6; ++i) trial[i] = axes[i];
        trial[3] = a3;
        ArmChain chain;
        const Pose zero[3];
        FillArmChain(kArm, zero, trial, chain);
        return chain.wristPoint[1];
      };
      double low = -130, high = -129;
      // The scan stops at the first sign change, near A3 = -85, and leaves the bracket one degree
      // wide.
      while (high < 154 && (wristX(low) > 0) == (wristX(high) > 0)) {
        low = high;
        high += 1;
      }
      ASSERT_LT(high, 154) << "no A3 puts the wrist point on axis 1";
      const bool lowPositive = wristX(low) > 0;
      // The low end keeps its sign throughout, so the zero stays bracketed. About 46 halvings
      // bring one degree down to the spacing of doubles near 85; the rest are spare.
      for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (low + high);
        ((wristX(mid) > 0) == lowPositive ? low : high) = mid;
      }
      axes[3] = 0.5 * (low + high);
    }
    const ArmJacobian j = JacobianAt(&kArm, kFrames, axes, JacobianFrame::kBase);
    EXPECT_LT(j.manipulability, 1e-6 * reference) << c.name;
  }
}

TEST(ArmJacobian, SingularityDistancesInTheUsersTerms) {
  const double stretched = 90.0 - std::atan2(115.0, 620.0) * kDegreesPerRadian;
  const double axes[7] = {0, 0, 0, stretched - 7.0, 0, -3.5, 0};
  const SingularityDistances d = SingularityDistancesAt(&kArm, axes);
  EXPECT_NEAR(d.wrist, 3.5, 1e-12);
  EXPECT_NEAR(d.elbowStretched, 7.0, 1e-9);
  EXPECT_NEAR(d.elbowFolded, 173.0, 1e-9);
  // The wrist point with A2 = 0 and the elbow 7 degrees short of stretched:
  // d0 along x plus the forearm's reach, L·cos(7°) along the upper arm.
  const double L = std::hypot(115.0, 620.0);
  // L is about 630.575 mm, so the expected distance is about 1375.87 mm.
  const double along = 150.0 + 600.0 + L * std::cos(7.0 * kRadiansPerDegree);
  EXPECT_NEAR(d.shoulder, along, 1e-6);
  // The wrist is straight at A5 = 180 as well as at 0, so 178 counts as 2 degrees away.
  const double near180[7] = {0, 0, 0, 0, 0, 178.0, 0};
  EXPECT_NEAR(SingularityDistancesAt(&kArm, near180).wrist, 2.0, 1e-12);
  double bad[7] = {0, 0, 0, 0, 0, std::nan(""), 0};
  EXPECT_TRUE(std::isnan(SingularityDistancesAt(&kArm, bad).wrist));
  EXPECT_EQ(JacobianAt(&kArm, kFrames, bad, JacobianFrame::kTool).status, KinematicsStatus::kNoAnswer);
}

TEST(ArmConfiguration, AxesGiveTheirConfigurationBack) {
  // The --all table of the example target 1000, 0, 800, 0, 90, 0.
  const struct {
    uint16_t configuration;
    double axes[7];
  } cases[] = {{0, {0, 0, 27.487, -31.829, 0, 4.342, 0}},     {1, {0, 180, -119.306, 2.854, -180, 63.548, 0}},
               {2, {0, 0, -88.0, -169.187, 180, 102.813, -180}}, {3, {0, 180, 161.807, 156.130, -180, 137.937, 0}},
               {4, {0, 0, 27.487, -31.829, 180, -4.342, -180}},  {5, {0, 180, -119.306, 2.854, 0, -63.548, -180}},
               {6, {0, 0, -88.0, -169.187, 0, -102.813, 0}},     {7, {0, 180, 161.807, 156.130, 0, -137.937, 180}}};
  for (const auto& c : cases) EXPECT_EQ(ConfigurationOfAxes(&kArm, c.axes), c.configuration) << c.configuration;
}

}  // namespace
}  // namespace vantrel
