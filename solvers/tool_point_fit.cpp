#include "solvers/tool_point_fit.h"

#include <cmath>
#include <limits>

#include "frames/frame.h"
#include "solvers/detail/fit_status.h"
#include "solvers/detail/small_symmetric.h"

namespace vantrel {
namespace {

using detail::Matrix3;
using detail::Triple;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

struct FlangePose {
  Matrix3 rotation;
  Triple position;
};

// The least-squares solution of a set of poses.
struct Solution {
  Triple inFlange{};
  Triple inBase{};
  Matrix3 meanRotation{};
  std::array<double, 3> values{};  // eigenvalues of M, descending
  Matrix3 vectors{};               // their eigenvectors, as columns
  int count = 0;
  int determined = 0;  // eigen directions whose spread reaches the limit
};

double SpreadDegrees(double eigenvalue, int count) {
  const double s = std::sqrt(std::fmax(0.0, eigenvalue) / count);
  return 2.0 * std::asin(std::fmin(1.0, s)) * detail::kDegreesPerRadian;
}

// The centred sums of the equations: the mean rotation and position, M =
// Σ Dᵀ·D and g = −Σ Dᵀ·d with D = R − R̄ and d = p − p̄.
struct CentredSums {
  int count = 0;
  Matrix3 meanRotation{};
  Triple meanPosition{};
  Matrix3 M{};
  Triple g{};
};

CentredSums SumsOf(const std::vector<FlangePose>& poses) {
  CentredSums c;
  c.count = static_cast<int>(poses.size());
  for (const FlangePose& pose : poses) {
    for (int r = 0; r < 3; ++r) {
      c.meanPosition[r] += pose.position[r];
      for (int k = 0; k < 3; ++k) c.meanRotation[r][k] += pose.rotation[r][k];
    }
  }
  for (int r = 0; r < 3; ++r) {
    c.meanPosition[r] /= c.count;
    for (int k = 0; k < 3; ++k) c.meanRotation[r][k] /= c.count;
  }
  for (const FlangePose& pose : poses) {
    Matrix3 D;
    Triple d;
    for (int r = 0; r < 3; ++r) {
      d[r] = pose.position[r] - c.meanPosition[r];
      for (int k = 0; k < 3; ++k) D[r][k] = pose.rotation[r][k] - c.meanRotation[r][k];
    }
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) c.M[a][b] += D[0][a] * D[0][b] + D[1][a] * D[1][b] + D[2][a] * D[2][b];
      c.g[a] -= D[0][a] * d[0] + D[1][a] * d[1] + D[2][a] * d[2];
    }
  }
  return c;
}

// The sums without one pose: the means move by Δ = −D/(N − 1) and
// δ = −d/(N − 1); M loses Dᵀ·D and (N − 1)·ΔᵀΔ, g gains Dᵀ·d and (N − 1)·Δᵀδ.
CentredSums Without(const CentredSums& all, const FlangePose& pose) {
  CentredSums c = all;
  c.count = all.count - 1;
  const double rest = c.count;
  Matrix3 D, Delta;
  Triple d, delta;
  for (int r = 0; r < 3; ++r) {
    d[r] = pose.position[r] - all.meanPosition[r];
    delta[r] = -d[r] / rest;
    c.meanPosition[r] = all.meanPosition[r] + delta[r];
    for (int k = 0; k < 3; ++k) {
      D[r][k] = pose.rotation[r][k] - all.meanRotation[r][k];
      Delta[r][k] = -D[r][k] / rest;
      c.meanRotation[r][k] = all.meanRotation[r][k] + Delta[r][k];
    }
  }
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      double dd = 0.0, deltas = 0.0;
      for (int r = 0; r < 3; ++r) {
        dd += D[r][a] * D[r][b];
        deltas += Delta[r][a] * Delta[r][b];
      }
      c.M[a][b] = all.M[a][b] - dd - rest * deltas;
    }
    double dg = 0.0, deltag = 0.0;
    for (int r = 0; r < 3; ++r) {
      dg += D[r][a] * d[r];
      deltag += Delta[r][a] * delta[r];
    }
    c.g[a] = all.g[a] + dg + rest * deltag;
  }
  return c;
}

