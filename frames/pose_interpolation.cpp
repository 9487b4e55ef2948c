#include "frames/pose_interpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "frames/euler_angles.h"
#include "numeric/detail/hypot3.h"
#include "platform/report_error.h"

namespace vantrel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The relative quaternion's w up to which a turn counts as a half turn: its
// angle is then within 2e-15 rad of π, the rounding of the quaternions.
constexpr double kHalfTurnW = 1e-15;

// The turn from start to end in the reference frame, as an axis and an angle.
struct RelativeTurn {
  double axis[3];
  double angle;  // radians, in [0, π]; 0 for coincident rotations
};

RelativeTurn TurnBetween(const RigidTransform& start, const RigidTransform& end) {
  const Quaternion q0 = QuaternionOfRotation(start.rotation);
  const Quaternion q1 = QuaternionOfRotation(end.rotation);
  // w >= 0 picks the shorter arc. Within rounding of a half turn both arcs
  // are equally short; there the axis rule decides, not the rounding.
  Quaternion d = CanonicalQuaternion(MultiplyQuaternions(q1, ConjugateQuaternion(q0)));
  if (d.w <= kHalfTurnW) {
    const double first = std::fabs(d.x) > 1e-9 ? d.x : (std::fabs(d.y) > 1e-9 ? d.y : d.z);
    if (first < 0.0) d = Quaternion{d.w, -d.x, -d.y, -d.z};
  }
  const double s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  RelativeTurn turn{{0.0, 0.0, 0.0}, 0.0};
  if (s == 0.0) return turn;
  turn.axis[0] = d.x / s;
  turn.axis[1] = d.y / s;
  turn.axis[2] = d.z / s;
  turn.angle = 2.0 * std::atan2(s, d.w);
  return turn;
}

RigidTransform NotANumberTransform() {
  RigidTransform t;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t.rotation[i][j] = kNaN;
    t.translation[i] = kNaN;
  }
  return t;
}

RigidTransform Interpolate(const RigidTransform& start, const RigidTransform& end, const RelativeTurn& turn,
                           double fraction) {
  if (!std::isfinite(fraction)) return NotANumberTransform();
  if (fraction == 0.0) return start;
  if (fraction == 1.0) return end;
  RigidTransform t;
  for (int i = 0; i < 3; ++i) t.translation[i] = (1.0 - fraction) * start.translation[i] + fraction * end.translation[i];
  const double half = 0.5 * fraction * turn.angle;
  const double s = std::sin(half);
  double step[3][3];
  RotationOfQuaternion(Quaternion{std::cos(half), turn.axis[0] * s, turn.axis[1] * s, turn.axis[2] * s}, step);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      t.rotation[i][j] =
          step[i][0] * start.rotation[0][j] + step[i][1] * start.rotation[1][j] + step[i][2] * start.rotation[2][j];
  return t;
}

