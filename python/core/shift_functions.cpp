/*
 * Shifts many poses by one offset for Python. The rows are copied into a list of Pose, shifted
 * there in place and copied out to a new array, so the caller's array keeps its values; reports
 * gathered on the way are returned with the result.
 */
#include <cstddef>
#include <vector>

#include "exports/pose_list.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/collected_reports.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

// The poses (N, 6) shifted by one offset, as a new array, and the reports.
// kind: 0 base, 1 tool, 2 world; baseInWorld is read for the world shift
// only. The loop runs without the interpreter lock.
py::tuple ShiftPoses(int kind, bool tcp, const DoubleArray& offset, const DoubleArray& baseInWorld,
                     const DoubleArray& poses) {
  if (kind < 0 || kind > 2) throw py::value_error("kind: expected 0 (base), 1 (tool) or 2 (world)");
  RequireVector(offset, 6, "offset");
  // Checked for every kind, so base and tool shifts must pass six values here as well.
  RequireVector(baseInWorld, 6, "base_in_world");
  const std::size_t count = RequireRows(poses, 6, "poses");
  const Pose offsetPose = PoseAt(offset, 0);
  const Pose baseInWorldPose = PoseAt(baseInWorld, 0);
  // The check above leaves only 2 for the last branch.
  const ShiftKind shiftKind = kind == 0 ? ShiftKind::kBase : kind == 1 ? ShiftKind::kTool : ShiftKind::kWorld;

  std::vector<Pose> list(count);
  py::array_t<double> result({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(6)});
  const double* in = poses.data();
  double* out = result.mutable_data();
  CollectedReports reports;
  {
    // The array pointers are taken before the lock is given up; until it returns, the copying
    // below works on plain doubles and Pose values alone.
    py::gil_scoped_release released;
    for (std::size_t i = 0; i < count; ++i) {
      // Rows lie back to back, six values each: pose 2 starts at value 12.
      const double* v = in + 6 * i;
      list[i] = Pose(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    ShiftPoseList(shiftKind, tcp ? 1 : 0, offsetPose, baseInWorldPose, list.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
      double* v = out + 6 * i;
      const Pose& p = list[i];
      v[0] = p.X;
      v[1] = p.Y;
      v[2] = p.Z;
      v[3] = p.A;
      v[4] = p.B;
      v[5] = p.C;
    }
  }
  return py::make_tuple(result, ReportList(reports.Take()));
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
