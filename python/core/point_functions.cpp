#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "operations/base_fit.h"
#include "operations/base_from_points.h"
#include "operations/best_fit.h"
#include "operations/tool_point.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/range_refusal.h"
#include "python/core/stoppable_call.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

operations::PointValues PointValuesAt(const DoubleArray& array, std::size_t row) {
  const double* data = array.data();
  return {data[3 * row], data[3 * row + 1], data[3 * row + 2]};
}

py::array_t<double> RowsArray(const std::vector<operations::PointValues>& rows) {
  py::array_t<double> array({static_cast<py::ssize_t>(rows.size()), static_cast<py::ssize_t>(3)});
  double* out = array.mutable_data();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (std::size_t i = 0; i < 3; ++i) out[3 * k + i] = rows[k][i];
  }
  return array;
}

py::tuple Triple(const operations::PointValues& v) { return py::make_tuple(v[0], v[1], v[2]); }

py::array_t<int> IntArray(const std::vector<int>& values) {
  py::array_t<int> array(static_cast<py::ssize_t>(values.size()));
  std::copy(values.begin(), values.end(), array.mutable_data());
  return array;
}

// The base from three positions (operations::BaseFromPoints: the numbers of
// VBInterface) and whether the points span no plane.
py::tuple BaseFromPoints(const DoubleArray& origin, const DoubleArray& onXAxis, const DoubleArray& inXYPlane) {
  RequireVector(origin, 3, "origin");
  RequireVector(onXAxis, 3, "on_x_axis");
  RequireVector(inXYPlane, 3, "in_xy_plane");
  const operations::BaseResult result =
      operations::BaseFromPoints(PointValuesAt(origin, 0), PointValuesAt(onXAxis, 0), PointValuesAt(inXYPlane, 0));
  RaiseRangeRefusal(result.reports);
  return py::make_tuple(PoseTuple(operations::ToPose(result.base)), result.spansNoPlane, ReportList(result.reports));
}

// The least-squares base (operations::BaseFromManyPoints) of an origin (3)
// and points on X (N, 3) and in XY (M, 3): the base, the status, the
// residual vectors and lengths (X points first), the leave-one-out errors,
// rms, max, the sigmas of the origin, the angles and the turn, the
// condition, the spread, the squareness, the undetermined axes, the side of
// each point (+1, -1 or 0; empty when undetermined), whether the sense of X
// and of Y is ambiguous and the reports.
py::tuple BaseFit(const DoubleArray& origin, const DoubleArray& onX, const DoubleArray& inXY, double poorSpread,
                  double squareness) {
  RequireVector(origin, 3, "origin");
  const std::size_t xCount = RequireRows(onX, 3, "on_x_axis");
  const std::size_t xyCount = RequireRows(inXY, 3, "in_xy_plane");
  std::vector<operations::PointValues> x(xCount), xy(xyCount);
  for (std::size_t k = 0; k < xCount; ++k) x[k] = PointValuesAt(onX, k);
  for (std::size_t k = 0; k < xyCount; ++k) xy[k] = PointValuesAt(inXY, k);
  const operations::BaseFitResult r =
      operations::BaseFromManyPoints(PointValuesAt(origin, 0), x, xy, poorSpread, squareness);
  RaiseRangeRefusal(r.reports);
  if (r.status == operations::Status::kBadArgument) throw py::value_error("the points or thresholds are refused");
  return py::make_tuple(PoseTuple(operations::ToPose(r.base)), static_cast<int>(r.status), RowsArray(r.residuals),
                        NewArray(r.residualLengths), NewArray(r.leaveOneOut), r.rms, r.max, Triple(r.originSigma),
                        Triple(r.angleSigma), Triple(r.turnSigma), r.condition, r.spreadDegrees, r.squarenessDegrees,
                        RowsArray(r.undetermined), IntArray(r.sides), r.xSenseAmbiguous, r.ySenseAmbiguous,
                        ReportList(r.reports));
}

// The fit method a name stands for ("library", "closed-form", or the older
// "gauss-newton"): its name and the fewest pairs it takes, or None.
py::object FitMethodOf(const std::string& name) {
  operations::FitMethod method;
  if (!operations::ParseFitMethod(name, &method)) return py::none();
  return py::make_tuple(operations::FitMethodName(method), operations::FewestPairs(method));
}

