#pragma once

#include <string>

#include "frames/pose.h"
#include "operations/report.h"

namespace vantrel {
namespace cli {

// Throws InputError "<name>: a pose angle too large to convert" when an
// angle of the pose cannot be turned into a rotation (the operations'
// check, about 5.7e307 degrees and more).
void RequireConvertibleAngles(const Pose& pose, const std::string& name);

// For a list line of six pose values: the refusal text of an angle too large
// to convert, empty when the angles convert.
std::string AngleRefusal(const double* values);

// The English text of the first input-range report (a pose angle too large
// to convert, a coordinate too large for the computation, positions too far
// apart: codes 660 to 663), empty when there is none.
std::string RangeRefusal(const operations::Reports& reports);

}  // namespace cli
}  // namespace vantrel
