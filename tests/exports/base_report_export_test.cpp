// VantrelBaseFromPointsReport: the bits of the operation, three points within
// rounding of VantrelBaseFromPoints, no answer written as NaN, every bad
// argument refused with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "exports/vantrel.h"
#include "operations/base_fit.h"
#include "platform/message_sink.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace {

using testing::DoubleBits;

// Runs the exported C function beside the C++ operation and the three-point function on the same
// points and compares what lands in the caller's arrays. The fixture owns a set of output arrays:
// its Call refills the two whose size depends on the points, makes the call and returns the
// status, so a test reads the members before the next Call overwrites them. The refusal test
// passes arrays of its own, since it also hands over null outputs and must see that no value
// changed.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// A finite value, so that EXPECT_EQ can show an output untouched; not-a-number would not equal
// itself.
constexpr double kSentinel = 12345.0;

// A base turned 30 degrees about z at (100, 200, 50), taught with small
// offsets of a few hundredths.
const std::vector<double> kOrigin = {100.0, 200.0, 50.0};
// Three values a point. The first lies (129.906, 75.025) from the origin, about 150 along an x
// axis turned 30 degrees: 150 cos 30 = 129.904 and 150 sin 30 = 75. The others lie near 300 and
// 450.
const std::vector<double> kOnX = {229.906, 275.025, 49.981, 359.827, 349.995, 49.995, 489.749, 425.003, 49.999};
// Turned back by 30 degrees, the first point lies near (100, 250) in the base. All three have a
// positive y there, which settles the side the y axis points to.
const std::vector<double> kInXY = {61.617, 466.529, 49.999, 303.121, 548.186, 49.993, 150.0, 400.0, 50.02};

// Value 3k + i of the flat list is coordinate i of point k. The length must be a multiple of
// three, because the division drops a remainder.
std::vector<operations::PointValues> Values(const std::vector<double>& flat) {
  std::vector<operations::PointValues> points(flat.size() / 3);
  for (std::size_t k = 0; k < points.size(); ++k) points[k] = {flat[3 * k], flat[3 * k + 1], flat[3 * k + 2]};
  return points;
}

class BaseReportExport : public ::testing::Test {
 protected:
  // The sink in place before the test is kept and put back by TearDown, so the change stays within
  // one test.
  void SetUp() override { saved_ = SetMessageSink(nullptr, nullptr); }
  void TearDown() override { SetMessageSink(saved_.sink, saved_.context); }

  // Calls the function with every output present.
  int Call(const std::vector<double>& onX, const std::vector<double>& inXY, double poorSpread = 15.0,
           double squareness = 1.0) {
    // Each point takes four residual values and one leave-one-out value, both lists counted
    // together: three and three points need 24 and 6.
    const std::size_t count = (onX.size() + inXY.size()) / 3;
    residuals.assign(4 * count, kSentinel);
    leaveOneOut.assign(count, kSentinel);
    return VantrelBaseFromPointsReport(kOrigin.data(), static_cast<int>(onX.size() / 3), onX.data(),
                                       static_cast<int>(inXY.size() / 3), inXY.data(), poorSpread, squareness, base,
                                       figures, residuals.data(), leaveOneOut.data(), undetermined);
  }

  // Call does not refill these three arrays, so after a refused call they still hold what the call
  // before it wrote.
  double base[6], figures[15], undetermined[9];
  std::vector<double> residuals, leaveOneOut;

 private:
  InstalledSink saved_{};
};

