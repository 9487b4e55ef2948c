/*
 * Checks the closed-form rigid fit and its report against a second route written in Eigen. MakeSet
 * draws reference points and their measured counterparts under a known mount, KabschFit finds the
 * weighted optimum by SVD, and the tests compare rotations, residuals, sigmas and the condition
 * with what ClosedFormBestFit returns. Transformations here map the second set onto the first.
 * Points and frames count from 1, while fit results and Eigen objects count from 0, so index
 * shifts between them are deliberate. The random tests each seed a generator of their own, and a
 * draw added or moved inside a test changes the sets that follow it.
 */
#include "solvers/best_fit_report.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "solvers/closed_form_fit.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

bool Has(const std::vector<FitCaveat>& caveats, FitCaveat caveat) {
  return std::find(caveats.begin(), caveats.end(), caveat) != caveats.end();
}

// The bound scales with the expected value: tolerance 1e-9 at an expected 0.05 allows 5e-11. An
// expected 0 therefore demands exact equality, and a NaN on either side fails because the
// comparison is false.
void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected)) << what << ": " << actual << " vs "
                                                                            << expected;
}

Eigen::Vector3d E(const Point& p) { return Eigen::Vector3d(p[1], p[2], p[3]); }

Eigen::Matrix3d RotationOf(const BestFitResult& fit) {
  Eigen::Matrix3d r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r(i, j) = fit.rotation[i][j];
  return r;
}

// Matrix form of the cross product: Skew(v) * x equals v × x. For v = (0, 0, 1) and x = (1, 0, 0)
// it gives (0, 1, 0).
Eigen::Matrix3d Skew(const Eigen::Vector3d& v) {
  Eigen::Matrix3d m;
  m << 0, -v.z(), v.y(), v.z(), 0, -v.x(), -v.y(), v.x(), 0;
  return m;
}

// The weighted optimum by the SVD of the cross covariance (Kabsch), apart
// from the library's quaternion route.
struct Kabsch {
  Eigen::Matrix3d rotation;
  Eigen::Vector3d translation;
};

// Needs one weight per pair and a positive weight sum, since the centroids are divided by it. A
// weight of 0 removes a pair without renumbering the others, which the leave-one-out check relies
// on.
Kabsch KabschFit(const std::vector<Point>& first, const std::vector<Point>& second, const std::vector<double>& w) {
  double total = 0.0;
  Eigen::Vector3d cf = Eigen::Vector3d::Zero(), cs = Eigen::Vector3d::Zero();
  for (size_t k = 0; k < first.size(); ++k) {
    total += w[k];
    cf += w[k] * E(first[k]);
    cs += w[k] * E(second[k]);
  }
  cf /= total;
  cs /= total;
  // The first set stands on the left of the product, so U·Vᵀ turns the second set onto the first.
  // Swapping the factors would give the inverse rotation.
  Eigen::Matrix3d S = Eigen::Matrix3d::Zero();
  for (size_t k = 0; k < first.size(); ++k) S += w[k] * (E(first[k]) - cf) * (E(second[k]) - cs).transpose();
  Eigen::JacobiSVD<Eigen::Matrix3d> svd(S, Eigen::ComputeFullU | Eigen::ComputeFullV);
  Eigen::Matrix3d fix = Eigen::Matrix3d::Identity();
  // A negative determinant means U·Vᵀ is a reflection. Eigen sorts singular values in decreasing
  // order, so flipping the third direction gives up the smallest one and yields the best proper
  // rotation.
  fix(2, 2) = (svd.matrixU() * svd.matrixV().transpose()).determinant() < 0 ? -1.0 : 1.0;
  Kabsch k;
  k.rotation = svd.matrixU() * fix * svd.matrixV().transpose();
  // At the optimum the weighted centroid of the second set lands on that of the first, so the
  // translation follows from the rotation and has to be computed after it.
  k.translation = cf - k.rotation * cs;
  return k;
}

