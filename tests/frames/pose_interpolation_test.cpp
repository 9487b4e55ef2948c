/*
 * Tests interpolation between two rigid transforms, the weighted mean of many, and the distance
 * between two, mainly against answers worked out separately with Eigen. Known axes and angles, or
 * a singular value decomposition, give the expected result; FromEigen and ToEigen carry values
 * between the two representations. Rotations are mostly judged by the angle between them, while
 * interpolation ends and a few chosen values must match exactly. Tests that draw random poses seed
 * their own generator, so they can run in any order. A RecordingSink is not passed to the code
 * under test, so it has to exist before the call whose report it checks.
 */
#include "frames/pose_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/frames/rotation_reference.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::AngleBetween;
using testing::FromEigen;
using testing::kReferencePi;
using testing::ToEigen;

Eigen::Vector3d Translation(const RigidTransform& t) {
  return Eigen::Vector3d(t.translation[0], t.translation[1], t.translation[2]);
}

// Three independent normal values have no preferred direction, so normalising them gives axes
// spread evenly over the sphere. C++ leaves the order of the three draws open, so the same seed
// may give permuted components with another compiler.
Eigen::Vector3d RandomAxis(std::mt19937_64& random) {
  std::normal_distribution<double> normal;
  return Eigen::Vector3d(normal(random), normal(random), normal(random)).normalized();
}

// Start rotations and relative turns, opposite and coincident ends included.
struct TurnRow {
  const char* label;
  // In radians.
  double angle;
};
// The largest turn stops 1e-10 short of π, where the shorter way round is still decided by the
// ends. At exactly π both ways are equally long, and the half-turn test covers that case.
const TurnRow kTurns[] = {{"coincident", 0.0},       {"1e-12", 1e-12},     {"1e-8", 1e-8},
                          {"0.3", 0.3},               {"quarter", kReferencePi / 2},
                          {"pi - 1e-6", kReferencePi - 1e-6}, {"pi - 1e-10", kReferencePi - 1e-10}};

TEST(PoseInterpolation, FollowsTheShortestArcOfAnIndependentAxisAngle) {
  std::mt19937_64 random(4);
  // Besides the ends and points within 1e-9 of them, -0.5 and 1.5 require the motion to continue
  // past both ends at the same rate.
  const double fractions[] = {0.0, 1e-9, 0.25, 0.5, 0.75, 1.0 - 1e-9, 1.0, -0.5, 1.5};
  for (const TurnRow& row : kTurns) {
    for (int n = 0; n < 50; ++n) {
      const Eigen::Matrix3d r0 = testing::RandomRotation(random);
      const Eigen::Vector3d axis = RandomAxis(random);
      // The turn multiplies from the left, so its axis is given in the fixed frame; the expected
      // rotation below must use the same side.
      const Eigen::Matrix3d r1 = Eigen::AngleAxisd(row.angle, axis).toRotationMatrix() * r0;
      const Eigen::Vector3d p0(1, -2, 3), p1(-4, 5.5, 6);
      const RigidTransform start = FromEigen(r0, p0), end = FromEigen(r1, p1);
      for (double t : fractions) {
        const RigidTransform mid = InterpolateTransforms(start, end, t);
        // The angle grows linearly with t: a quarter turn at t = 1.5 is expected to reach 135
        // degrees from the start.
        const Eigen::Matrix3d expected = Eigen::AngleAxisd(t * row.angle, axis).toRotationMatrix() * r0;
        EXPECT_LE(AngleBetween(ToEigen(mid.rotation), expected), 1e-12) << row.label << " at " << t;
        // Positions move on a straight line, independent of the rotation. At t = 1.5 the x value
        // is -0.5·1 + 1.5·(-4) = -6.5.
        EXPECT_LE((Translation(mid) - ((1 - t) * p0 + t * p1)).norm(), 1e-12) << row.label << " at " << t;
      }
    }
  }
}

