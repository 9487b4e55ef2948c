/*
 * Finds the tool point from flange poses that all hold it at one fixed place in space. After the
 * checks a general fit runs for any number of poses and supplies the sigmas, the condition and the
 * caveats. With exactly four poses the tool point itself comes from the four-pose method instead.
 * PlaceTool then carries the point through each pose to get the fixed point and the residuals, and
 * the status is decided last from all of these.
 */
#include "operations/tool_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "operations/caveats.h"
#include "operations/value_range.h"
#include "platform/text_format.h"
#include "points/point_transform.h"
#include "solvers/tool_point.h"
#include "solvers/tool_point_fit.h"

namespace vantrel {
namespace operations {

namespace {

bool Has(const ToolPointFit& fit, FitCaveat caveat) {
  return std::find(fit.caveats.begin(), fit.caveats.end(), caveat) != fit.caveats.end();
}

// The four-pose method's point, as it always was.
Point FourPoseTool(const std::vector<Pose>& poses, double* quality) {
  // Element 0 is not read.
  Pose numbered[5];
  // The solver counts its poses from 1, so poses[0] goes to numbered[1]. The caller must pass at
  // least four.
  for (std::size_t k = 1; k <= 4; ++k) numbered[k] = poses[k - 1];
  Vector point(3);
  *quality = ToolPointFromFourPoses(numbered, point);
  return Point(point[1], point[2], point[3]);
}

// The places of the tool point in space, their mean, the residuals from it
// and their root mean square and maximum.
void PlaceTool(const std::vector<Pose>& poses, const Point& tool, ToolPointResult& result) {
  // Must not be 0, as the mean and the root mean square divide by it; ToolPoint refuses fewer than
  // four poses.
  const std::size_t n = poses.size();
  std::vector<Point> placed(n);
  double sum[3] = {0.0, 0.0, 0.0};
  for (std::size_t k = 0; k < n; ++k) {
    placed[k] = TransformPoint(poses[k], tool);
    for (int i = 0; i < 3; ++i) sum[i] += placed[k][i + 1];
  }
  const double count = static_cast<double>(n);
  const Point mean(sum[0] / count, sum[1] / count, sum[2] / count);
  result.tool = FromPoint(tool);
  result.fixedPoint = FromPoint(mean);
  result.residuals.resize(n);
  result.residualLengths.resize(n);
  double squares = 0.0;
  result.max = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    for (int i = 0; i < 3; ++i) result.residuals[k][static_cast<std::size_t>(i)] = placed[k][i + 1] - mean[i + 1];
    const double d = Distance(placed[k], mean);
    result.residualLengths[k] = d;
    squares += d * d;
    result.max = std::max(result.max, d);
  }
  // Residual lengths 1, 1, 1 and 3 give squares of 12, so the result is sqrt(12 / 4), about 1.73,
  // with a maximum of 3.
  result.rms = std::sqrt(squares / count);
}

bool CoordinatesModerate(const std::vector<PoseValues>& poses) {
  for (const PoseValues& pose : poses) {
    // Only the first three values of a pose are tested. The qualification reaches the function of
    // the same name that this one hides.
    if (!operations::CoordinatesModerate(pose.data(), 3)) return false;
  }
  return true;
}

bool ResultFinite(const ToolPointResult& r) {
  // The root mean square is tested as well, since squaring a finite distance can overflow: 1e200
  // squared is infinite.
  if (!AllFinite(r.tool) || !AllFinite(r.fixedPoint) || !std::isfinite(r.rms)) return false;
  for (const PointValues& residual : r.residuals) {
    if (!AllFinite(residual)) return false;
  }
  return true;
}

// Per pose, the index of the first earlier pose with the same values, -1
// for none.
std::vector<long> SameAs(const std::vector<PoseValues>& poses) {
  // Sorts indices so that equal poses become neighbours, with the lowest index first in each run.
  // Poses A, B, A, A with A < B sort to 0, 2, 3, 1 and give -1, -1, 0, 0. The list must not be
  // empty, because order[0] is read.
  std::vector<std::size_t> order(poses.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&poses](std::size_t a, std::size_t b) {
    return poses[a] < poses[b] || (poses[a] == poses[b] && a < b);
  });
  std::vector<long> sameAs(poses.size(), -1);
  for (std::size_t i = 1, first = order[0]; i < order.size(); ++i) {
    if (poses[order[i]] == poses[first]) {
      sameAs[order[i]] = static_cast<long>(first);
    } else {
      first = order[i];
    }
  }
  return sameAs;
}

// The most duplicate poses named one by one.
constexpr std::size_t kMostNamedDuplicates = 10;

// With 12 duplicates, ten are named and one further report counts the other 2. Poses are numbered
// from 1 in the texts.
void ReportDuplicates(const std::vector<long>& sameAs, ReportCollection& reports) {
  std::size_t named = 0, unnamed = 0;
  for (std::size_t k = 0; k < sameAs.size(); ++k) {
    if (sameAs[k] < 0) continue;
    if (named == kMostNamedDuplicates) {
      ++unnamed;
      continue;
    }
    ++named;
    reports.Add(FormatText(kDuplicatePose, static_cast<int>(k + 1), static_cast<int>(sameAs[k] + 1)));
  }
  if (unnamed > 0) reports.Add(FormatText(kMoreDuplicatePoses, static_cast<int>(unnamed)));
}

}  // namespace