Solution Solve(const CentredSums& c, double undeterminedDegrees) {
  Solution s;
  s.count = c.count;
  s.meanRotation = c.meanRotation;
  detail::SymmetricEigen<3>(c.M, s.values, s.vectors);
  double floor = -kInfinity;
  for (int k = 0; k < 3; ++k) {
    if (SpreadDegrees(s.values[k], s.count) >= undeterminedDegrees) {
      ++s.determined;
    } else if (floor == -kInfinity || s.values[k] > floor) {
      floor = s.values[k];
    }
  }
  s.inFlange = detail::SolveInRange<3>(s.values, s.vectors, c.g, floor);
  s.inBase = detail::Apply(s.meanRotation, s.inFlange);
  for (int r = 0; r < 3; ++r) s.inBase[r] += c.meanPosition[r];
  return s;
}

Triple ResidualOf(const FlangePose& pose, const Triple& inFlange, const Triple& inBase) {
  Triple landed = detail::Apply(pose.rotation, inFlange);
  for (int r = 0; r < 3; ++r) landed[r] = landed[r] + pose.position[r] - inBase[r];
  return landed;
}

using Matrix6 = std::array<std::array<double, 6>, 6>;
using Block = std::array<std::array<double, 6>, 3>;  // 3 × 6

// The two variances of the taught poses, estimated from the residuals, and
// the covariance of (inFlange, inBase) that follows.
struct NoiseModel {
  double position = 0.0;  // per coordinate, length²
  double angle = 0.0;     // per axis of a small turn, rad²
  Matrix6 covariance{};
};