// The eigenvector of the largest eigenvalue of a symmetric 4×4 matrix by
// cyclic Jacobi rotations, and the gap to the next eigenvalue.
void LargestEigenvector(double (&a)[4][4], double (&vector)[4], double& largest, double& second) {
  double v[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    for (int p = 0; p < 4; ++p)
      for (int q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
    // The eigenvalues sum to 1, so what is left off the diagonal is rounding.
    if (!(off > 1e-40)) break;
    for (int p = 0; p < 4; ++p) {
      for (int q = p + 1; q < 4; ++q) {
        if (std::fabs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        for (int k = 0; k < 4; ++k) {
          const double kp = a[k][p], kq = a[k][q];
          a[k][p] = c * kp - s * kq;
          a[k][q] = s * kp + c * kq;
        }
        for (int k = 0; k < 4; ++k) {
          const double pk = a[p][k], qk = a[q][k];
          a[p][k] = c * pk - s * qk;
          a[q][k] = s * pk + c * qk;
        }
        a[p][q] = 0.0;
        a[q][p] = 0.0;
        for (int k = 0; k < 4; ++k) {
          const double kp = v[k][p], kq = v[k][q];
          v[k][p] = c * kp - s * kq;
          v[k][q] = s * kp + c * kq;
        }
      }
    }
  }
  int best = 0;
  for (int k = 1; k < 4; ++k)
    if (a[k][k] > a[best][best]) best = k;
  largest = a[best][best];
  second = -std::numeric_limits<double>::infinity();
  for (int k = 0; k < 4; ++k)
    if (k != best && a[k][k] > second) second = a[k][k];
  for (int k = 0; k < 4; ++k) vector[k] = v[k][best];
}

PoseMean RefusedMean(MeanIssue issue) {
  PoseMean mean;
  mean.status = FormStatus::kNoAnswer;
  mean.issue = issue;
  mean.rmsLength = kNaN;
  mean.rmsDegrees = kNaN;
  const char* reason = issue == MeanIssue::kNoPoses     ? "no poses given"
                       : issue == MeanIssue::kNotFinite ? "a pose has a value that is not finite"
                       : issue == MeanIssue::kBadWeight ? "a weight is negative or not finite"
                                                        : "the weights sum to 0";
  ReportError(std::string("Mean pose: ") + reason);
  return mean;
}

}  // namespace

RigidTransform InterpolateTransforms(const RigidTransform& start, const RigidTransform& end, double fraction) {
  return Interpolate(start, end, TurnBetween(start, end), fraction);
}

std::size_t InterpolateTransforms(const RigidTransform& start, const RigidTransform& end, const double* fractions,
                                  std::size_t count, RigidTransform* results) {
  const RelativeTurn turn = TurnBetween(start, end);
  std::size_t bad = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (!std::isfinite(fractions[n])) ++bad;
    results[n] = Interpolate(start, end, turn, fractions[n]);
  }
  if (bad > 0)
    ReportError("Interpolation: " + std::to_string(bad) + " of " + std::to_string(count) +
                " fractions not finite; their poses are not-a-number");
  return bad;
}

const char* MeanIssueName(MeanIssue issue) {
  switch (issue) {
    case MeanIssue::kNone:
      return "none";
    case MeanIssue::kNoPoses:
      return "no-poses";
    case MeanIssue::kNotFinite:
      return "not-finite";
    case MeanIssue::kBadWeight:
      return "bad-weight";
    case MeanIssue::kZeroWeight:
      return "zero-weight";
    case MeanIssue::kNotUnique:
      return "not-unique";
  }
  return "none";
}

bool TransformIsFinite(const RigidTransform& t) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(t.translation[i])) return false;
    for (int j = 0; j < 3; ++j)
      if (!std::isfinite(t.rotation[i][j])) return false;
  }
  return true;
}

namespace {

// Adds value to sum, keeping what the addition loses in lost (Neumaier's
// compensated summation); the total is sum + lost.
void AddCompensated(double value, double& sum, double& lost) {
  const double next = sum + value;
  lost += std::fabs(sum) >= std::fabs(value) ? (sum - next) + value : (value - next) + sum;
  sum = next;
}

// The weighted RMS distance from mean when the squared distances overflow:
// each distance divided by the largest first. Infinite when a distance is.
double ScaledRmsLength(const RigidTransform& mean, const RigidTransform* transforms, const double* weights,
                       double largestWeight, double shareTotal, std::size_t count) {
  double largest = 0.0;
  for (std::size_t n = 0; n < count; ++n) {
    largest = std::max(largest, DistanceOfTransforms(mean, transforms[n]).length);
  }
  if (!std::isfinite(largest)) return largest;
  double sum = 0.0;
  for (std::size_t n = 0; n < count; ++n) {
    const double w = (weights == nullptr ? 1.0 : weights[n] / largestWeight) / shareTotal;
    const double scaled = DistanceOfTransforms(mean, transforms[n]).length / largest;
    sum += w * scaled * scaled;
  }
  return largest * std::sqrt(sum);
}

}  // namespace

