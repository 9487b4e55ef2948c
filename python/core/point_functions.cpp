#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "operations/base_from_points.h"
#include "operations/best_fit.h"
#include "operations/tool_point.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

operations::PointValues PointValuesAt(const DoubleArray& array, std::size_t row) {
  const double* data = array.data();
  return {data[3 * row], data[3 * row + 1], data[3 * row + 2]};
}

// The base from three positions (operations::BaseFromPoints: the numbers of
// VBInterface) and whether the points span no plane.
py::tuple BaseFromPoints(const DoubleArray& origin, const DoubleArray& onXAxis, const DoubleArray& inXYPlane) {
  RequireVector(origin, 3, "origin");
  RequireVector(onXAxis, 3, "on_x_axis");
  RequireVector(inXYPlane, 3, "in_xy_plane");
  const operations::BaseResult result =
      operations::BaseFromPoints(PointValuesAt(origin, 0), PointValuesAt(onXAxis, 0), PointValuesAt(inXYPlane, 0));
  return py::make_tuple(PoseTuple(operations::ToPose(result.base)), result.spansNoPlane, ReportList(result.reports));
}

// The fit method a name stands for ("library", "closed-form", or the older
// "gauss-newton"): its name and the fewest pairs it takes, or None.
py::object FitMethodOf(const std::string& name) {
  operations::FitMethod method;
  if (!operations::ParseFitMethod(name, &method)) return py::none();
  return py::make_tuple(operations::FitMethodName(method), operations::FewestPairs(method));
}

// The best fit of reference[k] and measured[k] (operations::BestFit, as the
// command-line tool makes it). Returns the pose, the distance of every pair
// before and after, whether all pairs are within the threshold, whether the
// start stayed degenerate, whether the start skipped the first pair, whether
// the pairs span no plane, and the reports.
py::tuple BestFit(const DoubleArray& referenceArray, const DoubleArray& measuredArray, double threshold,
                  const std::string& methodName) {
  operations::FitMethod method;
  if (!operations::ParseFitMethod(methodName, &method)) throw py::value_error("method: not a fit method");
  const std::size_t count = RequireRows(referenceArray, 3, "reference");
  if (RequireRows(measuredArray, 3, "measured") != count) {
    throw py::value_error("measured: expected as many points as reference");
  }
  if (count < operations::FewestPairs(method)) throw py::value_error("reference: too few point pairs");
  if (!(threshold >= 0.0) || !std::isfinite(threshold)) throw py::value_error("threshold: not a distance");
  std::vector<operations::PointValues> reference(count), measured(count);
  for (std::size_t k = 0; k < count; ++k) {
    reference[k] = PointValuesAt(referenceArray, k);
    measured[k] = PointValuesAt(measuredArray, k);
  }
  const operations::BestFitResult fit = operations::BestFit(method, reference, measured, threshold);
  return py::make_tuple(PoseTuple(operations::ToPose(fit.pose)), NewArray(fit.before), NewArray(fit.after),
                        fit.withinThreshold, fit.degenerateStart, fit.startSkippedFirstPair, fit.spansNoPlane,
                        ReportList(fit.reports));
}

// The tool point from the four flange poses (4, 6) and the quality; the
// quality is exactly -1.0 when the orientations do not fix the point.
py::tuple ToolPoint(const DoubleArray& flangePoses) {
  if (RequireRows(flangePoses, 6, "flange_poses") != 4) throw py::value_error("flange_poses: expected 4 poses");
  std::vector<operations::PoseValues> poses(4);
  for (std::size_t k = 0; k < 4; ++k) poses[k] = operations::FromPose(PoseAt(flangePoses, k));
  const operations::ToolPointResult result = operations::ToolPoint(poses);
  return py::make_tuple(py::make_tuple(result.tool[0], result.tool[1], result.tool[2]), result.quality,
                        ReportList(result.reports));
}

}  // namespace

void AddPointFunctions(py::module_& module) {
  module.def("base_from_points", &BaseFromPoints, py::arg("origin"), py::arg("on_x_axis"), py::arg("in_xy_plane"),
             "base_from_points(origin, on_x_axis, in_xy_plane) -> (base, degenerate, reports)");
  module.def("best_fit", &BestFit, py::arg("reference"), py::arg("measured"), py::arg("threshold"),
             py::arg("method"),
             "best_fit(reference, measured, threshold, method) -> (pose, before, after, within, "
             "degenerate_start, skipped_first_pair, spans_no_plane, reports)");
  module.def("fit_method", &FitMethodOf, py::arg("name"),
             "fit_method(name) -> (name, fewest pairs) or None for a name that is no method");
  module.def("tool_point", &ToolPoint, py::arg("flange_poses"),
             "tool_point(flange_poses) -> (point, quality, reports)");
}

}  // namespace python
}  // namespace vantrel