// Divides by the weight sum, not by the degrees of freedom: residuals 3 and 4 with weights 1 and 1
// give sqrt(25 / 2), about 3.54.
double WeightedRms(const Kabsch& k, const std::vector<Point>& first, const std::vector<Point>& second,
                   const std::vector<double>& w) {
  double sum = 0.0, total = 0.0;
  for (size_t i = 0; i < first.size(); ++i) {
    sum += w[i] * (k.rotation * E(second[i]) + k.translation - E(first[i])).squaredNorm();
    total += w[i];
  }
  return std::sqrt(sum / total);
}

// The truth maps second onto first before noise. With noise the fitted optimum differs from it, so
// it serves to judge the sigmas and not the fit itself.
struct PairSet {
  std::vector<Point> first, second;
  Kabsch truth;
};

// Reference points `distance` from the origin, measured in a frame mounted at
// `mount` (the frame maps measured onto reference), with Gaussian noise.
PairSet MakeSet(std::mt19937_64& random, int count, double distance, const Pose& mount, double noise) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  PairSet set;
  const Frame frame(mount);
  // The mount maps measured onto reference, so measured points are made by applying its inverse to
  // the reference points.
  const Frame back = frame.Inverse();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) set.truth.rotation(i, j) = frame[i + 1][j + 1];
    set.truth.translation(i) = frame[i + 1][4];
  }
  for (int k = 0; k < count; ++k) {
    // One draw per statement, so that every compiler makes the same set.
    const double z = unit(random);
    const double y = unit(random);
    const double x = unit(random);
    const Point reference(distance + 400.0 * x, 300.0 * y, 200.0 * z);
    Point measured = TransformPoint(back, reference);
    // Noise goes on the measured side alone. The normal value is drawn even when the noise is 0,
    // so both noise levels use up the generator in the same way.
    for (int i = 1; i <= 3; ++i) measured[i] += noise * normal(random);
    set.first.push_back(reference);
    set.second.push_back(measured);
  }
  return set;
}

// Values are X, Y, Z, A, B, C. The first mount is an ordinary attitude; the other four have B at
// ±90 or within 0.005 of it, where A and C can no longer be told apart well.
const Pose kMounts[] = {
    {100, -50, 20, 30, 20, 10}, {2500, 300, -100, 0, 90, 0},     {2500, 300, -100, 40, -90, 25},
    {0, 0, 0, 10, 89.995, -30}, {-800, 1200, 50, -120, -89.999, 170},
};

TEST(ClosedFormBestFit, ReachesTheSvdOptimumFromItsRotationMatrixAtEveryB) {
  std::mt19937_64 random(42);
  for (const Pose& mount : kMounts) {
    for (double distance : {0.0, 2000.0, 3700.0}) {
      for (double noise : {0.0, 0.05}) {
        const PairSet set = MakeSet(random, 12, distance, mount, noise);
        const std::vector<double> ones(set.first.size(), 1.0);
        const BestFitResult fit = ClosedFormBestFit(set.first, set.second);
        const Kabsch optimum = KabschFit(set.first, set.second, ones);
        const std::string row = "B " + std::to_string(mount.B) + ", distance " + std::to_string(distance) +
                                ", noise " + std::to_string(noise);
        // An answer with a caveat is accepted too, because the mounts near B = ±90 are expected to
        // carry one.
        ASSERT_NE(fit.status, FitStatus::kNoAnswer) << row;
        const double optimumRms = WeightedRms(optimum, set.first, set.second, ones);
        // Without noise the optimum's rms is mere rounding, and a relative comparison of two
        // rounding errors would mean nothing. An absolute bound takes its place.
        if (noise > 0.0) {
          ExpectRelative(fit.figures.rms, optimumRms, 1e-9, row);
        } else {
          EXPECT_LT(fit.figures.rms, 1e-9) << row;
        }
        EXPECT_LT((RotationOf(fit) - optimum.rotation).norm(), 1e-9) << row;
        // The caveat must be present near ±90 and absent elsewhere: B = 89.995 is 0.005 away and
        // expects it, B = 20 does not.
        EXPECT_EQ(Has(fit.caveats, FitCaveat::kAnglesNearGimbalLock), std::fabs(std::fabs(mount.B) - 90) < 0.01)
            << row;
      }
    }
  }
}

