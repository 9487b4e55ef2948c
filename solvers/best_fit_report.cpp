/*
 * Finds the rigid motion that brings the second point set onto the first by weighted least
 * squares, or takes a given pose instead, and judges either one with the same report. The pairs
 * are checked and flattened first, then reduced to centred sums, from which both the rotation and
 * the precision figures come. Leave-one-out values are obtained by taking one pair out of these
 * sums and solving again, not by another pass over the points. Caveats gather in one list along
 * the way, and the status is settled from it at the end.
 */
#include "solvers/best_fit_report.h"

#include <cmath>
#include <limits>

#include "frames/frame.h"
#include "solvers/detail/angle_sigma.h"
#include "solvers/detail/fit_status.h"
#include "solvers/detail/small_symmetric.h"

namespace vantrel {
namespace {

using detail::Matrix3;
using detail::Triple;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The pairs as plain triples, with the weight each counts in the fit (0 for
// a pair left out).
struct Pairs {
  std::vector<Triple> first;
  std::vector<Triple> second;
  // A left-out pair and a pair given weight 0 look alike here; only `used` tells them apart.
  std::vector<double> weight;
  // A pair of weight 0 that was not left out stays used: it adds nothing to the sums but still
  // counts in the largest residual.
  std::vector<bool> used;
};

Triple TripleOf(const Point& p) { return {p[1], p[2], p[3]}; }

// Checks the selection and the points; false when there is no answer.
bool Prepare(const std::vector<Point>& first, const std::vector<Point>& second, const PairSelection& selection,
             Pairs* pairs, std::vector<FitCaveat>* caveats) {
  bool good = true;
  const size_t count = first.size();
  // Unequal lengths end the check at once, because the loops below index all lists with one count.
  // An empty weight list is allowed and means weight 1 for each pair.
  if (second.size() != count || (!selection.weights.empty() && selection.weights.size() != count)) {
    detail::AddCaveat(*caveats, FitCaveat::kBadSelection);
    return false;
  }
  pairs->used.assign(count, true);
  // A bad index does not stop the loop, so later problems are still collected. Naming the same
  // pair twice has no further effect.
  for (size_t index : selection.leftOut) {
    if (index >= count) {
      detail::AddCaveat(*caveats, FitCaveat::kBadSelection);
      good = false;
    } else {
      pairs->used[index] = false;
    }
  }
  for (size_t k = 0; k < count; ++k) {
    const double w = selection.weights.empty() ? 1.0 : selection.weights[k];
    // The given weight is tested even for a left-out pair, although that pair then gets weight 0.
    if (!std::isfinite(w) || w < 0.0) {
      detail::AddCaveat(*caveats, FitCaveat::kBadSelection);
      good = false;
    }
    pairs->first.push_back(TripleOf(first[k]));
    pairs->second.push_back(TripleOf(second[k]));
    pairs->weight.push_back(pairs->used[k] ? w : 0.0);
    // Left-out pairs must be finite too, since their residuals are reported as well.
    for (int i = 0; i < 3; ++i) {
      if (!std::isfinite(pairs->first[k][i]) || !std::isfinite(pairs->second[k][i])) {
        detail::AddCaveat(*caveats, FitCaveat::kNonFiniteInput);
        good = false;
      }
    }
  }
  return good;
}

// Weighted centroids, the weighted scatter of the centred second set, the
// cross covariance S = Σ w·s'·f'ᵀ and K = Σ w·(|s'|²·I − s'·s'ᵀ), over the
// pairs with a positive weight except `skipped`.
struct Moments {
  double weight = 0.0;
  int count = 0;
  Triple firstCentroid{};
  Triple secondCentroid{};
  Matrix3 scatter{};
  Matrix3 cross{};
  Matrix3 turnNormal{};
  double spread = 0.0;  // Σ w·(|s'|² + |f'|²)
};

// Needs two passes, as the centred sums require the finished centroids. Passing the number of
// pairs as `skipped` leaves none out. When no pair has weight the centroids are 0/0, so callers
// look at `count` before using them.
Moments MomentsOf(const Pairs& pairs, size_t skipped) {
  Moments m;
  for (size_t k = 0; k < pairs.first.size(); ++k) {
    const double w = pairs.weight[k];
    if (k == skipped || !(w > 0.0)) continue;
    ++m.count;
    m.weight += w;
    for (int i = 0; i < 3; ++i) {
      m.firstCentroid[i] += w * pairs.first[k][i];
      m.secondCentroid[i] += w * pairs.second[k][i];
    }
  }
  for (int i = 0; i < 3; ++i) {
    m.firstCentroid[i] /= m.weight;
    m.secondCentroid[i] /= m.weight;
  }
  for (size_t k = 0; k < pairs.first.size(); ++k) {
    const double w = pairs.weight[k];
    if (k == skipped || !(w > 0.0)) continue;
    Triple s, f;
    for (int i = 0; i < 3; ++i) {
      s[i] = pairs.second[k][i] - m.secondCentroid[i];
      f[i] = pairs.first[k][i] - m.firstCentroid[i];
    }
    const double length2 = detail::Dot(s, s);
    m.spread += w * (length2 + detail::Dot(f, f));
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        m.scatter[a][b] += w * s[a] * s[b];
        m.cross[a][b] += w * s[a] * f[b];
        // This matrix tells how firmly the points resist a small turn about each direction. Two
        // points of weight 1 at x = ±10 give diag(0, 200, 200): a turn about their own line moves
        // neither, so its eigenvalue is 0.
        m.turnNormal[a][b] += w * ((a == b ? length2 : 0.0) - s[a] * s[b]);
      }
    }
  }
  return m;
}

// The moments without pair k, from the moments of all pairs (centred on
// their centroids): the centroids move by δ = −w·(point − centroid) / W',
// and each centred sum loses the pair's term and W'·δ·δᵀ.
Moments MomentsWithout(const Moments& all, const Pairs& pairs, size_t k) {
  // Pair k must have a positive weight and be part of `all`, and other weight must remain, since
  // the shift divides by it. For example, unit weights at 0, 3 and 6 have centroid 3 and scatter
  // 18. Without the 6, δ = -3/2 and the scatter is 18 - 9 - 2·2.25 = 4.5, which is what 0 and 3
  // give about 1.5.
  Moments m = all;
  const double w = pairs.weight[k];
  m.weight = all.weight - w;
  m.count = all.count - 1;
  Triple s, f, ds, df;
  for (int i = 0; i < 3; ++i) {
    s[i] = pairs.second[k][i] - all.secondCentroid[i];
    f[i] = pairs.first[k][i] - all.firstCentroid[i];
    ds[i] = -w * s[i] / m.weight;
    df[i] = -w * f[i] / m.weight;
    m.secondCentroid[i] = all.secondCentroid[i] + ds[i];
    m.firstCentroid[i] = all.firstCentroid[i] + df[i];
  }
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      m.scatter[a][b] = all.scatter[a][b] - w * s[a] * s[b] - m.weight * ds[a] * ds[b];
      m.cross[a][b] = all.cross[a][b] - w * s[a] * f[b] - m.weight * ds[a] * df[b];
    }
  }
  // K equals trace(scatter)·I - scatter, so it follows from the reduced scatter and needs no
  // update of its own.
  const double trace = m.scatter[0][0] + m.scatter[1][1] + m.scatter[2][2];
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) m.turnNormal[a][b] = (a == b ? trace : 0.0) - m.scatter[a][b];
  m.spread = all.spread - w * (detail::Dot(s, s) + detail::Dot(f, f)) -
             m.weight * (detail::Dot(ds, ds) + detail::Dot(df, df));
  return m;
}

