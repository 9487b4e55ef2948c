#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frames/pose.h"
#include "operations/report.h"
#include "points/point.h"

namespace vantrel {
namespace python {

// Every array the module takes: doubles in row-major order. The Python layer
// checks types and shapes with messages for users; the checks here keep a
// direct call of the compiled module from reading outside an array.
using DoubleArray = pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>;

// Raises ValueError unless array has exactly `size` elements in one dimension.
void RequireVector(const DoubleArray& array, pybind11::ssize_t size, const char* name);
// Raises ValueError unless array has shape (N, columns); returns N.
std::size_t RequireRows(const DoubleArray& array, pybind11::ssize_t columns, const char* name);

// Reads `count` doubles from value when it is plain: a numpy array of
// doubles (not a subclass) of one dimension and `count` elements, or a list
// or tuple of `count` floats and ints (not bools), as the Python layer's
// checks take them, with the same values. Returns false, raising nothing,
// for anything else, which the Python layer then checks itself.
bool ReadPlainValues(pybind11::handle value, pybind11::ssize_t count, double* out);

// Elements 6·row .. 6·row + 5 as a Pose; 3·row .. 3·row + 2 as a Point.
Pose PoseAt(const DoubleArray& array, std::size_t row);
Point PointAt(const DoubleArray& array, std::size_t row);

// A tuple of six floats; a new one-dimensional array of the values.
pybind11::tuple PoseTuple(const Pose& p);
pybind11::array_t<double> NewArray(const std::vector<double>& values);

// Called after each row of a long loop run with the interpreter lock held:
// every 64 rows, runs the pending signal handlers and raises what they raise
// (KeyboardInterrupt for Ctrl-C), so that such a call can be stopped.
void StopOnSignal(std::size_t row);

// The collected report texts as a list of str (UTF-8, a broken sequence
// replaced rather than refused).
pybind11::list TextList(const std::vector<std::string>& texts);

// The library's reports as a list of tuples (code, English text, German
// text, row or None); the operations' own caveats (codes from 600) are left
// out, since the package words those itself.
pybind11::list ReportList(const operations::Reports& reports);

}  // namespace python
}  // namespace vantrel
