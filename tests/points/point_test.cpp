/*
 * Checks how points are built, copied and mapped through a frame, including the reports made on
 * wrong dimensions. A recording sink collects those reports, and the tests compare the whole list,
 * so an extra, missing or reordered report fails. Point coordinates are read with indices 1 to 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "points/point.h"
#include "tests/support/numeric_builders.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using Messages = std::vector<std::string>;

// The ASSERT leaves only this helper, so the calling test goes on with its next row. It guards the
// element reads below, and a tolerance of 0.0 demands equal values.
void ExpectPoint(const Point& p, double x, double y, double z, double tolerance, const std::string& row) {
  ASSERT_EQ(p.Dim(), 3) << row;
  EXPECT_NEAR(p[1], x, tolerance) << row << ": x";
  EXPECT_NEAR(p[2], y, tolerance) << row << ": y";
  EXPECT_NEAR(p[3], z, tolerance) << row << ": z";
}

using testing::MakeVector;

TEST(Point, ConstructorsFillThreeCoordinatesWithoutReport) {
  // Installed before the table, because the points are constructed inside it and a report would be
  // made there.
  testing::RecordingSink sink;
  const double xyz[3] = {7, 8, 9};
  struct Row {
    const char* name;
    Point point;
    double x, y, z;
  };
  const Row rows[] = {
      {"default", Point(), 0, 0, 0},
      {"coordinates", Point(1.5, -2, 3), 1.5, -2, 3},
      {"array, element 0 is x", Point(xyz), 7, 8, 9},
      {"pose translation, angles ignored", Point(Pose(100, 200, 300, 10, 20, 30)), 100, 200, 300},
      {"3-vector", Point(MakeVector({4, 5, 6})), 4, 5, 6},
  };
  for (const Row& row : rows) ExpectPoint(row.point, row.x, row.y, row.z, 0.0, row.name);
  EXPECT_EQ(sink.Messages(), Messages{});
}

TEST(Point, FromLongerVectorReportsOnceAndKeepsFirstThree) {
  testing::RecordingSink sink;
  const Point p(MakeVector({1, 2, 3, 4}));
  ExpectPoint(p, 1, 2, 3, 0.0, "4-vector");
  EXPECT_EQ(sink.Messages(), Messages{"Error: [Point::Point(Vector)]: Dimension von Vector != 3"});
}

TEST(Point, FromShorterVectorReportsDimensionThenEachMissingIndex) {
  struct Row {
    const char* name;
    std::vector<double> values;
    Messages reports;
    // There is no z column, since both rows expect 0.0 for it.
    double x, y;
  };
  const Row rows[] = {
      {"2-vector",
       {1, 2},
       {"Error: [Point::Point(Vector)]: Dimension von Vector != 3", "Vector: Falscher Index: 3"},
       1,
       2},
      {"empty vector",
       {},
       {"Error: [Point::Point(Vector)]: Dimension von Vector != 3", "Vector: Falscher Index: 1",
        "Vector: Falscher Index: 2", "Vector: Falscher Index: 3"},
       0,
       0},
  };
  for (const Row& row : rows) {
    // A new sink for each row keeps the reports of one row out of the next comparison.
    testing::RecordingSink sink;
    const Point p(MakeVector(row.values));
    // Missing elements read as 0.0.
    ExpectPoint(p, row.x, row.y, 0.0, 0.0, row.name);
    EXPECT_EQ(sink.Messages(), row.reports) << row.name;
  }
}

TEST(Point, CopyAndAssignmentAreDeep) {
  Point original(1, 2, 3);
  const Point copy(original);
  Point assigned;
  Point& returned = (assigned = original);
  EXPECT_EQ(&returned, &assigned);
  // Changed after both copies were made: if either shared storage with the original, it would now
  // read 99.
  original[1] = 99;
  ExpectPoint(copy, 1, 2, 3, 0.0, "copy");
  ExpectPoint(assigned, 1, 2, 3, 0.0, "assigned");
  // Through a reference, as self-assignment happens in real code.
  const Point& same = assigned;
  assigned = same;
  ExpectPoint(assigned, 1, 2, 3, 0.0, "self-assigned");
}

TEST(TransformPoint, MapsByHomogeneousFrame) {
  testing::RecordingSink sink;
  struct Row {
    const char* name;
    Frame frame;
    Point in;
    double x, y, z;
  };
  // In the second row the turn takes (1, 0, 0) to (0, 1, 0), and the shift then gives (10, 1, 0).
  // Shifting first would give (0, 11, 0).
  const Row rows[] = {
      {"identity leaves the point", Frame(), Point(1.5, -2, 3), 1.5, -2, 3},
      {"quarter turn about z, then 10 along x", Frame(Pose(10, 0, 0, 90, 0, 0)), Point(1, 0, 0), 10, 1, 0},
      {"quarter turn about x", Frame(Pose(0, 0, 0, 0, 0, 90)), Point(0, 1, 0), 0, 0, 1},
      {"translation only", Frame(Pose(-1, 2, -3, 0, 0, 0)), Point(1, 1, 1), 0, 3, -2},
  };
  for (const Row& row : rows) ExpectPoint(TransformPoint(row.frame, row.in), row.x, row.y, row.z, 1e-9, row.name);
  EXPECT_EQ(sink.Messages(), Messages{});
}

TEST(TransformPoint, FrameThenInverseReturnsThePoint) {
  // The second and third poses have B at or near 90 degrees in size, where the A and C turns act
  // about nearly the same axis.
  const Pose poses[] = {Pose(1, 2, 3, 10, 20, 30), Pose(-50, 7, 0.5, 179, -89, 45), Pose(0, 0, 0, -90, 90, 0)};
  const Point p(3, -4, 12);
  for (const Pose& pose : poses) {
    const Frame frame(pose);
    const Point back = TransformPoint(frame.Inverse(), TransformPoint(frame, p));
    ExpectPoint(back, 3, -4, 12, 1e-9, pose.ToString());
  }
}

TEST(TransformPoint, WrongColumnCountIsReported) {
  testing::RecordingSink sink;
  // The three columns do not fit the four homogeneous elements of a point, while the four rows
  // still produce a result.
  Matrix m(4, 3);
  m[1][1] = 1;
  m[2][2] = 1;
  m[3][3] = 1;
  const Point p = TransformPoint(m, Point(1, 2, 3));
  // The product reports the mismatch once, then each row's scalar product.
  const std::string dot = "Salarprodukt: Verschiedene Dimensionen";
  // One report for the product and one for each of the four rows, in this order.
  EXPECT_EQ(sink.Messages(), (Messages{"Matrix * Vector: Falsche Dimension", dot, dot, dot, dot}));
  // The result still has three coordinates; their values are not checked.
  EXPECT_EQ(p.Dim(), 3);
}

}  // namespace
}  // namespace vantrel
