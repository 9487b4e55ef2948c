#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "operations/arm_check.h"
#include "operations/arm_model.h"
#include "operations/arm_operations.h"
#include "platform/report_catalogue.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/collected_reports.h"
#include "python/core/range_refusal.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

// The arm from its six lengths, its upper and lower limits (degrees, axes 1
// to 6) and its frames (3, 6): root and base in one world system, the tool
// relative to the flange.
using Arm = operations::ArmModel;

Arm ArmFrom(const DoubleArray& lengths, const DoubleArray& upperLimits, const DoubleArray& lowerLimits,
            const DoubleArray& frames) {
  RequireVector(lengths, 6, "lengths");
  RequireVector(upperLimits, 6, "upper_limits");
  RequireVector(lowerLimits, 6, "lower_limits");
  if (RequireRows(frames, 6, "frames") != 3) throw py::value_error("frames: expected 3 poses");
  Arm arm{};
  const double* d = lengths.data();
  arm.geometry.shoulderOffset = d[0];
  arm.geometry.upperArmLength = d[1];
  arm.geometry.forearmOffset = d[2];
  arm.geometry.forearmLength = d[3];
  arm.geometry.flangeDistance = d[4];
  arm.geometry.shoulderHeight = d[5];
  // Element 0 of both limit arrays is never read; axes 1 to 6 follow it.
  for (std::size_t i = 0; i < 6; ++i) {
    arm.geometry.upperLimits[i + 1] = upperLimits.data()[i];
    arm.geometry.lowerLimits[i + 1] = lowerLimits.data()[i];
  }
  for (std::size_t k = 0; k < 3; ++k) arm.frames[k] = PoseAt(frames, k);
  return arm;
}

// The axis angles for every target (N, 6) in one configuration: the axes
// (N, 6, not a number where out of reach), whether each target is reached,
// whether its axes are within the limits, and the reports. The intermediate
// results the routine writes to the console are dropped.
py::tuple AxisAngles(const DoubleArray& lengths, const DoubleArray& upperLimits, const DoubleArray& lowerLimits,
                     const DoubleArray& frames, const DoubleArray& targets, int configuration) {
  const Arm arm = ArmFrom(lengths, upperLimits, lowerLimits, frames);
  const std::size_t count = RequireRows(targets, 6, "targets");
  if (configuration < 0 || configuration > 7) throw py::value_error("configuration: expected 0 to 7");
  RequireConvertibleAngles(targets, count, "targets");
  const auto rows = static_cast<py::ssize_t>(count);
  py::array_t<double> axesArray({rows, static_cast<py::ssize_t>(6)});
  py::array_t<bool> reachedArray(rows);
  py::array_t<bool> withinArray(rows);
  double* axesOut = axesArray.mutable_data();
  bool* reachedOut = reachedArray.mutable_data();
  bool* withinOut = withinArray.mutable_data();
  CollectedReports reports;
  for (std::size_t n = 0; n < count; ++n) {
    reports.SetRow(static_cast<long>(n));
    // Element 0 is never written; axes 1 to 6 in degrees.
    double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const operations::AxesEvaluation evaluation =
        operations::EvaluateAxisAngles(arm, PoseAt(targets, n), configuration, axes);
    const bool reached = evaluation.reached;
    reachedOut[n] = reached;
    withinOut[n] = evaluation.withinLimits;
    for (std::size_t i = 0; i < 6; ++i) {
      axesOut[6 * n + i] = reached ? axes[i + 1] : std::numeric_limits<double>::quiet_NaN();
    }
    StopOnSignal(n);
  }
  return py::make_tuple(axesArray, reachedArray, withinArray, ReportList(reports.Take()));
}

// The tool pose in the base for every row of axes (N, 6, degrees), and the
// reports.
py::tuple Forward(const DoubleArray& lengths, const DoubleArray& upperLimits, const DoubleArray& lowerLimits,
                  const DoubleArray& frames, const DoubleArray& axesArray) {
  const Arm arm = ArmFrom(lengths, upperLimits, lowerLimits, frames);
  const std::size_t count = RequireRows(axesArray, 6, "axes");
  py::array_t<double> poses({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(6)});
  double* out = poses.mutable_data();
  CollectedReports reports;
  for (std::size_t n = 0; n < count; ++n) {
    reports.SetRow(static_cast<long>(n));
    // Element 0 is not read; axes 1 to 6 follow it.
    double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < 6; ++i) axes[i + 1] = axesArray.data()[6 * n + i];
    const Pose p = operations::EvaluateForward(arm, axes);
    WritePoseValues(p, out + 6 * n);
    StopOnSignal(n);
  }
  return py::make_tuple(poses, ReportList(reports.Take()));
}