// Expansion along the first row; the caller uses only the sign.
double Determinant(const Matrix3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

struct Motion {
  Matrix3 rotation{};
  Triple translation{};
  // Set when the largest eigenvalue exceeds the second by more than 1e-12 of the spread. If the
  // two coincide, a whole family of rotations fits equally well and the one returned is arbitrary.
  bool unique = false;
};

// The weighted quaternion method on the moments.
Motion FitMoments(const Moments& m) {
  // Rows of S belong to the second set and columns to the first. The unit quaternion that
  // maximises qᵀ·N·q gives the best rotation, and that is the eigenvector of the largest
  // eigenvalue. With S = I, N is diag(3, -1, -1, -1), so q = (1, 0, 0, 0) and the rotation is the
  // identity.
  const Matrix3& S = m.cross;
  const double xx = S[0][0], xy = S[0][1], xz = S[0][2];
  const double yx = S[1][0], yy = S[1][1], yz = S[1][2];
  const double zx = S[2][0], zy = S[2][1], zz = S[2][2];
  const std::array<std::array<double, 4>, 4> N = {{{xx + yy + zz, yz - zy, zx - xz, xy - yx},
                                                   {yz - zy, xx - yy - zz, xy + yx, zx + xz},
                                                   {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
                                                   {xy - yx, zx + xz, yz + zy, -xx - yy + zz}}};
  std::array<double, 4> values;
  std::array<std::array<double, 4>, 4> vectors;
  detail::SymmetricEigen<4>(N, values, vectors);
  // Eigenvectors are the columns, largest eigenvalue first. The sign of q does not matter, because
  // each rotation entry is a product of two of its components.
  double q[4] = {vectors[0][0], vectors[1][0], vectors[2][0], vectors[3][0]};
  const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  for (double& e : q) e /= norm;
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  Motion motion;
  motion.rotation = {{{w * w + x * x - y * y - z * z, 2.0 * (x * y - w * z), 2.0 * (x * z + w * y)},
                      {2.0 * (x * y + w * z), w * w - x * x + y * y - z * z, 2.0 * (y * z - w * x)},
                      {2.0 * (x * z - w * y), 2.0 * (y * z + w * x), w * w - x * x - y * y + z * z}}};
  // The best translation carries the turned second centroid exactly onto the first one, so it can
  // be computed after the rotation.
  const Triple turned = detail::Apply(motion.rotation, m.secondCentroid);
  for (int i = 0; i < 3; ++i) motion.translation[i] = m.firstCentroid[i] - turned[i];
  // The spread of both sets bounds every eigenvalue.
  motion.unique = m.spread > 0.0 && values[0] - values[1] > 1e-12 * m.spread;
  return motion;
}

// The vector points from the first point to the mapped second point.
Triple ResidualOf(const Matrix3& rotation, const Triple& translation, const Triple& first, const Triple& second) {
  Triple r = detail::Apply(rotation, second);
  for (int i = 0; i < 3; ++i) r[i] = r[i] + translation[i] - first[i];
  return r;
}

// The spread of the turn normal K: atan(sqrt(smallest / largest)) in degrees.
double SpreadOf(const std::array<double, 3>& values, int k) {
  // The values come largest first, and k picks the one compared with the largest. Values of 100
  // and 1 give atan(0.1), about 5.7 degrees; k = 0 gives 45. A zero or not-a-number largest value
  // counts as no spread, and a slightly negative one from rounding is taken as 0.
  if (!(values[0] > 0.0)) return 0.0;
  return std::atan(std::sqrt(std::fmax(0.0, values[k]) / values[0])) * detail::kDegreesPerRadian;
}

// The motion need not be the optimum: residuals are measured under the one passed in, while
// spread, condition and undetermined axes depend on the points and weights alone.
BestFitResult Evaluate(const Matrix3& rotation, const Triple& translation, const Pairs& pairs,
                       const FitOptions& options, std::vector<FitCaveat> caveats, bool noAnswer,
                       bool leaveOneOut = true) {
  BestFitResult result;
  result.rotation = rotation;
  result.translation = translation;
  Frame frame;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) frame[i + 1][j + 1] = rotation[i][j];
    frame[i + 1][4] = translation[i];
  }
  // The angles are derived anew from the frame, so a pose passed in with A = 370 is reported with
  // A near 10.
  result.pose = Pose(frame);

  const Moments m = MomentsOf(pairs, pairs.first.size());
  FitFigures& figures = result.figures;
  double weightedSquares = 0.0;
  for (size_t k = 0; k < pairs.first.size(); ++k) {
    FitResidual residual;
    residual.vector = ResidualOf(rotation, translation, pairs.first[k], pairs.second[k]);
    residual.length = detail::Length(residual.vector);
    residual.used = pairs.used[k];
    // A pair without weight had no say in the closed-form fit, so its plain residual already
    // serves as its leave-one-out value. The loop further down replaces the value for weighted
    // pairs, if it runs.
    residual.leaveOneOut = residual.length;
    // Left-out pairs get a residual in the list but influence neither the maximum nor the sum of
    // squares.
    if (residual.used) {
      weightedSquares += pairs.weight[k] * detail::Dot(residual.vector, residual.vector);
      figures.max = std::fmax(figures.max, residual.length);
    }
    figures.residuals.push_back(residual);
  }
  // Fewer than three weighted pairs cannot fix a rotation. The residuals and their maximum are
  // kept, the remaining figures stay at their defaults, and the divisions by the weight below are
  // never reached.
  if (m.count < 3) {
    detail::AddCaveat(caveats, FitCaveat::kTooFewMeasurements);
    result.caveats = caveats;
    result.status = detail::SettleStatus(result.caveats, true);
    return result;
  }
  figures.rms = std::sqrt(weightedSquares / m.weight);
  // Each pair gives three equations and the motion has six unknowns: three pairs leave 3 degrees
  // of freedom, four leave 6. Pairs of weight 0 do not count.
  figures.degreesOfFreedom = 3 * m.count - 6;
  figures.noise = figures.degreesOfFreedom > 0 ? std::sqrt(weightedSquares / figures.degreesOfFreedom) : kNotANumber;
  if (figures.degreesOfFreedom == 0) detail::AddCaveat(caveats, FitCaveat::kNoRedundancy);

  std::array<double, 3> values;
  Matrix3 vectors;
  // The eigenvectors are turn axes in the coordinates of the second set, and a small eigenvalue
  // marks an axis the points hardly hold.
  detail::SymmetricEigen<3>(m.turnNormal, values, vectors);
  figures.condition = values[2] > 0.0 ? std::sqrt(values[0] / values[2]) : kInfinity;
  figures.weakestSpreadDegrees = SpreadOf(values, 2);
  Matrix3 inverse{};
  // Builds the inverse of K from the determined axes only. Skipping a weak axis avoids dividing by
  // an eigenvalue near 0 and records the axis for the report.
  for (int k = 0; k < 3; ++k) {
    if (SpreadOf(values, k) < options.undeterminedSpreadDegrees) {
      result.undeterminedAxes.push_back({vectors[0][k], vectors[1][k], vectors[2][k]});
      continue;
    }
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) inverse[a][b] += vectors[a][k] * vectors[b][k] / values[k];
  }
  const double variance = figures.noise * figures.noise;
  Matrix3 turnCovariance;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) turnCovariance[a][b] = variance * inverse[a][b];
  const Triple& c = m.secondCentroid;
  const Matrix3 cross = {{{0.0, -c[2], c[1]}, {c[2], 0.0, -c[0]}, {-c[1], c[0], 0.0}}};
  // The translation is the first centroid less R·c, so an error in the turn shifts it in
  // proportion to the distance of c from the origin. With c 1000 units away, a turn error of 0.001
  // radians across it moves the translation by 1 unit.
  Matrix3 lever{};  // R·[c]×
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int n = 0; n < 3; ++n) lever[i][j] += rotation[i][n] * cross[n][j];
  const Matrix3 carried = detail::Sandwich(lever, inverse, lever);
  // The first term is the noise of the weighted centroid, the second what the turn error adds.
  // Noise 0.1 and four unit weights centred on the origin give 0.1·sqrt(1/4) = 0.05.
  for (int i = 0; i < 3; ++i) result.translationSigma[i] = std::sqrt(variance * (1.0 / m.weight + carried[i][i]));
  const detail::AngleSigmas angles = detail::AngleSigmasOf(result.pose.B, result.pose.C, turnCovariance);
  result.angleSigma = angles.angles;
  result.turnSigma = angles.turns;
  if (angles.nearGimbalLock) detail::AddCaveat(caveats, FitCaveat::kAnglesNearGimbalLock);

  // The inverse lacks the skipped axes, so the sigmas computed above would look too small; they
  // are replaced by infinity.
  if (!result.undeterminedAxes.empty()) {
    detail::AddCaveat(caveats, FitCaveat::kUndetermined);
    noAnswer = true;
    result.translationSigma = {kInfinity, kInfinity, kInfinity};
    result.angleSigma = {kInfinity, kInfinity, kInfinity};
    result.turnSigma = {kInfinity, kInfinity, kInfinity};
  } else if (figures.weakestSpreadDegrees < options.poorSpreadDegrees) {
    detail::AddCaveat(caveats, FitCaveat::kPoorlyDetermined);
  }

  // Mirror images: the best orthogonal map of the centred sets is a
  // reflection, while the sets extend in all three directions.
  std::array<double, 3> extents;
  Matrix3 axes;
  detail::SymmetricEigen<3>(m.scatter, extents, axes);
  // For a nearly flat set the determinant is close to 0 and its sign is mere rounding, so the
  // mirror test needs real extent in the third direction.
  const bool solid = extents[0] > 0.0 &&
                     std::atan(std::sqrt(std::fmax(0.0, extents[2]) / extents[0])) * detail::kDegreesPerRadian >=
                         options.poorSpreadDegrees;
  // If the first set is the second with z negated, the cross covariance has two positive and one
  // negative principal value, hence a negative determinant. This caveat alone does not set
  // `noAnswer`.
  if (solid && Determinant(m.cross) < 0.0) detail::AddCaveat(caveats, FitCaveat::kMirroredSets);

  // A pair that pulls the fit towards itself can hide behind a small residual; measured against
  // the motion of the others, its error shows.
  for (size_t k = 0; k < pairs.first.size() && leaveOneOut; ++k) {
    if (!(pairs.weight[k] > 0.0)) continue;
    const Moments others = MomentsWithout(m, pairs, k);
    std::array<double, 3> otherValues;
    Matrix3 otherVectors;
    detail::SymmetricEigen<3>(others.turnNormal, otherValues, otherVectors);
    // With exactly three weighted pairs only two remain, so each of them gets not a number here.
    if (others.count < 3 || SpreadOf(otherValues, 2) < options.undeterminedSpreadDegrees) {
      figures.residuals[k].leaveOneOut = kNotANumber;
      continue;
    }
    const Motion motion = FitMoments(others);
    figures.residuals[k].leaveOneOut =
        detail::Length(ResidualOf(motion.rotation, motion.translation, pairs.first[k], pairs.second[k]));
  }

  // Finite input can still overflow when squared, so the results are tested as well.
  bool finite = std::isfinite(figures.rms);
  for (int i = 0; i < 3; ++i) {
    finite = finite && std::isfinite(translation[i]);
    for (int j = 0; j < 3; ++j) finite = finite && std::isfinite(rotation[i][j]);
  }
  if (!finite) {
    detail::AddCaveat(caveats, FitCaveat::kNonFiniteResult);
    noAnswer = true;
  }
  result.caveats = caveats;
  result.status = detail::SettleStatus(result.caveats, noAnswer);
  return result;
}

