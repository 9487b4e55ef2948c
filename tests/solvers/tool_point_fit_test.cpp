/*
 * Checks the fit that finds, from a set of flange poses, the tool point and the point in space it
 * touches. Each pose i should satisfy R_i · tool + position_i = fixed, which gives three equations
 * per pose for six unknowns. Most tests build poses from a known tool and fixed point, with or
 * without noise, and compare the fit with that truth, with a separate Eigen solve or with the
 * four-pose routine. The others cover weak or missing rotation, unusable input, the swapped setup
 * and the spread limit. Random generators have fixed seeds, and each runs on through its loops, so
 * a new or moved case changes the draws of those after it.
 */
#include "solvers/tool_point_fit.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/tool_point.h"
#include "tests/solvers/calibration_cell.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::Cell;
using testing::MakeCell;

Eigen::Vector3d AsEigen(const std::array<double, 3>& v) { return Eigen::Vector3d(v[0], v[1], v[2]); }

// The tolerance scales with the expected value: 200 at 1e-9 allows a deviation of 2e-7, and an
// expected 0 allows none. A NaN in actual fails, because the comparison is then false.
void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected)) << what << ": " << actual << " vs "
                                                                            << expected;
}

bool Has(const std::vector<FitCaveat>& caveats, FitCaveat caveat) {
  return std::find(caveats.begin(), caveats.end(), caveat) != caveats.end();
}

// Rows of cells: pose count, orientation spread (degrees), position noise,
// angle noise (degrees).
struct CellKind {
  const char* name;
  int count;
  double spread;
  double positionNoise;
  double angleNoise;
};

// Shared by the optimum, report and sigma tests, so a new row has to hold in all three. Four poses
// is the smallest count the fit accepts.
const CellKind kCells[] = {
    {"4 poses, fine noise", 4, 30.0, 0.01, 0.005},
    {"4 poses, coarse noise", 4, 30.0, 0.1, 0.05},
    {"8 poses", 8, 25.0, 0.05, 0.02},
    {"20 poses, positions only", 20, 30.0, 0.05, 0.0},
    {"20 poses, angles only", 20, 30.0, 0.0, 0.03},
    {"50 poses", 50, 20.0, 0.1, 0.05},
};

TEST(ToolPointFromPoses, ReachesTheLeastSquaresOptimumOfThePoses) {
  std::mt19937_64 random(20270101);
  for (const CellKind& kind : kCells) {
    for (int trial = 0; trial < 50; ++trial) {
      const Cell cell = MakeCell(random, kind.count, kind.spread, kind.positionNoise, kind.angleNoise);
      const ToolPointFit fit = ToolPointFromPoses(cell.poses);
      const testing::ReferenceToolPoint optimum = testing::SolveToolPointWithEigen(cell.poses);
      // Stops the whole test, since the distances below mean nothing without an answer.
      ASSERT_NE(fit.status, FitStatus::kNoAnswer) << kind.name << ", trial " << trial;
      const double error = (AsEigen(fit.tool) - cell.tool).norm();
      const double optimumError = (optimum.tool - cell.tool).norm();
      // Noise keeps even the optimum away from the true tool, so the fit is measured against the
      // optimum's own error: if that is 0.02, the fit may be off by 0.021. The 1e-9 covers
      // rounding when both errors are tiny.
      EXPECT_LE(error, 1.05 * optimumError + 1e-9) << kind.name << ", trial " << trial;
      EXPECT_LE((AsEigen(fit.inBase) - optimum.fixed).norm(), 1e-9 * cell.fixed.norm()) << kind.name;
    }
  }
}

