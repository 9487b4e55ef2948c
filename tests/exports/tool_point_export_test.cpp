// VantrelToolPoint for any count of four or more, and VantrelToolPointReport:
// the bits of the operation, NaN never given as an answer, every bad
// argument refused with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "exports/vantrel.h"
#include "operations/tool_point.h"
#include "platform/message_sink.h"
#include "points/point_transform.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace {

using testing::DoubleBits;

// Checks the exported C functions against the C++ operation they wrap and against their own
// argument rules. Poses builds flat input of six doubles per pose with a known answer, and Values
// regroups that same input for a direct call to the operation, so both routes start from identical
// numbers. The tests then cover a well-determined answer, input that leaves no answer or only a
// caveat, and refused arguments. They share a fixture that takes the message sink out while a test
// runs.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Finite and exactly representable, so an untouched output still compares equal with ==, which a
// NaN marker never would.
constexpr double kSentinel = 12345.0;

// Flat X, Y, Z, A, B, C of flange poses whose tip (12, -5, 180) lands near
// (900, 150, 400), the positions moved by a fixed pattern of about 0.02.
std::vector<double> Poses(const std::vector<std::array<double, 3>>& angles) {
  // Each position is the fixed point minus the rotated tip, so flange position plus rotated tip
  // comes back to (900, 150, 400) apart from the wobble. For k = 0 the wobble is 0.02 * sin(1),
  // about 0.017: X gains it, Y loses it and Z gains half. This keeps the residuals well above
  // rounding error.
  std::vector<double> flat;
  const Point tip(12, -5, 180);
  for (std::size_t k = 0; k < angles.size(); ++k) {
    const std::array<double, 3>& a = angles[k];
    const Point offset = TransformPoint(Pose(0, 0, 0, a[0], a[1], a[2]), tip);
    const double wobble = 0.02 * std::sin(3.0 * static_cast<double>(k) + 1.0);
    for (double v : {900 - offset[1] + wobble, 150 - offset[2] - wobble, 400 - offset[3] + 0.5 * wobble, a[0], a[1],
                     a[2]}) {
      flat.push_back(v);
    }
  }
  return flat;
}

// Tests take the first 4, 6 or 8 entries, so every such prefix must tilt enough by itself to fix
// the tip; reordering the entries changes what the shorter counts test.
const std::vector<std::array<double, 3>> kAngles = {{0, 180, 0},    {20, 160, 10},  {-25, 165, -15}, {40, 150, 0},
                                                     {-10, 145, 20}, {60, 170, -25}, {-45, 155, 10},  {10, 175, 30}};

std::vector<operations::PoseValues> Values(const std::vector<double>& flat) {
  // Pose k occupies elements 6k to 6k + 5; the division drops an incomplete pose at the end.
  std::vector<operations::PoseValues> poses(flat.size() / 6);
  for (std::size_t k = 0; k < poses.size(); ++k) {
    for (std::size_t i = 0; i < 6; ++i) poses[k][i] = flat[6 * k + i];
  }
  return poses;
}

class ToolPointExports : public ::testing::Test {
 protected:
  // The previous sink and its context are kept together and put back in TearDown, so a test leaves
  // the process-wide setting as it found it.
  void SetUp() override { saved_ = SetMessageSink(nullptr, nullptr); }
  void TearDown() override { SetMessageSink(saved_.sink, saved_.context); }

 private:
  InstalledSink saved_{};
};