// Comparing bit patterns is stricter than ==: it tells 0.0 from -0.0, and it lets a not-a-number
// match one with the same bits.
TEST_F(BaseReportExport, GivesTheOperationsBits) {
  struct Case {
    const char* name;
    std::vector<double> onX, inXY;
    double squareness;
  } cases[] = {
      {"three and three", kOnX, kInXY, 1.0},
      {"one and two", {kOnX.begin(), kOnX.begin() + 3}, {kInXY.begin(), kInXY.begin() + 6}, 1.0},
      {"not square by a tight limit", kOnX, kInXY, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const operations::BaseFitResult r =
        operations::BaseFromManyPoints({kOrigin[0], kOrigin[1], kOrigin[2]}, Values(c.onX), Values(c.inXY), 15.0,
                                       c.squareness);
    ASSERT_EQ(Call(c.onX, c.inXY, 15.0, c.squareness), static_cast<int>(r.status));
    ASSERT_NE(r.status, operations::Status::kNoAnswer);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(base[i]), DoubleBits(r.base[i]));
    // The order of the figures: four overall values at 0 to 3, the sigmas of origin, angles and
    // turns at 4 to 12, the squareness at 13 and the number of undetermined axes at 14.
    const double expected[15] = {r.rms,           r.max,           r.condition,     r.spreadDegrees,
                                 r.originSigma[0], r.originSigma[1], r.originSigma[2], r.angleSigma[0],
                                 r.angleSigma[1], r.angleSigma[2], r.turnSigma[0],   r.turnSigma[1],
                                 r.turnSigma[2],  r.squarenessDegrees, 0.0};
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(DoubleBits(figures[i]), DoubleBits(expected[i])) << i;
    // Each point has a stride of four, its x, y, z and then the length, so point 2 fills residuals
    // 8 to 11.
    for (std::size_t k = 0; k < r.residuals.size(); ++k) {
      for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(DoubleBits(residuals[4 * k + i]), DoubleBits(r.residuals[k][i]));
      EXPECT_EQ(DoubleBits(residuals[4 * k + 3]), DoubleBits(r.residualLengths[k]));
      EXPECT_EQ(DoubleBits(leaveOneOut[k]), DoubleBits(r.leaveOneOut[k]));
    }
    for (double v : undetermined) EXPECT_TRUE(std::isnan(v));
    // A caveat must come exactly when one of the two flags is set, whichever case is running.
    EXPECT_EQ(Call(c.onX, c.inXY, 15.0, c.squareness) == VANTREL_CAVEAT, r.notSquare || r.poorlyDetermined);
  }
  // The optional outputs may be NULL.
  EXPECT_EQ(VantrelBaseFromPointsReport(kOrigin.data(), 3, kOnX.data(), 3, kInXY.data(), 15.0, 1.0, base, figures,
                                        nullptr, nullptr, nullptr),
            Call(kOnX, kInXY));
}

TEST_F(BaseReportExport, ThreePointsGiveTheThreePointBaseWithinRounding) {
  // In the first case x runs along the world's y and y along its -x, a turn of 90 degrees about z.
  // In the third, x points straight down, so B is 90 and only a combination of A and C is fixed;
  // both functions must split it alike to agree value by value.
  const double origins[][3] = {{10, 20, 30}, {812.5, -340.25, 97.0}, {100, 100, 100}};
  const double onXs[][3] = {{10, 25, 30}, {1300.0, -100.0, 120.0}, {100, 100, -500}};
  const double inXYs[][3] = {{0, 20, 30}, {700.0, 200.0, 400.0}, {-300, 100, 80}};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    double three[6];
    ASSERT_EQ(VantrelBaseFromPoints(origins[c], onXs[c], inXYs[c], three), VANTREL_ANSWERED);
    double many[6], figures3[15];
    ASSERT_EQ(VantrelBaseFromPointsReport(origins[c], 1, onXs[c], 1, inXYs[c], 15.0, 1.0, many, figures3, nullptr,
                                          nullptr, nullptr),
              VANTREL_ANSWERED);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(many[i], three[i], 1e-9) << i;
    EXPECT_LT(figures3[1], 1e-9);
    // No redundancy: no sigma can be estimated, and none is made up.
    EXPECT_TRUE(std::isnan(figures3[4]) && !std::isfinite(figures3[8]) && std::isnan(figures3[10]));
    EXPECT_TRUE(std::isnan(figures3[13]));
  }
}

TEST_F(BaseReportExport, NoAnswerIsNotANumberAndNamesTheFreeAxis) {
  // The XY points on the X line: the turn about it is free.
  const std::vector<double> onX = {400, 200, 50, 700, 200, 50};
  // The origin shares y = 200 and z = 50 with these points, so all five lie on one line along x.
  const std::vector<double> onLine = {500, 200, 50, 900, 200, 50};
  EXPECT_EQ(Call(onX, onLine), VANTREL_NO_ANSWER);
  for (double v : base) EXPECT_TRUE(std::isnan(v));
  for (double v : residuals) EXPECT_TRUE(std::isnan(v));
  for (double v : leaveOneOut) EXPECT_TRUE(std::isnan(v));
  EXPECT_TRUE(std::isnan(figures[0]) && std::isnan(figures[1]) && std::isnan(figures[4]) && std::isnan(figures[12]));
  EXPECT_EQ(figures[14], 1.0);
  // An axis and its opposite name the same free turn, hence the absolute value.
  EXPECT_NEAR(std::fabs(undetermined[0]), 1.0, 1e-12);
  // Each axis takes three values, so index 3 begins the second one, which does not exist when one
  // turn is free.
  EXPECT_TRUE(std::isnan(undetermined[3]));
  // The X points at the origin leave every turn free.
  EXPECT_EQ(Call(std::vector<double>(kOrigin.begin(), kOrigin.end()), kInXY), VANTREL_NO_ANSWER);
  EXPECT_EQ(figures[14], 3.0);
  for (double v : undetermined) EXPECT_TRUE(std::isfinite(v));
  // Points too far out for doubles: the result is not finite, never success.
  const std::vector<double> huge = {1e308, 1e308, 0, -1e308, 1e308, 0};
  // Each coordinate is finite and so no bad argument, but 1e308 minus -1e308 already exceeds the
  // largest double, about 1.8e308.
  EXPECT_EQ(Call(huge, {0, 1e308, 1e308}), VANTREL_NO_ANSWER);
  for (double v : base) EXPECT_TRUE(std::isnan(v));
  EXPECT_TRUE(std::isnan(figures[0]));
}

