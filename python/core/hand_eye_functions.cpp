/*
 * Runs one hand-eye calibration for Python and returns its result as a dict. The arguments are
 * checked and copied into C++ vectors and a settings struct, the calibration runs on those copies
 * with the interpreter lock released, and the dict is built once the lock is held again. A refused
 * argument ends the path early with a dict of two entries, so a caller has to look at "status"
 * before reading other keys.
 */
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "operations/hand_eye.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

py::str Utf8(const std::string& text) {
  // Decoding with "replace" turns a broken byte sequence into U+FFFD instead of raising, so a
  // damaged report text cannot hide the calibration's result. A null return then means another
  // Python error, such as lack of memory, which is passed on.
  PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace");
  if (decoded == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(decoded);
}

// Every report of the call, the calibration's caveats included.
py::list AllReports(const operations::Reports& reports) {
  py::list list;
  // Unlike ReportList, this loop skips no code, so reports from kFirstCaveatCode upwards stay in
  // the list.
  for (const operations::Report& report : reports) {
    py::object row = report.row < 0 ? py::object(py::none()) : py::object(py::int_(report.row));
    list.append(py::make_tuple(report.code, Utf8(report.english), Utf8(report.german), row));
  }
  return list;
}

// The caller must pass a pointer to at least count readable doubles; there is no check here.
py::tuple Values(const double* values, std::size_t count) {
  py::tuple t(count);
  for (std::size_t i = 0; i < count; ++i) t[i] = py::float_(values[i]);
  return t;
}

// operations::CalibrateHandEye on robot poses (N, 6) and the observations
// as one flat array of N views in the form. Returns a dict of the result's
// fields; "status" -2 with the reports for a refused argument.
py::dict HandEyeCalibration(bool robotWorld, const DoubleArray& robotPoses, const DoubleArray& observations,
                            const std::string& formName, bool fixedCamera, double lengthScale, bool hasAxisValue,
                            double axisValue, double rotationWeight, double outlierLength, double outlierDegrees) {
  operations::ObservationForm form;
  // An unknown form name raises ValueError here, before form is read, whereas an argument that the
  // calibration itself refuses comes back as a status.
  if (!operations::ParseObservationForm(formName, &form)) throw py::value_error("form: not an observation form");
  const std::size_t count = RequireRows(robotPoses, 6, "robot_poses");
  if (observations.ndim() != 1) throw py::value_error("camera_poses: expected one flat array");
  std::vector<operations::PoseValues> poses(count);
  for (std::size_t k = 0; k < count; ++k) poses[k] = operations::FromPose(PoseAt(robotPoses, k));
  // The copy matters because the calibration runs without the interpreter lock: another Python
  // thread may change or release the arrays meanwhile, and the vectors are unaffected.
  const std::vector<double> views(observations.data(), observations.data() + observations.size());
  operations::HandEyeSettings settings;
  settings.fixedCamera = fixedCamera;
  settings.lengthScale = lengthScale;
  settings.hasAxisValue = hasAxisValue;
  settings.axisValue = axisValue;
  settings.rotationWeight = rotationWeight;
  settings.outlierLength = outlierLength;
  settings.outlierDegrees = outlierDegrees;
  operations::HandEyeCalibration r;
  {
    // No Python object may be touched inside this block. The lock is taken again at its closing
    // brace, also when an exception leaves it, and the dict below depends on that.
    py::gil_scoped_release release;
    r = operations::CalibrateHandEye(robotWorld ? operations::HandEyeEquation::kRobotWorld
                                                : operations::HandEyeEquation::kHandEye,
                                     form, settings, poses, views);
  }
  py::dict result;
  result["status"] = static_cast<int>(r.status);
  result["reports"] = AllReports(r.reports);
  // Leaving here also keeps the loops below from indexing result vectors for an input that was
  // refused.
  if (r.status == operations::Status::kBadArgument) return result;
  result["camera"] = Values(r.camera.data(), 6);
  result["target"] = Values(r.target.data(), 6);
  py::array_t<double> residuals({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(2)});
  auto out = residuals.mutable_unchecked<2>();
  // Row k belongs to robot pose k, so r.residuals must hold at least count entries whenever the
  // status is not kBadArgument.
  for (std::size_t k = 0; k < count; ++k) {
    out(static_cast<py::ssize_t>(k), 0) = r.residuals[k][0];
    out(static_cast<py::ssize_t>(k), 1) = r.residuals[k][1];
  }
  result["residuals"] = residuals;
  py::list rejected;
  for (std::size_t k = 0; k < r.rejected.size(); ++k) {
    // The flags become 0-based pose indices: false, true, false, true gives [1, 3], and no
    // rejected pose gives an empty list.
    if (r.rejected[k]) rejected.append(static_cast<long>(k));
  }
  result["rejected"] = rejected;
  result["sigma"] = NewArray(std::vector<double>(r.sigma.begin(), r.sigma.end()));
  result["rms_length"] = r.rmsLength;
  result["rms_degrees"] = r.rmsDegrees;
  result["max_length"] = r.maxLength;
  result["max_degrees"] = r.maxDegrees;
  result["rotation_weight"] = r.rotationWeight;
  result["condition"] = r.condition;
  result["axis_spread_degrees"] = r.axisSpreadDegrees;
  result["cost"] = r.cost;
  result["iterations"] = r.iterations;
  py::list caveats;
  for (const std::string& c : r.caveats) caveats.append(c);
  result["caveats"] = caveats;
  py::list undetermined;
  for (const operations::HandEyeFreeDirection& u : r.undetermined) {
    undetermined.append(py::make_tuple(u.name, Values(u.cameraAxis.data(), 3), Values(u.targetAxis.data(), 3),
                                       u.fixedByValue));
  }
  result["undetermined"] = undetermined;
  // Both direction names depend on fixedCamera alone, not on the solution found.
  result["camera_direction"] = operations::HandEyeCameraName(fixedCamera);
  result["target_direction"] = operations::HandEyeTargetName(fixedCamera);
  return result;
}

}  // namespace

void AddHandEyeFunctions(py::module_& module) {
  // The names bind to the parameters of HandEyeCalibration by position, so a change of order there
  // must be repeated here; otherwise keyword arguments reach the wrong parameter.
  module.def("hand_eye", &HandEyeCalibration, py::arg("robot_world"), py::arg("robot_poses"),
             py::arg("observations"), py::arg("form"), py::arg("fixed_camera"), py::arg("length_scale"),
             py::arg("has_axis_value"), py::arg("axis_value"), py::arg("rotation_weight"),
             py::arg("outlier_length"), py::arg("outlier_degrees"),
             "hand_eye(robot_world, robot_poses, observations, form, fixed_camera, length_scale, has_axis_value, "
             "axis_value, rotation_weight, outlier_length, outlier_degrees) -> dict of the result's fields");
}

}  // namespace python
}  // namespace vantrel
