/*
 * Fits a base frame to an origin, points on its X axis and points in its XY plane, and translates
 * the outcome into a status, figures and reports. BaseFromManyPoints refuses bad arguments, runs
 * BaseFromPoints, copies the figures into the result and then walks a chain of cases in which the
 * first match decides the status: coordinates too large, undetermined, ambiguous sense, not
 * finite, and last an answer with possible caveats. The sides list holds the points on X first and
 * those in XY after them, and the wrong-side reports rely on that order.
 */
#include "operations/base_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "operations/caveats.h"
#include "operations/value_range.h"
#include "platform/text_format.h"
#include "solvers/base_from_points.h"

namespace vantrel {
namespace operations {

namespace {

bool Has(const BaseFromPointsResult& fit, FitCaveat caveat) {
  return std::find(fit.caveats.begin(), fit.caveats.end(), caveat) != fit.caveats.end();
}

// The most points of one list named one by one as on the wrong side.
constexpr std::size_t kMostNamedPoints = 10;

// Reports the points of one list whose side is -1, the first ones by their
// 1-based number, the rest by their count.
void ReportWrongSide(const std::vector<int>& sides, std::size_t first, std::size_t count, const char* pattern,
                     std::size_t* unnamed, ReportCollection& reports) {
  // Counts the names given in this list alone, so each list may name up to 10, while *unnamed runs
  // on over both calls. With 12 wrong points in one list, 10 are named and *unnamed grows by 2.
  std::size_t named = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (sides[first + k] != -1) continue;
    if (named == kMostNamedPoints) {
      ++*unnamed;
      continue;
    }
    ++named;
    reports.Add(FormatText(pattern, static_cast<int>(k + 1)));
  }
}

bool AllPointsFinite(const std::vector<PointValues>& points) {
  for (const PointValues& p : points) {
    if (!AllFinite(p)) return false;
  }
  return true;
}

// False, with the report naming the first point beyond 1e150 (its row
// among the points on X, then those in XY), when squares of the points'
// coordinates could overflow.
bool PointsModerate(const PointValues& origin, const std::vector<PointValues>& onX,
                    const std::vector<PointValues>& inXY, ReportCollection& reports) {
  bool moderate = CoordinatesModerate(origin.data(), 3);
  // The result of Take is dropped, so that the coordinate report replaces the reports gathered so
  // far.
  if (!moderate) reports.Take();
  if (!moderate) reports.Add(PointCoordinateTooLarge("origin").german);
  const std::vector<PointValues>* lists[2] = {&onX, &inXY};
  const char* names[2] = {"on-x", "in-xy"};
  // Runs on across both lists: with 3 points on X, the second point in XY is row 4, counted from
  // 0. The origin has no row.
  long row = 0;
  for (int l = 0; l < 2 && moderate; ++l) {
    for (const PointValues& p : *lists[l]) {
      if (!CoordinatesModerate(p.data(), 3)) {
        reports.Take();
        reports.SetRow(row);
        reports.Add(PointCoordinateTooLarge(names[l]).german);
        reports.SetRow(-1);
        // The break leaves only the inner loop; this flag ends the outer one, so just the first
        // point found is reported.
        moderate = false;
        break;
      }
      ++row;
    }
  }
  return moderate;
}

}  // namespace

BaseFitResult BaseFromManyPoints(const PointValues& origin, const std::vector<PointValues>& onX,
                                 const std::vector<PointValues>& inXY, double poorSpreadDegrees,
                                 double squarenessDegrees) {
  BaseFitResult result;
  if (onX.empty() || inXY.empty() || !AllFinite(origin) || !AllPointsFinite(onX) || !AllPointsFinite(inXY)) {
    return result;
  }
  // Written as negated ranges so that a NaN threshold, which fails both comparisons, is refused.
  if (!(poorSpreadDegrees >= 0.0 && poorSpreadDegrees <= 180.0) ||
      !(squarenessDegrees >= 0.0 && squarenessDegrees <= 90.0)) {
    return result;
  }
  ReportCollection reports;
  std::vector<Point> x, xy;
  for (const PointValues& p : onX) x.push_back(ToPoint(p));
  for (const PointValues& p : inXY) xy.push_back(ToPoint(p));
  FitOptions options;
  options.poorSpreadDegrees = poorSpreadDegrees;
  options.squarenessDegrees = squarenessDegrees;
  const BaseFromPointsResult fit = BaseFromPoints(ToPoint(origin), x, xy, options);

  result.base = FromPose(fit.pose);
  // Zero when the fit refused the points before fitting; the lists are then empty until the branch
  // below fills them.
  const std::size_t n = fit.figures.residuals.size();
  result.residuals.resize(n);
  result.residualLengths.resize(n);
  result.leaveOneOut.resize(n);
  for (std::size_t k = 0; k < n; ++k) {
    result.residuals[k] = fit.figures.residuals[k].vector;
    result.residualLengths[k] = fit.figures.residuals[k].length;
    result.leaveOneOut[k] = fit.figures.residuals[k].leaveOneOut;
  }
  result.rms = fit.figures.rms;
  result.max = fit.figures.max;
  result.originSigma = fit.originSigma;
  result.angleSigma = fit.angleSigma;
  result.turnSigma = fit.turnSigma;
  result.condition = fit.figures.condition;
  result.spreadDegrees = fit.figures.weakestSpreadDegrees;
  result.squarenessDegrees = fit.squarenessDegrees;
  result.undetermined.assign(fit.undeterminedAxes.begin(), fit.undeterminedAxes.end());
  result.sides = fit.sides;
  result.xSenseAmbiguous = fit.xSenseAmbiguous;
  result.ySenseAmbiguous = fit.ySenseAmbiguous;

  // The base, the rms and the residual vectors must be finite for an answer; the other figures are
  // not tested here.
  bool finite = AllFinite(result.base) && std::isfinite(result.rms);
  for (const PointValues& r : result.residuals) finite = finite && AllFinite(r);
  if (!PointsModerate(origin, onX, inXY, reports)) {
    // Squares inside the fit overflow: its degeneracies say nothing.
    result.undetermined.clear();
    result.status = Status::kNoAnswer;
  } else if (Has(fit, FitCaveat::kUndetermined)) {
    reports.Add(kBaseUndetermined);
    result.status = Status::kNoAnswer;
  } else if (finite && Has(fit, FitCaveat::kAmbiguousSense)) {
    // Both senses can be ambiguous at once, which gives two reports.
    if (result.xSenseAmbiguous) reports.Add(kXSenseAmbiguous);
    if (result.ySenseAmbiguous) reports.Add(kYSenseAmbiguous);
    result.status = Status::kNoAnswer;
  } else if (fit.status == FitStatus::kNoAnswer || !finite) {
    reports.Add(kBaseNotFinite);
    result.status = Status::kNoAnswer;
    if (n == 0) {
      // Refused before fitting (squares beyond the largest double): no figure
      // has a value, and every point says so.
      const double nan = std::numeric_limits<double>::quiet_NaN();
      // One entry for each given point, so the lists keep their usual length: 3 on X and 4 in XY
      // give 7.
      const std::size_t count = onX.size() + inXY.size();
      result.residuals.assign(count, {nan, nan, nan});
      result.residualLengths.assign(count, nan);
      result.leaveOneOut.assign(count, nan);
      result.rms = result.max = result.condition = result.spreadDegrees = nan;
      result.originSigma = result.angleSigma = result.turnSigma = {nan, nan, nan};
    }
  } else {
    // The poorlyDetermined, notSquare and wrongSide flags are set only in this branch; a result
    // without an answer keeps their defaults.
    result.poorlyDetermined = Has(fit, FitCaveat::kPoorlyDetermined);
    result.notSquare = Has(fit, FitCaveat::kNotSquare);
    if (result.poorlyDetermined) reports.Add(kBasePoorlyDetermined);
    if (result.notSquare) reports.Add(kBaseNotSquare);
    result.wrongSide = Has(fit, FitCaveat::kPointOnWrongSide);
    if (result.wrongSide) {
      std::size_t unnamed = 0;
      ReportWrongSide(result.sides, 0, onX.size(), kPointOnXOnWrongSide, &unnamed, reports);
      // The offset skips the entries of the points on X: with 3 of them, sides[3] is point 1 in
      // XY.
      ReportWrongSide(result.sides, onX.size(), inXY.size(), kPointInXYOnWrongSide, &unnamed, reports);
      if (unnamed > 0) {
        reports.Add(FormatText(kMorePointsOnWrongSide, static_cast<int>(unnamed)));
      }
    }
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
