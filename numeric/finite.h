#pragma once

#include <cmath>

namespace vantrel {

/// True when values[0] to values[count - 1] are all finite: no infinity and
/// no not-a-number. True for a count of 0 or less. Reports nothing.
inline bool AllFinite(const double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

}  // namespace vantrel
