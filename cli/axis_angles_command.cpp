#include <iostream>
#include <memory>
#include <string>

#include "cli/arm_description.h"
#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"

namespace vantrel {
namespace cli {

namespace {

struct AxisAnglesArguments {
  std::string armPath;
  std::string target;
  std::string configuration = "0";
  bool verbose = false;
};

void RunAxisAngles(const AxisAnglesArguments& arguments, const OutputOptions& options) {
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  const Pose target = ParsePose(arguments.target, "target");
  const int configuration = ParseWholeNumber(arguments.configuration, "--configuration", 0, 7);
  const ConfiguredPose configured(target, static_cast<uint16_t>(configuration), 0);

  // Element 0 is never written; axes 1 to 6 in degrees.
  double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int reached = 0;
  std::string intermediate;
  {
    CapturedConsole console;
    reached = AxisAnglesFromPose(&arm.geometry, arm.frames, &configured, axes);
    intermediate = console.Text();
  }
  if (arguments.verbose) ShowLibraryText(intermediate);
  if (!reached) throw GeometricRefusal("the target is out of reach: the arm cannot bring its wrist point there");

  const bool within = AxesWithinLimits(axes, &arm.geometry) != 0;
  if (!within) NoteStrictViolation("not all axes are within their limits");
  if (options.json) {
    Json axisList = Json::array();
    for (int i = 1; i <= 6; ++i) {
      axisList.push_back(Json{{"axis", i},
                              {"angle", axes[i]},
                              {"lower", arm.geometry.lowerLimits[i]},
                              {"upper", arm.geometry.upperLimits[i]},
                              {"withinLimits", arm.geometry.lowerLimits[i] <= axes[i] &&
                                                   axes[i] <= arm.geometry.upperLimits[i]}});
    }
    Json document{{"command", "axis-angles"},        {"target", PoseJson(target)},
                  {"configuration", configuration}, {"axes", axisList},
                  {"withinLimits", within}};
    std::cout << JsonText(document);
    return;
  }
  TextTable table;
  table.AddRow({"axis", "angle", "lower", "upper", ""});
  for (int i = 1; i <= 6; ++i) {
    const bool axisWithin = arm.geometry.lowerLimits[i] <= axes[i] && axes[i] <= arm.geometry.upperLimits[i];
    table.AddRow({"A" + std::to_string(i), Fixed(axes[i], options.precision),
                  Fixed(arm.geometry.lowerLimits[i], options.precision),
                  Fixed(arm.geometry.upperLimits[i], options.precision), axisWithin ? "ok" : "OUTSIDE"});
  }
  std::cout << table.Render() << "\n"
            << (within ? "all axes within their limits" : "not all axes within their limits") << "\n";
}

}  // namespace

void AddAxisAnglesCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<AxisAnglesArguments>();
  CLI::App* sub = app.add_subcommand("axis-angles", "the six axis angles of an arm for a target pose");
  sub->fallthrough();
  sub->add_option("arm", arguments->armPath, "the arm description (JSON: geometry, limits, frames)")->required();
  sub->add_option("--target", arguments->target, "the target pose of the tool in the base, X,Y,Z,A,B,C")
      ->required();
  sub->add_option("--configuration", arguments->configuration,
                  "configuration bits: 1 axis 1 reaches over, 2 second elbow solution, 4 wrist flipped (default 0)");
  sub->add_flag("--verbose", arguments->verbose, "show the library's intermediate results on standard error, its lines marked 'library:'");
  sub->footer(
      "Example:\n"
      "  vantrel axis-angles examples/arm.json --target 1000,0,800,0,90,0\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --configuration 4 --json");
  sub->callback([arguments, &options] { RunAxisAngles(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
