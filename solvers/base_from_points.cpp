#include "solvers/base_from_points.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

struct Axes {
  Triple x{}, y{}, z{};
  bool hasLine = false;     // some X point away from the origin
  double spreadDegrees = 0.0;
};

// Σ d·dᵀ and Σ d over the origin-relative positions of a list.
struct Sums {
  Matrix3 scatter{};
  Triple sum{};
};

Sums SumsOf(const std::vector<Triple>& positions) {
  Sums s;
  for (const Triple& d : positions) {
    for (int a = 0; a < 3; ++a) {
      s.sum[a] += d[a];
      for (int b = 0; b < 3; ++b) s.scatter[a][b] += d[a] * d[b];
    }
  }
  return s;
}

Sums Without(Sums s, const Triple& d) {
  for (int a = 0; a < 3; ++a) {
    s.sum[a] -= d[a];
    for (int b = 0; b < 3; ++b) s.scatter[a][b] -= d[a] * d[b];
  }
  return s;
}

// The largest eigenvector of the scatter, turned towards the sum.
Triple PrincipalDirection(const Matrix3& scatter, const Triple& sum, bool* found) {
  std::array<double, 3> values;
  Matrix3 vectors;
  detail::SymmetricEigen<3>(scatter, values, vectors);
  Triple axis = {vectors[0][0], vectors[1][0], vectors[2][0]};
  if (detail::Dot(sum, axis) < 0.0) axis = {-axis[0], -axis[1], -axis[2]};
  *found = values[0] > 0.0;
  return axis;
}

Axes FitAxes(const Sums& onX, const Sums& inXY) {
  Axes axes;
  axes.x = PrincipalDirection(onX.scatter, onX.sum, &axes.hasLine);
  // The XY points' parts across the X line, P·d with P = I − x·xᵀ: their
  // scatter is P·S·P, and its principal direction is Y.
  Matrix3 P;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) P[a][b] = (a == b ? 1.0 : 0.0) - axes.x[a] * axes.x[b];
  const Matrix3 across = detail::Sandwich(P, inXY.scatter, P);
  const double along2 = detail::Dot(axes.x, detail::Apply(inXY.scatter, axes.x));
  const double across2 = across[0][0] + across[1][1] + across[2][2];
  axes.spreadDegrees = std::atan2(std::sqrt(std::fmax(0.0, across2)), std::sqrt(std::fmax(0.0, along2))) *
                       detail::kDegreesPerRadian;
  bool found = false;
  Triple y = PrincipalDirection(across, detail::Apply(P, inXY.sum), &found);
  const double along = detail::Dot(y, axes.x);
  for (int i = 0; i < 3; ++i) y[i] -= along * axes.x[i];
  const double length = detail::Length(y);
  for (int i = 0; i < 3; ++i) axes.y[i] = y[i] / length;
  axes.z = detail::CrossProduct(axes.x, axes.y);
  return axes;
}

// The residual of an X point (its offset from the line) or of an XY point
// (its offset from the plane), from the origin-relative position d.
Triple OffLine(const Axes& axes, const Triple& d) {
  const double along = detail::Dot(d, axes.x);
  return {d[0] - along * axes.x[0], d[1] - along * axes.x[1], d[2] - along * axes.x[2]};
}

Triple OffPlane(const Axes& axes, const Triple& d) {
  const double height = detail::Dot(d, axes.z);
  return {height * axes.z[0], height * axes.z[1], height * axes.z[2]};
}

// The side of its axis a point lies on, from its coordinate along it: +1,
// -1, or 0 within the tolerance.
int SideOf(double coordinate, double tolerance) {
  if (coordinate > tolerance) return 1;
  if (coordinate < -tolerance) return -1;
  return 0;
}

// Whether the sides from first to last leave the sense in doubt: some point
// on the negative side, and no more on the positive one.
bool SenseAmbiguous(std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) {
  const auto negative = std::count(first, last, -1);
  return negative > 0 && negative >= std::count(first, last, 1);
}

bool Finite(const Triple& t) { return std::isfinite(t[0]) && std::isfinite(t[1]) && std::isfinite(t[2]); }

bool SumsFinite(const Sums& s) {
  bool finite = Finite(s.sum);
  for (const Triple& row : s.scatter) finite = finite && Finite(row);
  return finite;
}

}  // namespace