TEST(ClosedFormBestFit, ReportFiguresAgreeWithAnIndependentComputation) {
  std::mt19937_64 random(3);
  for (const Pose& mount : kMounts) {
    PairSet set = MakeSet(random, 9, 1500.0, mount, 0.05);
    PairSelection selection;
    // Nine weights from 0.5 to 2.5, all different, so a figure that ignored or misplaced a weight
    // would show.
    for (size_t k = 0; k < set.first.size(); ++k) selection.weights.push_back(0.5 + 0.25 * k);
    selection.leftOut = {4};
    std::vector<double> w = selection.weights;
    // The selection leaves pair 4 out while its weight stays 1.5. The reference fit has no such
    // list, so a zero weight does the same there and keeps the indices aligned.
    w[4] = 0.0;
    const BestFitResult fit = ClosedFormBestFit(set.first, set.second, selection);
    const Kabsch k = KabschFit(set.first, set.second, w);
    const std::string row = "mount B " + std::to_string(mount.B);
    double sum = 0.0, total = 0.0, largest = 0.0;
    int used = 0;
    for (size_t i = 0; i < set.first.size(); ++i) {
      const Eigen::Vector3d r = k.rotation * E(set.second[i]) + k.translation - E(set.first[i]);
      const FitResidual& got = fit.figures.residuals[i];
      // The tolerance follows the residual's length, not the single component, because a component
      // may lie close to zero by chance.
      for (int c = 0; c < 3; ++c) EXPECT_LE(std::fabs(got.vector[c] - r(c)), 1e-9 * r.norm()) << row << ", " << i;
      ExpectRelative(got.length, r.norm(), 1e-9, row + " length");
      EXPECT_EQ(got.used, i != 4) << row;
      if (i != 4) {
        sum += w[i] * r.squaredNorm();
        total += w[i];
        largest = std::max(largest, r.norm());
        ++used;
        // Pair i is dropped on top of pair 4, so seven pairs predict it. This refit is the slow
        // but plain definition that the reported value must match.
        std::vector<double> without = w;
        without[i] = 0.0;
        const Kabsch others = KabschFit(set.first, set.second, without);
        const double predicted = (others.rotation * E(set.second[i]) + others.translation - E(set.first[i])).norm();
        ExpectRelative(got.leaveOneOut, predicted, 1e-9, row + " leave-one-out");
      } else {
        // A left-out pair had no part in the fit, so its ordinary residual already is a prediction
        // by the others.
        EXPECT_EQ(got.leaveOneOut, got.length) << row;
      }
    }
    ExpectRelative(fit.figures.rms, std::sqrt(sum / total), 1e-9, row + " rms");
    ExpectRelative(fit.figures.max, largest, 1e-9, row + " max");
    // Three equations per used pair less six parameters: eight pairs leave 3 · 8 − 6 = 18 degrees
    // of freedom.
    const double noise2 = sum / (3 * used - 6);
    ExpectRelative(fit.figures.noise, std::sqrt(noise2), 1e-9, row + " noise");

    // The full 6 × 6 normal matrix of (δt, φ), J_k = [I, −R·[s_k]×].
    Eigen::Matrix<double, 6, 6> normal = Eigen::Matrix<double, 6, 6>::Zero();
    for (size_t i = 0; i < set.first.size(); ++i) {
      Eigen::Matrix<double, 3, 6> J;
      // The small turn acts on the right of R, about the measured frame's axes: R(s + φ × s) = R·s
      // − R·[s]×·φ. A turn on the left would give other sigmas for the same fit. Pair 4 adds
      // nothing, as its weight is 0.
      J << Eigen::Matrix3d::Identity(), -k.rotation * Skew(E(set.second[i]));
      normal += w[i] * J.transpose() * J;
    }
    // Rows 0 to 2 belong to the translation and 3 to 5 to the turn in radians, matching the column
    // order of J.
    const Eigen::Matrix<double, 6, 6> covariance = noise2 * normal.inverse();
    for (int c = 0; c < 3; ++c) {
      ExpectRelative(fit.translationSigma[c], std::sqrt(covariance(c, c)), 1e-9, row + " translation sigma");
      ExpectRelative(fit.turnSigma[c], std::sqrt(covariance(3 + c, 3 + c)) * 57.29577950560105, 1e-9,
                     row + " turn sigma");
    }
    // The condition of the turn after the translation is taken out.
    const Eigen::Matrix3d schur = normal.block<3, 3>(3, 3) -
                                  normal.block<3, 3>(3, 0) * normal.block<3, 3>(0, 0).inverse() * normal.block<3, 3>(0, 3);
    const Eigen::Vector3d values = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(schur).eigenvalues();
    ExpectRelative(fit.figures.condition, std::sqrt(values(2) / values(0)), 1e-9, row + " condition");
    // A, B, C: the derivative of the angles along each turn, by central differences.
    if (!Has(fit.caveats, FitCaveat::kAnglesNearGimbalLock)) {
      Eigen::Matrix3d jacobian;
      const double h = 1e-6;
      for (int axis = 0; axis < 3; ++axis) {
        Eigen::Vector3d phi = Eigen::Vector3d::Zero();
        phi(axis) = h;
        double angles[2][3];
        for (int side = 0; side < 2; ++side) {
          // Side 0 turns by +h and side 1 by −h, again on the right of the rotation, so that the
          // derivative fits the turn block of the covariance. The axis has to be normalized
          // because phi has length h.
          const Eigen::Matrix3d turned =
              k.rotation * Eigen::AngleAxisd((side == 0 ? 1 : -1) * h, phi.normalized()).toRotationMatrix();
          Frame f;
          for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) f[i + 1][j + 1] = turned(i, j);
          const Pose p(f);
          angles[side][0] = p.A;
          angles[side][1] = p.B;
          angles[side][2] = p.C;
        }
        // h is in radians and the pose angles are in degrees, so the propagated angle sigmas come
        // out in degrees.
        for (int a = 0; a < 3; ++a) jacobian(a, axis) = (angles[0][a] - angles[1][a]) / (2 * h);
      }
      const Eigen::Matrix3d angleCovariance = jacobian * covariance.block<3, 3>(3, 3) * jacobian.transpose();
      for (int c = 0; c < 3; ++c) {
        // Central differences near B = ±90 are good to about 1e-5.
        ExpectRelative(fit.angleSigma[c], std::sqrt(angleCovariance(c, c)), 1e-4, row + " angle sigma");
      }
    }
  }
}

