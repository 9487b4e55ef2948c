/*
 * Shifts a pose by the displacement between two taught point triples and compares the outcome with
 * ShiftPoseInBase or with values worked out by hand. Each triple defines a frame from an origin, a
 * point on the x axis and a point in the xy plane; the displacement carries the old frame into the
 * new one. The return value is 0 for usable triples and 1 when one of them is degenerate, in which
 * case a result is still written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "points/point.h"
#include "points/shift_by_points.h"
#include "tests/points/point_triple.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseNear;
using testing::Triple;

using Messages = std::vector<std::string>;

// The triple (0,0,0), (1,0,0), (0,1,0) taught in the frame f.
Triple TaughtIn(const Pose& f) {
  const Frame frame(f);
  // The order is origin, x axis, xy plane, as Triple expects: a frame moved by 10 in x gives (10,
  // 0, 0), (11, 0, 0), (10, 1, 0).
  return Triple(TransformPoint(frame, Point(0, 0, 0)), TransformPoint(frame, Point(1, 0, 0)),
                TransformPoint(frame, Point(0, 1, 0)));
}

TEST(ShiftPoseInBaseByPoints, ShiftsByTheDisplacementBetweenTaughtFrames) {
  const Triple unit({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  const Triple movedAlongX({10, 0, 0}, {11, 0, 0}, {10, 1, 0});
  const Pose pose(100, 0, 0, 90, 0, 0);
  struct Row {
    const char* name;
    const Triple& oldPoints;
    const Triple& newPoints;
    const char* system;
    Pose expected;
  };
  // Under TCP the shift of 10 follows the pose's own x axis, which its 90 degree turn lays along
  // base y, and enters with the opposite sign: y = 0 - 10.
  const Row rows[] = {
      {"identical triples", unit, unit, "BAS", pose},
      {"identical triples, TCP", unit, unit, "TCP", pose},
      {"moved 10 along base X", unit, movedAlongX, "BAS", Pose(110, 0, 0, 90, 0, 0)},
      {"moved 10 along base X, TCP", unit, movedAlongX, "TCP", Pose(100, -10, 0, 90, 0, 0)},
      {"moved back", movedAlongX, unit, "BAS", Pose(90, 0, 0, 90, 0, 0)},
  };
  for (const Row& row : rows) {
    testing::RecordingSink sink;
    Pose result(9, 9, 9, 9, 9, 9);
    EXPECT_EQ(ShiftPoseInBaseByPoints(pose, row.oldPoints.points, row.newPoints.points, row.system, &result), 0)
        << row.name;
    ExpectPoseNear(result, row.expected, 1e-6, row.name);
    EXPECT_EQ(sink.Messages(), Messages{}) << row.name;
  }
}

// A triple taught in frame F and carried to frame G shifts by G * inv(F).
TEST(ShiftPoseInBaseByPoints, MatchesShiftInBaseByTheFrameDisplacement) {
  const Pose oldFrame(10, 20, 30, 15, -25, 40);
  const Pose newFrame(-40, 5, 12, -100, 30, 170);
  const Pose pose(300, -200, 150, 20, 40, -60);
  const Pose displacement = newFrame * oldFrame.Inverse();
  for (const char* system : {"BAS", "TCP"}) {
    Pose result;
    EXPECT_EQ(ShiftPoseInBaseByPoints(pose, TaughtIn(oldFrame).points, TaughtIn(newFrame).points, system, &result),
              0);
    ExpectPoseNear(result, ShiftPoseInBase(pose, displacement, system), 1e-6, system);
  }
}

TEST(ShiftPoseInBaseByPoints, DegenerateTripleSetsTheFlagAndStillWrites) {
  const Triple unit({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // Within 2.5 degrees of the X line: the Y axis falls back to x × y = z, so
  // the taught frame is the unit frame turned by 90 degrees about x.
  const Triple collinear({0, 0, 0}, {1, 0, 0}, {2, 0.01, 0});
  // The same triple moved by 10 in x. Both fallback frames carry the same 90 degree turn, which
  // cancels in the displacement and leaves the pure shift.
  const Triple collinearMoved({10, 0, 0}, {11, 0, 0}, {12, 0.01, 0});
  const Pose pose(100, 0, 0, 90, 0, 0);
  struct Row {
    const char* name;
    const Triple& oldPoints;
    const Triple& newPoints;
    Pose displacement;
  };
  // The displacement is new * inverse(old): with the old frame turned by 90 degrees about x and
  // the new one plain, that is -90, and swapped it is +90.
  const Row rows[] = {
      {"old collinear", collinear, unit, Pose(0, 0, 0, 0, 0, -90)},
      {"new collinear", unit, collinear, Pose(0, 0, 0, 0, 0, 90)},
      {"both collinear", collinear, collinearMoved, Pose(10, 0, 0, 0, 0, 0)},
  };
  for (const Row& row : rows) {
    testing::RecordingSink sink;
    Pose result(9, 9, 9, 9, 9, 9);
    EXPECT_EQ(ShiftPoseInBaseByPoints(pose, row.oldPoints.points, row.newPoints.points, "BAS", &result), 1)
        << row.name;
    ExpectPoseNear(result, ShiftPoseInBase(pose, row.displacement, "BAS"), 1e-6, row.name);
    EXPECT_EQ(sink.Messages(), Messages{}) << row.name;
  }
}

TEST(ShiftPoseInBaseByPoints, CoincidingPointsReportOncePerTriple) {
  const Triple unit({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // Origin and third point coincide, so the direction between them has length zero, which is what
  // the single report states.
  const Triple thirdAtOrigin({0, 0, 0}, {1, 0, 0}, {0, 0, 0});
  testing::RecordingSink sink;
  Pose result;
  EXPECT_EQ(ShiftPoseInBaseByPoints(Pose(1, 2, 3, 0, 0, 0), thirdAtOrigin.points, unit.points, "BAS", &result), 1);
  EXPECT_EQ(sink.Messages(), Messages{"Vektor hat numerisch Länge 0 !!"});
  // The fallback frame is turned by 90 degrees about x, so the shift turns back.
  ExpectPoseNear(result, Pose(1, 3, -2, 0, 0, -90), 1e-6, "third point at origin");
}

}  // namespace
}  // namespace vantrel
