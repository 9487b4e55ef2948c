/*
 * Checks the tool point report, which finds the point of a flange that stays in one place over
 * several poses. PosesTouching builds flange poses from a known tip and a known fixed point, so
 * the answer is known beforehand, and small noise gives the fit residuals to report. The tests
 * compare the report with the solvers called directly, recompute the residuals, and go through the
 * statuses and codes for poor orientations, bad arguments and repeated poses. Point, Vector and
 * the four-pose solver count from 1, while the report's arrays count from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "operations/tool_point.h"
#include "points/point_transform.h"
#include "solvers/tool_point.h"
#include "solvers/tool_point_fit.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace operations {
namespace {

using testing::DoubleBits;

std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

// Flange poses with the given A, B, C whose tool point `tip` lands on
// `fixed`, each position moved by the matching entry of `noise`.
std::vector<PoseValues> PosesTouching(const std::vector<std::array<double, 3>>& angles, const Point& tip,
                                      const Point& fixed, const std::vector<std::array<double, 3>>& noise = {}) {
  std::vector<PoseValues> poses;
  for (std::size_t k = 0; k < angles.size(); ++k) {
    const std::array<double, 3>& a = angles[k];
    // The tip is turned by the flange's orientation alone, at position zero. Taking this offset
    // from the fixed point gives the flange position that puts the tip exactly there.
    const Point offset = TransformPoint(Pose(0, 0, 0, a[0], a[1], a[2]), tip);
    PoseValues pose{fixed[1] - offset[1], fixed[2] - offset[2], fixed[3] - offset[3], a[0], a[1], a[2]};
    // noise may be shorter than angles or empty; poses without an entry stay exact.
    if (k < noise.size()) {
      for (std::size_t i = 0; i < 3; ++i) pose[i] += noise[k][i];
    }
    poses.push_back(pose);
  }
  return poses;
}

const std::vector<std::array<double, 3>> kEightAngles = {{0, 180, 0},   {20, 160, 10},  {-25, 165, -15},
                                                          {40, 150, 0},  {-10, 145, 20}, {60, 170, -25},
                                                          {-45, 155, 10}, {10, 175, 30}};
const std::vector<std::array<double, 3>> kEightNoise = {{0.01, -0.02, 0.005}, {-0.015, 0.01, 0.02},
                                                         {0.02, 0.0, -0.01},   {0.0, 0.015, -0.02},
                                                         {-0.01, -0.01, 0.01}, {0.005, 0.02, 0.0},
                                                         {-0.02, 0.005, 0.015}, {0.01, -0.005, -0.015}};

TEST(ToolPointReport, FourPosesKeepTheFourPoseNumbersAndMoreGiveTheLeastSquaresFit) {
  const Point tip(12, -5, 180), fixed(900, 150, 400);
  // Four poses go to the four-pose solver for the point, five and eight to the least squares fit.
  // The sigmas and the condition come from the fit for each count.
  for (std::size_t count : {4u, 5u, 8u}) {
    SCOPED_TRACE(count);
    const std::vector<std::array<double, 3>> angles(kEightAngles.begin(), kEightAngles.begin() + count);
    const std::vector<PoseValues> values = PosesTouching(angles, tip, fixed, kEightNoise);
    std::vector<Pose> poses;
    for (const PoseValues& v : values) poses.push_back(ToPose(v));
    const ToolPointResult r = ToolPoint(values);
    ASSERT_EQ(r.status, Status::kAnswered);
    const ToolPointFit fit = ToolPointFromPoses(poses);
    Point expected(fit.inFlange[0], fit.inFlange[1], fit.inFlange[2]);
    if (count == 4) {
      // The solver reads its poses at 1 to 4, so element 0 is there just to shift the numbering.
      Pose numbered[5];
      for (std::size_t k = 0; k < 4; ++k) numbered[k + 1] = poses[k];
      Vector x(3);
      const double quality = ToolPointFromFourPoses(numbered, x);
      expected = Point(x[1], x[2], x[3]);
      EXPECT_EQ(DoubleBits(r.quality), DoubleBits(quality));
    } else {
      // The quality figure belongs to the four-pose solver, so with more poses it is NaN and not a
      // number that might be believed.
      EXPECT_TRUE(std::isnan(r.quality));
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(DoubleBits(r.tool[i]), DoubleBits(expected[i + 1]));
      EXPECT_EQ(DoubleBits(r.toolSigma[i]), DoubleBits(fit.inFlangeSigma[i]));
      EXPECT_EQ(DoubleBits(r.fixedPointSigma[i]), DoubleBits(fit.inBaseSigma[i]));
      // The noise is at most 0.02 on each coordinate, so the point comes back close to the true
      // tip but not equal to it.
      EXPECT_NEAR(r.tool[i], tip[i + 1], 0.2);
    }
    // The residuals, computed again from the poses and the tool returned.
    double squares = 0.0, largest = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
      const Point place = TransformPoint(poses[k], expected);
      double length = 0.0;
      for (int i = 0; i < 3; ++i) {
        const double d = place[i + 1] - r.fixedPoint[i];
        EXPECT_NEAR(r.residuals[k][i], d, 1e-9);
        length += d * d;
      }
      EXPECT_NEAR(r.residualLengths[k], std::sqrt(length), 1e-9);
      EXPECT_EQ(DoubleBits(r.leaveOneOut[k]), DoubleBits(fit.figures.residuals[k].leaveOneOut));
      squares += length;
      largest = std::max(largest, std::sqrt(length));
    }
    // The mean is taken over poses, not over coordinates: the squared lengths are divided by count
    // and not by 3 * count.
    EXPECT_NEAR(r.rms, std::sqrt(squares / count), 1e-12);
    EXPECT_NEAR(r.max, largest, 1e-12);
    EXPECT_EQ(DoubleBits(r.condition), DoubleBits(fit.figures.condition));
    EXPECT_TRUE(r.undetermined.empty());
  }
}

TEST(ToolPointReport, RefusesWhatTheOrientationsLeaveFreeAndFlagsWhatTheyFixPoorly) {
  const Point tip(0, 0, 100), fixed(500, 0, 300);
  // With turns about z only, moving the tip along the flange's z axis shifts its place by the same
  // amount in each pose, so nothing in the data tells how long the tool is.
  const std::vector<std::array<double, 3>> aboutZ = {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {120, 0, 0}, {160, 0, 0}};
  // Half a degree of tilt in the last pose fixes that length in principle, but poorly, so an
  // answer with a caveat is expected.
  const std::vector<std::array<double, 3>> weakTilt = {{0, 0, 0}, {40, 0, 0}, {80, 0, 0}, {120, 0, 0}, {160, 0.5, 0}};
  const std::vector<std::array<double, 3>> fourAboutZ(aboutZ.begin(), aboutZ.begin() + 4);
  const std::vector<std::array<double, 3>> same(6, std::array<double, 3>{10, 20, 30});
  struct Case {
    const char* name;
    std::vector<PoseValues> poses;
    double poorSpread;
    Status status;
    std::vector<int> codes;
    std::size_t undetermined;
  };
  std::vector<PoseValues> huge = PosesTouching(kEightAngles, tip, fixed);
  // These values are finite and so pass as arguments, but squares of them overflow. The expected
  // outcome is therefore kNoAnswer with code 670, not kBadArgument.
  for (PoseValues& pose : huge) pose[0] = pose[1] = 1e308;
  // undetermined counts the directions left free: 1 for turns about a single axis, 3 when the
  // orientation does not change at all. The same eight angles are answered plainly at a threshold
  // of 15 and flagged with 671 at 40, so the threshold alone decides there.
  const Case cases[] = {
      {"eight good poses", PosesTouching(kEightAngles, tip, fixed, kEightNoise), 15.0, Status::kAnswered, {}, 0},
      {"eight poses, a 40 degree threshold", PosesTouching(kEightAngles, tip, fixed), 40.0, Status::kCaveat, {671}, 0},
      {"turns about z only", PosesTouching(aboutZ, tip, fixed), 15.0, Status::kNoAnswer, {606}, 1},
      {"four turns about z only", PosesTouching(fourAboutZ, tip, fixed), 15.0, Status::kNoAnswer, {606}, 1},
      {"one orientation", PosesTouching(same, tip, fixed), 15.0, Status::kNoAnswer, {606}, 3},
      {"one weak tilt", PosesTouching(weakTilt, tip, fixed, kEightNoise), 15.0, Status::kCaveat, {671}, 0},
      {"values near the largest double", huge, 15.0, Status::kNoAnswer, {670}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolPointResult r = ToolPoint(c.poses, c.poorSpread);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(Codes(r.reports), c.codes);
    ASSERT_EQ(r.undetermined.size(), c.undetermined);
    if (c.undetermined == 1) {
      // Turns about the flange's z axis leave the tip free along it.
      EXPECT_NEAR(std::fabs(r.undetermined[0][2]), 1.0, 1e-9);
    }
    // A caveat still comes with a usable point, so its numbers must be finite just as in a plain
    // answer.
    if (c.status != Status::kNoAnswer) {
      for (double v : r.tool) EXPECT_TRUE(std::isfinite(v));
      EXPECT_TRUE(std::isfinite(r.rms));
    }
  }
}

TEST(ToolPointReport, RefusesBadArgumentsWithNothingComputed) {
  const std::vector<PoseValues> poses = PosesTouching(kEightAngles, Point(0, 0, 100), Point(500, 0, 300));
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<PoseValues> withInf = poses;
  // This is the B angle of the sixth pose, behind poses that are all finite, so a check of the
  // first poses would miss it.
  withInf[5][4] = inf;
  struct Case {
    const char* name;
    std::vector<PoseValues> poses;
    double poorSpread;
  };
  const Case cases[] = {
      {"no poses", {}, 15.0},
      {"three poses", std::vector<PoseValues>(poses.begin(), poses.begin() + 3), 15.0},
      {"an infinite angle", withInf, 15.0},
      {"a negative threshold", poses, -1.0},
      {"a threshold not a number", poses, nan},
      {"an infinite threshold", poses, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolPointResult r = ToolPoint(c.poses, c.poorSpread);
    EXPECT_EQ(r.status, Status::kBadArgument);
    // A bad argument is told by the status alone; no report goes with it.
    EXPECT_TRUE(r.reports.empty());
    EXPECT_TRUE(r.residuals.empty());
  }
}

TEST(ToolPointReport, NamesPosesGivenTwiceAndTakesSpreadsFrom0To180) {
  const Point tip(0, 0, 100), fixed(500, 0, 300);
  const std::vector<PoseValues> eight = PosesTouching(kEightAngles, tip, fixed, kEightNoise);
  std::vector<PoseValues> twice = eight;
  // The sixth pose becomes a copy of the third, and the next line adds a ninth equal to the first.
  // The report texts count poses from 1, so they name 6 and 3, then 9 and 1.
  twice[5] = twice[2];
  twice.push_back(twice[0]);
  std::vector<PoseValues> many(eight.begin(), eight.begin() + 4);
  // k % 4 picks from the first four poses, so the list ends with 16 poses, 12 of them repeats.
  for (int k = 0; k < 12; ++k) many.push_back(many[k % 4]);
  struct Case {
    const char* name;
    std::vector<PoseValues> poses;
    double poorSpread;
    Status status;
    std::vector<int> codes;
    std::vector<std::string> english;
  };
  // Ten repeats are named with 695 and one 696 counts the rest, 12 - 10 = 2. A spread of 180 is
  // the largest allowed and 180.5 is refused. Where the list of texts is empty, the codes alone
  // are compared.
  const Case cases[] = {
      {"each pose once", eight, 15.0, Status::kAnswered, {}, {}},
      {"two poses given twice", twice, 15.0, Status::kCaveat, {695, 695},
       {"Pose 6 equals pose 3: its evidence counts twice", "Pose 9 equals pose 1: its evidence counts twice"}},
      {"twelve repeats: ten named, the rest counted", many, 15.0, Status::kCaveat,
       {695, 695, 695, 695, 695, 695, 695, 695, 695, 695, 696}, {}},
      {"a spread of 180", eight, 180.0, Status::kCaveat, {671}, {}},
      {"a spread beyond 180", eight, 180.5, Status::kBadArgument, {}, {}},
      {"a spread of 1e9", eight, 1e9, Status::kBadArgument, {}, {}},
      {"a negative spread", eight, -0.5, Status::kBadArgument, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolPointResult r = ToolPoint(c.poses, c.poorSpread);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(Codes(r.reports), c.codes);
    for (std::size_t k = 0; k < c.english.size() && k < r.reports.size(); ++k) {
      EXPECT_EQ(r.reports[k].english, c.english[k]);
    }
    if (c.status != Status::kBadArgument) {
      ASSERT_EQ(r.sameAs.size(), c.poses.size());
      for (std::size_t k = 0; k < c.poses.size(); ++k) {
        // sameAs holds the index, from 0, of an earlier equal pose, and a negative value where
        // there is none.
        const long first = r.sameAs[k];
        if (first >= 0) {
          EXPECT_LT(first, static_cast<long>(k));
          EXPECT_EQ(c.poses[static_cast<std::size_t>(first)], c.poses[k]);
        }
      }
    }
  }
  // Called without a spread, so the default applies, and the reports of repeats come last in the
  // list.
  EXPECT_EQ(ToolPoint(twice).reports.back().english, "Pose 9 equals pose 1: its evidence counts twice");
  EXPECT_EQ(ToolPoint(many).reports.back().english, "More duplicate poses: 2");
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
