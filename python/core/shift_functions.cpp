#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "exports/pose_list.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/collected_reports.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

// Poses shifted between two checks for Ctrl-C.
constexpr std::size_t kBatch = std::size_t{1} << 16;

// The poses (N, 6) shifted by one offset, as a new array, and the reports;
// with more than one pose each report names its row ("row 3: ..."). kind: 0
// base, 1 tool, 2 world; baseInWorld is read for the world shift only. The
// poses are shifted in batches without the interpreter lock; a signal
// (Ctrl-C) between two batches ends the call with its exception.
py::tuple ShiftPoses(int kind, bool tcp, const DoubleArray& offset, const DoubleArray& baseInWorld,
                     const DoubleArray& poses) {
  if (kind < 0 || kind > 2) throw py::value_error("kind: expected 0 (base), 1 (tool) or 2 (world)");
  RequireVector(offset, 6, "offset");
  RequireVector(baseInWorld, 6, "base_in_world");
  const std::size_t count = RequireRows(poses, 6, "poses");
  const Pose offsetPose = PoseAt(offset, 0);
  const Pose baseInWorldPose = PoseAt(baseInWorld, 0);
  const ShiftKind shiftKind = kind == 0 ? ShiftKind::kBase : kind == 1 ? ShiftKind::kTool : ShiftKind::kWorld;
  const int mode = tcp ? 1 : 0;

  std::vector<Pose> list(std::min(count, kBatch));
  py::array_t<double> result({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(6)});
  const double* in = poses.data();
  double* out = result.mutable_data();
  operations::Reports reports;
  for (std::size_t start = 0; start < count; start += kBatch) {
    const std::size_t size = std::min(kBatch, count - start);
    {
      py::gil_scoped_release released;
      auto read = [in](std::size_t row) { return PoseFromValues(in + 6 * row); };
      operations::Reports batchReports;
      {
        CollectedReports collected;
        for (std::size_t i = 0; i < size; ++i) list[i] = read(start + i);
        ShiftPoseList(shiftKind, mode, offsetPose, baseInWorldPose, list.data(), size);
        batchReports = collected.Take();
      }
      if (!batchReports.empty() && count == 1) reports = batchReports;
      if (!batchReports.empty() && count > 1) {
        // Again one pose at a time, so that each report names its row; the
        // numbers are the same.
        for (std::size_t i = 0; i < size; ++i) {
          CollectedReports collected;
          collected.SetRow(static_cast<long>(start + i));
          list[i] = read(start + i);
          ShiftPoseList(shiftKind, mode, offsetPose, baseInWorldPose, &list[i], 1);
          for (operations::Report& report : collected.Take()) reports.push_back(std::move(report));
        }
      }
      for (std::size_t i = 0; i < size; ++i) WritePoseValues(list[i], out + 6 * (start + i));
    }
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
  return py::make_tuple(result, ReportList(reports));
}

}  // namespace

void AddShiftFunctions(py::module_& module) {
  module.def("shift_poses", &ShiftPoses, py::arg("kind"), py::arg("tcp"), py::arg("offset"),
             py::arg("base_in_world"), py::arg("poses"),
             "shift_poses(kind, tcp, offset, base_in_world, poses) -> (shifted, reports): poses (N, 6) shifted "
             "with the numbers of the shift exports; kind 0 base, 1 tool, 2 world.");
}

}  // namespace python
}  // namespace vantrel