TEST(ToolPointFromPoses, ReportFiguresAgreeWithAnIndependentComputation) {
  std::mt19937_64 random(7);
  for (const CellKind& kind : kCells) {
    // Leaves the four kinds that have both noises. A noise estimate of 0 on the reference side
    // would give ExpectRelative no tolerance at all.
    if (kind.positionNoise == 0.0 || kind.angleNoise == 0.0) continue;
    const Cell cell = MakeCell(random, kind.count, kind.spread, kind.positionNoise, kind.angleNoise);
    const ToolPointFit fit = ToolPointFromPoses(cell.poses);
    const testing::ReferenceToolPoint ref = testing::SolveToolPointWithEigen(cell.poses);
    const int n = kind.count;
    double sum = 0.0, largest = 0.0;
    for (int i = 0; i < n; ++i) {
      const FitResidual& r = fit.figures.residuals[i];
      const std::string row = std::string(kind.name) + ", pose " + std::to_string(i);
      for (int c = 0; c < 3; ++c) {
        // Measured against the length of the whole residual, because a single component can be
        // close to 0 and would make a relative check on itself too strict.
        EXPECT_LE(std::fabs(r.vector[c] - ref.residuals(c, i)), 1e-9 * ref.residuals.col(i).norm()) << row;
      }
      ExpectRelative(r.length, ref.residuals.col(i).norm(), 1e-9, row + " length");
      sum += ref.residuals.col(i).squaredNorm();
      largest = std::max(largest, ref.residuals.col(i).norm());
      // Leave one out: the fit of the other poses, predicted at this one.
      std::vector<Pose> others = cell.poses;
      // For the four-pose kinds this leaves three poses, which ToolPointFromPoses refuses. The
      // reference solve still copes, with nine equations for six unknowns.
      others.erase(others.begin() + i);
      const testing::ReferenceToolPoint without = testing::SolveToolPointWithEigen(others);
      const double predicted = (testing::RotationOf(cell.poses[i]) * without.tool +
                                testing::PositionOf(cell.poses[i]) - without.fixed)
                                   .norm();
      ExpectRelative(r.leaveOneOut, predicted, 1e-9, row + " leave-one-out");
      // A pose pulls the fit towards itself, so leaving it out can only keep or increase its
      // distance from the predicted point.
      EXPECT_GE(r.leaveOneOut, r.length) << row;
    }
    ExpectRelative(fit.figures.rms, std::sqrt(sum / n), 1e-9, std::string(kind.name) + " rms");
    ExpectRelative(fit.figures.max, largest, 1e-9, std::string(kind.name) + " max");
    // The rms divides by the poses, the noise by the equations left over after six unknowns. With
    // n = 4 that is sum / 4 against sum / (12 - 6) = sum / 6.
    ExpectRelative(fit.figures.noise, std::sqrt(sum / (3 * n - 6)), 1e-9, std::string(kind.name) + " noise");
    EXPECT_EQ(fit.figures.degreesOfFreedom, 3 * n - 6);
    ExpectRelative(fit.figures.condition, ref.condition, 1e-9, std::string(kind.name) + " condition");
    ExpectRelative(fit.positionNoise, ref.positionNoise, 1e-9, std::string(kind.name) + " position noise");
    ExpectRelative(fit.angleNoiseDegrees, ref.angleNoise * 57.29577950560105, 1e-9,
                   std::string(kind.name) + " angle noise");
    for (int c = 0; c < 3; ++c) {
      ExpectRelative(fit.inFlangeSigma[c], ref.sigma(c), 1e-9, std::string(kind.name) + " tool sigma");
      // The reference keeps all six unknowns in one vector, the tool at 0 to 2 and the fixed point
      // at 3 to 5.
      ExpectRelative(fit.inBaseSigma[c], ref.sigma(3 + c), 1e-9, std::string(kind.name) + " fixed sigma");
    }
  }
}

