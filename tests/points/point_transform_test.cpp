/*
 * Checks mapping points by poses, distances, changes of frame and the transformation that fits one
 * set of four points onto another. Simple cases compare with known coordinates, while the frame
 * tests compare two routes to the same point. The fit works on arrays whose elements 1 to 4 are
 * used, and it may move their contents, so its tests check the arrays as well as the returned
 * indicator and pose.
 */
#include "points/point_transform.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/pose.h"
#include "points/point.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseNear;

// With tol 0.0 the coordinates must be equal, which the tests use to show that points were moved
// but not recomputed.
void ExpectPointNear(const Point& actual, const Point& expected, double tol, const std::string& row) {
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << row << ", coordinate " << i;
}

struct TransformCase {
  const char* name;
  Pose pose;
  Point point;
  Point expected;
};

TEST(TransformPointByPose, KnownPoses) {
  // The last row turns (0, 1, 0) about x into (0, 0, 1), and the shift of 5 lifts it to (0, 0, 6).
  const TransformCase cases[] = {
      {"zero pose", Pose(), Point(1.5, -2, 3), Point(1.5, -2, 3)},
      {"quarter turn about z with shift", Pose(10, 0, 0, 90, 0, 0), Point(1, 0, 0), Point(10, 1, 0)},
      {"quarter turn about y", Pose(0, 0, 0, 0, 90, 0), Point(1, 0, 0), Point(0, 0, -1)},
      {"quarter turn about x", Pose(0, 0, 5, 0, 0, 90), Point(0, 1, 0), Point(0, 0, 6)},
  };
  for (const TransformCase& c : cases) {
    testing::RecordingSink sink;
    ExpectPointNear(TransformPoint(c.pose, c.point), c.expected, 1e-8, c.name);
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(Distance, KnownPairs) {
  EXPECT_EQ(Distance(Point(0, 0, 0), Point(3, 4, 0)), 5.0);
  EXPECT_EQ(Distance(Point(3, 4, 0), Point(0, 0, 0)), 5.0);
  EXPECT_EQ(Distance(Point(1, -2, 7), Point(1, -2, 7)), 0.0);
  // The differences 2, 3 and 6 give 4 + 9 + 36 = 49, so the root is exactly 7.
  EXPECT_EQ(Distance(Point(1, 1, 1), Point(3, 4, 7)), 7.0);
}

TEST(ChangeFrame, KnownFrames) {
  testing::RecordingSink sink;
  ExpectPointNear(Point(10, 5, 0).ChangeFrame(Pose(), Pose(10, 0, 0, 0, 0, 0)), Point(0, 5, 0), 1e-12, "shift");
  const Pose tilted(3, -4, 5, 30, -20, 10);
  ExpectPointNear(Point(1, 2, 3).ChangeFrame(tilted, tilted), Point(1, 2, 3), 1e-9, "from equals to");
  // A point of the reference system seen from a frame turned by 90° about z.
  ExpectPointNear(Point(0, 1, 0).ChangeFrame(Pose(), Pose(0, 0, 0, 90, 0, 0)), Point(1, 0, 0), 1e-9, "turned");
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(ChangeFrame, KeepsThePointInTheReferenceSystem) {
  const Pose frames[] = {Pose(), Pose(100, -20, 30, 45, 10, -60), Pose(-5, 7, 0, -170, 80, 179),
                         Pose(0.5, 0, 2, 90, -89, 0)};
  const Point p(12, -7, 3.5);
  // All 16 ordered pairs are tried, including a frame paired with itself.
  for (const Pose& from : frames) {
    for (const Pose& to : frames) {
      const std::string row = from.ToString() + " -> " + to.ToString();
      const Point inTo = p.ChangeFrame(from, to);
      // The coordinates differ between the frames, but both must lead back to the same place in
      // the reference system.
      ExpectPointNear(TransformPoint(to, inTo), TransformPoint(from, p), 1e-7, row);
      ExpectPointNear(inTo.ChangeFrame(to, from), p, 1e-7, row + ", back");
    }
  }
}

TEST(DifferenceInFrame, RotatesTheDifferenceOnly) {
  // The difference (1, 0, 0) points along x; seen from a frame turned by 90 degrees about z, it
  // points along -y.
  ExpectPointNear(Point(0, 0, 0).DifferenceInFrame(Point(1, 0, 0), Pose(), Pose(0, 0, 0, 90, 0, 0)), Point(0, -1, 0),
                  1e-9, "quarter turn");
  const Pose from(10, 20, 30, 15, 25, 35);
  const Pose to(-40, 50, 60, -70, 5, 100);
  const Point a(1, 2, 3), b(-4, 6, 0.5);
  const Point difference = a.DifferenceInFrame(b, from, to);
  // The order is argument minus object, b - a; swapping them would flip the sign.
  const Point expected = Point(b.ChangeFrame(from, to) - a.ChangeFrame(from, to));
  ExpectPointNear(difference, expected, 1e-12, "definition");
  // A rotation keeps lengths, so the norm must equal the plain distance.
  EXPECT_NEAR(difference.Norm(), Distance(a, b), 1e-9);
  // Translations cancel: the frames without their translations give the same difference.
  const Point unshifted = a.DifferenceInFrame(b, Pose(0, 0, 0, from.A, from.B, from.C), Pose(0, 0, 0, to.A, to.B, to.C));
  ExpectPointNear(unshifted, difference, 1e-9, "without translations");
}

struct ThreePointCase {
  const char* name;
  std::vector<Point> first;   // elements 0..4
  std::vector<Point> second;  // elements 0..4
  // The expected return value: 0 when a usable triple was found, 1 when the retry is degenerate
  // too.
  int indicator;
  // True when the call is expected to move elements 2 to 4 of both arrays down to 1 to 3.
  bool shifted;
};

TEST(ThreePointTransformation, MapsTheSecondSetOntoTheFirst) {
  // Element 0 is a filler that keeps the indices starting at 1.
  const std::vector<Point> general = {Point(), Point(0, 0, 0), Point(5, 0, 0), Point(1, 4, 0), Point(2, 2, 3)};
  const std::vector<Point> collinearStart = {Point(), Point(0, 0, 0), Point(1, 0, 0), Point(2, 0, 0), Point(1, 3, 1)};
  const std::vector<Point> collinearAll = {Point(), Point(0, 0, 0), Point(1, 1, 1), Point(2, 2, 2), Point(4, 4, 4)};
  const Pose motion(10, -20, 30, 40, -25, 60);
  auto Moved = [&](const std::vector<Point>& set) {
    // The second set holds the same physical points, seen from `motion`.
    std::vector<Point> moved = set;
    // The inverse of motion is applied here, so motion itself carries the second set back onto the
    // first.
    for (int k = 1; k <= 4; ++k) moved[k] = TransformPoint(motion.Inverse(), set[k]);
    return moved;
  };
  // One collinear triple, in either set, is enough to shift both, so the pairs stay matched.
  const ThreePointCase cases[] = {
      {"identical copy", general, general, 0, false},
      {"rigidly moved", general, Moved(general), 0, false},
      {"first triple collinear", collinearStart, Moved(collinearStart), 0, true},
      {"second triple collinear only", general,
       {Point(), Point(0, 0, 0), Point(1, 0, 0), Point(3, 0, 0), Point(0, 1, 0)}, 0, true},
      {"all four collinear", collinearAll, collinearAll, 1, true},
      {"second set collinear throughout", general, collinearAll, 1, true},
  };
  for (const ThreePointCase& c : cases) {
    // The call changes the arrays in place; the copies leave the case intact for comparison.
    std::vector<Point> first = c.first;
    std::vector<Point> second = c.second;
    Pose result(1, 2, 3, 4, 5, 6);
    const int indicator = ThreePointTransformation(first.data(), second.data(), 2.5, &result);
    EXPECT_EQ(indicator, c.indicator) << c.name;
    for (int k = 1; k <= 4; ++k) {
      // After a shift element 1 holds the old 2 and element 3 the old 4, while element 4 keeps its
      // own value and so appears twice.
      const int source = c.shifted && k < 4 ? k + 1 : k;
      const std::string row = std::string(c.name) + ", element " + std::to_string(k);
      ExpectPointNear(first[k], c.first[source], 0.0, row + " of first");
      ExpectPointNear(second[k], c.second[source], 0.0, row + " of second");
    }
    // The excluded case has sets of different shape: after the shift the first two points are 5.66
    // apart in one set and 2 in the other, so no rigid motion maps them all.
    if (c.indicator == 0 && std::string(c.name) != "second triple collinear only") {
      for (int k = 1; k <= 4; ++k) {
        ExpectPointNear(TransformPoint(result, second[k]), first[k], 1e-8,
                        std::string(c.name) + ", pair " + std::to_string(k));
      }
    }
  }
}

// Both sets on one line: the retry stays degenerate, yet both frames are built
// again from the shifted triples, so a pure shift still comes out exactly.
TEST(ThreePointTransformation, DegenerateRetryUsesBothNewFrames) {
  testing::RecordingSink sink;
  const Point along(1, 2, 2);
  const Point shift(-10, 5, 3);
  std::vector<Point> first = {Point()};
  std::vector<Point> second = {Point()};
  // The steps are uneven, so the shifted triple has other spacings than the first one.
  for (double t : {0.0, 3.0, 6.0, 12.0}) {
    first.push_back(Point(Point(4, -1, 7) + t * along));
    // Uses the element just pushed to first, so the two lines must keep this order.
    second.push_back(Point(first.back() + shift));
  }
  const std::vector<Point> originalFirst = first;
  Pose result;
  EXPECT_EQ(ThreePointTransformation(first.data(), second.data(), 2.5, &result), 1);
  // The second set lies at first + shift, so the pose that maps it back is -shift without any
  // turn.
  ExpectPoseNear(result, Pose(10, -5, -3, 0, 0, 0), 1e-9, "shift along a line");
  for (int k = 1; k <= 4; ++k) {
    const std::string row = "pair " + std::to_string(k);
    ExpectPointNear(first[k], originalFirst[k < 4 ? k + 1 : 4], 0.0, row + " shifted");
    ExpectPointNear(TransformPoint(result, second[k]), first[k], 1e-9, row + " mapped");
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(ThreePointTransformation, KnownResults) {
  testing::RecordingSink sink;
  std::vector<Point> first = {Point(), Point(0, 0, 0), Point(5, 0, 0), Point(1, 4, 0), Point(2, 2, 3)};
  std::vector<Point> second = first;
  Pose result;
  EXPECT_EQ(ThreePointTransformation(first.data(), second.data(), 2.5, &result), 0);
  ExpectPoseNear(result, Pose(), 1e-9, "identical");
  // The first call returned 0 and left the arrays unshifted, so both can be used again. Moving the
  // second set by -10 makes the expected pose +10 in x.
  for (int k = 1; k <= 4; ++k) second[k] = Point(first[k] - Point(10, 0, 0));
  EXPECT_EQ(ThreePointTransformation(first.data(), second.data(), 2.5, &result), 0);
  ExpectPoseNear(result, Pose(10, 0, 0, 0, 0, 0), 1e-9, "moved by -10 in x");
  EXPECT_TRUE(sink.Messages().empty());
}

}  // namespace
}  // namespace vantrel
