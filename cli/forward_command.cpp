/*
 * Computes the tool pose for one set of six axis angles and prints it as JSON or as text tables;
 * with an input list it hands the whole job to RunForwardList. Option checks come before the arm
 * file is read, and the library's status is checked before its pose is used.
 */
#include "cli/forward_command.h"

#include <iostream>
#include <string>

#include "cli/arm_axes.h"
#include "cli/arm_description.h"
#include "cli/arm_lists.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "operations/arm_operations.h"

namespace vantrel {
namespace cli {

void RunForward(const ForwardArguments& arguments, const CommonOptions& options) {
  if (arguments.inputGiven) {
    RunForwardList(arguments, options);
    return;
  }
  if (arguments.axes.empty()) {
    throw InputError("--axes is required: the six axis angles A1,...,A6 (or --input FILE for a list)");
  }
  if (arguments.outputGiven || arguments.jobs > 0) {
    throw InputError("--output and --jobs apply only to lists read with --input");
  }
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  // Axes are counted from 1 here: elements 1 to 6 go to the library, and element 0 is not read in
  // this function.
  double axes[7];
  ParseAxes(arguments.axes, "axes", axes);
  const operations::ForwardResult result =
      operations::Forward(ArmValuesOf(arm), {axes[1], axes[2], axes[3], axes[4], axes[5], axes[6]});
  if (result.status == operations::Status::kBadArgument) throw InputError("the arm or the axes are not finite");
  // Shown before the refusal below, so the library's reports are passed on even when there is no
  // pose.
  ShowLibraryReports(result.reports);
  if (result.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal("the tool pose is not finite: the values are too large for the arm's frames");
  }
  const Pose pose = operations::ToPose(result.pose);
  const bool within = result.withinLimits;
  // A pose outside the limits is still printed; the violation is noted before the output forms
  // part, so it covers both.
  if (!within) NoteStrictViolation("not all axes are within their limits");

  if (options.json) {
    Json document{{"command", "forward"},
                  {"axes", AxesJson(axes, arm.geometry)},
                  {"withinLimits", within},
                  {"pose", PoseJson(pose)}};
    std::cout << JsonText(document);
    return;
  }
  TextTable table;
  table.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  table.AddPoseRow("tool in base", pose, options.precision);
  std::cout << AxesTable(axes, arm.geometry, options.precision) << "\n"
            << (within ? "all axes within their limits" : "not all axes within their limits") << "\n\n"
            << table.Render();
}
}  // namespace cli
}  // namespace vantrel