// The 1σ of each coordinate covers the true error in about 68 % of trials.
TEST(ToolPointFromPoses, SigmaCoversTheTrueErrorAsOneSigmaShould) {
  std::mt19937_64 random(1234567);
  for (const CellKind& kind : kCells) {
    const int trials = 1500;
    int covered[3] = {0, 0, 0};
    int coveredFixed[3] = {0, 0, 0};
    for (int trial = 0; trial < trials; ++trial) {
      const Cell cell = MakeCell(random, kind.count, kind.spread, kind.positionNoise, kind.angleNoise);
      const ToolPointFit fit = ToolPointFromPoses(cell.poses);
      for (int c = 0; c < 3; ++c) {
        // Each coordinate is counted on its own, against the sigma reported by that same trial.
        if (std::fabs(fit.tool[c] - cell.tool[c]) <= fit.toolSigma[c]) ++covered[c];
        if (std::fabs(fit.inBase[c] - cell.fixed[c]) <= fit.inBaseSigma[c]) ++coveredFixed[c];
      }
    }
    for (int c = 0; c < 3; ++c) {
      const double share = static_cast<double>(covered[c]) / trials;
      const double shareFixed = static_cast<double>(coveredFixed[c]) / trials;
      // With 1500 trials the limits mean 900 to 1125 hits. A share near 0.68 scatters by only
      // about sqrt(0.68 · 0.32 / 1500) = 0.012, so the band leaves room for more than chance.
      EXPECT_GE(share, 0.60) << kind.name << ", tool coordinate " << c;
      EXPECT_LE(share, 0.75) << kind.name << ", tool coordinate " << c;
      EXPECT_GE(shareFixed, 0.60) << kind.name << ", fixed coordinate " << c;
      EXPECT_LE(shareFixed, 0.75) << kind.name << ", fixed coordinate " << c;
    }
  }
}

// Three poses turned about the flange's z axis only, and a fourth that tilts
// 0.1° away: the tool point's z is hardly determined. The fit flags it, and
// its sigma says how far off the point may be.
TEST(ToolPointFromPoses, FlagsAWeakTiltInsteadOfBeingSilentlyOff) {
  std::mt19937_64 random(99);
  std::normal_distribution<double> normal(0.0, 1.0);
  int refused = 0, flagged = 0, farOff = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    const Eigen::Vector3d tool(10.0, -5.0, 150.0), fixed(1300.0, 400.0, 200.0);
    // The first three differ in A alone, so shifting the tool along the flange z moves all three
    // positions alike and the fixed point can absorb it. Only the 0.1 in the fourth tells them
    // apart: sin 0.1° is about 0.0017, so a shift of 1 changes that position by 0.0017, well under
    // the noise of 0.01.
    const Pose angles[4] = {{0, 0, 0, 0, 0, 180}, {0, 0, 0, 40, 0, 180}, {0, 0, 0, 80, 0, 180}, {0, 0, 0, 20, 0.1, 180}};
    std::vector<Pose> poses;
    for (const Pose& a : angles) {
      Pose p = a;
      // Solves the closing equation for the position, so that before noise is added the tool tip
      // lies exactly on the fixed point.
      const Eigen::Vector3d position = fixed - testing::RotationOf(p) * tool;
      p.X = position.x() + 0.01 * normal(random);
      p.Y = position.y() + 0.01 * normal(random);
      p.Z = position.z() + 0.01 * normal(random);
      poses.push_back(p);
    }
    const ToolPointFit fit = ToolPointFromPoses(poses);
    const double error = (AsEigen(fit.tool) - tool).norm();
    if (fit.status == FitStatus::kNoAnswer) ++refused;
    if (fit.status == FitStatus::kAnsweredWithCaveat) {
      ++flagged;
      EXPECT_TRUE(Has(fit.caveats, FitCaveat::kPoorlyDetermined));
      EXPECT_LT(fit.figures.weakestSpreadDegrees, 0.1);
    }
    if (error > 1.0) ++farOff;
    EXPECT_NE(fit.status, FitStatus::kAnswered) << "trial " << trial;
  }
  // Together with the check in the loop, this makes every trial end either refused or flagged,
  // whatever its error.
  EXPECT_EQ(refused + flagged, 1000);
  EXPECT_GT(farOff, 100);  // the four-pose poses really are that weak
}

