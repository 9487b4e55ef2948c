/*
 * Checks how VBInterface turns three taught positions into a base: the first is the origin, the
 * second gives the direction of X and the third fixes the XY plane. The tests call it through
 * CallVBInterface, which hands the six results back as one PoseValues, while a RecordingSink
 * created before the call collects the reports. Degenerate positions must still produce a result,
 * and the axes expected for them follow from a cross product with a coordinate axis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "tests/exports/export_calls.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::CallVBInterface;
using testing::ExpectPoseEqual;
using testing::ExpectPoseNear;
using testing::PoseValues;
using Messages = std::vector<std::string>;

PoseValues At(double x, double y, double z) { return {x, y, z, 0, 0, 0}; }

// The axes of the written base, read back through its Frame.
void ExpectAxes(const PoseValues& r, const double (&xAxis)[3], const double (&yAxis)[3], const std::string& row) {
  // Column j of the frame holds axis j and its indices start at 1, hence the i - 1 into the C
  // arrays.
  const Frame f(Pose(r.x, r.y, r.z, r.a, r.b, r.c));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(f[i][1], xAxis[i - 1], 1e-9) << row << ": X axis, component " << i;
    EXPECT_NEAR(f[i][2], yAxis[i - 1], 1e-9) << row << ": Y axis, component " << i;
  }
}

TEST(VBInterface, WritesTheTaughtBase) {
  struct Row {
    const char* name;
    PoseValues origin, onXAxis, inXYPlane, expected;
    double tolerance;
  };
  // The tolerance is 0 where the angles must come out as exactly 0. A quarter turn needs slack
  // because the library's 3.141592654 lies slightly above pi, which shifts 90 degrees by about
  // 1.2e-8. In "X along +y" the second point is (0, 5, 0) away from the origin, so A is 90; the
  // third is (-10, 0, 0) away, which is +Y of that base, so C stays 0.
  const Row rows[] = {
      {"unit axes", At(0, 0, 0), At(1, 0, 0), At(0, 1, 0), {0, 0, 0, 0, 0, 0}, 0.0},
      {"unit axes, angles ignored", {0, 0, 0, 10, 20, 30}, {1, 0, 0, -45, 90, 0}, {0, 1, 0, 180, 0, -7},
       {0, 0, 0, 0, 0, 0}, 0.0},
      {"X along +y", At(10, 20, 30), At(10, 25, 30), At(0, 20, 30), {10, 20, 30, 90, 0, 0}, 1e-7},
      {"oblique third point", At(0, 0, 0), At(2, 0, 0), At(5, 3, 0), {0, 0, 0, 0, 0, 0}, 0.0},
      {"third point 1.5 degrees off the X line", At(0, 0, 0), At(1, 0, 0),
       At(std::cos(1.5 * 0.017453292522222223), std::sin(1.5 * 0.017453292522222223), 0), {0, 0, 0, 0, 0, 0},
       1e-12},
      // Within 1 degree: Y falls back to x × y = z, a quarter turn about x.
      {"third point 0.5 degrees off the X line", At(0, 0, 0), At(1, 0, 0),
       At(std::cos(0.5 * 0.017453292522222223), std::sin(0.5 * 0.017453292522222223), 0), {0, 0, 0, 0, 0, 90},
       1e-7},
  };
  for (const Row& row : rows) {
    testing::RecordingSink sink;
    // The results are preset to 9, a value that no row expects, so one left unwritten fails the
    // comparison.
    ExpectPoseNear(CallVBInterface(row.origin, row.onXAxis, row.inXYPlane, {9, 9, 9, 9, 9, 9}), row.expected,
                   row.tolerance, row.name);
    EXPECT_EQ(sink.Messages(), Messages{}) << row.name;
  }
}

TEST(VBInterface, CollinearPositionsStillWriteAFrame) {
  testing::RecordingSink sink;
  const PoseValues r = CallVBInterface(At(0, 0, 0), At(0, 0, 1), At(0, 0, 2));
  EXPECT_EQ(sink.Messages(), Messages{});
  // Both directions are z, so they span no plane and Y becomes X × x = (0, 1, 0). B is -90 because
  // M31 = -sin B has to be 1.
  ExpectPoseNear(r, {0, 0, 0, 0, -90, 0}, 1e-7, "collinear along z");
  ExpectAxes(r, {0, 0, 1}, {0, 1, 0}, "collinear along z");
}

TEST(VBInterface, ThirdPositionAtTheOriginReportsOnce) {
  testing::RecordingSink sink;
  const PoseValues r = CallVBInterface(At(1, 2, 3), At(1, 7, 3), At(1, 2, 3));
  // X comes from the usable difference (0, 5, 0); only the third position, at zero distance,
  // causes a report.
  EXPECT_EQ(sink.Messages(), Messages{"Vektor hat numerisch Länge 0 !!"});
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.z, 3);
  // X from the first to the second position; its first component is below
  // 0.6, so Y is X × x.
  ExpectAxes(r, {0, 1, 0}, {0, 0, -1}, "third at origin");
}

TEST(VBInterface, SecondPositionAtTheOriginReportsOnceAndWritesTheOrigin) {
  testing::RecordingSink sink;
  const PoseValues r = CallVBInterface(At(1, 2, 3), At(1, 2, 3), At(4, 5, 6), {9, 9, 9, 9, 9, 9});
  EXPECT_EQ(sink.Messages(), Messages{"Vektor hat numerisch Länge 0 !!"});
  // With no X direction the angles are 0, even though the third position is distinct.
  ExpectPoseEqual(r, {1, 2, 3, 0, 0, 0}, "second at origin");
}

TEST(VBInterface, AnglesOfTheTaughtPosesChangeNothing) {
  const PoseValues origin{10, 20, 30, 0, 0, 0};
  const PoseValues onXAxis{13, 24, 31, 0, 0, 0};
  const PoseValues inXYPlane{5, 25, 29, 0, 0, 0};
  const PoseValues reference = CallVBInterface(origin, onXAxis, inXYPlane);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row holds A, B, C for the three poses in turn. The non-finite row is the strictest: even
  // an angle multiplied by 0 would turn a result into not-a-number.
  const double angleSets[][9] = {
      {90, 0, 0, 0, 90, 0, 0, 0, 90},
      {-180, 45, 360, 1e6, -1e-9, 7, 12, -89.995, 180},
      {nan, inf, -inf, nan, nan, nan, inf, inf, -inf},
  };
  for (const auto& angles : angleSets) {
    testing::RecordingSink sink;
    const PoseValues r = CallVBInterface({origin.x, origin.y, origin.z, angles[0], angles[1], angles[2]},
                                         {onXAxis.x, onXAxis.y, onXAxis.z, angles[3], angles[4], angles[5]},
                                         {inXYPlane.x, inXYPlane.y, inXYPlane.z, angles[6], angles[7], angles[8]});
    ExpectPoseEqual(r, reference, "first angle " + std::to_string(angles[0]));
    EXPECT_EQ(sink.Messages(), Messages{});
  }
}

// The result pointers are written only: what they held before does not matter,
// and one variable behind all six ends up holding C.
TEST(VBInterface, NeverReadsTheResultPointers) {
  const PoseValues reference = CallVBInterface(At(10, 20, 30), At(13, 24, 31), At(5, 25, 29));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ExpectPoseEqual(CallVBInterface(At(10, 20, 30), At(13, 24, 31), At(5, 25, 29), {nan, nan, nan, nan, nan, nan}),
                  reference, "results preset to not-a-number");
  // Starting from not-a-number also catches a call that writes nothing, since that value equals no
  // reference.
  double shared = nan;
  VBInterface(10, 20, 30, 0, 0, 0, 13, 24, 31, 0, 0, 0, 5, 25, 29, 0, 0, 0, &shared, &shared, &shared, &shared,
              &shared, &shared);
  EXPECT_EQ(shared, reference.c);
}

}  // namespace
}  // namespace vantrel