TEST_F(ToolPointExports, GiveTheOperationsBitsForEveryCount) {
  for (std::size_t count : {4u, 6u, 8u}) {
    SCOPED_TRACE(count);
    const std::vector<double> flat = Poses({kAngles.begin(), kAngles.begin() + count});
    // No threshold is passed here, while the report call below passes 15.0; the two must still
    // agree on the status.
    const operations::ToolPointResult r = operations::ToolPoint(Values(flat));
    const int n = static_cast<int>(count);
    double tool[3], fixed[3], rms;
    ASSERT_EQ(VantrelToolPoint(n, flat.data(), tool, fixed, &rms), static_cast<int>(r.status));
    double tool2[3], fixed2[3], figures[12];
    std::vector<double> residuals(4 * count), leaveOneOut(count);
    double undetermined[9];
    ASSERT_EQ(VantrelToolPointReport(n, flat.data(), 15.0, tool2, fixed2, figures, residuals.data(), leaveOneOut.data(),
                                     undetermined),
              static_cast<int>(r.status));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(DoubleBits(tool[i]), DoubleBits(r.tool[i]));
      EXPECT_EQ(DoubleBits(tool2[i]), DoubleBits(r.tool[i]));
      EXPECT_EQ(DoubleBits(fixed[i]), DoubleBits(r.fixedPoint[i]));
      EXPECT_EQ(DoubleBits(fixed2[i]), DoubleBits(r.fixedPoint[i]));
      // The layout of figures is pinned here: 0 rms, 1 largest residual, 2 condition, 3 weakest
      // spread, 4 to 6 tool sigmas, 7 to 9 fixed point sigmas, 10 quality, 11 the number of
      // undetermined directions.
      EXPECT_EQ(DoubleBits(figures[4 + i]), DoubleBits(r.toolSigma[i]));
      EXPECT_EQ(DoubleBits(figures[7 + i]), DoubleBits(r.fixedPointSigma[i]));
      EXPECT_TRUE(std::isnan(undetermined[i]));
    }
    EXPECT_EQ(DoubleBits(rms), DoubleBits(r.rms));
    EXPECT_EQ(DoubleBits(figures[0]), DoubleBits(r.rms));
    EXPECT_EQ(DoubleBits(figures[1]), DoubleBits(r.max));
    EXPECT_EQ(DoubleBits(figures[2]), DoubleBits(r.condition));
    EXPECT_EQ(DoubleBits(figures[3]), DoubleBits(r.weakestSpreadDegrees));
    EXPECT_EQ(DoubleBits(figures[10]), DoubleBits(r.quality));
    EXPECT_EQ(figures[11], 0.0);
    for (std::size_t k = 0; k < count; ++k) {
      // Four doubles per pose, the three components and then the length: pose 2 fills elements 8
      // to 11.
      for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(DoubleBits(residuals[4 * k + i]), DoubleBits(r.residuals[k][i]));
      EXPECT_EQ(DoubleBits(residuals[4 * k + 3]), DoubleBits(r.residualLengths[k]));
      EXPECT_EQ(DoubleBits(leaveOneOut[k]), DoubleBits(r.leaveOneOut[k]));
    }
    // The optional outputs may be NULL.
    EXPECT_EQ(VantrelToolPointReport(n, flat.data(), 15.0, tool2, fixed2, figures, nullptr, nullptr, nullptr),
              static_cast<int>(r.status));
  }
}