TEST(ToolPointFromPoses, NamesTheUndeterminedDirectionAndGivesNoAnswer) {
  struct Case {
    const char* name;
    std::vector<Pose> angles;
    // How many independent directions the tool can move in without changing the fit. With a single
    // orientation R, adding d to the tool and R · d to the fixed point satisfies the same
    // equations for any d, hence 3.
    size_t undetermined;
  } cases[] = {
      {"turns about the flange z only",
       {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 30, 0, 0}, {0, 0, 0, 60, 0, 0}, {0, 0, 0, 90, 0, 0}},
       1},
      {"one orientation", {{0, 0, 0, 10, 20, 30}, {0, 0, 0, 10, 20, 30}, {0, 0, 0, 10, 20, 30}, {0, 0, 0, 10, 20, 30}}, 3},
  };
  for (const Case& c : cases) {
    const Eigen::Vector3d tool(0, 0, 100), fixed(500, 0, 300);
    std::vector<Pose> poses;
    for (Pose p : c.angles) {
      const Eigen::Vector3d position = fixed - testing::RotationOf(p) * tool;
      p.X = position.x();
      p.Y = position.y();
      p.Z = position.z();
      poses.push_back(p);
    }
    const ToolPointFit fit = ToolPointFromPoses(poses);
    EXPECT_EQ(fit.status, FitStatus::kNoAnswer) << c.name;
    EXPECT_TRUE(Has(fit.caveats, FitCaveat::kUndetermined)) << c.name;
    // Must stop here on a wrong size, because element 0 is read below.
    ASSERT_EQ(fit.undeterminedInFlange.size(), c.undetermined) << c.name;
    ASSERT_EQ(fit.undeterminedInBase.size(), c.undetermined) << c.name;
    // The flange z is free in both cases, so its sigma is infinite, while the tool coordinates
    // themselves must still be finite numbers.
    EXPECT_TRUE(std::isinf(fit.toolSigma[2])) << c.name;
    for (double v : fit.tool) EXPECT_TRUE(std::isfinite(v)) << c.name;
    if (c.undetermined == 1) {
      // The absolute value is taken because a free direction may come out with either sign.
      EXPECT_NEAR(std::fabs(fit.undeterminedInFlange[0][2]), 1.0, 1e-12) << c.name;
      EXPECT_NEAR(std::fabs(fit.undeterminedInBase[0][2]), 1.0, 1e-12) << c.name;
      // Free along z only: x and y are found.
      EXPECT_NEAR(fit.tool[0], 0.0, 1e-9) << c.name;
      EXPECT_NEAR(fit.tool[1], 0.0, 1e-9) << c.name;
    }
  }
}

TEST(ToolPointFromPoses, RefusesWhatItCannotSolve) {
  // Four usable poses. The cases reuse the first three, so what makes them fail is the missing or
  // spoilt fourth.
  const Pose good[4] = {{400, 0, 200, 0, 0, 0}, {410, 0, 200, 0, 0, 30}, {420, 0, 200, 0, 30, 0}, {400, 5, 200, 30, 20, 0}};
  const double nan = std::nan("");
  struct Case {
    const char* name;
    std::vector<Pose> poses;
    FitCaveat caveat;
  } cases[] = {
      {"three poses", {good[0], good[1], good[2]}, FitCaveat::kTooFewMeasurements},
      {"no poses", {}, FitCaveat::kTooFewMeasurements},
      {"not a number", {good[0], good[1], good[2], Pose(nan, 0, 0, 0, 0, 0)}, FitCaveat::kNonFiniteInput},
      {"infinite angle", {good[0], good[1], good[2], Pose(0, 0, 0, 0, HUGE_VAL, 0)}, FitCaveat::kNonFiniteInput},
      {"1e308", {Pose(1e308, 1e308, 1e308, 0, 0, 0), Pose(1e308, 1e308, 1e308, 0, 0, 30),
                 Pose(1e308, 1e308, 1e308, 0, 30, 0), Pose(1e308, 1e308, 1e308, 30, 20, 0)},
       FitCaveat::kNonFiniteResult},
  };
  for (const Case& c : cases) {
    // Set up before the call and anew for each case, to show that a refusal is told through status
    // and caveats alone, with no message sent.
    testing::RecordingSink sink;
    const ToolPointFit fit = ToolPointFromPoses(c.poses);
    EXPECT_EQ(fit.status, FitStatus::kNoAnswer) << c.name;
    EXPECT_TRUE(Has(fit.caveats, c.caveat)) << c.name << ": " << FitCaveatName(fit.caveats.at(0));
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

// The four poses of the four-pose routine: both find the same point.
TEST(ToolPointFromPoses, AgreesWithTheFourPoseRoutineOnConsistentPoses) {
  const Eigen::Vector3d tool(12.5, -40, 180), fixed(-250, 800, 20);
  // The four-pose routine counts from 1, so slot 0 stays unused here, while list counts from 0.
  // The same shift appears below, where tool[c] is compared with x[c + 1].
  Pose poses[5];
  std::vector<Pose> list;
  const Pose angles[4] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 30}, {0, 0, 0, 0, 30, 0}, {0, 0, 0, 30, 20, 0}};
  for (int k = 0; k < 4; ++k) {
    Pose p = angles[k];
    const Eigen::Vector3d position = fixed - testing::RotationOf(p) * tool;
    p.X = position.x();
    p.Y = position.y();
    p.Z = position.z();
    poses[k + 1] = p;
    list.push_back(p);
  }
  Vector x(3);
  const double quality = ToolPointFromFourPoses(poses, x);
  const ToolPointFit fit = ToolPointFromPoses(list);
  EXPECT_NEAR(quality, 0.0, 1e-9);
  EXPECT_EQ(fit.status, FitStatus::kAnswered);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(fit.tool[c], x[c + 1], 1e-9);
    EXPECT_NEAR(fit.inBase[c], fixed[c], 1e-9);
    // Without noise the residuals are only rounding, so the sigmas must shrink to almost nothing
    // too.
    EXPECT_LT(fit.toolSigma[c], 1e-9);
  }
  EXPECT_LT(fit.figures.max, 1e-9);
}