// The error of pose i's equations is δp + δθ × (R_i·t): its covariance is
// position·I + angle·D_i with D_i = |t|²·I − w·wᵀ, w = R_i·t. With the hat
// matrix H of the least squares, E[Σ|r_i|²] = tr((I − H)·V) and E[Σ r_iᵀ·D_i·r_i]
// = tr(D·(I − H)·V·(I − H)) are linear in the two variances; solving them
// for the observed sums gives the estimate (a negative one is set to 0 and
// the other taken from the first sum alone). The covariance of the
// estimate is Σ G_i·V_i·G_iᵀ with G_i = (AᵀA)⁻¹·A_iᵀ, A_i = [R_i, −I].
NoiseModel EstimateNoise(const std::vector<FlangePose>& poses, const Solution& s, const Matrix3& inverseM,
                         const Triple& inFlange) {
  const size_t n = poses.size();
  // (AᵀA)⁻¹ = [M⁻¹, M⁻¹·R̄ᵀ; R̄·M⁻¹, I/N + R̄·M⁻¹·R̄ᵀ].
  Matrix6 P{};
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      P[a][b] = inverseM[a][b];
      double right = 0.0, lower = 0.0, corner = a == b ? 1.0 / static_cast<double>(n) : 0.0;
      for (int m = 0; m < 3; ++m) {
        right += inverseM[a][m] * s.meanRotation[b][m];
        lower += s.meanRotation[a][m] * inverseM[m][b];
        for (int k = 0; k < 3; ++k) corner += s.meanRotation[a][m] * inverseM[m][k] * s.meanRotation[b][k];
      }
      P[a][3 + b] = right;
      P[3 + a][b] = lower;
      P[3 + a][3 + b] = corner;
    }
  }
  // G_iᵀ = A_i·P (3 × 6), so H_ij = A_i·P·A_jᵀ = G_iᵀ·A_jᵀ.
  std::vector<Block> gT(n);
  std::vector<Matrix3> D(n);
  const double t2 = detail::Dot(inFlange, inFlange);
  for (size_t i = 0; i < n; ++i) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 6; ++c) {
        double v = -P[3 + r][c];
        for (int m = 0; m < 3; ++m) v += poses[i].rotation[r][m] * P[m][c];
        gT[i][r][c] = v;
      }
    const Triple w = detail::Apply(poses[i].rotation, inFlange);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) D[i][a][b] = (a == b ? t2 : 0.0) - w[a] * w[b];
  }
  auto hat = [&](size_t i, size_t j) {
    Matrix3 h{};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        double v = -gT[i][a][3 + b];
        for (int m = 0; m < 3; ++m) v += gT[i][a][m] * poses[j].rotation[b][m];
        h[a][b] = v;
      }
    return h;
  };
  auto product = [](const Matrix3& x, const Matrix3& y) {
    Matrix3 r{};
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int m = 0; m < 3; ++m) r[a][b] += x[a][m] * y[m][b];
    return r;
  };
  auto trace = [](const Matrix3& x) { return x[0][0] + x[1][1] + x[2][2]; };
  double q1 = 0.0, q2 = 0.0;
  double traceD = 0.0, traceHD = 0.0, traceDD = 0.0, traceDHD = 0.0, traceDHDH = 0.0;
  Matrix6 Q{};
  for (size_t i = 0; i < n; ++i) {
    const Triple r = ResidualOf(poses[i], s.inFlange, s.inBase);
    q1 += detail::Dot(r, r);
    q2 += detail::Dot(r, detail::Apply(D[i], r));
    const Matrix3 hii = hat(i, i);
    const Matrix3 dd = product(D[i], D[i]);
    traceD += trace(D[i]);
    traceHD += trace(product(hii, D[i]));
    traceDD += trace(dd);
    traceDHD += trace(product(hii, dd));
    // Q = Σ A_iᵀ·D_i·A_i, so that Σ_ij tr(D_i·H_ij·D_j·H_ji) = tr(Q·P·Q·P).
    Matrix3 dr{};  // D_i·R_i
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int m = 0; m < 3; ++m) dr[a][b] += D[i][a][m] * poses[i].rotation[m][b];
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        double rdr = 0.0;
        for (int m = 0; m < 3; ++m) rdr += poses[i].rotation[m][a] * dr[m][b];
        Q[a][b] += rdr;
        Q[a][3 + b] -= dr[b][a];
        Q[3 + a][b] -= dr[a][b];
        Q[3 + a][3 + b] += D[i][a][b];
      }
  }
  Matrix6 QP{};
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b)
      for (int m = 0; m < 6; ++m) QP[a][b] += Q[a][m] * P[m][b];
  for (int a = 0; a < 6; ++a)
    for (int b = 0; b < 6; ++b) traceDHDH += QP[a][b] * QP[b][a];
  const double a11 = static_cast<double>(3 * n) - 6.0;
  const double a12 = traceD - traceHD;
  const double a22 = traceDD - 2.0 * traceDHD + traceDHDH;
  NoiseModel model;
  const double det = a11 * a22 - a12 * a12;
  model.position = (q1 * a22 - q2 * a12) / det;
  model.angle = (a11 * q2 - a12 * q1) / det;
  if (!(det > 0.0) || model.angle < 0.0) {
    model.position = q1 / a11;
    model.angle = 0.0;
  } else if (model.position < 0.0) {
    model.position = 0.0;
    model.angle = a12 > 0.0 ? q1 / a12 : 0.0;
  }
  for (size_t i = 0; i < n; ++i) {
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) {
        double v = 0.0;
        for (int m = 0; m < 3; ++m) {
          v += model.position * gT[i][m][a] * gT[i][m][b];
          for (int k = 0; k < 3; ++k) v += model.angle * gT[i][m][a] * D[i][m][k] * gT[i][k][b];
        }
        model.covariance[a][b] += v;
      }
  }
  return model;
}

