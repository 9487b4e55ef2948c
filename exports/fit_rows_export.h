#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace vantrel {

// Writes a fit's figures per point where the caller gave room (each of the
// three outputs may be null): the residual's x, y, z and length, four values
// a point; the leave-one-out error; three directions of three values, the
// undetermined ones first, not-a-number after them. The per-point values are
// not-a-number where withFigures is false (no answer).
template <typename Vectors, typename Directions>
void WriteFitRows(bool withFigures, std::size_t count, const Vectors& vectors, const std::vector<double>& lengths,
                  const std::vector<double>& leaveOneOutErrors, const Directions& directions, double* residuals,
                  double* leaveOneOut, double* undetermined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t k = 0; k < count; ++k) {
    if (residuals != nullptr) {
      for (std::size_t i = 0; i < 3; ++i) residuals[4 * k + i] = withFigures ? vectors[k][i] : nan;
      residuals[4 * k + 3] = withFigures ? lengths[k] : nan;
    }
    if (leaveOneOut != nullptr) leaveOneOut[k] = withFigures ? leaveOneOutErrors[k] : nan;
  }
  if (undetermined == nullptr) return;
  for (std::size_t d = 0; d < 3; ++d) {
    for (std::size_t i = 0; i < 3; ++i) undetermined[3 * d + i] = d < directions.size() ? directions[d][i] : nan;
  }
}

}  // namespace vantrel