// The eight configurations of every target (N, 6): axes (N, 8, 6), whether
// each is reachable and within the limits (N, 8), and the reports; row c of a
// target is configuration c. The console text is dropped.
py::tuple AllAxisAngles(const DoubleArray& lengths, const DoubleArray& upperLimits, const DoubleArray& lowerLimits,
                        const DoubleArray& frames, const DoubleArray& targets) {
  const Arm arm = ArmFrom(lengths, upperLimits, lowerLimits, frames);
  const std::size_t count = RequireRows(targets, 6, "targets");
  RequireConvertibleAngles(targets, count, "targets");
  const auto rows = static_cast<py::ssize_t>(count);
  py::array_t<double> axesArray({rows, static_cast<py::ssize_t>(8), static_cast<py::ssize_t>(6)});
  py::array_t<bool> reachedArray({rows, static_cast<py::ssize_t>(8)});
  py::array_t<bool> withinArray({rows, static_cast<py::ssize_t>(8)});
  double* axesOut = axesArray.mutable_data();
  bool* reachedOut = reachedArray.mutable_data();
  bool* withinOut = withinArray.mutable_data();
  CollectedReports reports;
  for (std::size_t n = 0; n < count; ++n) {
    reports.SetRow(static_cast<long>(n));
    const Pose target = PoseAt(targets, n);
    ArmSolution solutions[8];
    operations::EvaluateAllAxisAngles(arm, target, solutions);
    for (std::size_t c = 0; c < 8; ++c) {
      reachedOut[8 * n + c] = solutions[c].reachable != 0;
      withinOut[8 * n + c] = solutions[c].withinLimits != 0;
      for (std::size_t i = 0; i < 6; ++i) axesOut[48 * n + 6 * c + i] = solutions[c].axes[i + 1];
    }
    StopOnSignal(n);
  }
  return py::make_tuple(axesArray, reachedArray, withinArray, ReportList(reports.Take()));
}

// The solution for target nearest to the current axes (6, degrees), with
// whole turns where turns is set, for the arm of 36 values (the order of
// operations::ArmValues): whether one was found, its axes (not a number when
// none), its configuration (-1 when none), and the reports. Called once per
// target, so the arguments are read as they come: None when target,
// current_axes or turns is not plain (ReadPlainValues, True or False), for the
// Python layer to check and pass again as arrays.
py::object NearestAxisAngles(py::handle armValues, py::handle target, py::handle currentAxes, py::handle turns) {
  operations::ArmValues values{};
  if (!ReadPlainValues(armValues, 36, values.data())) {
    const auto array = DoubleArray::ensure(armValues);
    if (!array) throw py::type_error("arm: expected 36 numbers");
    RequireVector(array, 36, "arm");
    for (std::size_t i = 0; i < 36; ++i) values[i] = array.data()[i];
  }
  double targetValues[6];
  // Element 0 is not read; axes 1 to 6 follow it.
  double current[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  if (!ReadPlainValues(target, 6, targetValues) || !ReadPlainValues(currentAxes, 6, current + 1) ||
      (turns.ptr() != Py_True && turns.ptr() != Py_False)) {
    return py::none();
  }
  RequireConvertibleAngles(targetValues, 1, "target");
  const Arm arm = operations::ArmModelOf(values);
  ArmSolution nearest{};
  int found = 0;
  CollectedReports reports;
  {
    bool reachable = false;
    found = operations::EvaluateNearestAxisAngles(arm, PoseFromValues(targetValues), current,
                                                  turns.ptr() == Py_True ? 1 : 0, &nearest, &reachable);
  }
  py::array_t<double> axes(6);
  double* out = axes.mutable_data();
  for (std::size_t i = 0; i < 6; ++i) out[i] = found ? nearest.axes[i + 1] : std::numeric_limits<double>::quiet_NaN();
  return py::make_tuple(found != 0, axes, found ? static_cast<int>(nearest.configuration) : -1,
                        ReportList(reports.Take()));
}

// Why the 36 values of an arm describe no arm (operations::ArmFault), in
// English; None when they describe one.
py::object ArmFault(const DoubleArray& arm) {
  RequireVector(arm, 36, "arm");
  operations::ArmValues values{};
  for (std::size_t i = 0; i < 36; ++i) values[i] = arm.data()[i];
  const std::string fault = operations::ArmFault(values);
  if (fault.empty()) return py::none();
  return py::str(EnglishText(fault));
}

}  // namespace

void AddArmFunctions(py::module_& module) {
  module.def("axis_angles", &AxisAngles, py::arg("lengths"), py::arg("upper_limits"), py::arg("lower_limits"),
             py::arg("frames"), py::arg("targets"), py::arg("configuration"),
             "axis_angles(lengths, upper_limits, lower_limits, frames, targets, configuration) -> (axes, reached, "
             "within_limits, reports)");
  module.def("forward", &Forward, py::arg("lengths"), py::arg("upper_limits"), py::arg("lower_limits"),
             py::arg("frames"), py::arg("axes"),
             "forward(lengths, upper_limits, lower_limits, frames, axes) -> (poses, reports)");
  module.def("all_axis_angles", &AllAxisAngles, py::arg("lengths"), py::arg("upper_limits"),
             py::arg("lower_limits"), py::arg("frames"), py::arg("targets"),
             "all_axis_angles(lengths, upper_limits, lower_limits, frames, targets) -> (axes, reachable, "
             "within_limits, reports)");
  module.def("nearest_axis_angles", &NearestAxisAngles, py::arg("arm"), py::arg("target"), py::arg("current_axes"),
             py::arg("turns"),
             "nearest_axis_angles(arm, target, current_axes, turns) -> (found, axes, configuration, reports), or "
             "None for arguments the Python layer checks first");
  module.def("arm_fault", &ArmFault, py::arg("arm"),
             "arm_fault(arm) -> why the 36 values describe no arm, or None when they describe one");
}

}  // namespace python
}  // namespace vantrel