bool AllFinite(const Triple& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

ToolPointFit ToolPointFromPoses(const std::vector<Pose>& poses, ToolPointSetup setup, const FitOptions& options) {
  ToolPointFit fit;
  fit.setup = setup;
  const size_t count = poses.size();
  bool noAnswer = false;
  if (count < 4) {
    detail::AddCaveat(fit.caveats, FitCaveat::kTooFewMeasurements);
    noAnswer = true;
  }
  std::vector<FlangePose> flange(count);
  for (size_t i = 0; i < count; ++i) {
    const Pose& p = poses[i];
    const double values[6] = {p.X, p.Y, p.Z, p.A, p.B, p.C};
    for (double v : values) {
      if (std::isfinite(v)) continue;
      detail::AddCaveat(fit.caveats, FitCaveat::kNonFiniteInput);
      noAnswer = true;
    }
    const Frame frame(p);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) flange[i].rotation[r][c] = frame[r + 1][c + 1];
      flange[i].position[r] = frame[r + 1][4];
    }
  }
  if (noAnswer) {
    fit.status = detail::SettleStatus(fit.caveats, true);
    return fit;
  }

  const CentredSums sums = SumsOf(flange);
  const Solution s = Solve(sums, options.undeterminedSpreadDegrees);
  fit.inFlange = s.inFlange;
  fit.inBase = s.inBase;

  FitFigures& figures = fit.figures;
  figures.degreesOfFreedom = static_cast<int>(3 * count) - 6;
  figures.weakestSpreadDegrees = SpreadDegrees(s.values[2], s.count);
  figures.condition = s.values[2] > 0.0 ? std::sqrt(s.values[0] / s.values[2]) : kInfinity;
  double sumOfSquares = 0.0;
  for (size_t i = 0; i < count; ++i) {
    FitResidual residual;
    residual.vector = ResidualOf(flange[i], s.inFlange, s.inBase);
    residual.length = detail::Length(residual.vector);
    sumOfSquares += detail::Dot(residual.vector, residual.vector);
    figures.max = std::fmax(figures.max, residual.length);
    figures.residuals.push_back(residual);
  }
  figures.rms = std::sqrt(sumOfSquares / count);
  figures.noise = std::sqrt(sumOfSquares / figures.degreesOfFreedom);

  // Leave one out: the pose's residual under the fit of the others.
  for (size_t i = 0; i < count; ++i) {
    const Solution others = Solve(Without(sums, flange[i]), options.undeterminedSpreadDegrees);
    figures.residuals[i].leaveOneOut =
        others.determined == 3 ? detail::Length(ResidualOf(flange[i], others.inFlange, others.inBase)) : kNotANumber;
  }

  // M⁻¹ over the determined directions; the free ones are named.
  Matrix3 inverse{};
  for (int k = 0; k < 3; ++k) {
    if (SpreadDegrees(s.values[k], s.count) < options.undeterminedSpreadDegrees) {
      const Triple axis = {s.vectors[0][k], s.vectors[1][k], s.vectors[2][k]};
      fit.undeterminedInFlange.push_back(axis);
      Triple inBase = detail::Apply(s.meanRotation, axis);
      const double length = detail::Length(inBase);
      // Every pose carries a free axis to the same place, R̄·axis: the fixed
      // point is free along it.
      for (double& e : inBase) e /= length;
      fit.undeterminedInBase.push_back(inBase);
      continue;
    }
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) inverse[a][b] += s.vectors[a][k] * s.vectors[b][k] / s.values[k];
  }
  const NoiseModel noise = EstimateNoise(flange, s, inverse, fit.inFlange);
  fit.positionNoise = std::sqrt(noise.position);
  fit.angleNoiseDegrees = std::sqrt(noise.angle) * detail::kDegreesPerRadian;
  for (int a = 0; a < 3; ++a) {
    fit.inFlangeSigma[a] = std::sqrt(noise.covariance[a][a]);
    fit.inBaseSigma[a] = std::sqrt(noise.covariance[3 + a][3 + a]);
  }
  if (!fit.undeterminedInFlange.empty()) {
    detail::AddCaveat(fit.caveats, FitCaveat::kUndetermined);
    noAnswer = true;
    fit.inFlangeSigma = {kInfinity, kInfinity, kInfinity};
    fit.inBaseSigma = {kInfinity, kInfinity, kInfinity};
  } else if (figures.weakestSpreadDegrees < options.poorSpreadDegrees) {
    detail::AddCaveat(fit.caveats, FitCaveat::kPoorlyDetermined);
  }
  if (!AllFinite(fit.inFlange) || !AllFinite(fit.inBase) || !std::isfinite(figures.rms)) {
    detail::AddCaveat(fit.caveats, FitCaveat::kNonFiniteResult);
    noAnswer = true;
  }
  const bool toolInFlange = setup == ToolPointSetup::kPointFixedInSpace;
  fit.tool = toolInFlange ? fit.inFlange : fit.inBase;
  fit.toolSigma = toolInFlange ? fit.inFlangeSigma : fit.inBaseSigma;
  fit.status = detail::SettleStatus(fit.caveats, noAnswer);
  return fit;
}

}  // namespace vantrel
