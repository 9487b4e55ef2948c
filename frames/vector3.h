#pragma once

namespace vantrel {

// Small routines on plain 3-arrays x, y, z.

// result = a × b, written x, y, z in that order. result may be a or b: all
// three components are formed before the first is stored.
void Cross3(double* result, const double* a, const double* b);

// az·bz + ay·by + ax·bx, summed in that order.
double Dot3(const double* a, const double* b);

// √(ax·ax + ay·ay + az·az), summed in that order.
double Norm3(const double* a);

}  // namespace vantrel
