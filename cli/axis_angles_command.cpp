#include "cli/axis_angles_command.h"

#include <cmath>
#include <iostream>
#include <string>

#include "cli/arm_axes.h"
#include "cli/arm_description.h"
#include "cli/arm_lists.h"
#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"
#include "platform/console.h"

namespace vantrel {
namespace cli {

namespace {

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
               const CommonOptions& options) {
  const ConfiguredPose configured(target, static_cast<uint16_t>(arguments.configuration), 0);
  // Element 0 is never written; axes 1 to 6 in degrees.
  double axes[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  int reached = 0;
  std::string intermediate;
  {
    CapturedConsole console(arguments.verbose);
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
    CapturedConsole console(arguments.verbose);
    reachable = AllAxisAnglesFromPose(&arm.geometry, arm.frames, &target, solutions);
    intermediate = console.Text();
  }
  if (arguments.verbose) ShowIntermediate(intermediate);
  return reachable;
}

void RunAll(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
            const CommonOptions& options) {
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
             const CommonOptions& options) {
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

}  // namespace

void RunAxisAngles(const AxisAnglesArguments& arguments, const CommonOptions& options) {
  if (arguments.inputGiven) {
    RunAxisAnglesList(arguments, options);
    return;
  }
  if (arguments.target.empty()) {
    throw InputError("--target is required: the target pose X,Y,Z,A,B,C (or --input FILE for a list)");
  }
  if (arguments.outputGiven || arguments.jobs > 0 || arguments.carry || arguments.configurationPerLine) {
    throw InputError("--output, --jobs, --carry and --configuration line apply only to lists read with --input");
  }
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
}  // namespace cli
}  // namespace vantrel
