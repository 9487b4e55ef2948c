/*
 * Checks the operation that fits a base to an origin, several points on X and several points in
 * XY. The first test runs the same points through the solver's fit and demands equal bits, then
 * compares the case of one point in each list with the three-point operation. The other tests are
 * tables of inputs: each row goes through the operation, and its status, its report codes and,
 * where given, its report texts are compared. The tests share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "operations/base_fit.h"
#include "operations/base_from_points.h"
#include "solvers/base_from_points.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace operations {
namespace {

using testing::DoubleBits;

// Keeps the order and the duplicates of the reports, so comparing the result with a list also pins
// how many reports there are and their sequence.
std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

TEST(BaseFromManyPoints, GivesTheToolkitsFitAndItsFigures) {
  // The X points stand about 150, 300 and 450 from the origin, in a direction turned 30 degrees
  // about Z: the first is offset by (129.906, 75.025), and atan(75.025 / 129.906) is 30.0 degrees.
  // The check on base[3] below rests on this.
  const PointValues origin{100, 200, 50};
  const std::vector<PointValues> onX = {{229.906, 275.025, 49.981}, {359.827, 349.995, 49.995},
                                        {489.749, 425.003, 49.999}};
  const std::vector<PointValues> inXY = {{61.617, 466.529, 49.999}, {303.121, 548.186, 49.993}};
  const BaseFitResult r = BaseFromManyPoints(origin, onX, inXY);
  ASSERT_EQ(r.status, Status::kAnswered);
  std::vector<Point> x, xy;
  for (const PointValues& p : onX) x.push_back(ToPoint(p));
  for (const PointValues& p : inXY) xy.push_back(ToPoint(p));
  // The argument types pick the overload: Point arguments reach the solver's fit of many points,
  // while the PointValues arguments further down reach the three-point operation.
  const BaseFromPointsResult fit = BaseFromPoints(ToPoint(origin), x, xy);
  const PoseValues expected = FromPose(fit.pose);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(r.base[i]), DoubleBits(expected[i]));
  // One residual per fitted point, 3 on X plus 2 in XY; the origin gets none.
  ASSERT_EQ(r.residuals.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(DoubleBits(r.residualLengths[k]), DoubleBits(fit.figures.residuals[k].length));
    EXPECT_EQ(DoubleBits(r.leaveOneOut[k]), DoubleBits(fit.figures.residuals[k].leaveOneOut));
  }
  EXPECT_NEAR(r.base[3], 30.0, 0.01);
  EXPECT_EQ(DoubleBits(r.rms), DoubleBits(fit.figures.rms));
  EXPECT_EQ(DoubleBits(r.squarenessDegrees), DoubleBits(fit.squarenessDegrees));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(DoubleBits(r.angleSigma[i]), DoubleBits(fit.angleSigma[i]));
  // One point in each: the three-point base's numbers within rounding.
  const BaseFitResult three = BaseFromManyPoints(origin, {onX[2]}, {inXY[1]});
  const BaseResult classic = BaseFromPoints(origin, onX[2], inXY[1]);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(three.base[i], classic.base[i], 1e-9);
}

TEST(BaseFromManyPoints, RefusesFlagsAndNamesWhatThePointsLeaveOpen) {
  const PointValues origin{0, 0, 0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<PointValues> onX, inXY;
    Status status;
    std::vector<int> codes;
  };
  // An empty code list means no report at all. In the row close to the X line, the points stand
  // atan(20/300) = 3.8 and atan(20/400) = 2.9 degrees off it, which gives a caveat and still an
  // answer. The rows at 1e150 and 2e150 bracket the size limit: the first is answered, the second
  // refused, although its square, 4e300, would still fit a double.
  const Case cases[] = {
      {"square and spread", {{100, 0, 0}, {200, 0, 0}}, {{0, 100, 0}, {100, 100, 0}}, Status::kAnswered, {}},
      {"XY points on the X line", {{100, 0, 0}}, {{300, 0, 0}, {400, 0, 0}}, Status::kNoAnswer, {672}},
      {"X points at the origin", {{0, 0, 0}}, {{0, 100, 0}}, Status::kNoAnswer, {672}},
      {"XY points close to the X line", {{100, 0, 0}}, {{300, 20, 0}, {400, 20, 0}}, Status::kCaveat, {673}},
      // The plane of the origin and the XY points tilts 2.9 degrees against the X line.
      {"XY plane tilted against the X line", {{100, 0, 0}, {200, 0, 0}}, {{0, 100, 0}, {100, 100, 5}},
       Status::kCaveat, {674}},
      // Squares beyond the largest double: no answer rather than NaN, named as
      // coordinates too large rather than as a turn left free.
      {"near the largest double", {{1e308, 0, 0}}, {{0, 1e308, 0}, {1e308, 1e308, 0}}, Status::kNoAnswer, {662}},
      {"an XY point beyond 1e150", {{100, 0, 0}}, {{0, 100, 0}, {0, 2e150, 0}}, Status::kNoAnswer, {662}},
      {"points at 1e150", {{1e150, 0, 0}}, {{0, 1e150, 0}}, Status::kAnswered, {}},
      {"no X point", {}, {{0, 100, 0}}, Status::kBadArgument, {}},
      {"no XY point", {{100, 0, 0}}, {}, Status::kBadArgument, {}},
      {"a value not a number", {{100, nan, 0}}, {{0, 100, 0}}, Status::kBadArgument, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BaseFitResult r = BaseFromManyPoints(origin, c.onX, c.inXY);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(Codes(r.reports), c.codes);
    // A refusal with 672 must also say which motions the points leave open; the refusals with 662
    // are not held to that.
    if (c.status == Status::kNoAnswer && c.codes == std::vector<int>{672}) {
      EXPECT_FALSE(r.undetermined.empty());
    }
    if (c.codes == std::vector<int>{675}) {
      EXPECT_TRUE(r.undetermined.empty());
      EXPECT_TRUE(std::isnan(r.rms) && std::isnan(r.condition) && std::isnan(r.turnSigma[0]));
      ASSERT_EQ(r.residualLengths.size(), c.onX.size() + c.inXY.size());
      for (double v : r.residualLengths) EXPECT_TRUE(std::isnan(v));
    }
    // A caveat still delivers a base, so its six values must be as finite as those of a plain
    // answer.
    if (c.status == Status::kAnswered || c.status == Status::kCaveat) {
      for (double v : r.base) EXPECT_TRUE(std::isfinite(v));
    }
  }
  // The points are good in both calls, so the refusal can only come from the trailing thresholds.
  EXPECT_EQ(BaseFromManyPoints(origin, {{100, 0, 0}}, {{0, 100, 0}}, -1.0).status, Status::kBadArgument);
  EXPECT_EQ(BaseFromManyPoints(origin, {{100, 0, 0}}, {{0, 100, 0}}, 15.0, nan).status, Status::kBadArgument);
}

TEST(BaseFromManyPoints, NamesPointsOnTheWrongSideAndRefusesAnAmbiguousSense) {
  const PointValues origin{0, 0, 0};
  const std::vector<PointValues> inXY = {{0, 100, 0}, {50, 100, 0}, {120, 80, 0}};
  std::vector<PointValues> manyBehind;
  for (int k = 0; k < 30; ++k) manyBehind.push_back({100.0 + k, 0, 0});
  // Twelve points at -50 to -61 against thirty at 100 to 129: a clear minority, so the sense of X
  // stays decided and the twelve are reported as being on the wrong side.
  for (int k = 0; k < 12; ++k) manyBehind.push_back({-50.0 - k, 0, 0});
  struct Case {
    const char* name;
    std::vector<PointValues> onX, inXY;
    Status status;
    std::vector<int> codes;
    std::vector<std::string> english;
  };
  // The texts number points from 1, so the fourth entry is point 4. In the row with one X point
  // far behind, the count favours ahead by 2 to 1, but the coordinates sum to 100 + 200 - 350 =
  // -50; such a disagreement must end in a refusal and not in a guessed sense.
  const Case cases[] = {
      {"X point 4 behind the origin", {{100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {-50, 0, 0}}, inXY, Status::kCaveat,
       {690}, {"Point 4 on X lies on the negative side of the X axis"}},
      {"XY point 2 on the negative Y side", {{100, 0, 0}, {200, 0, 0}}, {{0, 100, 0}, {40, -30, 0}, {80, 90, 0}},
       Status::kCaveat, {691}, {"Point 2 in XY lies on the negative side of the Y axis"}},
      {"twelve behind: ten named, the rest counted", manyBehind, inXY, Status::kCaveat,
       {690, 690, 690, 690, 690, 690, 690, 690, 690, 690, 692}, {}},
      {"X points two ahead, one far behind", {{100, 0, 0}, {200, 0, 0}, {-350, 0, 0}}, {{0, 100, 0}},
       Status::kNoAnswer, {693},
       {"The points on X lie on both sides of the origin: the sense of the X axis is ambiguous"}},
      {"XY points on both sides", {{100, 0, 0}, {200, 0, 0}}, {{0, 100, 0}, {0, -100, 0}}, Status::kNoAnswer,
       {694}, {"The points in XY lie on both sides of the X line: the sense of the Y axis is ambiguous"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BaseFitResult r = BaseFromManyPoints(origin, c.onX, c.inXY);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(Codes(r.reports), c.codes);
    // A row without texts checks only its codes. The bound on the reports avoids reading past
    // their end when fewer come back than expected.
    for (std::size_t k = 0; k < c.english.size() && k < r.reports.size(); ++k) {
      EXPECT_EQ(r.reports[k].english, c.english[k]);
    }
    // In this table a caveat arises only from points on the wrong side and a refusal only from an
    // ambiguous sense, so the status tells what the flags must be.
    EXPECT_EQ(r.wrongSide, c.status == Status::kCaveat);
    EXPECT_EQ(r.xSenseAmbiguous || r.ySenseAmbiguous, c.status == Status::kNoAnswer);
    // Sides are given for each point even when the fit is refused.
    EXPECT_EQ(r.sides.size(), c.onX.size() + c.inXY.size());
  }
  // Ten of the twelve points are named one by one, so the closing report counts 12 - 10 = 2.
  EXPECT_EQ(BaseFromManyPoints(origin, manyBehind, inXY).reports.back().english,
            "More points on the negative side of their axis: 2");
}

TEST(BaseFromManyPoints, TakesThresholdsThatAreAngles) {
  const std::vector<PointValues> onX = {{100, 0, 0}}, inXY = {{0, 100, 0}, {100, 100, 0}};
  // Both ends of each range are accepted: 0 to 180 for the spread and 0 to 90 for squareness. At
  // 180 the spread of these points counts as poor, hence the caveat; at 0 nothing is flagged,
  // because the points are exactly square.
  const struct {
    double poorSpread, squareness;
    Status status;
  } cases[] = {{180.0, 90.0, Status::kCaveat}, {0.0, 0.0, Status::kAnswered}, {180.5, 1.0, Status::kBadArgument},
               {1e9, 1.0, Status::kBadArgument}, {15.0, 90.5, Status::kBadArgument}, {15.0, -1.0, Status::kBadArgument}};
  for (const auto& c : cases) {
    EXPECT_EQ(BaseFromManyPoints({0, 0, 0}, onX, inXY, c.poorSpread, c.squareness).status, c.status)
        << c.poorSpread << ", " << c.squareness;
  }
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