BaseFromPointsResult BaseFromPoints(const Point& origin, const std::vector<Point>& onX,
                                    const std::vector<Point>& inXY, const FitOptions& options) {
  BaseFromPointsResult result;
  std::vector<FitCaveat>& caveats = result.caveats;
  bool noAnswer = false;
  const Triple o = {origin[1], origin[2], origin[3]};
  result.origin = o;
  bool finite = Finite(o);
  // Positions relative to the origin.
  std::vector<Triple> x(onX.size()), xy(inXY.size());
  for (size_t k = 0; k < onX.size(); ++k) {
    for (int i = 0; i < 3; ++i) x[k][i] = onX[k][i + 1] - o[i];
    finite = finite && Finite(x[k]);
  }
  for (size_t k = 0; k < inXY.size(); ++k) {
    for (int i = 0; i < 3; ++i) xy[k][i] = inXY[k][i + 1] - o[i];
    finite = finite && Finite(xy[k]);
  }
  if (onX.empty() || inXY.empty()) detail::AddCaveat(caveats, FitCaveat::kTooFewMeasurements);
  if (!finite) detail::AddCaveat(caveats, FitCaveat::kNonFiniteInput);
  if (!caveats.empty()) {
    result.status = detail::SettleStatus(caveats, true);
    return result;
  }

  const Sums xSums = SumsOf(x), xySums = SumsOf(xy);
  // Points so far out that their squares overflow fix no axis: the result
  // is not finite, whatever the directions would have been.
  if (!SumsFinite(xSums) || !SumsFinite(xySums)) {
    result.pose = Pose(kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber, kNotANumber);
    for (std::array<double, 3>& row : result.rotation) row = {kNotANumber, kNotANumber, kNotANumber};
    result.squarenessDegrees = kNotANumber;
    detail::AddCaveat(caveats, FitCaveat::kNonFiniteResult);
    result.status = detail::SettleStatus(caveats, true);
    return result;
  }
  const Axes axes = FitAxes(xSums, xySums);
  for (int i = 0; i < 3; ++i) {
    result.rotation[i] = {axes.x[i], axes.y[i], axes.z[i]};
  }
  Frame frame;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) frame[i + 1][j + 1] = result.rotation[i][j];
    frame[i + 1][4] = o[i];
  }
  result.pose = Pose(frame);

  FitFigures& figures = result.figures;
  double squares = 0.0;
  for (size_t k = 0; k < x.size() + xy.size(); ++k) {
    FitResidual residual;
    residual.vector = k < x.size() ? OffLine(axes, x[k]) : OffPlane(axes, xy[k - x.size()]);
    residual.length = detail::Length(residual.vector);
    squares += detail::Dot(residual.vector, residual.vector);
    figures.max = std::fmax(figures.max, residual.length);
    figures.residuals.push_back(residual);
  }
  figures.rms = std::sqrt(squares / static_cast<double>(figures.residuals.size()));
  figures.degreesOfFreedom = static_cast<int>(2 * x.size() + xy.size()) - 3;
  figures.noise = figures.degreesOfFreedom > 0 ? std::sqrt(squares / figures.degreesOfFreedom) : kNotANumber;
  if (figures.degreesOfFreedom == 0) detail::AddCaveat(caveats, FitCaveat::kNoRedundancy);
  figures.weakestSpreadDegrees = axes.hasLine ? axes.spreadDegrees : 0.0;

  // Leave one out, where the list keeps a point.
  for (size_t k = 0; k < figures.residuals.size(); ++k) {
    const bool isX = k < x.size();
    const size_t index = isX ? k : k - x.size();
    if ((isX ? x.size() : xy.size()) < 2) {
      figures.residuals[k].leaveOneOut = kNotANumber;
      continue;
    }
    const Axes others =
        isX ? FitAxes(Without(xSums, x[index]), xySums) : FitAxes(xSums, Without(xySums, xy[index]));
    const bool determined = others.hasLine && others.spreadDegrees >= options.undeterminedSpreadDegrees;
    figures.residuals[k].leaveOneOut =
        !determined ? kNotANumber : detail::Length(isX ? OffLine(others, x[index]) : OffPlane(others, xy[index]));
  }

  // Base coordinates of the points; the turn φ about the base's own axes is
  // linear in the noise ε of each point across the line or plane and of the
  // origin: φz = Σ q1·(εy − εOy) / Σ q1², φy = −Σ q1·(εz − εOz) / Σ q1² from
  // the line, φx = Σ q2·(ε − εOz + φy·q1) / Σ q2² from the plane.
  const size_t columns = 2 * x.size() + xy.size() + 2;
  const size_t originY = columns - 2, originZ = columns - 1;
  std::vector<double> gx(columns, 0.0), gy(columns, 0.0), gz(columns, 0.0);
  double sx = 0.0, sumX = 0.0;
  for (const Triple& d : x) {
    const double q1 = detail::Dot(d, axes.x);
    sx += q1 * q1;
    sumX += q1;
  }
  for (size_t k = 0; k < x.size(); ++k) {
    const double q1 = detail::Dot(x[k], axes.x);
    gz[k] = q1 / sx;
    gy[x.size() + k] = -q1 / sx;
  }
  gz[originY] = -sumX / sx;
  gy[originZ] = sumX / sx;
  double sy = 0.0, sumY = 0.0, coupling = 0.0;
  for (const Triple& d : xy) {
    const double q1 = detail::Dot(d, axes.x), q2 = detail::Dot(d, axes.y);
    sy += q2 * q2;
    sumY += q2;
    coupling += q2 * q1;
  }
  for (size_t k = 0; k < xy.size(); ++k) gx[2 * x.size() + k] = detail::Dot(xy[k], axes.y) / sy;
  gx[originZ] -= sumY / sy;
  for (size_t j = 0; j < columns; ++j) gx[j] += coupling / sy * gy[j];
  const std::vector<double>* g[3] = {&gx, &gy, &gz};
  Matrix3 turnCovariance{};
  const double variance = figures.noise * figures.noise;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (size_t j = 0; j < columns; ++j) turnCovariance[a][b] += variance * (*g[a])[j] * (*g[b])[j];
  const detail::AngleSigmas angles = detail::AngleSigmasOf(result.pose.B, result.pose.C, turnCovariance);
  result.angleSigma = angles.angles;
  result.turnSigma = angles.turns;
  result.originSigma = {figures.noise, figures.noise, figures.noise};
  if (angles.nearGimbalLock) detail::AddCaveat(caveats, FitCaveat::kAnglesNearGimbalLock);

  // The equations of φ: an X point's offsets change by (−q1·φz, q1·φy), an XY
  // point's height by q1·φy − q2·φx.
  std::array<std::array<double, 3>, 3> normal{};
  auto addRow = [&normal](const Triple& row) {
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) normal[a][b] += row[a] * row[b];
  };
  for (const Triple& d : x) {
    const double q1 = detail::Dot(d, axes.x);
    addRow({0.0, 0.0, -q1});
    addRow({0.0, q1, 0.0});
  }
  for (const Triple& d : xy) addRow({-detail::Dot(d, axes.y), detail::Dot(d, axes.x), 0.0});
  std::array<double, 3> values;
  Matrix3 vectors;
  detail::SymmetricEigen<3>(normal, values, vectors);
  figures.condition = values[2] > 0.0 ? std::sqrt(values[0] / values[2]) : kInfinity;

  // Squareness: the plane through the origin and the XY points alone.
  result.squarenessDegrees = kNotANumber;
  if (xy.size() >= 2) {
    Matrix3 scatter{};
    for (const Triple& d : xy)
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) scatter[a][b] += d[a] * d[b];
    std::array<double, 3> planeValues;
    Matrix3 planeVectors;
    detail::SymmetricEigen<3>(scatter, planeValues, planeVectors);
    const double width = std::atan(std::sqrt(std::fmax(0.0, planeValues[1]) / planeValues[0])) * detail::kDegreesPerRadian;
    if (planeValues[0] > 0.0 && width >= options.undeterminedSpreadDegrees) {
      const Triple normalOfPlane = {planeVectors[0][2], planeVectors[1][2], planeVectors[2][2]};
      const double cosine = std::fmin(1.0, std::fabs(detail::Dot(normalOfPlane, axes.x)));
      // 90° less the angle, as the arc sine: exact near square.
      result.squarenessDegrees = std::asin(cosine) * detail::kDegreesPerRadian;
      if (result.squarenessDegrees > options.squarenessDegrees) detail::AddCaveat(caveats, FitCaveat::kNotSquare);
    }
  }

  if (!axes.hasLine) {
    result.undeterminedAxes = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  } else if (axes.spreadDegrees < options.undeterminedSpreadDegrees) {
    result.undeterminedAxes.push_back(axes.x);
  }
  // The sides: each axis takes its sense from the sum of the coordinates
  // along it, so a point taught on the wrong side leaves no residual; only
  // its coordinate shows it.
  if (result.undeterminedAxes.empty()) {
    const double tolerance = std::isfinite(figures.noise) ? 3.0 * figures.noise : 0.0;
    for (const Triple& d : x) result.sides.push_back(SideOf(detail::Dot(d, axes.x), tolerance));
    for (const Triple& d : xy) result.sides.push_back(SideOf(detail::Dot(d, axes.y), tolerance));
    const auto xEnd = result.sides.cbegin() + static_cast<std::ptrdiff_t>(x.size());
    result.xSenseAmbiguous = SenseAmbiguous(result.sides.cbegin(), xEnd);
    result.ySenseAmbiguous = SenseAmbiguous(xEnd, result.sides.cend());
    if (result.xSenseAmbiguous || result.ySenseAmbiguous) {
      detail::AddCaveat(caveats, FitCaveat::kAmbiguousSense);
      noAnswer = true;
    } else if (std::count(result.sides.cbegin(), result.sides.cend(), -1) > 0) {
      detail::AddCaveat(caveats, FitCaveat::kPointOnWrongSide);
    }
  }
  if (!result.undeterminedAxes.empty()) {
    detail::AddCaveat(caveats, FitCaveat::kUndetermined);
    noAnswer = true;
    result.angleSigma = {kInfinity, kInfinity, kInfinity};
    result.turnSigma = {kInfinity, kInfinity, kInfinity};
  } else if (axes.spreadDegrees < options.poorSpreadDegrees) {
    detail::AddCaveat(caveats, FitCaveat::kPoorlyDetermined);
  }
  bool finiteResult = std::isfinite(figures.rms);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) finiteResult = finiteResult && std::isfinite(result.rotation[i][j]);
  if (!finiteResult) {
    detail::AddCaveat(caveats, FitCaveat::kNonFiniteResult);
    noAnswer = true;
  }
  result.status = detail::SettleStatus(caveats, noAnswer);
  return result;
}

}  // namespace vantrel
