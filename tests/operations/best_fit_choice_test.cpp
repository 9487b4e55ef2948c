// BestFit with weights and pairs left out, and its report, against Eigen's
// SVD optimum of the pairs counted and the fits of those pairs alone.
#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "operations/best_fit.h"
#include "points/point_transform.h"

namespace vantrel {
namespace operations {
namespace {

// Entries with the same index form a pair, so both lists must keep the same length and order.
struct PairSet {
  std::vector<PointValues> reference, measured;
};

// Measured points about `distance` from the origin, and the reference points
// that `move` makes of them, with noise.
PairSet MakeSet(std::mt19937_64& random, int count, double distance, const Pose& move, double noise) {
  // The order of the draws is part of the data: each set continues the generator where the last
  // one stopped, so an added or moved draw changes all the sets after it.
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::normal_distribution<double> normal(0.0, noise);
  PairSet set;
  for (int k = 0; k < count; ++k) {
    // One draw per statement, so that every compiler makes the same set.
    const double x = unit(random);
    const double y = unit(random);
    const double z = unit(random);
    // The points fill a box of 800 by 600 by 400 whose centre is moved along X only. Far from the
    // origin, a small error in the rotation becomes a large error in position, which is what the
    // larger distances bring out.
    const Point measured(distance + 400.0 * x, 300.0 * y, 200.0 * z);
    Point reference = TransformPoint(move, measured);
    // Noise goes on the reference alone, and so directly into the residuals. Point counts its
    // coordinates from 1, PointValues from 0.
    for (int i = 1; i <= 3; ++i) reference[i] += normal(random);
    set.measured.push_back(FromPoint(measured));
    set.reference.push_back(FromPoint(reference));
  }
  return set;
}

Eigen::Vector3d E(const PointValues& p) { return Eigen::Vector3d(p[0], p[1], p[2]); }

// The weighted optimum reference ≈ R·measured + t by the SVD of the cross covariance.
struct Optimum {
  Eigen::Matrix3d rotation;
  Eigen::Vector3d translation;
  double rms;
};

// Needs one weight per pair and a positive sum, since the centroids are divided by it. A weight of
// zero removes a pair completely, which is how callers express pairs left out.
Optimum SvdOptimum(const PairSet& set, const std::vector<double>& w) {
  double total = 0.0;
  Eigen::Vector3d cr = Eigen::Vector3d::Zero(), cm = Eigen::Vector3d::Zero();
  for (size_t k = 0; k < w.size(); ++k) {
    total += w[k];
    cr += w[k] * E(set.reference[k]);
    cm += w[k] * E(set.measured[k]);
  }
  cr /= total;
  cm /= total;
  Eigen::Matrix3d cross = Eigen::Matrix3d::Zero();
  // Measured stands on the left and reference on the right, so with cross = U S Vᵀ the rotation
  // from measured to reference is V Uᵀ. Swapping the factors would give the inverse rotation.
  for (size_t k = 0; k < w.size(); ++k) cross += w[k] * (E(set.measured[k]) - cm) * (E(set.reference[k]) - cr).transpose();
  Eigen::JacobiSVD<Eigen::Matrix3d> svd(cross, Eigen::ComputeFullU | Eigen::ComputeFullV);
  Eigen::Matrix3d fix = Eigen::Matrix3d::Identity();
  // V Uᵀ may come out as a reflection, with determinant -1. Flipping the third direction turns it
  // into a proper rotation at the least cost, because Eigen sorts the singular values in
  // decreasing order and the third is the smallest.
  fix(2, 2) = (svd.matrixV() * svd.matrixU().transpose()).determinant() < 0 ? -1.0 : 1.0;
  Optimum o;
  o.rotation = svd.matrixV() * fix * svd.matrixU().transpose();
  // Carries the measured centroid onto the reference centroid, which is the best translation for
  // the given rotation.
  o.translation = cr - o.rotation * cm;
  double sum = 0.0;
  for (size_t k = 0; k < w.size(); ++k) {
    sum += w[k] * (o.rotation * E(set.measured[k]) + o.translation - E(set.reference[k])).squaredNorm();
  }
  // Divides by the sum of the weights and not by the number of pairs, so scaling all weights by
  // one factor leaves the value as it is.
  o.rms = std::sqrt(sum / total);
  return o;
}

// The allowance shrinks with the expected value, and an expected 0 would demand an exact match, so
// the sets compared this way carry noise. A NaN on either side fails, because the comparison is
// then false.
void ExpectRelative(double actual, double expected, double relative, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), relative * std::fabs(expected)) << what << ": " << actual << " vs " << expected;
}

// Stricter than ==: 0.0 and -0.0 differ here, while a NaN equals a NaN with the same bits.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Four of the five moves have B at or near ±90, where the turns A and C act about the same axis
// and only their combination is fixed. Figures computed through the angles would lose accuracy
// there.
const Pose kMoves[] = {{120, -40, 60, 30, 20, -15}, {250, -120, 80, 35, 90, -20}, {250, -120, 80, 35, -90, -20},
                       {0, 0, 0, 10, 89.995, -30}, {-800, 1200, 50, -120, -89.999, 170}};

TEST(BestFitChoice, WeightedAndLeftOutFitsAreTheSvdOptimumAtEveryB) {
  std::mt19937_64 random(17);
  for (const Pose& move : kMoves) {
    for (double distance : {0.0, 2000.0, 3700.0}) {
      const std::string row = "B " + std::to_string(move.B) + ", distance " + std::to_string(distance);
      const PairSet set = MakeSet(random, 10, distance, move, 0.05);
      PairChoice choice;
      // The weights run from 0.5 to 3.2, all different, so a weight applied to the wrong pair
      // would change the optimum.
      for (int k = 0; k < 10; ++k) choice.weights.push_back(0.5 + 0.3 * k);
      choice.leftOut = {2, 7};
      std::vector<double> counted = choice.weights;
      // The reference calculation knows no pairs left out, so pairs 2 and 7, counted from 0, get
      // weight zero instead.
      counted[2] = counted[7] = 0.0;
      const Optimum optimum = SvdOptimum(set, counted);
      const BestFitResult fit = BestFit(FitMethod::kClosedForm, set.reference, set.measured, 1.0, choice);
      ASSERT_EQ(fit.status, Status::kAnswered) << row;
      ExpectRelative(fit.rms, optimum.rms, 1e-9, row + " rms");
      ExpectRelative(fit.optimumRms, optimum.rms, 1e-9, row + " optimum rms");
      double largest = 0.0;
      // Residuals and distances are expected for all ten pairs, including the two left out. Only
      // the counted ones enter the maximum, so a large error in a pair left out must not show up
      // in it.
      for (size_t k = 0; k < 10; ++k) {
        const Eigen::Vector3d r = optimum.rotation * E(set.measured[k]) + optimum.translation - E(set.reference[k]);
        ExpectRelative(fit.after[k], r.norm(), 1e-9, row + " distance " + std::to_string(k));
        EXPECT_LE((E(fit.residuals[k]) - r).norm(), 1e-9 * r.norm()) << row << " residual " << k;
        EXPECT_EQ(fit.counted[k], k != 2 && k != 7) << row;
        if (fit.counted[k]) largest = std::max(largest, r.norm());
      }
      ExpectRelative(fit.max, largest, 1e-9, row + " max");
      EXPECT_TRUE(fit.undetermined.empty()) << row;
    }
  }
}

TEST(BestFitChoice, AnEmptyChoiceKeepsEveryValueOfTheFitOfAllPairs) {
  std::mt19937_64 random(5);
  for (const Pose& move : kMoves) {
    const PairSet set = MakeSet(random, 7, 1500.0, move, 0.05);
    for (FitMethod method : {FitMethod::kLibrary, FitMethod::kClosedForm}) {
      const BestFitResult plain = BestFit(method, set.reference, set.measured, 0.1);
      const BestFitResult chosen = BestFit(method, set.reference, set.measured, 0.1, PairChoice(), 0.0);
      PairChoice ones;
      // The library's fit must take weights that are all 1, although it refuses unequal ones. The
      // results are compared within a tolerance, since weighting may round differently from the
      // plain fit.
      ones.weights.assign(7, 1.0);
      const BestFitResult weighted = BestFit(method, set.reference, set.measured, 0.1, ones, 0.0);
      for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(SameBits(plain.pose[i], chosen.pose[i]));
        EXPECT_NEAR(plain.pose[i], weighted.pose[i], 1e-9);
      }
      EXPECT_TRUE(SameBits(plain.rms, chosen.rms) && SameBits(plain.optimumRms, chosen.optimumRms));
      EXPECT_NEAR(plain.rms, weighted.rms, 1e-12);
      for (size_t k = 0; k < 7; ++k) EXPECT_TRUE(SameBits(plain.after[k], chosen.after[k]));
      EXPECT_EQ(plain.status, chosen.status);
    }
  }
}

