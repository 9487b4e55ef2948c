#pragma once

#include <ostream>

#include "frames/pose.h"

namespace vantrel {

/// Writes the pose as six lines "X: ", "Y: ", "Z: ", "A: ", "B: ", "C: ", each
/// label followed by its value in printf's g form with six significant digits
/// ("1.5", "1.23457e+06", "inf", "nan"), then two empty lines; every line ends
/// with a line feed and a flush. The stream's flags, precision, width, fill
/// and locale change nothing and are left as they were. Returns `out`.
/// Reports nothing.
std::ostream& operator<<(std::ostream& out, const Pose& pose);

}  // namespace vantrel
