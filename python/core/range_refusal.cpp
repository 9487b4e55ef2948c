/*
 * Turns a range refusal into a Python ValueError, whether the operations reported it or the angle
 * check here finds it first and builds the report itself.
 */
#include "python/core/range_refusal.h"

#include <string>

#include "operations/value_range.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

void RaiseRangeRefusal(const operations::Reports& reports, long row) {
  for (const operations::Report& report : reports) {
    if (report.code < 660 || report.code > 663) continue;
    const long shown = row >= 0 ? row : report.row;
    const std::string where = shown >= 0 ? "row " + std::to_string(shown) + ": " : "";
    throw py::value_error(where + report.english);
  }
}

void RequireConvertibleAngles(const double* poses, std::size_t count, const char* name) {
  const std::size_t bad = operations::FirstPoseAngleTooLarge(poses, count);
  if (bad == count) return;
  // With 5 poses and bad 2 the message starts "row 2: "; a single pose passes -1, which leaves any
  // row to the report itself.
  RaiseRangeRefusal({operations::PoseAngleTooLarge(name)}, count > 1 ? static_cast<long>(bad) : -1);
}

void RequireConvertibleAngles(const DoubleArray& poses, std::size_t count, const char* name) {
  RequireConvertibleAngles(poses.data(), count, name);
}

}  // namespace python
}  // namespace vantrel