TEST(ClosedFormBestFit, SigmaCoversTheTrueErrorAsOneSigmaShould) {
  std::mt19937_64 random(8);
  for (int count : {4, 12}) {
    const int trials = 2000;
    int covered[6] = {0, 0, 0, 0, 0, 0};
    for (int trial = 0; trial < trials; ++trial) {
      const PairSet set = MakeSet(random, count, 1000.0, Pose(100, -50, 20, 30, 20, 10), 0.05);
      const BestFitResult fit = ClosedFormBestFit(set.first, set.second);
      const Eigen::Vector3d t(fit.translation[0], fit.translation[1], fit.translation[2]);
      // The turn still missing between fit and truth, taken on the measured side like turnSigma. A
      // product in the other order would give components about the reference axes.
      const Eigen::AngleAxisd turn(RotationOf(fit).transpose() * set.truth.rotation);
      const Eigen::Vector3d phi = turn.angle() * turn.axis() * 57.29577950560105;
      for (int c = 0; c < 3; ++c) {
        if (std::fabs(t(c) - set.truth.translation(c)) <= fit.translationSigma[c]) ++covered[c];
        if (std::fabs(phi(c)) <= fit.turnSigma[c]) ++covered[3 + c];
      }
    }
    for (int c = 0; c < 6; ++c) {
      const double share = static_cast<double>(covered[c]) / trials;
      // One sigma covers about 68 percent of normal errors. Since the noise is itself estimated,
      // four pairs with 6 degrees of freedom give about 64 percent. Over 2000 trials the share
      // scatters by about 0.01, well inside the band.
      EXPECT_GE(share, 0.60) << count << " pairs, coordinate " << c;
      EXPECT_LE(share, 0.75) << count << " pairs, coordinate " << c;
    }
  }
}

