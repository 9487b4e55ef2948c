/*
 * Computes the cross product, scalar product and length of plain three-element arrays; the three
 * functions are independent of each other and keep no state.
 */
#include "frames/vector3.h"

#include <cmath>

namespace vantrel {

void Cross3(double* result, const double* a, const double* b) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  result[0] = x;
  result[1] = y;
  result[2] = z;
}

double Dot3(const double* a, const double* b) { return a[2] * b[2] + a[1] * b[1] + a[0] * b[0]; }

double Norm3(const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace vantrel
