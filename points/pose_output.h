#pragma once

#include <ostream>

#include "frames/pose.h"

namespace vantrel {

// Six lines "X: ", "Y: ", "Z: ", "A: ", "B: ", "C: " each followed by the value
// in the stream's current number format, then two empty lines; every line
// ends with std::endl.
std::ostream& operator<<(std::ostream& out, const Pose& pose);

}  // namespace vantrel