// The result carries only caveats and status; no residuals are filled in, since the pairs may not
// even match in length.
BestFitResult Refused(std::vector<FitCaveat> caveats) {
  BestFitResult result;
  result.caveats = caveats;
  result.status = detail::SettleStatus(result.caveats, true);
  return result;
}

}  // namespace

BestFitResult ClosedFormBestFit(const std::vector<Point>& first, const std::vector<Point>& second,
                                const PairSelection& selection, const FitOptions& options) {
  Pairs pairs;
  std::vector<FitCaveat> caveats;
  const bool good = Prepare(first, second, selection, &pairs, &caveats);
  if (!good) return Refused(caveats);
  const Moments m = MomentsOf(pairs, pairs.first.size());
  Motion motion;
  if (m.count > 0) {
    motion = FitMoments(m);
  } else {
    // A default Motion has an all-zero rotation. The identity makes the residuals the plain
    // differences of the points, and Evaluate then reports too few measurements.
    motion.rotation = {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};
  }
  BestFitResult result = Evaluate(motion.rotation, motion.translation, pairs, options, caveats, false);
  // Fewer than three pairs, or an undetermined axis, already have their own caveat, so only the
  // remaining ambiguous case is handled here.
  if (m.count >= 3 && !motion.unique && result.undeterminedAxes.empty()) {
    // Not on a line, yet no unique optimum: a mirror image.
    detail::AddCaveat(result.caveats, FitCaveat::kMirroredSets);
    // Evaluate has already settled a status, so it must be settled again with the added caveat and
    // without an answer.
    result.status = detail::SettleStatus(result.caveats, true);
  }
  return result;
}