TEST(PoseInterpolation, EndsAreExactAndManyFractionsMatchOne) {
  std::mt19937_64 random(8);
  const RigidTransform start = FromEigen(testing::RandomRotation(random), Eigen::Vector3d(0.1, 0.2, 0.3));
  const RigidTransform end = FromEigen(testing::RandomRotation(random), Eigen::Vector3d(7, 8, 9));
  const double fractions[] = {0.0, 1.0, 0.3, 0.9};
  RigidTransform many[4];
  EXPECT_EQ(InterpolateTransforms(start, end, fractions, 4, many), 0u);
  for (int n = 0; n < 4; ++n) {
    const RigidTransform one = InterpolateTransforms(start, end, fractions[n]);
    // Fractions 0 and 1 are held against the inputs themselves, so a rounding error at the ends
    // cannot hide in both overloads. For 0.3 and 0.9 the array call must repeat the single call
    // bit for bit.
    const RigidTransform expected = n == 0 ? start : (n == 1 ? end : one);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(many[n].translation[i], expected.translation[i]);
      for (int j = 0; j < 3; ++j) EXPECT_EQ(many[n].rotation[i][j], expected.rotation[i][j]);
    }
  }
}

TEST(PoseInterpolation, HalfTurnTurnsPositivelyAboutTheCanonicalAxis) {
  const double h = std::sqrt(0.5);
  Eigen::Matrix3d swapNegated;
  // A half turn about a unit axis a is 2·a·aᵀ - I. For a = (h, -h, 0) the products are ±0.5, which
  // gives 0 on the first two diagonal places, -1 beside them and -1 at the end.
  swapNegated << 0, -1, 0, -1, 0, 0, 0, 0, -1;
  struct Row {
    const char* label;
    Eigen::Matrix3d relative;
    Eigen::Vector3d axis;  // the axis with its first non-zero component positive
  } rows[] = {
      {"about z", Eigen::Vector3d(-1, -1, 1).asDiagonal().toDenseMatrix(), Eigen::Vector3d::UnitZ()},
      {"about x", Eigen::Vector3d(1, -1, -1).asDiagonal().toDenseMatrix(), Eigen::Vector3d::UnitX()},
      {"about (1,-1,0)", swapNegated, Eigen::Vector3d(h, -h, 0)},
      {"about -y", Eigen::AngleAxisd(kReferencePi, -Eigen::Vector3d::UnitY()).toRotationMatrix(),
       Eigen::Vector3d::UnitY()},
  };
  std::mt19937_64 random(16);
  for (const Row& row : rows) {
    for (int n = 0; n < 20; ++n) {
      // The first round hands over the relative matrix without a further rotation. The other
      // rounds add rounding through the product with r0, and the same axis must still be chosen.
      const Eigen::Matrix3d r0 = n == 0 ? Eigen::Matrix3d::Identity() : testing::RandomRotation(random);
      const RigidTransform start = FromEigen(r0), end = FromEigen(row.relative * r0);
      // The ends are left out because both senses of turning meet there. At 0.5 the wrong sense
      // would be +90 against -90 degrees, a full half turn off.
      for (double t : {0.25, 0.5, 0.75}) {
        const Eigen::Matrix3d expected = Eigen::AngleAxisd(t * kReferencePi, row.axis).toRotationMatrix() * r0;
        EXPECT_LE(AngleBetween(ToEigen(InterpolateTransforms(start, end, t).rotation), expected), 1e-12)
            << row.label << " at " << t;
      }
    }
  }
}

