#include <cmath>
#include <cstddef>
#include <vector>

#include "exports/vantrel.h"
#include "points/point_set.h"
#include "points/three_point_frame.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/collected_reports.h"
#include "platform/console.h"
#include "solvers/closed_form_fit.h"
#include "solvers/library_pair_fit.h"
#include "solvers/tool_point.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

// The base from three positions through VBInterface, and whether the points
// span no plane (the Y axis then comes from a coordinate axis), which the
// same construction with the export's tolerance tells.
py::tuple BaseFromPoints(const DoubleArray& origin, const DoubleArray& onXAxis, const DoubleArray& inXYPlane) {
  RequireVector(origin, 3, "origin");
  RequireVector(onXAxis, 3, "on_x_axis");
  RequireVector(inXYPlane, 3, "in_xy_plane");
  const Point o = PointAt(origin, 0);
  const Point x = PointAt(onXAxis, 0);
  const Point y = PointAt(inXYPlane, 0);
  CollectedReports reports;
  Pose base;
  VBInterface(o[1], o[2], o[3], 0.0, 0.0, 0.0, x[1], x[2], x[3], 0.0, 0.0, 0.0, y[1], y[2], y[3], 0.0, 0.0, 0.0,
              &base.X, &base.Y, &base.Z, &base.A, &base.B, &base.C);
  int degenerate = 0;
  {
    // The second construction repeats the export's reports; they are dropped.
    CollectedReports repeated;
    const Point taught[4] = {Point(), o, x, y};
    Pose unused;
    degenerate = FrameFromThreePoints(taught, 1.0, &unused);
  }
  return py::make_tuple(PoseTuple(base), degenerate != 0, TextList(reports.Texts()));
}

// The best fit of reference[k] and measured[k] as the command-line tool makes
// it. The iterative fit: FitPairsAsTheLibraryDoes. The closed form:
// ClosedFormFit over all pairs, three or more.
// Returns the pose, the distance of every pair before and after, whether all
// pairs are within the threshold, whether the start stayed degenerate,
// whether the start skipped the first pair, whether the pairs span no plane,
// and the reports.
py::tuple BestFit(const DoubleArray& referenceArray, const DoubleArray& measuredArray, double threshold,
                  bool closedForm) {
  const std::size_t count = RequireRows(referenceArray, 3, "reference");
  if (RequireRows(measuredArray, 3, "measured") != count) {
    throw py::value_error("measured: expected as many points as reference");
  }
  if (count < (closedForm ? 3u : 4u)) {
    throw py::value_error(closedForm ? "reference: at least 3 point pairs are needed"
                                     : "reference: at least 4 point pairs are needed");
  }
  // 1-based arrays: element 0 is never read.
  std::vector<Point> reference(count + 1), measured(count + 1);
  for (std::size_t k = 1; k <= count; ++k) {
    reference[k] = PointAt(referenceArray, k - 1);
    measured[k] = PointAt(measuredArray, k - 1);
  }
  Pose pose;
  int indicator = 0;
  int libraryVerdict = 0;
  bool startShifted = false;
  bool spansNoPlane = false;
  CollectedReports reports;
  if (closedForm) {
    spansNoPlane = ClosedFormFit(static_cast<unsigned>(count), reference.data(), measured.data(), &pose) != 0;
  } else {
    LibraryPairFit fit;
    {
      DiscardedConsole console;
      fit = FitPairsAsTheLibraryDoes(static_cast<unsigned>(count), reference.data(), measured.data(), threshold);
    }
    pose = fit.pose;
    indicator = fit.indicator;
    libraryVerdict = fit.verdict;
    startShifted = fit.startShifted;
    spansNoPlane = indicator != 0 || startShifted;
  }
  std::vector<double> before(count), after(count);
  bool within = libraryVerdict == 0;
  for (std::size_t k = 1; k <= count; ++k) {
    before[k - 1] = Distance(reference[k], measured[k]);
    after[k - 1] = Distance(reference[k], TransformPoint(pose, measured[k]));
    // Every pair as given counts, also one the four-pair start skipped; a
    // distance that is not a number is not within.
    if (!(after[k - 1] <= threshold)) within = false;
  }
  return py::make_tuple(PoseTuple(pose), NewArray(before), NewArray(after), within, indicator != 0, startShifted,
                        spansNoPlane, TextList(reports.Texts()));
}

// The tool point from the four flange poses (4, 6) and the quality; the
// quality is exactly -1.0 when the orientations do not fix the point.
py::tuple ToolPoint(const DoubleArray& flangePoses) {
  if (RequireRows(flangePoses, 6, "flange_poses") != 4) throw py::value_error("flange_poses: expected 4 poses");
  // Element 0 is not read.
  Pose poses[5];
  for (std::size_t k = 1; k <= 4; ++k) poses[k] = PoseAt(flangePoses, k - 1);
  CollectedReports reports;
  Vector point(3);
  const double quality = ToolPointFromFourPoses(poses, point);
  return py::make_tuple(py::make_tuple(point[1], point[2], point[3]), quality, TextList(reports.Texts()));
}

}  // namespace

void AddPointFunctions(py::module_& module) {
  module.def("base_from_points", &BaseFromPoints, py::arg("origin"), py::arg("on_x_axis"), py::arg("in_xy_plane"),
             "base_from_points(origin, on_x_axis, in_xy_plane) -> (base, degenerate, reports)");
  module.def("best_fit", &BestFit, py::arg("reference"), py::arg("measured"), py::arg("threshold"),
             py::arg("closed_form"),
             "best_fit(reference, measured, threshold, closed_form) -> (pose, before, after, within, "
             "degenerate_start, skipped_first_pair, spans_no_plane, reports)");
  module.def("tool_point", &ToolPoint, py::arg("flange_poses"),
             "tool_point(flange_poses) -> (point, quality, reports)");
}

}  // namespace python
}  // namespace vantrel