// The best fit of reference[k] and measured[k] (operations::BestFit, as the
// command-line tool makes it) with optional weights (N) and 0-based indices
// of pairs left out. Returns the pose, the distance of every pair before and
// after, whether all pairs counted are within the threshold, whether the
// start stayed degenerate, whether the start skipped the first pair, whether
// the pairs span no plane, whether the sets are mirror images, the reports,
// then the report: the status, the residual vectors (N, 3), whether each
// pair counted, the leave-one-out errors, rms, the optimum's rms, max, the
// sigmas of X, Y, Z, of A, B, C and of the turn, the condition, the spread,
// the undetermined axes (K, 3) and whether the fit is poorly determined.
py::tuple BestFit(const DoubleArray& referenceArray, const DoubleArray& measuredArray, double threshold,
                  const std::string& methodName, const py::object& weightsObject,
                  const py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>& leftOut,
                  double poorSpreadDegrees) {
  operations::FitMethod method;
  if (!operations::ParseFitMethod(methodName, &method)) throw py::value_error("method: not a fit method");
  const std::size_t count = RequireRows(referenceArray, 3, "reference");
  if (RequireRows(measuredArray, 3, "measured") != count) {
    throw py::value_error("measured: expected as many points as reference");
  }
  if (count < operations::FewestPairs(method)) throw py::value_error("reference: too few point pairs");
  if (!(threshold >= 0.0) || !std::isfinite(threshold)) throw py::value_error("threshold: not a distance");
  if (!(poorSpreadDegrees >= 0.0) || !std::isfinite(poorSpreadDegrees)) {
    throw py::value_error("poor_spread: not an angle of at least 0");
  }
  operations::PairChoice choice;
  if (!weightsObject.is_none()) {
    const DoubleArray weights = py::cast<DoubleArray>(weightsObject);
    RequireVector(weights, static_cast<py::ssize_t>(count), "weights");
    choice.weights.assign(weights.data(), weights.data() + count);
  }
  if (leftOut.ndim() != 1) throw py::value_error("left_out: expected a list of pair indices");
  for (py::ssize_t i = 0; i < leftOut.shape(0); ++i) {
    const std::int64_t index = leftOut.data()[i];
    if (index < 0 || static_cast<unsigned long long>(index) >= count) {
      throw py::value_error("left_out: an index is not that of a pair");
    }
    choice.leftOut.push_back(static_cast<std::size_t>(index));
  }
  if (const char* fault = operations::PairChoiceFault(method, count, choice)) {
    throw py::value_error(std::string("weights, left_out: ") + fault);
  }
  // Everything the fit reads and writes, owned by the work (see RunStoppable).
  struct Job {
    std::vector<operations::PointValues> reference, measured;
    operations::PairChoice choice;
    operations::BestFitResult fit;
  };
  auto job = std::make_shared<Job>();
  job->reference.resize(count);
  job->measured.resize(count);
  job->choice = choice;
  for (std::size_t k = 0; k < count; ++k) {
    job->reference[k] = PointValuesAt(referenceArray, k);
    job->measured[k] = PointValuesAt(measuredArray, k);
  }
  RunStoppable([job, method, threshold, poorSpreadDegrees] {
    job->fit = operations::BestFit(method, job->reference, job->measured, threshold, job->choice, poorSpreadDegrees);
  });
  const operations::BestFitResult& fit = job->fit;
  RaiseRangeRefusal(fit.reports);
  py::array_t<bool> counted(static_cast<py::ssize_t>(count));
  for (std::size_t k = 0; k < count; ++k) counted.mutable_data()[k] = k < fit.counted.size() && fit.counted[k];
  return py::make_tuple(PoseTuple(operations::ToPose(fit.pose)), NewArray(fit.before), NewArray(fit.after),
                        fit.withinThreshold, fit.degenerateStart, fit.startSkippedFirstPair, fit.spansNoPlane,
                        fit.mirroredSets, ReportList(fit.reports), static_cast<int>(fit.status),
                        RowsArray(fit.residuals), counted, NewArray(fit.leaveOneOut), fit.rms, fit.optimumRms, fit.max,
                        Triple(fit.translationSigma), Triple(fit.angleSigma), Triple(fit.turnSigma), fit.condition,
                        fit.weakestSpreadDegrees, RowsArray(fit.undetermined), fit.poorlyDetermined);
}