// No fit is run for the pose itself; with `leaveOneOut` set, the leave-one-out values still come
// from closed-form fits of the other pairs.
BestFitResult BestFitReportAt(const Pose& pose, const std::vector<Point>& first, const std::vector<Point>& second,
                              const PairSelection& selection, const FitOptions& options, bool leaveOneOut) {
  Pairs pairs;
  std::vector<FitCaveat> caveats;
  const bool good = Prepare(first, second, selection, &pairs, &caveats);
  if (!good) return Refused(caveats);
  const Frame frame(pose);
  Matrix3 rotation;
  Triple translation;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rotation[i][j] = frame[i + 1][j + 1];
    translation[i] = frame[i + 1][4];
  }
  // The pose is tested on its own, as Prepare sees only points, weights and indices. A non-finite
  // value refuses the report before the frame built from it is used.
  const double values[6] = {pose.X, pose.Y, pose.Z, pose.A, pose.B, pose.C};
  bool finitePose = true;
  for (double v : values) finitePose = finitePose && std::isfinite(v);
  if (!finitePose) {
    detail::AddCaveat(caveats, FitCaveat::kNonFiniteInput);
    return Refused(caveats);
  }
  return Evaluate(rotation, translation, pairs, options, caveats, false, leaveOneOut);
}

}  // namespace vantrel
