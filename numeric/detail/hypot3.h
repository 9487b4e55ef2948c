#pragma once

#include <cmath>
#include <limits>

namespace vantrel {
namespace detail {

/// The length of (x, y, z) as std::hypot(x, y, z) gives it, except that an
/// infinite component gives +infinity, as the two-argument std::hypot does:
/// the three-argument form of some standard libraries scales by the largest
/// component and so gives not-a-number there.
inline double Hypot3(double x, double y, double z) {
  if (std::isinf(x) || std::isinf(y) || std::isinf(z)) return std::numeric_limits<double>::infinity();
  return std::hypot(x, y, z);
}

}  // namespace detail
}  // namespace vantrel