// The tool point from four or more flange poses (N, 6) (operations::ToolPoint)
// with its figures: the point in the flange, the fixed point, the quality, the
// status, the residual vectors (N, 3) and lengths, the leave-one-out errors,
// the rms, the max, the sigmas of both points, the condition, the spread, the
// undetermined directions (K, 3) and the reports.
py::tuple ToolPoint(const DoubleArray& flangePoses, double poorSpreadDegrees) {
  const std::size_t count = RequireRows(flangePoses, 6, "flange_poses");
  if (count < 4) throw py::value_error("flange_poses: expected at least 4 poses");
  if (!(poorSpreadDegrees >= 0.0 && poorSpreadDegrees <= 180.0)) {
    throw py::value_error("poor_spread: not an angle from 0 to 180 degrees");
  }
  std::vector<operations::PoseValues> poses(count);
  const double* data = flangePoses.data();
  for (std::size_t k = 0; k < count; ++k) {
    for (std::size_t i = 0; i < 6; ++i) poses[k][i] = data[6 * k + i];
  }
  const operations::ToolPointResult result = operations::ToolPoint(poses, poorSpreadDegrees);
  RaiseRangeRefusal(result.reports);
  if (result.status == operations::Status::kBadArgument) throw py::value_error("flange_poses: a value is not finite");
  const std::vector<int> sameAs(result.sameAs.begin(), result.sameAs.end());
  return py::make_tuple(Triple(result.tool), Triple(result.fixedPoint), result.quality, static_cast<int>(result.status),
                        RowsArray(result.residuals), NewArray(result.residualLengths), NewArray(result.leaveOneOut),
                        result.rms, result.max, Triple(result.toolSigma), Triple(result.fixedPointSigma),
                        result.condition, result.weakestSpreadDegrees, RowsArray(result.undetermined),
                        result.poorlyDetermined, IntArray(sameAs), ReportList(result.reports));
}

}  // namespace

void AddPointFunctions(py::module_& module) {
  module.def("base_from_points", &BaseFromPoints, py::arg("origin"), py::arg("on_x_axis"), py::arg("in_xy_plane"),
             "base_from_points(origin, on_x_axis, in_xy_plane) -> (base, degenerate, reports)");
  module.def("best_fit", &BestFit, py::arg("reference"), py::arg("measured"), py::arg("threshold"),
             py::arg("method"), py::arg("weights") = py::none(),
             py::arg("left_out") = py::array_t<std::int64_t>(0),
             py::arg("poor_spread") = operations::kDefaultBestFitPoorSpreadDegrees,
             "best_fit(reference, measured, threshold, method, weights=None, left_out=[], poor_spread=0) -> (pose, "
             "before, after, within, degenerate_start, skipped_first_pair, spans_no_plane, mirrored_sets, reports, "
             "status, residual_vectors, counted, leave_one_out, rms, optimum_rms, max, sigma, angle_sigma, "
             "turn_sigma, condition, spread, undetermined, poorly_determined)");
  module.def("base_fit", &BaseFit, py::arg("origin"), py::arg("on_x_axis"), py::arg("in_xy_plane"),
             py::arg("poor_spread"), py::arg("squareness"),
             "base_fit(origin, on_x_axis, in_xy_plane, poor_spread, squareness) -> (base, status, residual_vectors, "
             "residuals, leave_one_out, rms, max, sigma, angle_sigma, turn_sigma, condition, spread, squareness, "
             "undetermined, sides, x_sense_ambiguous, y_sense_ambiguous, reports)");
  module.def("fit_method", &FitMethodOf, py::arg("name"),
             "fit_method(name) -> (name, fewest pairs) or None for a name that is no method");
  module.def("tool_point", &ToolPoint, py::arg("flange_poses"), py::arg("poor_spread"),
             "tool_point(flange_poses, poor_spread) -> (tool, fixed_point, quality, status, residual_vectors, "
             "residuals, leave_one_out, rms, max, sigma, fixed_point_sigma, condition, spread, undetermined, "
             "poorly_determined, same_as, reports)");
}

}  // namespace python
}  // namespace vantrel
