#pragma once

namespace vantrel {

// Small routines on plain arrays of three doubles x, y, z (0-based); none
// checks or reports anything.

/// Writes a × b to result in the order x, y, z. result may be a or b: all
/// three components are formed before the first is stored.
void Cross3(double* result, const double* a, const double* b);

/// The scalar product az·bz + ay·by + ax·bx, summed in that order.
double Dot3(const double* a, const double* b);

/// The length √(ax·ax + ay·ay + az·az), summed in that order.
double Norm3(const double* a);

}  // namespace vantrel
