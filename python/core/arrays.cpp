/*
 * Checks the shapes of arrays coming in from Python, reads poses, points and plain values out of
 * them, and builds the tuples, arrays and lists that go back. PoseAt and PointAt compute their
 * offsets without a bounds check, so RequireRows has to run first and its result bounds the row.
 * ReadPlainValues takes another route: it reads small arguments straight from the Python object
 * and returns false where it cannot.
 */
#include "python/core/arrays.h"

#include <cstring>

namespace vantrel {
namespace python {

namespace py = pybind11;

void RequireVector(const DoubleArray& array, py::ssize_t size, const char* name) {
  if (array.ndim() != 1 || array.shape(0) != size) {
    throw py::value_error(std::string(name) + ": expected " + std::to_string(size) + " values");
  }
}

std::size_t RequireRows(const DoubleArray& array, py::ssize_t columns, const char* name) {
  if (array.ndim() != 2 || array.shape(1) != columns) {
    throw py::value_error(std::string(name) + ": expected an array of shape (N, " + std::to_string(columns) + ")");
  }
  return static_cast<std::size_t>(array.shape(0));
}

namespace {

// A list or tuple whose iteration is that of its base type, so that its items
// are the ones the Python layer's checks see.
bool PlainSequence(PyObject* object) {
  // A subclass that defines its own __iter__ has a different tp_iter and is refused; one that
  // inherits it passes.
  if (PyList_Check(object)) return Py_TYPE(object)->tp_iter == PyList_Type.tp_iter;
  return PyTuple_Check(object) && Py_TYPE(object)->tp_iter == PyTuple_Type.tp_iter;
}

}  // namespace

// A false return can come after some elements were written, for instance when the third of six
// items is a string, so out is usable only after true.
bool ReadPlainValues(py::handle value, py::ssize_t count, double* out) {
  PyObject* object = value.ptr();
  if (PlainSequence(object)) {
    if (PySequence_Fast_GET_SIZE(object) != count) return false;
    PyObject** items = PySequence_Fast_ITEMS(object);
    for (py::ssize_t i = 0; i < count; ++i) {
      if (PyFloat_CheckExact(items[i])) {
        out[i] = PyFloat_AS_DOUBLE(items[i]);
      } else if (PyLong_CheckExact(items[i])) {
        // Rounded to the nearest double, as numpy converts it; one beyond
        // the doubles is left to the checks, which name it.
        out[i] = PyLong_AsDouble(items[i]);
        // -1.0 is both a valid result and the error mark of PyLong_AsDouble, so the error flag
        // decides. An int such as 10**400 sets OverflowError, which is cleared because a false
        // return must leave no exception pending.
        if (out[i] == -1.0 && PyErr_Occurred() != nullptr) {
          PyErr_Clear();
          return false;
        }
      } else {
        return false;
      }
    }
    return true;
  }
  const auto& api = py::detail::npy_api::get();
  if (Py_TYPE(object) != api.PyArray_Type_) return false;
  const auto array = py::reinterpret_borrow<py::array>(value);
  if (array.ndim() != 1 || array.shape(0) != count ||
      !api.PyArray_EquivTypes_(py::detail::array_proxy(object)->descr, py::dtype::of<double>().ptr())) {
    return false;
  }
  // A column taken from an (N, 6) array of doubles has a stride of 48 bytes and a reversed view a
  // negative one, so elements are located by byte offset.
  const char* data = static_cast<const char*>(array.data());
  // Any stride and alignment: each element copied byte for byte.
  for (py::ssize_t i = 0; i < count; ++i) std::memcpy(out + i, data + i * array.strides(0), sizeof(double));
  return true;
}

Pose PoseAt(const DoubleArray& array, std::size_t row) {
  return PoseFromValues(array.data() + 6 * row);
}

Point PointAt(const DoubleArray& array, std::size_t row) {
  const double* v = array.data() + 3 * row;
  return Point(v[0], v[1], v[2]);
}

void StopOnSignal(std::size_t row) {
  // Rows 63, 127, 191 and so on check; a loop of fewer than 64 rows ends without a check.
  if (row % 64 == 63 && PyErr_CheckSignals() != 0) throw py::error_already_set();
}

py::tuple PoseTuple(const Pose& p) { return py::make_tuple(p.X, p.Y, p.Z, p.A, p.B, p.C); }

py::array_t<double> NewArray(const std::vector<double>& values) {
  py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
  double* out = array.mutable_data();
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i];
  return array;
}

namespace {

py::str Decoded(const std::string& text) {
  PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace");
  if (decoded == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(decoded);
}

}  // namespace

py::list ReportList(const operations::Reports& reports) {
  py::list list;
  for (const operations::Report& report : reports) {
    if (report.code >= operations::kFirstCaveatCode) continue;
    // A negative row marks a report that belongs to no input row.
    py::object row = report.row < 0 ? py::object(py::none()) : py::object(py::int_(report.row));
    list.append(py::make_tuple(report.code, Decoded(report.english), Decoded(report.german), row));
  }
  return list;
}

py::list TextList(const std::vector<std::string>& texts) {
  py::list list;
  for (const std::string& text : texts) {
    PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<py::ssize_t>(text.size()), "replace");
    if (decoded == nullptr) throw py::error_already_set();
    list.append(py::reinterpret_steal<py::str>(decoded));
  }
  return list;
}

}  // namespace python
}  // namespace vantrel