TEST(BestFitChoice, TheLibrarysFitOfThePairsCountedIsTheFitOfThosePairsAlone) {
  std::mt19937_64 random(9);
  PairSet set = MakeSet(random, 8, 1500.0, kMoves[0], 0.02);
  // Shifts the Y of pair 3 by 5, far above the noise of 0.02, so any influence of this pair on the
  // fit would be obvious.
  set.reference[3][1] += 5.0;
  PairSet alone = set;
  // The same index has to go from both lists, or all later pairs would be matched wrongly.
  alone.reference.erase(alone.reference.begin() + 3);
  alone.measured.erase(alone.measured.begin() + 3);
  PairChoice choice;
  choice.leftOut = {3};
  const BestFitResult left = BestFit(FitMethod::kLibrary, set.reference, set.measured, 0.1, choice);
  const BestFitResult others = BestFit(FitMethod::kLibrary, alone.reference, alone.measured, 0.1);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(SameBits(left.pose[i], others.pose[i]));
  EXPECT_TRUE(left.withinThreshold);
  EXPECT_EQ(left.status, Status::kAnswered);
  EXPECT_GT(left.after[3], 4.9);
  // A pair left out had no part in the fit, so its distance to the fit without it is simply its
  // distance to this fit.
  EXPECT_EQ(left.leaveOneOut[3], left.after[3]);
  EXPECT_FALSE(BestFit(FitMethod::kLibrary, set.reference, set.measured, 0.1).withinThreshold);
}

