#pragma once

#include <ostream>

#include "frames/pose.h"

namespace vantrel {

/// Writes the pose as six lines "X: ", "Y: ", "Z: ", "A: ", "B: ", "C: ", each
/// label followed by its value in the stream's current number format (on a
/// fresh stream six significant digits: "1.5", "1.23457e+06", "inf"; after
/// `std::fixed << std::setprecision(2)`: "1.50"), then two empty lines; every
/// line ends with std::endl. Returns `out`. Reports nothing.
std::ostream& operator<<(std::ostream& out, const Pose& pose);

}  // namespace vantrel
