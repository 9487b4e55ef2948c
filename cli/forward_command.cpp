#include <iostream>
#include <memory>
#include <string>

#include "cli/arm_axes.h"
#include "cli/arm_description.h"
#include "cli/command.h"
#include "cli/command_errors.h"
#include "kinematics/axis_values.h"
#include "kinematics/finite_values.h"
#include "kinematics/pose_from_axis_angles.h"

namespace vantrel {
namespace cli {

namespace {

struct ForwardArguments {
  std::string armPath;
  std::string axes;
};

void RunForward(const ForwardArguments& arguments, const OutputOptions& options) {
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  double axes[7];
  ParseAxes(arguments.axes, "axes", axes);
  const Pose pose = PoseFromAxisAngles(&arm.geometry, arm.frames, axes);
  if (!PoseFinite(pose)) {
    throw GeometricRefusal("the tool pose is not finite: the values are too large for the arm's frames");
  }
  const bool within = AxesWithinLimitsTolerance(axes, &arm.geometry, kLimitTolerance) != 0;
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

}  // namespace

void AddForwardCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<ForwardArguments>();
  CLI::App* sub = app.add_subcommand("forward", "the tool pose of an arm for six axis angles");
  sub->fallthrough();
  sub->add_option("arm", arguments->armPath, "the arm description (JSON: geometry, limits, frames)")->required();
  sub->add_option("--axes", arguments->axes, "the six axis angles in degrees, A1,A2,A3,A4,A5,A6")->required();
  sub->footer(
      "Example:\n"
      "  vantrel forward examples/arm.json --axes 0,27.486864,-31.828859,0,4.341994,0\n"
      "  vantrel forward examples/arm.json --axes 10,-20,30,0,45,90 --json");
  sub->callback([arguments, &options] { RunForward(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