TEST(ClosedFormBestFit, WeightsAndLeftOutPairsActAsTheirCounts) {
  std::mt19937_64 random(17);
  const PairSet set = MakeSet(random, 7, 800.0, Pose(10, 20, 30, 40, 50, 60), 0.1);
  // Weight 2 on pair 3 is pair 3 taken twice.
  PairSelection doubled;
  doubled.weights.assign(7, 1.0);
  doubled.weights[3] = 2.0;
  std::vector<Point> first = set.first, second = set.second;
  first.push_back(set.first[3]);
  second.push_back(set.second[3]);
  const BestFitResult weighted = ClosedFormBestFit(set.first, set.second, doubled);
  const BestFitResult repeated = ClosedFormBestFit(first, second);
  // Leaving out pairs 0 and 5 is fitting the others alone.
  PairSelection leaving;
  // The indices are given out of order on purpose, as the result must not depend on their order.
  leaving.leftOut = {5, 0};
  const BestFitResult left = ClosedFormBestFit(set.first, set.second, leaving);
  const std::vector<Point> keptFirst = {set.first[1], set.first[2], set.first[3], set.first[4], set.first[6]};
  const std::vector<Point> keptSecond = {set.second[1], set.second[2], set.second[3], set.second[4], set.second[6]};
  const BestFitResult kept = ClosedFormBestFit(keptFirst, keptSecond);
  for (int i = 0; i < 3; ++i) {
    // Translations get a wider bound than rotation entries because they carry rounding from
    // coordinates near 800.
    EXPECT_NEAR(weighted.translation[i], repeated.translation[i], 1e-9);
    EXPECT_NEAR(left.translation[i], kept.translation[i], 1e-9);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(weighted.rotation[i][j], repeated.rotation[i][j], 1e-12);
      EXPECT_NEAR(left.rotation[i][j], kept.rotation[i][j], 1e-12);
    }
  }
  EXPECT_NEAR(weighted.figures.rms, repeated.figures.rms, 1e-12);
  EXPECT_NEAR(left.figures.rms, kept.figures.rms, 1e-12);
  EXPECT_FALSE(left.figures.residuals[0].used);
  EXPECT_FALSE(left.figures.residuals[5].used);
  // A left-out pair's residual is its prediction by the fit of the others.
  const Eigen::Vector3d t(kept.translation[0], kept.translation[1], kept.translation[2]);
  EXPECT_NEAR(left.figures.residuals[5].length, (RotationOf(kept) * E(set.second[5]) + t - E(set.first[5])).norm(),
              1e-9);
  EXPECT_EQ(left.figures.degreesOfFreedom, 3 * 5 - 6);
}

// Negating x is a reflection, which no rotation can reproduce for points that fill space.
std::vector<Point> Mirrored(const std::vector<Point>& points) {
  std::vector<Point> out;
  for (const Point& p : points) out.push_back(Point(-p[1], p[2], p[3]));
  return out;
}

