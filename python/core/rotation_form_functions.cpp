/*
 * Lets Python convert, interpolate, average and compare poses whose number of values depends on a
 * named rotation form. The form name is looked up first, and its count then sizes the checks on
 * the flat arrays, since the operations receive bare pointers. Unknown names and wrong shapes
 * raise ValueError, while the outcome of the computation itself comes back as a status with
 * reports. The conversion alone gives up the interpreter lock here while it computes.
 */
#include <cstddef>
#include <string>

#include "operations/rotation_form_operations.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

// With "replace", bytes that are not valid UTF-8 become U+FFFD, so a badly encoded text cannot
// raise a decoding error in place of the report it belongs to.
py::str Decoded(const std::string& text) {
  PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace");
  if (decoded == nullptr) throw py::error_already_set();
  // The decoder returns a new reference; stealing it hands over ownership, where borrowing would
  // leak the string.
  return py::reinterpret_steal<py::str>(decoded);
}

// Every report of the call as (code, English, German, row or None), the
// operations' own included: the package raises or warns with their texts.
py::list EveryReport(const operations::Reports& reports) {
  py::list list;
  for (const operations::Report& report : reports) {
    // Row 0 is a real row, so only negative numbers become None.
    py::object row = report.row < 0 ? py::object(py::none()) : py::object(py::int_(report.row));
    list.append(py::make_tuple(report.code, Decoded(report.english), Decoded(report.german), row));
  }
  return list;
}

// The number of values per pose of a form; ValueError for an unknown name.
std::size_t ValueCount(const std::string& form, const char* name) {
  const int n = operations::FormValueCount(form);
  // Throwing on 0 also protects PoseCount, which takes a remainder by this number and would divide
  // by zero.
  if (n == 0) throw py::value_error(std::string(name) + ": unknown rotation form '" + form + "'");
  return static_cast<std::size_t>(n);
}

// The number of poses a flat array holds in a form of n values each.
std::size_t PoseCount(const DoubleArray& values, std::size_t n, const char* name) {
  // With n 6, 12 values are 2 poses and 13 are refused; a (2, 6) array is refused too, as it is
  // not flat. An empty flat array passes as 0 poses.
  if (values.ndim() != 1 || static_cast<std::size_t>(values.size()) % n != 0) {
    throw py::value_error(std::string(name) + ": expected a flat array of a multiple of " + std::to_string(n) +
                          " values");
  }
  return static_cast<std::size_t>(values.size()) / n;
}

// values (flat, N poses in source) in target: the flat result, the status,
// the number refused and the reports.
py::tuple ConvertPoses(const std::string& source, const std::string& target, const DoubleArray& values) {
  const std::size_t count = PoseCount(values, ValueCount(source, "source"), "values");
  const std::size_t out = ValueCount(target, "target");
  py::array_t<double> result(static_cast<py::ssize_t>(count * out));
  const double* in = values.data();
  double* written = result.mutable_data();
  operations::FormsOutcome outcome;
  {
    // No Python object is touched here until the closing brace takes the lock back: both pointers
    // were fetched beforehand, their arrays stay alive in this call, and outcome is declared
    // outside so its reports can be turned into Python objects afterwards.
    py::gil_scoped_release released;
    outcome = operations::ConvertPoses(source, target, in, count, written);
  }
  return py::make_tuple(result, static_cast<int>(outcome.status), outcome.refused, EveryReport(outcome.reports));
}

py::tuple InterpolatePoses(const std::string& form, const DoubleArray& start, const DoubleArray& end,
                           const DoubleArray& fractions) {
  const std::size_t n = ValueCount(form, "form");
  RequireVector(start, static_cast<py::ssize_t>(n), "start");
  RequireVector(end, static_cast<py::ssize_t>(n), "end");
  if (fractions.ndim() != 1) throw py::value_error("fractions: expected a flat array");
  const std::size_t count = static_cast<std::size_t>(fractions.size());
  // One pose of n values for each fraction: 3 fractions in a form of 6 values give 18.
  py::array_t<double> result(static_cast<py::ssize_t>(count * n));
  const operations::FormsOutcome outcome =
      operations::InterpolatePoses(form, start.data(), end.data(), fractions.data(), count, result.mutable_data());
  return py::make_tuple(result, static_cast<int>(outcome.status), EveryReport(outcome.reports));
}

py::tuple MeanPose(const std::string& form, const DoubleArray& poses, const py::object& weights) {
  const std::size_t count = PoseCount(poses, ValueCount(form, "form"), "poses");
  operations::MeanResult mean;
  if (weights.is_none()) {
    mean = operations::MeanPose(form, poses.data(), count, nullptr);
  } else {
    // The cast may make a converted copy, so w has to stay in scope while the operation reads
    // through its pointer.
    const DoubleArray w = weights.cast<DoubleArray>();
    RequireVector(w, static_cast<py::ssize_t>(count), "weights");
    mean = operations::MeanPose(form, poses.data(), count, w.data());
  }
  std::vector<double> pose = mean.pose;
  return py::make_tuple(NewArray(pose), mean.rmsLength, mean.rmsDegrees, static_cast<int>(mean.status),
                        EveryReport(mean.reports));
}

py::tuple PoseDistance(const std::string& form, const DoubleArray& a, const DoubleArray& b) {
  const std::size_t n = ValueCount(form, "form");
  RequireVector(a, static_cast<py::ssize_t>(n), "a");
  RequireVector(b, static_cast<py::ssize_t>(n), "b");
  const operations::DistanceResult d = operations::PoseDistance(form, a.data(), b.data());
  return py::make_tuple(d.length, d.degrees, static_cast<int>(d.status), EveryReport(d.reports));
}

}  // namespace

void AddRotationFormFunctions(py::module_& module) {
  module.def(
      "form_value_count", [](const std::string& form) { return operations::FormValueCount(form); },
      "The number of values one pose takes in the named form, 0 for an unknown name.", py::arg("form"));
  module.def("convert_poses", &ConvertPoses,
             "Poses (a flat array) from the form source to target: the flat result, the status, the number "
             "refused and the reports.",
             py::arg("source"), py::arg("target"), py::arg("values"));
  module.def("interpolate_poses", &InterpolatePoses,
             "The poses at each fraction from start to end, flat: the result, the status and the reports.",
             py::arg("form"), py::arg("start"), py::arg("end"), py::arg("fractions"));
  // weights has no default, so a caller without weights passes None explicitly.
  module.def("mean_pose", &MeanPose,
             "The weighted mean of poses (flat): the mean, the RMS length, the RMS degrees, the status and the "
             "reports.",
             py::arg("form"), py::arg("poses"), py::arg("weights"));
  module.def("pose_distance", &PoseDistance,
             "The distance of two poses: the length, the degrees, the status and the reports.", py::arg("form"),
             py::arg("a"), py::arg("b"));
}

}  // namespace python
}  // namespace vantrel
