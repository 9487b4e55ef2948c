#pragma once

#include <cstddef>

#include "operations/report.h"
#include "python/core/arrays.h"

namespace vantrel {
namespace python {

// Raises ValueError with the first report of an input-range refusal of the
// operations (a pose angle too large to convert, a coordinate too large for
// the computation, positions too far apart: codes 660 to 663), prefixed
// "row N: " with row when it is 0 or more, else with the report's own row
// when it has one. Does nothing when there is none.
void RaiseRangeRefusal(const operations::Reports& reports, long row = -1);

// Raises ValueError naming the first of the count poses (rows of six
// values) whose angle is too large to convert, as the operations refuse it.
void RequireConvertibleAngles(const double* poses, std::size_t count, const char* name);
void RequireConvertibleAngles(const DoubleArray& poses, std::size_t count, const char* name);

}  // namespace python
}  // namespace vantrel