TEST_F(ToolPointExports, NoAnswerIsNotANumberAndNamesTheFreeDirection) {
  // Turns about the flange's z axis only: the tip is free along it.
  const std::vector<double> flat = Poses({{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {120, 0, 0}, {160, 0, 0}});
  double tool[3], fixed[3], rms, figures[12], residuals[20], leaveOneOut[5], undetermined[9];
  EXPECT_EQ(VantrelToolPoint(5, flat.data(), tool, fixed, &rms), VANTREL_NO_ANSWER);
  EXPECT_TRUE(std::isnan(tool[0]) && std::isnan(fixed[2]) && std::isnan(rms));
  EXPECT_EQ(VantrelToolPointReport(5, flat.data(), 15.0, tool, fixed, figures, residuals, leaveOneOut, undetermined),
            VANTREL_NO_ANSWER);
  for (double v : tool) EXPECT_TRUE(std::isnan(v));
  for (double v : residuals) EXPECT_TRUE(std::isnan(v));
  for (double v : leaveOneOut) EXPECT_TRUE(std::isnan(v));
  EXPECT_TRUE(std::isnan(figures[0]) && std::isnan(figures[4]));
  EXPECT_EQ(figures[11], 1.0);
  // The free direction is a line, so either sign is right. One direction was found, hence the
  // second triple, from element 3, stays NaN.
  EXPECT_NEAR(std::fabs(undetermined[2]), 1.0, 1e-9);
  EXPECT_TRUE(std::isnan(undetermined[3]));
  // Values near the largest double: a result that is not finite is no answer.
  std::vector<double> huge = Poses(kAngles);
  // X and Y of every pose become 1e308. That is finite, so the arguments are accepted, but adding
  // two such values already overflows to infinity.
  for (std::size_t k = 0; k < huge.size(); k += 6) huge[k] = huge[k + 1] = 1e308;
  EXPECT_EQ(VantrelToolPoint(8, huge.data(), tool, fixed, &rms), VANTREL_NO_ANSWER);
  EXPECT_TRUE(std::isnan(tool[0]));
  // A weak tilt is an answer with a caveat, and a threshold of 0 takes it.
  const std::vector<double> weak = Poses({{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {120, 0, 0}, {160, 0.5, 0}});
  EXPECT_EQ(VantrelToolPoint(5, weak.data(), tool, fixed, &rms), VANTREL_CAVEAT);
  EXPECT_EQ(VantrelToolPointReport(5, weak.data(), 0.0, tool, fixed, figures, nullptr, nullptr, nullptr),
            VANTREL_ANSWERED);
  for (double v : tool) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ToolPointExports, RefuseBadArgumentsWithNothingWritten) {
  const std::vector<double> good = Poses(kAngles);
  std::vector<double> withNaN = good;
  // Element 20 is the Z of the fourth pose, and element 6 below is the X of the second, so the
  // check has to look past the first pose.
  withNaN[20] = kNaN;
  std::vector<double> withInf = good;
  withInf[6] = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    int count;
    const double* poses;
    double poorSpread;
  };
  // The buffer holds eight poses whatever count is claimed, so the oversized count must be refused
  // before any pose is read.
  const Case cases[] = {
      {"count 3", 3, good.data(), 15.0},         {"count 0", 0, good.data(), 15.0},
      {"negative count", -8, good.data(), 15.0}, {"count beyond the limit", 10000001, good.data(), 15.0},
      {"null poses", 8, nullptr, 15.0},          {"a value not a number", 8, withNaN.data(), 15.0},
      {"an infinite value", 8, withInf.data(), 15.0}, {"a negative threshold", 8, good.data(), -1.0},
      {"a threshold not a number", 8, good.data(), kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double tool[3] = {kSentinel, kSentinel, kSentinel}, fixed[3] = {kSentinel, kSentinel, kSentinel};
    double figures[12], rms = kSentinel;
    for (double& v : figures) v = kSentinel;
    EXPECT_EQ(VantrelToolPointReport(c.count, c.poses, c.poorSpread, tool, fixed, figures, nullptr, nullptr, nullptr),
              VANTREL_BAD_ARGUMENT);
    // VantrelToolPoint takes no threshold, so the threshold cases would hand it valid arguments. A
    // NaN threshold also fails this comparison and is skipped.
    if (c.poorSpread == 15.0) {
      EXPECT_EQ(VantrelToolPoint(c.count, c.poses, tool, fixed, &rms), VANTREL_BAD_ARGUMENT);
    }
    for (double v : tool) EXPECT_EQ(v, kSentinel);
    for (double v : fixed) EXPECT_EQ(v, kSentinel);
    for (double v : figures) EXPECT_EQ(v, kSentinel);
    EXPECT_EQ(rms, kSentinel);
  }
  // Unlike the last three outputs, tool and figures are required, and a null for either one is
  // refused even with good poses.
  double tool[3], fixed[3], figures[12];
  EXPECT_EQ(VantrelToolPointReport(8, good.data(), 15.0, nullptr, fixed, figures, nullptr, nullptr, nullptr),
            VANTREL_BAD_ARGUMENT);
  EXPECT_EQ(VantrelToolPointReport(8, good.data(), 15.0, tool, fixed, nullptr, nullptr, nullptr, nullptr),
            VANTREL_BAD_ARGUMENT);
}

}  // namespace
}  // namespace vantrel