TEST(PoseInterpolation, NonFiniteFractionsGiveNotANumberAndOneReport) {
  const RigidTransform start = IdentityTransform();
  RigidTransform end = IdentityTransform();
  end.translation[0] = 2.0;
  const double fractions[] = {0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  RigidTransform results[3];
  testing::RecordingSink sink;
  // The return value counts the fractions that are not finite, here the NaN and the infinity.
  EXPECT_EQ(InterpolateTransforms(start, end, fractions, 3, results), 2u);
  // A bad fraction must not spoil its neighbours: 0.5 of the way from 0 to 2 is still exactly 1.
  EXPECT_EQ(results[0].translation[0], 1.0);
  EXPECT_TRUE(std::isnan(results[1].rotation[0][0]) && std::isnan(results[2].translation[2]));
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_EQ(sink.Messages()[0], "Interpolation: 2 of 3 fractions not finite; their poses are not-a-number");
}

// The chordal mean by Eigen's SVD: the rotation nearest to Σ wᵢ·Rᵢ.
Eigen::Matrix3d ChordalMeanBySvd(const std::vector<Eigen::Matrix3d>& rotations, const std::vector<double>& weights) {
  Eigen::Matrix3d sum = Eigen::Matrix3d::Zero();
  // The weights need not sum to 1, since a positive factor on the sum changes only the singular
  // values and not U or V.
  for (std::size_t n = 0; n < rotations.size(); ++n) sum += weights[n] * rotations[n];
  Eigen::JacobiSVD<Eigen::Matrix3d> svd(sum, Eigen::ComputeFullU | Eigen::ComputeFullV);
  Eigen::Matrix3d d = Eigen::Matrix3d::Identity();
  // U·Vᵀ can have determinant -1, which is a reflection. Eigen sorts singular values in decreasing
  // order, so flipping the third direction gives up the least and yields the nearest proper
  // rotation.
  d(2, 2) = (svd.matrixU() * svd.matrixV().transpose()).determinant() < 0 ? -1.0 : 1.0;
  return svd.matrixU() * d * svd.matrixV().transpose();
}

// Weighted sum of squared Frobenius distances, the quantity a chordal mean minimises. Two
// rotations θ apart contribute 8·sin²(θ/2), so a half turn counts 8.
double ChordalCost(const Eigen::Matrix3d& r, const std::vector<Eigen::Matrix3d>& rotations,
                   const std::vector<double>& weights) {
  double cost = 0.0;
  for (std::size_t n = 0; n < rotations.size(); ++n) cost += weights[n] * (r - rotations[n]).squaredNorm();
  return cost;
}

TEST(PoseMean, AgreesWithTheSvdProjectionAndDirectSpreads) {
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> weight(0.1, 3.0), spread(-1.0, 1.0);
  // Widths are in radians. At 1.5 two rotations can lie up to 3 apart, still less than half a
  // turn.
  for (double width : {1e-9, 0.01, 0.5, 1.5}) {
    for (int trial = 0; trial < 40; ++trial) {
      // Runs through 2 to 10 poses: trial 0 gives 2, trial 8 gives 10 and trial 9 starts again at
      // 2.
      const int count = 2 + trial % 9;
      const Eigen::Matrix3d centre = testing::RandomRotation(random);
      std::vector<Eigen::Matrix3d> rotations;
      std::vector<Eigen::Vector3d> positions;
      std::vector<double> weights;
      std::vector<RigidTransform> transforms;
      for (int n = 0; n < count; ++n) {
        rotations.push_back(Eigen::AngleAxisd(width * spread(random), RandomAxis(random)).toRotationMatrix() * centre);
        positions.push_back(Eigen::Vector3d(spread(random), spread(random), spread(random)) * 100);
        weights.push_back(weight(random));
        transforms.push_back(FromEigen(rotations.back(), positions.back()));
      }
      const PoseMean mean = MeanOfTransforms(transforms.data(), weights.data(), transforms.size());
      ASSERT_EQ(mean.status, FormStatus::kAnswered);
      const Eigen::Matrix3d expected = ChordalMeanBySvd(rotations, weights);
      EXPECT_LE(AngleBetween(ToEigen(mean.mean.rotation), expected), 1e-12) << width << " " << count;
      double total = 0.0, lengths = 0.0, angles = 0.0;
      Eigen::Vector3d centreOfPositions = Eigen::Vector3d::Zero();
      for (int n = 0; n < count; ++n) {
        total += weights[n];
        centreOfPositions += weights[n] * positions[n];
      }
      centreOfPositions /= total;
      for (int n = 0; n < count; ++n) {
        lengths += weights[n] * (positions[n] - centreOfPositions).squaredNorm();
        // Angles are taken from the SVD mean, not from the returned one, so the expected spread
        // does not depend on the result being tested.
        const double angle = Eigen::AngleAxisd(Eigen::Matrix3d(expected.transpose() * rotations[n])).angle();
        angles += weights[n] * angle * angle;
      }
      EXPECT_LE((Translation(mean.mean) - centreOfPositions).norm(), 1e-12);
      EXPECT_NEAR(mean.rmsLength, std::sqrt(lengths / total), 1e-12);
      // The looser tolerance than for lengths allows for the factor of about 57 from radians to
      // degrees.
      EXPECT_NEAR(mean.rmsDegrees, std::sqrt(angles / total) * 180 / kReferencePi, 1e-10);
    }
  }
}

TEST(PoseMean, OneCoincidentAndOppositePoses) {
  std::mt19937_64 random(22);
  const Eigen::Matrix3d r = testing::RandomRotation(random);
  const RigidTransform one = FromEigen(r, Eigen::Vector3d(1, 2, 3));
  // Null weights mean equal weights. A single pose is its own mean, so the length spread must be
  // exactly 0, while the angle may keep some rounding.
  const PoseMean single = MeanOfTransforms(&one, nullptr, 1);
  EXPECT_EQ(single.status, FormStatus::kAnswered);
  EXPECT_LE(AngleBetween(ToEigen(single.mean.rotation), r), 1e-15);
  EXPECT_EQ(single.rmsLength, 0.0);
  EXPECT_LE(single.rmsDegrees, 1e-12);

  const RigidTransform same[3] = {one, one, one};
  const PoseMean coincident = MeanOfTransforms(same, nullptr, 3);
  EXPECT_LE(AngleBetween(ToEigen(coincident.mean.rotation), r), 1e-15);
  EXPECT_LE(coincident.rmsDegrees, 1e-12);

  // Half a turn apart: with equal weights every rotation on the arc between
  // them is a mean; with unequal ones the heavier end is.
  const Eigen::Matrix3d opposite = Eigen::AngleAxisd(kReferencePi, RandomAxis(random)).toRotationMatrix() * r;
  const RigidTransform ends[2] = {one, FromEigen(opposite)};
  const std::vector<Eigen::Matrix3d> rotations = {r, opposite};
  const PoseMean tie = MeanOfTransforms(ends, nullptr, 2);
  EXPECT_EQ(tie.status, FormStatus::kAnsweredWithCaveat);
  EXPECT_EQ(tie.issue, MeanIssue::kNotUnique);
  EXPECT_STREQ(MeanIssueName(tie.issue), "not-unique");
  // No single rotation is the right answer here, so costs are compared. A point φ along the arc
  // costs 8·sin²(φ/2) + 8·cos²(φ/2) = 8 for every φ.
  EXPECT_NEAR(ChordalCost(ToEigen(tie.mean.rotation), rotations, {1, 1}),
              ChordalCost(ChordalMeanBySvd(rotations, {1, 1}), rotations, {1, 1}), 1e-12);
  // On the great arc between the two ends.
  EXPECT_NEAR(DistanceOfTransforms(tie.mean, ends[0]).degrees + DistanceOfTransforms(tie.mean, ends[1]).degrees, 180.0,
              1e-10);
  const double weights[2] = {0.6, 0.4};
  const PoseMean heavier = MeanOfTransforms(ends, weights, 2);
  EXPECT_EQ(heavier.status, FormStatus::kAnswered);
  EXPECT_LE(AngleBetween(ToEigen(heavier.mean.rotation), r), 1e-12);
  // The mean sits on the heavier end, so only the lighter pose adds to the spread: √(0.6·0² +
  // 0.4·180²), about 113.8 degrees.
  EXPECT_NEAR(heavier.rmsDegrees, std::sqrt(0.4) * 180, 1e-10);
}

TEST(PoseMean, AMillionEqualPosesGiveThatPoseAndSpreadsNearTheLargestDoubleStayFinite) {
  std::mt19937_64 random(24);
  const Eigen::Matrix3d r = testing::RandomRotation(random);
  const RigidTransform one = FromEigen(r, Eigen::Vector3d(0.1, 2.0 / 3.0, -7.3));
  const PoseMean single = MeanOfTransforms(&one, nullptr, 1);
  // Plain summation would drift visibly at this count: adding 0.1 a million times in doubles gives
  // about 100000.0000013, far outside the tolerances below.
  const std::vector<RigidTransform> copies(1000000, one);
  const std::vector<double> weights(copies.size(), 1e-6);
  // Weights of 1 exactly; weights of 1e-6, inexact themselves, within a unit
  // in the last place.
  for (const double* w : {static_cast<const double*>(nullptr), weights.data()}) {
    const PoseMean mean = MeanOfTransforms(copies.data(), w, copies.size());
    for (int i = 0; i < 3; ++i) {
      // A tolerance of 0 demands equality. Otherwise 2.3e-16 is just above 2⁻⁵², the relative
      // spacing of doubles.
      const double ulp = w == nullptr ? 0.0 : std::fabs(one.translation[i]) * 2.3e-16;
      EXPECT_NEAR(mean.mean.translation[i], one.translation[i], ulp);
    }
    EXPECT_LE(AngleBetween(ToEigen(mean.mean.rotation), ToEigen(single.mean.rotation)), 1e-15);
    EXPECT_LE(mean.rmsLength, w == nullptr ? 0.0 : 1e-15);
    EXPECT_LE(mean.rmsDegrees, 1e-12);
  }
  // Positions 1e308 either side of their mean: the squares overflow, the RMS
  // does not; the distance of positions 2e308 apart is infinite, not NaN.
  RigidTransform far[2] = {IdentityTransform(), IdentityTransform()};
  far[0].translation[0] = 1e308;
  far[1].translation[0] = -1e308;
  EXPECT_EQ(MeanOfTransforms(far, nullptr, 2).rmsLength, 1e308);
  EXPECT_EQ(DistanceOfTransforms(far[0], far[1]).length, std::numeric_limits<double>::infinity());
}

TEST(PoseMean, BadInputsAreRefusedWithOneReport) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RigidTransform broken = IdentityTransform();
  broken.translation[1] = nan;
  const RigidTransform two[2] = {IdentityTransform(), IdentityTransform()};
  struct Row {
    std::size_t count;
    std::vector<double> weights;
    MeanIssue issue;
    const char* text;
    // Left null, the row uses the two identity poses, so its count or weights are the only thing
    // wrong with it.
    const RigidTransform* poses = nullptr;
  } rows[] = {
      {0, {1, 1}, MeanIssue::kNoPoses, "Mean pose: no poses given"},
      {1, {1}, MeanIssue::kNotFinite, "Mean pose: a pose has a value that is not finite", &broken},
      {2, {1, -1}, MeanIssue::kBadWeight, "Mean pose: a weight is negative or not finite"},
      {2, {1, nan}, MeanIssue::kBadWeight, "Mean pose: a weight is negative or not finite"},
      {2, {0, 0}, MeanIssue::kZeroWeight, "Mean pose: the weights sum to 0"},
  };
  testing::RecordingSink sink;
  for (const Row& row : rows) {
    // Clearing before each row makes the size check below mean one report per call, not one in
    // total.
    sink.Clear();
    const PoseMean mean = MeanOfTransforms(row.poses != nullptr ? row.poses : two, row.weights.data(), row.count);
    EXPECT_EQ(mean.status, FormStatus::kNoAnswer);
    EXPECT_EQ(mean.issue, row.issue);
    EXPECT_TRUE(std::isnan(mean.rmsLength) && std::isnan(mean.rmsDegrees));
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0], row.text);
  }
}