PoseMean MeanOfTransforms(const RigidTransform* transforms, const double* weights, std::size_t count) {
  if (count == 0) return RefusedMean(MeanIssue::kNoPoses);
  for (std::size_t n = 0; n < count; ++n)
    if (!TransformIsFinite(transforms[n])) return RefusedMean(MeanIssue::kNotFinite);
  double total = 0.0, totalLost = 0.0, largestWeight = 1.0;
  for (std::size_t n = 0; n < count; ++n) {
    const double w = weights == nullptr ? 1.0 : weights[n];
    if (!std::isfinite(w) || w < 0.0) return RefusedMean(MeanIssue::kBadWeight);
    AddCompensated(w, total, totalLost);
    if (n == 0 || w > largestWeight) largestWeight = w;
  }
  if (std::isfinite(total)) total += totalLost;
  if (!(total > 0.0) || !std::isfinite(total)) return RefusedMean(total > 0.0 ? MeanIssue::kBadWeight : MeanIssue::kZeroWeight);
  // The sums take each weight's share of the largest, so that a large weight
  // times a position cannot overflow; equal weights stay exactly 1.
  auto share = [&](std::size_t n) { return weights == nullptr ? 1.0 : weights[n] / largestWeight; };
  double shares = 0.0, sharesLost = 0.0;
  for (std::size_t n = 0; n < count; ++n) AddCompensated(share(n), shares, sharesLost);
  shares += sharesLost;

  PoseMean mean;
  double a[4][4] = {};
  double centre[3] = {0.0, 0.0, 0.0};
  // Compensated sums of the weights as given, divided by the total once: a
  // weight divided first (1/3, 1e-6) is inexact, and a million plain
  // additions drift.
  double aLost[4][4] = {};
  double centreLost[3] = {0.0, 0.0, 0.0};
  for (std::size_t n = 0; n < count; ++n) {
    const double w = share(n);
    const Quaternion q = QuaternionOfRotation(transforms[n].rotation);
    const double c[4] = {q.w, q.x, q.y, q.z};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) AddCompensated(w * c[i] * c[j], a[i][j], aLost[i][j]);
    for (int i = 0; i < 3; ++i) AddCompensated(w * transforms[n].translation[i], centre[i], centreLost[i]);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = (a[i][j] + aLost[i][j]) / shares;
  for (int i = 0; i < 3; ++i) centre[i] = (centre[i] + centreLost[i]) / shares;
  double e[4], largest, second;
  LargestEigenvector(a, e, largest, second);
  const double norm = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
  const Quaternion q = CanonicalQuaternion(Quaternion{e[0] / norm, e[1] / norm, e[2] / norm, e[3] / norm});
  RotationOfQuaternion(q, mean.mean.rotation);
  for (int i = 0; i < 3; ++i) mean.mean.translation[i] = centre[i];
  // Eigenvalues this close leave the eigenvector, and so the mean, undecided.
  if (largest - second <= 1e-12) {
    mean.status = FormStatus::kAnsweredWithCaveat;
    mean.issue = MeanIssue::kNotUnique;
  }

  double lengths = 0.0, angles = 0.0;
  for (std::size_t n = 0; n < count; ++n) {
    const double w = share(n) / shares;
    const PoseDistance d = DistanceOfTransforms(mean.mean, transforms[n]);
    lengths += w * d.length * d.length;
    angles += w * d.degrees * d.degrees;
  }
  mean.rmsLength = std::sqrt(lengths);
  mean.rmsDegrees = std::sqrt(angles);
  if (!std::isfinite(mean.rmsLength)) mean.rmsLength = ScaledRmsLength(mean.mean, transforms, weights, largestWeight, shares, count);
  return mean;
}

PoseDistance DistanceOfTransforms(const RigidTransform& a, const RigidTransform& b) {
  const Quaternion qa = QuaternionOfRotation(a.rotation);
  const Quaternion qb = QuaternionOfRotation(b.rotation);
  const Quaternion d = MultiplyQuaternions(ConjugateQuaternion(qa), qb);
  const double s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const double w = std::fabs(d.w);
  PoseDistance distance;
  distance.length = detail::Hypot3(b.translation[0] - a.translation[0], b.translation[1] - a.translation[1],
                                   b.translation[2] - a.translation[2]);
  distance.radians = 2.0 * std::atan2(s, w);
  distance.degrees = 2.0 * ArcTangentDegrees(s, w);
  return distance;
}

}  // namespace vantrel
