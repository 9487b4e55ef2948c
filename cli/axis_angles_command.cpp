#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "cli/arm_axes.h"
#include "cli/arm_description.h"
#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"

namespace vantrel {
namespace cli {

namespace {

struct AxisAnglesArguments {
  std::string armPath;
  std::string target;
  unsigned configuration = 0;
  bool all = false;
  std::string near;
  bool nearGiven = false;
  bool turns = false;
  bool verbose = false;
};

// The library's console text on standard error. A call that ends early
// leaves its line open, so each call's text starts a line of its own.
void ShowIntermediate(const std::string& text) {
  std::string shown;
  const std::string start = "hwp_in_iro";
  for (std::string::size_type at = 0; at < text.size();) {
    const std::string::size_type next = text.find(start, at + 1);
    const std::string piece = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    shown += piece;
    if (!piece.empty() && piece.back() != '\n') shown += "\n";
    at = next == std::string::npos ? text.size() : next;
  }
  ShowLibraryText(shown);
}

const char* const kOutOfReach = "the target is out of reach: the arm cannot bring its wrist point there";

void RunSingle(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
               const OutputOptions& options) {
  const ConfiguredPose configured(target, static_cast<uint16_t>(arguments.configuration), 0);
  // Element 0 is never written; axes 1 to 6 in degrees.
  double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int reached = 0;
  std::string intermediate;
  {
    CapturedConsole console;
    reached = AxisAnglesFromPose(&arm.geometry, arm.frames, &configured, axes);
    intermediate = console.Text();
  }
  if (arguments.verbose) ShowIntermediate(intermediate);
  if (!reached) throw GeometricRefusal(kOutOfReach);

  const bool within = AxesWithinLimitsTolerance(axes, &arm.geometry, kLimitTolerance) != 0;
  if (!within) NoteStrictViolation("not all axes are within their limits");
  if (options.json) {
    Json document{{"command", "axis-angles"},
                  {"target", PoseJson(target)},
                  {"configuration", arguments.configuration},
                  {"axes", AxesJson(axes, arm.geometry)},
                  {"withinLimits", within}};
    std::cout << JsonText(document);
    return;
  }
  std::cout << AxesTable(axes, arm.geometry, options.precision) << "\n"
            << (within ? "all axes within their limits" : "not all axes within their limits") << "\n";
}

// The eight configurations, with the console text shown on request.
int Solve(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
          ArmSolution* solutions) {
  std::string intermediate;
  int reachable = 0;
  {
    CapturedConsole console;
    reachable = AllAxisAnglesFromPose(&arm.geometry, arm.frames, &target, solutions);
    intermediate = console.Text();
  }
  if (arguments.verbose) ShowIntermediate(intermediate);
  return reachable;
}

void RunAll(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
            const OutputOptions& options) {
  ArmSolution solutions[8];
  if (Solve(arguments, arm, target, solutions) == 0) throw GeometricRefusal(kOutOfReach + std::string(" in any configuration"));

  if (options.json) {
    Json list = Json::array();
    for (const ArmSolution& solution : solutions) {
      Json entry{{"configuration", solution.configuration}, {"reachable", solution.reachable == 1}};
      if (solution.reachable == 1) {
        entry["axes"] = AxesJson(solution.axes, arm.geometry);
        entry["withinLimits"] = solution.withinLimits == 1;
      }
      list.push_back(entry);
    }
    std::cout << JsonText(Json{{"command", "axis-angles"}, {"target", PoseJson(target)}, {"solutions", list}});
    return;
  }
  TextTable table;
  table.AddRow({"configuration", "A1", "A2", "A3", "A4", "A5", "A6", "limits"});
  for (const ArmSolution& solution : solutions) {
    const std::string label = std::to_string(solution.configuration) + "  " + ConfigurationWords(solution.configuration);
    if (solution.reachable != 1) {
      table.AddRow({label, "", "", "", "", "", "", "out of reach"});
      continue;
    }
    std::vector<std::string> row{label};
    for (int i = 1; i <= 6; ++i) row.push_back(Fixed(solution.axes[i], options.precision));
    row.push_back(solution.withinLimits == 1 ? "within" : "OUTSIDE");
    table.AddRow(row);
  }
  std::cout << table.Render();
}

void RunNear(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
             const OutputOptions& options) {
  double current[7];
  ParseAxes(arguments.near, "near", current);
  ArmSolution solutions[8];
  if (Solve(arguments, arm, target, solutions) == 0) throw GeometricRefusal(kOutOfReach + std::string(" in any configuration"));
  ArmSolution nearest{};
  if (NearestSolution(&arm.geometry, solutions, current, arguments.turns ? 1 : 0, &nearest) == 0) {
    throw GeometricRefusal(std::string("no configuration reaches the target within the axis limits") +
                           (arguments.turns ? "" : " (--turns also tries axis values a full turn away)"));
  }
  double largest = 0.0;
  int largestAxis = 1;
  for (int i = 1; i <= 6; ++i) {
    const double move = std::fabs(nearest.axes[i] - current[i]);
    if (move > largest) {
      largest = move;
      largestAxis = i;
    }
  }

  if (options.json) {
    Json near = Json::array();
    for (int i = 1; i <= 6; ++i) near.push_back(current[i]);
    Json document{{"command", "axis-angles"},
                  {"target", PoseJson(target)},
                  {"near", near},
                  {"turns", arguments.turns},
                  {"configuration", nearest.configuration},
                  {"axes", AxesJson(nearest.axes, arm.geometry)},
                  {"withinLimits", true},
                  {"largestMove", largest}};
    std::cout << JsonText(document);
    return;
  }
  std::cout << "configuration " << nearest.configuration << ": " << ConfigurationWords(nearest.configuration) << "\n"
            << AxesTable(nearest.axes, arm.geometry, options.precision) << "\n"
            << "largest move " << Fixed(largest, options.precision) << " on A" << largestAxis << "\n";
}

void RunAxisAngles(const AxisAnglesArguments& arguments, const OutputOptions& options) {
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  const Pose target = ParsePose(arguments.target, "target");
  if (arguments.all) {
    RunAll(arguments, arm, target, options);
  } else if (arguments.nearGiven) {
    RunNear(arguments, arm, target, options);
  } else {
    RunSingle(arguments, arm, target, options);
  }
}

}  // namespace

void AddAxisAnglesCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<AxisAnglesArguments>();
  CLI::App* sub = app.add_subcommand("axis-angles", "the six axis angles of an arm for a target pose");
  sub->fallthrough();
  sub->add_option("arm", arguments->armPath, "the arm description (JSON: geometry, limits, frames)")->required();
  sub->add_option("--target", arguments->target, "the target pose of the tool in the base, X,Y,Z,A,B,C")
      ->required();
  CLI::Option* configuration =
      sub->add_option_function<std::string>(
             "--configuration",
             [arguments](const std::string& text) {
               arguments->configuration = static_cast<unsigned>(ParseWholeNumber(text, "--configuration", 0, 7));
             },
             "configuration bits: 1 axis 1 reaches over, 2 second elbow solution, 4 wrist flipped (default 0)")
          ->type_name("BITS");
  CLI::Option* all = sub->add_flag("--all", arguments->all, "all eight configurations in one table");
  CLI::Option* near =
      sub->add_option("--near", arguments->near,
                      "the configuration nearest to these current axes A1,...,A6 (smallest largest axis move)");
  CLI::Option* turns = sub->add_flag(
      "--turns", arguments->turns, "with --near: also try axis values a full turn (360) away, within the limits");
  all->excludes(configuration);
  near->excludes(configuration);
  near->excludes(all);
  turns->needs(near);
  sub->add_flag("--verbose", arguments->verbose, "show the library's intermediate results on standard error, its lines marked 'library:'");
  sub->footer(
      "Example:\n"
      "  vantrel axis-angles examples/arm.json --target 1000,0,800,0,90,0\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --configuration 4 --json\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --all\n"
      "  vantrel axis-angles examples/arm.json --target 800,300,600,30,120,-20 --near 20,-30,10,0,45,0");
  sub->callback([arguments, &options, near] {
    arguments->nearGiven = near->count() > 0;
    RunAxisAngles(*arguments, options);
  });
}

}  // namespace cli
}  // namespace vantrel
