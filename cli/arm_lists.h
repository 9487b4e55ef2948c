#pragma once

#include "cli/axis_angles_command.h"
#include "cli/forward_command.h"
#include "cli/output_format.h"
#include "operations/arm_operations.h"

namespace vantrel {
namespace cli {

struct ArmDescription;

// The arm in the 36 values of the operations.
operations::ArmValues ArmValuesOf(const ArmDescription& arm);

// `vantrel axis-angles ARM --input FILE`: the axes of every target of a list,
// through the operations the C functions and the Python package call.
void RunAxisAnglesList(const AxisAnglesArguments& arguments, const CommonOptions& options);

// `vantrel forward ARM --input FILE`: the tool pose for every line of axes.
void RunForwardList(const ForwardArguments& arguments, const CommonOptions& options);

}  // namespace cli
}  // namespace vantrel