TEST(ClosedFormBestFit, NamesWhatKeepsTheOptimumFromBeingUnique) {
  const double s = 100.0;
  // The spread is equal in all directions: the products sum to 40000 times the identity. After
  // mirroring, any direction may be the one given up, so there is no single best rotation.
  const std::vector<Point> tetrahedron = {Point(s, s, s), Point(s, -s, -s), Point(-s, s, -s), Point(-s, -s, s)};
  // Here the spreads differ, one direction is cheapest to give up, and the best rotation is unique
  // in spite of the mirroring.
  const std::vector<Point> lopsided = {Point(0, 0, 0), Point(300, 0, 0), Point(0, 200, 0), Point(0, 0, 250),
                                       Point(50, 80, 20)};
  const std::vector<Point> line = {Point(0, 0, 0), Point(100, 100, 0), Point(200, 200, 0), Point(300, 300, 0)};
  const std::vector<Point> place = {Point(5, 5, 5), Point(5, 5, 5), Point(5, 5, 5)};
  // With z = 0 throughout, negating x equals a half turn about y, so this pair of sets has a
  // proper rotation and expects no caveat.
  const std::vector<Point> flat = {Point(0, 0, 0), Point(300, 0, 0), Point(0, 200, 0), Point(300, 200, 0)};
  struct Case {
    const char* name;
    std::vector<Point> first, second;
    FitStatus status;
    std::vector<FitCaveat> caveats;
  } cases[] = {
      {"mirrored regular tetrahedron", tetrahedron, Mirrored(tetrahedron), FitStatus::kNoAnswer,
       {FitCaveat::kMirroredSets}},
      {"mirrored lopsided set", lopsided, Mirrored(lopsided), FitStatus::kAnsweredWithCaveat,
       {FitCaveat::kMirroredSets}},
      {"one line", line, line, FitStatus::kNoAnswer, {FitCaveat::kUndetermined}},
      {"one place", place, place, FitStatus::kNoAnswer, {FitCaveat::kUndetermined}},
      {"a flat set mirrored is a turned set", flat, Mirrored(flat), FitStatus::kAnswered, {}},
      {"two pairs", {Point(0, 0, 0), Point(1, 0, 0)}, {Point(0, 0, 0), Point(1, 0, 0)}, FitStatus::kNoAnswer,
       {FitCaveat::kTooFewMeasurements}},
      {"not a number", {Point(0, 0, 0), Point(1, 0, 0), Point(0, std::nan(""), 0)}, place, FitStatus::kNoAnswer,
       {FitCaveat::kNonFiniteInput}},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    const BestFitResult fit = ClosedFormBestFit(c.first, c.second);
    EXPECT_EQ(fit.status, c.status) << c.name;
    EXPECT_EQ(fit.caveats, c.caveats) << c.name << ": " << (fit.caveats.empty() ? "" : FitCaveatName(fit.caveats[0]));
    // Trouble is told through status and caveats alone; the message sink has to stay empty.
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
  const BestFitResult onLine = ClosedFormBestFit(line, line);
  // The one free turn is about the line, whose direction is (1, 1, 0) / √2. Its sign is arbitrary,
  // hence the absolute values.
  ASSERT_EQ(onLine.undeterminedAxes.size(), 1u);
  EXPECT_NEAR(std::fabs(onLine.undeterminedAxes[0][0]), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(std::fabs(onLine.undeterminedAxes[0][1]), std::sqrt(0.5), 1e-12);
  // The mirrored tetrahedron is not a line: the older routine calls both "not unique".
  Pose pose;
  // The older routine takes arrays whose element 0 is unused, so each starts with a filler point.
  std::vector<Point> f1 = {Point()}, s1 = {Point()};
  for (const Point& p : tetrahedron) f1.push_back(p);
  for (const Point& p : Mirrored(tetrahedron)) s1.push_back(p);
  EXPECT_EQ(ClosedFormFit(4, f1.data(), s1.data(), &pose), 1);
}

TEST(ClosedFormBestFit, RefusesABadSelection) {
  // Four pairs have valid indices 0 to 3. The selections below break one rule each: index 4, a
  // negative weight, two weights for four pairs, an infinite weight.
  const std::vector<Point> set = {Point(0, 0, 0), Point(100, 0, 0), Point(0, 100, 0), Point(0, 0, 100)};
  PairSelection outOfRange;
  outOfRange.leftOut = {4};
  PairSelection negative;
  negative.weights = {1, 1, -1, 1};
  PairSelection shortWeights;
  shortWeights.weights = {1, 1};
  PairSelection infinite;
  infinite.weights = {1, HUGE_VAL, 1, 1};
  for (const PairSelection& selection : {outOfRange, negative, shortWeights, infinite}) {
    const BestFitResult fit = ClosedFormBestFit(set, set, selection);
    EXPECT_EQ(fit.status, FitStatus::kNoAnswer);
    EXPECT_TRUE(Has(fit.caveats, FitCaveat::kBadSelection));
  }
  const BestFitResult unequal = ClosedFormBestFit(set, {Point(), Point()});
  EXPECT_EQ(unequal.status, FitStatus::kNoAnswer);
  EXPECT_TRUE(Has(unequal.caveats, FitCaveat::kBadSelection));
}

// The report of another fit's pose: figures at that pose, not at the optimum.
TEST(BestFitReportAt, ReportsTheGivenTransformation) {
  std::mt19937_64 random(23);
  const PairSet set = MakeSet(random, 6, 500.0, Pose(10, 20, 30, 40, 50, 60), 0.05);
  const BestFitResult optimum = ClosedFormBestFit(set.first, set.second);
  const BestFitResult same = BestFitReportAt(optimum.pose, set.first, set.second);
  Pose moved = optimum.pose;
  moved.X += 1.0;
  const BestFitResult off = BestFitReportAt(moved, set.first, set.second);
  // The pose carries the rotation as angles, so the detour through it costs some digits and the
  // bound is looser than elsewhere.
  EXPECT_NEAR(same.figures.rms, optimum.figures.rms, 1e-6);
  // Residuals average zero at the optimum, so a shift by 1 gives rms² = optimum² + 1, which is
  // above 0.9².
  EXPECT_GT(off.figures.rms, 0.9);
  // Without the leave-one-out fits every other figure is the same.
  const BestFitResult quick = BestFitReportAt(moved, set.first, set.second, PairSelection(), FitOptions(), false);
  EXPECT_EQ(quick.figures.rms, off.figures.rms);
  EXPECT_EQ(quick.translationSigma, off.translationSigma);
  EXPECT_EQ(quick.caveats, off.caveats);
  for (size_t k = 0; k < set.first.size(); ++k) {
    // A residual is mapped second minus first, so shifting the pose by 1 in X adds 1 to its first
    // component.
    EXPECT_NEAR(off.figures.residuals[k].vector[0] - same.figures.residuals[k].vector[0], 1.0, 1e-9);
    // Leave-one-out values come from refits of the other pairs and do not depend on the pose
    // reported on. Without the refits the field falls back to the plain length.
    EXPECT_EQ(off.figures.residuals[k].leaveOneOut, same.figures.residuals[k].leaveOneOut);
    EXPECT_EQ(quick.figures.residuals[k].leaveOneOut, quick.figures.residuals[k].length);
  }
  const BestFitResult bad = BestFitReportAt(Pose(0, 0, std::nan(""), 0, 0, 0), set.first, set.second);
  EXPECT_EQ(bad.status, FitStatus::kNoAnswer);
  EXPECT_TRUE(Has(bad.caveats, FitCaveat::kNonFiniteInput));
}

}  // namespace
}  // namespace vantrel