// A tool fixed in space, the robot holding the part: the same equations, the
// tool is the point in base coordinates.
TEST(ToolPointFromPoses, FixedToolIsThePointInSpace) {
  std::mt19937_64 random(5);
  const Cell cell = MakeCell(random, 10, 30.0, 0.02, 0.01);
  const ToolPointFit held = ToolPointFromPoses(cell.poses, ToolPointSetup::kPointFixedInSpace);
  const ToolPointFit fixed = ToolPointFromPoses(cell.poses, ToolPointSetup::kToolFixedInSpace);
  EXPECT_EQ(fixed.setup, ToolPointSetup::kToolFixedInSpace);
  // Compared exactly, not within a tolerance: the setup only decides which of the two solved
  // points is called the tool, and must not alter a digit.
  EXPECT_EQ(fixed.tool, held.inBase);
  EXPECT_EQ(fixed.toolSigma, held.inBaseSigma);
  EXPECT_EQ(fixed.inFlange, held.tool);
  EXPECT_LT((AsEigen(fixed.tool) - cell.fixed).norm(), 1.0);
}

TEST(ToolPointFromPoses, PoorSpreadLimitIsSettable) {
  std::mt19937_64 random(11);
  const Cell cell = MakeCell(random, 12, 10.0, 0.02, 0.01);
  const ToolPointFit byDefault = ToolPointFromPoses(cell.poses);
  FitOptions loose;
  loose.poorSpreadDegrees = 1.0;
  const ToolPointFit settled = ToolPointFromPoses(cell.poses, ToolPointSetup::kPointFixedInSpace, loose);
  // The spread has to lie between the two limits, above the loosened 1.0 and low enough for the
  // default to object, or the statuses below would say nothing about the option.
  ASSERT_LT(byDefault.figures.weakestSpreadDegrees, 15.0);
  ASSERT_GT(byDefault.figures.weakestSpreadDegrees, 1.0);
  EXPECT_EQ(byDefault.status, FitStatus::kAnsweredWithCaveat);
  EXPECT_EQ(byDefault.caveats, std::vector<FitCaveat>{FitCaveat::kPoorlyDetermined});
  EXPECT_EQ(settled.status, FitStatus::kAnswered);
  // The limit decides only how the answer is judged, so the solved point must be identical.
  EXPECT_EQ(settled.tool, byDefault.tool);
}

}  // namespace
}  // namespace vantrel