TEST(BestFitChoice, BadChoicesAreRefusedWithNothingComputed) {
  std::mt19937_64 random(1);
  const PairSet set = MakeSet(random, 6, 0.0, kMoves[0], 0.01);
  const double nan = std::nan("");
  struct Case {
    const char* name;
    FitMethod method;
    std::vector<double> weights;
    std::vector<size_t> leftOut;
    double poorSpread;
    const char* fault;
  };
  // Index 6 is the first one past the six pairs. Weights and pairs left out act together: {1, 0,
  // 0, 0, 1, 1} keeps pairs 0, 4 and 5, and leaving out 0 brings that down to two. The closing
  // rows have no fault text because the spread is no part of the choice; only BestFit itself
  // refuses it.
  const Case cases[] = {
      {"weights of another count", FitMethod::kClosedForm, {1, 1, 1}, {}, 0.0, "there must be one weight per pair"},
      {"a negative weight", FitMethod::kClosedForm, {1, 1, -1, 1, 1, 1}, {}, 0.0, "a weight is negative"},
      {"a weight not a number", FitMethod::kClosedForm, {1, 1, nan, 1, 1, 1}, {}, 0.0, "a weight is not a number"},
      {"an infinite weight", FitMethod::kClosedForm, {1, 1, HUGE_VAL, 1, 1, 1}, {}, 0.0, "a weight is infinite"},
      {"all weights zero", FitMethod::kClosedForm, {0, 0, 0, 0, 0, 0}, {}, 0.0, "the weights of the pairs kept are all zero"},
      {"the library with weights", FitMethod::kLibrary, {1, 2, 1, 1, 1, 1}, {}, 0.0,
       "the library's fit takes no weights; use the closed form"},
      {"an index beyond the pairs", FitMethod::kClosedForm, {}, {6}, 0.0, "a pair left out is not one of the pairs"},
      {"too few left for the library", FitMethod::kLibrary, {}, {0, 1, 2}, 0.0, "too few pairs are left to fit"},
      {"too few counted", FitMethod::kClosedForm, {1, 0, 0, 0, 1, 1}, {0}, 0.0, "too few pairs are left to fit"},
      {"a negative spread", FitMethod::kClosedForm, {}, {}, -1.0, nullptr},
      {"a spread not a number", FitMethod::kClosedForm, {}, {}, nan, nullptr},
  };
  for (const Case& c : cases) {
    PairChoice choice;
    choice.weights = c.weights;
    choice.leftOut = c.leftOut;
    const char* fault = PairChoiceFault(c.method, set.reference.size(), choice);
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, nullptr) << c.name;
    } else {
      ASSERT_NE(fault, nullptr) << c.name;
      EXPECT_STREQ(fault, c.fault) << c.name;
    }
    // The status must agree with the fault check, and the lists stay empty, so a caller cannot
    // take figures from a refused fit.
    const BestFitResult fit = BestFit(c.method, set.reference, set.measured, 0.1, choice, c.poorSpread);
    EXPECT_EQ(fit.status, Status::kBadArgument) << c.name;
    EXPECT_TRUE(fit.after.empty() && fit.residuals.empty() && fit.reports.empty()) << c.name;
  }
}

TEST(BestFitChoice, APoorSpreadIsACaveatOnlyWhenAsked) {
  // Points 1000 long, 10 wide and 1 high.
  const std::vector<PointValues> thin = {{0, 0, 0}, {1000, 0, 0}, {0, 10, 0}, {1000, 10, 1}, {500, 5, 0}};
  std::vector<PointValues> moved;
  for (const PointValues& p : thin) moved.push_back(FromPoint(TransformPoint(kMoves[0], ToPoint(p))));
  // Without a spread threshold the weakest spread is still reported as a figure, but it raises
  // neither flag nor caveat.
  const BestFitResult quiet = BestFit(FitMethod::kClosedForm, moved, thin, 0.1);
  EXPECT_EQ(quiet.status, Status::kAnswered);
  EXPECT_FALSE(quiet.poorlyDetermined);
  EXPECT_LT(quiet.weakestSpreadDegrees, 15.0);
  const BestFitResult flagged = BestFit(FitMethod::kClosedForm, moved, thin, 0.1, PairChoice(), 15.0);
  EXPECT_EQ(flagged.status, Status::kCaveat);
  EXPECT_TRUE(flagged.poorlyDetermined);
  ASSERT_EQ(flagged.reports.size(), 1u);
  EXPECT_EQ(flagged.reports[0].code, 680);
  // The threshold only judges the fit; the pose must be the same to the bit.
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(SameBits(quiet.pose[i], flagged.pose[i]));
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
