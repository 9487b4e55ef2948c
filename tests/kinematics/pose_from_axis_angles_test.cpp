#include "kinematics/pose_from_axis_angles.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/kinematics/arm_model.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectSameFrame;
using testing::ForwardTarget;
using testing::MidSizeArm;

const Pose kZeroFrames[3] = {Pose(), Pose(), Pose()};
const Pose kWorldFrames[3] = {Pose(200, -100, 50, 10, 0, 0), Pose(1200, 300, 0, 95, 0, 0),
                              Pose(10, 0, 150, 0, -30, 0)};

TEST(PoseFromAxisAngles, KnownPosesOfTheMidSizeArm) {
  const ArmGeometry arm = MidSizeArm();
  struct KnownCase {
    const char* name;
    double q[7];
    Pose flange;
  } cases[] = {
      // d0 + d1 + d2 + d4 along x, d5 + d3 up, the flange's z axis along x.
      {"all axes at 0", {0, 0, 0, 0, 0, 0, 0}, Pose(970, 0, 1090, 0, 90, 0)},
      // Axis 1 turns clockwise seen from above.
      {"axis 1 at 90", {0, 90, 0, 0, 0, 0, 0}, Pose(0, -970, 1090, -90, 90, 0)},
      // Axis 3 at 90 lays the forearm flat: d3 forward, d2 down, flange down.
      {"axis 3 at 90", {0, 0, 0, 90, 0, 0, 0}, Pose(750 + 640, 0, 450 - 120 - 100, 0, 180, 0)},
      // Axis 5 at 90 turns the flange down about the wrist point.
      {"axis 5 at 90", {0, 0, 0, 0, 0, 90, 0}, Pose(870, 0, 990, 0, 180, 0)},
  };
  for (const KnownCase& c : cases) {
    ExpectSameFrame(PoseFromAxisAngles(&arm, kZeroFrames, c.q), c.flange, c.name);
  }
}

TEST(PoseFromAxisAngles, AgreesWithThePlainArithmeticModel) {
  const ArmGeometry arm = MidSizeArm();
  const struct {
    const char* name;
    double q[7];
  } cases[] = {
      {"forward and down", {0, 20, -30, 40, 25, 50, -60}},
      {"reaching over", {0, 170, -100, -20, 200, -75, 300}},
      {"wrist flipped", {0, -45, 10, 120, -150, -70, 195}},
      {"every axis beyond a half turn", {0, -185, -140, 155, 350, 130, -350}},
      {"straight wrist", {0, 60, -10, 30, 45, 0, -45}},
  };
  for (const auto& c : cases) {
    for (const Pose* frames : {kZeroFrames, kWorldFrames}) {
      const std::string name = std::string(c.name) + (frames == kZeroFrames ? ", zero frames" : ", world frames");
      testing::RecordingSink sink;
      ExpectSameFrame(PoseFromAxisAngles(&arm, frames, c.q), ForwardTarget(arm, frames, c.q), name);
      EXPECT_TRUE(sink.Messages().empty()) << name;
    }
  }
}

TEST(PoseFromAxisAngles, FullTurnsGiveTheSamePose) {
  // A turn of 360 is 2 · 3.141592654 in radians, about 8.2e-10 more than a
  // whole turn: the poses agree to that angle, on a lever of about 1.3 m.
  const ArmGeometry arm = MidSizeArm();
  const double q[7] = {0, 30, -20, 50, -100, 40, 80};
  const Pose pose = PoseFromAxisAngles(&arm, kWorldFrames, q);
  for (int axis = 1; axis <= 6; ++axis) {
    for (double turn : {360.0, -360.0}) {
      double turned[7];
      for (int i = 0; i < 7; ++i) turned[i] = q[i];
      turned[axis] += turn;
      ExpectSameFrame(PoseFromAxisAngles(&arm, kWorldFrames, turned), pose,
                      "axis " + std::to_string(axis) + " turned by " + std::to_string(turn), 2e-6, 2e-9);
    }
  }
}

TEST(PoseFromAxisAngles, NonFiniteInputOrResultGivesNotANumberWithoutReports) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double q[7] = {0, 30, -20, 50, -100, 40, 80};
  struct NonFiniteCase {
    const char* name;
    int axis;         // 1 to 6: that axis takes the value; 0: none
    int length;       // 1 to 6: d0 to d5 take the value; 0: none
    int frame;        // 1 to 3: X of root, base or tool takes the value; 0: none
    double value;
  } cases[] = {
      {"axis 2 not a number", 2, 0, 0, nan}, {"axis 6 +inf", 6, 0, 0, inf},
      {"upper arm -inf", 0, 2, 0, -inf},     {"shoulder height not a number", 0, 6, 0, nan},
      {"base X +inf", 0, 0, 2, inf},         {"tool X not a number", 0, 0, 3, nan},
      // Finite, but its radians overflow.
      {"axis 4 at 1e308", 4, 0, 0, 1e308},
  };
  for (const NonFiniteCase& c : cases) {
    ArmGeometry arm = MidSizeArm();
    double* lengths[7] = {nullptr,          &arm.shoulderOffset, &arm.upperArmLength, &arm.forearmOffset,
                          &arm.forearmLength, &arm.flangeDistance, &arm.shoulderHeight};
    Pose frames[3] = {kWorldFrames[0], kWorldFrames[1], kWorldFrames[2]};
    double axes[7];
    for (int i = 0; i < 7; ++i) axes[i] = q[i];
    if (c.axis != 0) axes[c.axis] = c.value;
    if (c.length != 0) *lengths[c.length] = c.value;
    if (c.frame != 0) frames[c.frame - 1].X = c.value;
    testing::RecordingSink sink;
    const Pose pose = PoseFromAxisAngles(&arm, frames, axes);
    for (double value : testing::FieldsOf(pose)) EXPECT_TRUE(std::isnan(value)) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(PoseFromAxisAngles, ElementZeroAndTheLimitsAreNotRead) {
  ArmGeometry arm = MidSizeArm();
  const double q[7] = {0, 30, -20, 50, -100, 40, 80};
  double withElementZero[7] = {std::numeric_limits<double>::quiet_NaN(), 30, -20, 50, -100, 40, 80};
  const Pose pose = PoseFromAxisAngles(&arm, kWorldFrames, q);
  for (int i = 0; i < 7; ++i) arm.upperLimits[i] = arm.lowerLimits[i] = std::numeric_limits<double>::quiet_NaN();
  const Pose other = PoseFromAxisAngles(&arm, kWorldFrames, withElementZero);
  testing::ExpectPoseEqual(other, pose, "element 0 and the limits not a number");
}

}  // namespace
}  // namespace vantrel