TEST_F(BaseReportExport, RefusesBadArgumentsWithNothingWritten) {
  std::vector<double> withNaN = kOnX, withInf = kInXY;
  // Index 4 is the y of the second X point and, below, index 8 the z of the last XY point, so the
  // check has to reach past the first point.
  withNaN[4] = kNaN;
  withInf[8] = -kInf;
  const double nanOrigin[3] = {0, kNaN, 0};
  // Each row spoils one argument and keeps the others valid, so that argument alone must cause the
  // refusal.
  struct Case {
    const char* name;
    const double* origin;
    // The row with 10000001 points still passes an array of three, so the count has to be refused
    // before the points are read.
    int xCount;
    const double* onX;
    int xyCount;
    const double* inXY;
    double poorSpread, squareness;
    bool withBase, withFigures;
  } cases[] = {
      {"no X points", kOrigin.data(), 0, kOnX.data(), 3, kInXY.data(), 15, 1, true, true},
      {"negative XY count", kOrigin.data(), 3, kOnX.data(), -1, kInXY.data(), 15, 1, true, true},
      {"X count beyond the limit", kOrigin.data(), 10000001, kOnX.data(), 3, kInXY.data(), 15, 1, true, true},
      {"null origin", nullptr, 3, kOnX.data(), 3, kInXY.data(), 15, 1, true, true},
      {"null X points", kOrigin.data(), 3, nullptr, 3, kInXY.data(), 15, 1, true, true},
      {"null XY points", kOrigin.data(), 3, kOnX.data(), 3, nullptr, 15, 1, true, true},
      {"null base", kOrigin.data(), 3, kOnX.data(), 3, kInXY.data(), 15, 1, false, true},
      {"null figures", kOrigin.data(), 3, kOnX.data(), 3, kInXY.data(), 15, 1, true, false},
      {"origin not a number", nanOrigin, 3, kOnX.data(), 3, kInXY.data(), 15, 1, true, true},
      {"X point not a number", kOrigin.data(), 3, withNaN.data(), 3, kInXY.data(), 15, 1, true, true},
      {"XY point infinite", kOrigin.data(), 3, kOnX.data(), 3, withInf.data(), 15, 1, true, true},
      {"negative poor spread", kOrigin.data(), 3, kOnX.data(), 3, kInXY.data(), -1, 1, true, true},
      {"poor spread not a number", kOrigin.data(), 3, kOnX.data(), 3, kInXY.data(), kNaN, 1, true, true},
      {"infinite squareness", kOrigin.data(), 3, kOnX.data(), 3, kInXY.data(), 15, kInf, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double out[6], fig[15], res[24], loo[6], free[9];
    for (double& v : out) v = kSentinel;
    for (double& v : fig) v = kSentinel;
    for (double& v : res) v = kSentinel;
    for (double& v : loo) v = kSentinel;
    for (double& v : free) v = kSentinel;
    EXPECT_EQ(VantrelBaseFromPointsReport(c.origin, c.xCount, c.onX, c.xyCount, c.inXY, c.poorSpread, c.squareness,
                                          c.withBase ? out : nullptr, c.withFigures ? fig : nullptr, res, loo, free),
              VANTREL_BAD_ARGUMENT);
    for (double v : out) EXPECT_EQ(v, kSentinel);
    for (double v : fig) EXPECT_EQ(v, kSentinel);
    for (double v : res) EXPECT_EQ(v, kSentinel);
    for (double v : loo) EXPECT_EQ(v, kSentinel);
    for (double v : free) EXPECT_EQ(v, kSentinel);
  }
}

}  // namespace
}  // namespace vantrel