ToolPointResult ToolPoint(const std::vector<PoseValues>& flangePoses, double poorSpreadDegrees) {
  ToolPointResult result;
  // Written as a negated range so that a not-a-number limit is refused too.
  if (flangePoses.size() < 4 || !(poorSpreadDegrees >= 0.0 && poorSpreadDegrees <= 180.0)) return result;
  for (const PoseValues& pose : flangePoses) {
    if (!AllFinite(pose)) return result;
  }
  for (std::size_t k = 0; k < flangePoses.size(); ++k) {
    if (PoseAnglesConvertible(flangePoses[k])) continue;
    // Only the first such pose is reported, with its index as the row.
    result.reports.push_back(PoseAngleTooLarge("poses", static_cast<long>(k)));
    return result;
  }
  ReportCollection reports;
  std::vector<Pose> poses(flangePoses.size());
  for (std::size_t k = 0; k < poses.size(); ++k) poses[k] = ToPose(flangePoses[k]);

  FitOptions options;
  options.poorSpreadDegrees = poorSpreadDegrees;
  const ToolPointFit fit = ToolPointFromPoses(poses, ToolPointSetup::kPointFixedInSpace, options);

  bool undetermined = Has(fit, FitCaveat::kUndetermined);
  if (poses.size() == 4) {
    const Point tool = FourPoseTool(poses, &result.quality);
    // A quality of exactly -1 from the four-pose method counts as undetermined, even if the fit
    // raised no such caveat.
    undetermined = undetermined || result.quality == -1.0;
    PlaceTool(poses, tool, result);
  } else {
    // Only the four-pose method yields a quality.
    result.quality = std::numeric_limits<double>::quiet_NaN();
    PlaceTool(poses, Point(fit.inFlange[0], fit.inFlange[1], fit.inFlange[2]), result);
  }
  result.leaveOneOut.resize(poses.size());
  for (std::size_t k = 0; k < poses.size() && k < fit.figures.residuals.size(); ++k) {
    result.leaveOneOut[k] = fit.figures.residuals[k].leaveOneOut;
  }
  result.toolSigma = fit.inFlangeSigma;
  result.fixedPointSigma = fit.inBaseSigma;
  result.condition = fit.figures.condition;
  result.weakestSpreadDegrees = fit.figures.weakestSpreadDegrees;
  result.undetermined.assign(fit.undeterminedInFlange.begin(), fit.undeterminedInFlange.end());
  result.sameAs = SameAs(flangePoses);

  // The order matters: each branch excludes those below it, so a single reason is added and a
  // refusal wins over the caveat for poor determination.
  if (undetermined) {
    reports.Add(kToolPointUndetermined);
    result.status = Status::kNoAnswer;
  } else if (Has(fit, FitCaveat::kNonFiniteResult) || !ResultFinite(result)) {
    reports.Add(kToolPointNotFinite);
    result.status = Status::kNoAnswer;
  } else if (!CoordinatesModerate(flangePoses)) {
    // Squares inside the fit overflow although the result came out finite.
    reports.Take();
    reports.Add(PoseCoordinateTooLarge("poses").german);
    result.status = Status::kNoAnswer;
  } else if (Has(fit, FitCaveat::kPoorlyDetermined)) {
    reports.Add(kToolPointPoorlyDetermined);
    result.poorlyDetermined = true;
    result.status = Status::kCaveat;
  }
  // Only an answer has sigmas that a pose given twice makes too small.
  if (result.status != Status::kNoAnswer) {
    ReportDuplicates(result.sameAs, reports);
    // kBadArgument here means that no branch above has set a status. Reports from the toolkit
    // count as well as duplicates, while a caveat already set stays.
    if (result.status == Status::kBadArgument) result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
