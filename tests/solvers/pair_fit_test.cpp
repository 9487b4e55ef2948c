/*
 * Compares a fit of point pairs with the same job done through the separate solver routines, down
 * to the bits of the pose and the console text. Measured makes the points, Reference moves them by
 * a known motion and adds small offsets, and the test runs both routes on separate copies because
 * a routine may alter the arrays it is given. Pairs are numbered from 1, so slot 0 of each array
 * is only filler.
 */
#include "solvers/pair_fit.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/pose.h"
#include "points/point.h"
#include "points/point_transform.h"
#include "solvers/best_fit.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

// Works on bytes, so 0.0 and -0.0 differ while NaNs with identical bits match, unlike a comparison
// with ==.
bool SameBits(const Pose& a, const Pose& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Pairs of a known motion with a little noise; the first triple of `collinear`
// lies on one line, so the start skips pair 1.
std::vector<Point> Measured(unsigned count) {
  std::vector<Point> points(count + 1);
  for (unsigned k = 1; k <= count; ++k) points[k] = Point(100.0 * std::cos(k), 80.0 * std::sin(1.3 * k), 30.0 * (k % 3));
  return points;
}

std::vector<Point> Reference(const std::vector<Point>& measured) {
  const Pose motion(100, -50, 25, 30, -20, 10);
  std::vector<Point> points(measured.size());
  for (std::size_t k = 1; k < measured.size(); ++k) {
    points[k] = TransformPoint(motion, measured[k]);
    // The offsets run 0.01, 0.02, 0, 0.01 and so on, so pairs 3 and 6 keep the exact motion.
    points[k][1] += 0.01 * static_cast<double>(k % 3);
  }
  return points;
}

// The same numbers as the routines a host calls, with the pairs as given left
// untouched, for four pairs, more pairs, and a start that skips pair 1.
TEST(FitPointPairs, GivesTheHostsCallsBitForBit) {
  std::vector<Point> collinear = Measured(6);
  collinear[1] = Point(0, 0, 0);
  collinear[2] = Point(1, 1, 1);
  collinear[3] = Point(2, 2, 2);
  struct Case {
    const char* name;
    std::vector<Point> measured;
    bool startShifted;
  };
  const Case cases[] = {{"four pairs", Measured(4), false},
                        {"seven pairs", Measured(7), false},
                        {"first triple on a line", collinear, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned count = static_cast<unsigned>(c.measured.size() - 1);
    const std::vector<Point> reference = Reference(c.measured);
    std::vector<Point> givenReference = reference, givenMeasured = c.measured;

    testing::RecordingSink sink;
    CapturedConsole fromRoutine;
    const PairFit fit = FitPointPairs(count, givenReference.data(), givenMeasured.data(), 0.1);
    const std::string routineText = fromRoutine.Text();

    std::vector<Point> r = reference, m = c.measured;
    Pose expected;
    int indicator = 0;
    int verdict = 0;
    CapturedConsole fromHost;
    if (count == 4) {
      verdict = BestFitFromFourPoints(r.data(), m.data(), 0.1, &expected, &indicator);
    } else {
      indicator = ThreePointTransformation(r.data(), m.data(), 2.5, &expected);
      // Takes the original arrays, while the start above worked on the copies r and m. Both calls
      // share expected and indicator, so their order matters.
      verdict = BestFitWithReport(count, reference.data(), c.measured.data(), 0.1, &expected, &indicator);
    }
    EXPECT_TRUE(SameBits(fit.pose, expected));
    EXPECT_EQ(fit.verdict, verdict);
    EXPECT_EQ(fit.indicator, indicator);
    // A changed slot 1 in the copies is the sign that the start moved off pair 1.
    EXPECT_EQ(fit.startShifted, r[1] != reference[1] || m[1] != c.measured[1]);
    EXPECT_EQ(fit.startShifted, c.startShifted);
    EXPECT_EQ(routineText, fromHost.Text());
    for (unsigned k = 0; k <= count; ++k) {
      EXPECT_TRUE(givenReference[k] == reference[k] && givenMeasured[k] == c.measured[k]) << "pair " << k;
    }
  }
}

}  // namespace
}  // namespace vantrel