TEST(PoseDistance, IsTheKnownAngleAndLengthNearZeroAndNearAHalfTurn) {
  std::mt19937_64 random(23);
  for (const TurnRow& row : kTurns) {
    for (int n = 0; n < 100; ++n) {
      const Eigen::Matrix3d r0 = testing::RandomRotation(random);
      const Eigen::Matrix3d r1 = r0 * Eigen::AngleAxisd(row.angle, RandomAxis(random)).toRotationMatrix();
      const Eigen::Vector3d p0(1, 2, 3), p1 = p0 + 1e-3 * RandomAxis(random);
      const PoseDistance d = DistanceOfTransforms(FromEigen(r0, p0), FromEigen(r1, p1));
      // The tolerance rules out an arc cosine of the trace near 0: cos 1e-8 is 1 - 5e-17, which
      // rounds to 1 and would return 0.
      EXPECT_NEAR(d.radians, row.angle, 1e-12) << row.label;
      EXPECT_NEAR(d.degrees, row.angle * 180 / kReferencePi, 1e-10) << row.label;
      EXPECT_NEAR(d.length, (p1 - p0).norm(), 1e-15);
    }
  }
  // Exact on the axes.
  Eigen::Matrix3d quarter;
  quarter << 0, -1, 0, 1, 0, 0, 0, 0, 1;
  EXPECT_EQ(DistanceOfTransforms(IdentityTransform(), FromEigen(quarter)).degrees, 90.0);
  const PoseDistance half =
      DistanceOfTransforms(IdentityTransform(), FromEigen(Eigen::Vector3d(-1, 1, -1).asDiagonal().toDenseMatrix()));
  EXPECT_EQ(half.degrees, 180.0);
  EXPECT_NEAR(half.radians, kReferencePi, 1e-15);
  EXPECT_EQ(DistanceOfTransforms(FromEigen(quarter), FromEigen(quarter)).radians, 0.0);
}

TEST(PoseDistance, LengthsBeyondTheLargestDoubleAreInfiniteAndTheirSquaresDoNotSpoilTheMean) {
  RigidTransform far = IdentityTransform(), near = IdentityTransform();
  far.translation[0] = 1e308;
  near.translation[0] = -1e308;
  const PoseDistance d = DistanceOfTransforms(near, far);
  EXPECT_EQ(d.length, std::numeric_limits<double>::infinity());
  EXPECT_EQ(d.radians, 0.0);
  far.translation[1] = 3e307;
  // The result, about 1.044e308, fits in a double although both squares overflow, so the
  // components must be scaled before squaring.
  EXPECT_EQ(DistanceOfTransforms(IdentityTransform(), far).length, std::hypot(1e308, 3e307, 0.0));
  // Each pose 1e308 from the mean: the squares overflow, the RMS does not.
  RigidTransform pair[2] = {near, near};
  pair[1].translation[0] = 1e308;
  const PoseMean mean = MeanOfTransforms(pair, nullptr, 2);
  EXPECT_EQ(mean.mean.translation[0], 0.0);
  EXPECT_EQ(mean.rmsLength, 1e308);
  const double weights[2] = {1.0, 3.0};
  // The mean lies at 0.5e308, with the poses 1.5e308 and 0.5e308 away: (1·2.25 + 3·0.25) / 4 =
  // 0.75. Dividing by the expected value makes the tolerance relative.
  EXPECT_NEAR(MeanOfTransforms(pair, weights, 2).rmsLength / (std::sqrt(0.75) * 1e308), 1.0, 1e-15);
  // With M the largest double, the poses become (-M, 0) and (M, M). Their mean is (0, M/2), and
  // each lies √1.25·M from it, which no double can hold.
  pair[0].translation[0] = -1.7976931348623157e308;
  pair[1].translation[0] = 1.7976931348623157e308;
  pair[1].translation[1] = 1.7976931348623157e308;
  // A length beyond the largest double leaves the RMS infinite.
  EXPECT_EQ(MeanOfTransforms(pair, nullptr, 2).rmsLength, std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace vantrel
