/*
 * Computes the axes for one target pose and prints them as text or JSON, or passes a list on to
 * RunAxisAnglesList. RunAxisAngles checks the options, reads the arm and the target, and picks one
 * of three modes: one configuration, all eight, or the one nearest to given axes. Each mode calls
 * its operation, lets ShowOutcome deal with bad arguments and reports, and then throws a
 * GeometricRefusal if there is no answer. Results go to standard output only after these checks,
 * so a refused target prints none.
 */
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
#include "operations/arm_operations.h"
#include "operations/caveats.h"

namespace vantrel {
namespace cli {

namespace {

// The library's console text on standard error. A call that ends early
// leaves its line open, so each call's text starts a line of its own.
void ShowIntermediate(const std::string& text) {
  std::string shown;
  const std::string start = "hwp_in_iro";
  for (std::string::size_type at = 0; at < text.size();) {
    // The search starts one character further on, because the current piece itself may begin with
    // the marker; finding it again would give an empty piece and an endless loop. In "hwp_in_iro
    // ahwp_in_iro b" the first search finds 12, so the first piece is "hwp_in_iro a" and gets the
    // line break it lacks.
    const std::string::size_type next = text.find(start, at + 1);
    const std::string piece = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    shown += piece;
    if (!piece.empty() && piece.back() != '\n') shown += "\n";
    at = next == std::string::npos ? text.size() : next;
  }
  ShowLibraryText(shown);
}

const char* const kOutOfReach = "the target is out of reach: the arm cannot bring its wrist point there";

// The library's reports and, for --verbose, its console text of an
// operation; a bad argument cannot come from the tool's checked input.
void ShowOutcome(const AxisAnglesArguments& arguments, operations::Status status, const operations::Reports& reports,
                 const std::string& consoleText) {
  // A bad argument throws before the reports are shown, so its text appears as the error and not a
  // second time as a report.
  if (status == operations::Status::kBadArgument) {
    // A target angle too large to convert comes with its report.
    throw InputError(reports.empty() ? std::string("the arm or the target is not finite") : reports.front().english);
  }
  ShowLibraryReports(reports);
  if (arguments.verbose) ShowIntermediate(consoleText);
}

// The axes 1 to 6 after element 0, as the tables and the JSON take them.
void OneBased(const operations::AxisValues& axes, double* oneBased) {
  // The operations count axes from 0, the tables and the geometry from 1. The target array needs
  // seven elements.
  oneBased[0] = 0.0;
  for (int i = 0; i < 6; ++i) oneBased[i + 1] = axes[i];
}

void RunSingle(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
               const CommonOptions& options) {
  const operations::AxesResult result =
      operations::AxisAngles(ArmValuesOf(arm), operations::FromPose(target), arguments.configuration, arguments.verbose);
  ShowOutcome(arguments, result.status, result.reports, result.consoleText);
  // Thrown only after ShowOutcome, so that the reports and the verbose text of a failed call still
  // reach the user.
  if (result.status == operations::Status::kNoAnswer) throw GeometricRefusal(kOutOfReach);
  // Element 0 is never written; axes 1 to 6 in degrees.
  double axes[7];
  OneBased(result.axes, axes);

  bool within = true;
  for (const operations::Report& report : result.reports) {
    // The verdict comes from the operation's own reports, recognised by their German text. Reports
    // about other matters leave it true.
    within = within && report.german != operations::kAxisOutsideLimits;
  }
  // Noted before the output forms part, so that it holds for JSON and text alike.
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

// Refuses only when no configuration has an answer; otherwise the list has an entry for each of
// the eight, including those out of reach.
void RunAll(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
            const CommonOptions& options) {
  const operations::AllAxesResult result =
      operations::AllAxisAngles(ArmValuesOf(arm), operations::FromPose(target), arguments.verbose);
  ShowOutcome(arguments, result.status, result.reports, result.consoleText);
  if (result.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal(kOutOfReach + std::string(" in any configuration"));
  }

  if (options.json) {
    Json list = Json::array();
    for (int c = 0; c < 8; ++c) {
      // Three cases come from one status: no answer means out of reach, answered means within the
      // limits, and anything else means reachable but outside them.
      const bool reachable = result.statuses[c] != operations::Status::kNoAnswer;
      Json entry{{"configuration", c}, {"reachable", reachable}};
      // An entry out of reach has neither "axes" nor "withinLimits", so a consumer of the JSON
      // must look at "reachable" first.
      if (reachable) {
        double axes[7];
        OneBased(result.axes[c], axes);
        entry["axes"] = AxesJson(axes, arm.geometry);
        entry["withinLimits"] = result.statuses[c] == operations::Status::kAnswered;
      }
      list.push_back(entry);
    }
    std::cout << JsonText(Json{{"command", "axis-angles"}, {"target", PoseJson(target)}, {"solutions", list}});
    return;
  }
  TextTable table;
  table.AddRow({"configuration", "A1", "A2", "A3", "A4", "A5", "A6", "limits"});
  for (int c = 0; c < 8; ++c) {
    // For example 3 is labelled "3  reaches over, elbow 2, wrist normal".
    const std::string label = std::to_string(c) + "  " + ConfigurationWords(c);
    if (result.statuses[c] == operations::Status::kNoAnswer) {
      // Six empty cells keep the row at the eight columns of the header, with the verdict under
      // "limits".
      table.AddRow({label, "", "", "", "", "", "", "out of reach"});
      continue;
    }
    std::vector<std::string> row{label};
    for (int i = 0; i < 6; ++i) row.push_back(Fixed(result.axes[c][i], options.precision));
    row.push_back(result.statuses[c] == operations::Status::kAnswered ? "within" : "OUTSIDE");
    table.AddRow(row);
  }
  std::cout << table.Render();
}

void RunNear(const AxisAnglesArguments& arguments, const ArmDescription& arm, const Pose& target,
             const CommonOptions& options) {
  double current[7];
  ParseAxes(arguments.near, "near", current);
  const operations::NearestAxesResult result =
      operations::NearestAxisAngles(ArmValuesOf(arm), operations::FromPose(target),
                                    {current[1], current[2], current[3], current[4], current[5], current[6]},
                                    arguments.turns ? 1 : 0, arguments.verbose);
  ShowOutcome(arguments, result.status, result.reports, result.consoleText);
  // Asked before the status, so that a target no configuration can reach is not answered with the
  // hint to try --turns, which concerns only axis limits.
  if (!result.reachable) throw GeometricRefusal(kOutOfReach + std::string(" in any configuration"));
  if (result.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal(std::string("no configuration reaches the target within the axis limits") +
                           (arguments.turns ? "" : " (--turns also tries axis values a full turn away)"));
  }
  double axes[7];
  OneBased(result.axes, axes);
  // Finds the axis that has to travel furthest, by absolute difference in degrees. Only a strictly
  // larger move replaces the current one, so moves of 10, -30 and 30 on A1 to A3 give 30 on A2,
  // and no move at all gives 0 on A1.
  double largest = 0.0;
  int largestAxis = 1;
  for (int i = 1; i <= 6; ++i) {
    const double move = std::fabs(axes[i] - current[i]);
    if (move > largest) {
      largest = move;
      largestAxis = i;
    }
  }

  if (options.json) {
    Json near = Json::array();
    for (int i = 1; i <= 6; ++i) near.push_back(current[i]);
    // "withinLimits" is a constant here because a target without a configuration inside the limits
    // was refused above.
    Json document{{"command", "axis-angles"},
                  {"target", PoseJson(target)},
                  {"near", near},
                  {"turns", arguments.turns},
                  {"configuration", result.configuration},
                  {"axes", AxesJson(axes, arm.geometry)},
                  {"withinLimits", true},
                  {"largestMove", largest}};
    std::cout << JsonText(document);
    return;
  }
  std::cout << "configuration " << result.configuration << ": " << ConfigurationWords(result.configuration) << "\n"
            << AxesTable(axes, arm.geometry, options.precision) << "\n"
            << "largest move " << Fixed(largest, options.precision) << " on A" << largestAxis << "\n";
}

}  // namespace

// The list branch comes first because a list needs no --target; RunAxisAnglesList makes its own
// checks.
void RunAxisAngles(const AxisAnglesArguments& arguments, const CommonOptions& options) {
  if (arguments.inputGiven) {
    RunAxisAnglesList(arguments, options);
    return;
  }
  if (arguments.target.empty()) {
    throw InputError("--target is required: the target pose X,Y,Z,A,B,C (or --input FILE for a list)");
  }
  // Refused instead of ignored, so that nobody takes a single answer on the console for a list
  // written to a file.
  if (arguments.outputGiven || arguments.jobs > 0 || arguments.carry || arguments.configurationPerLine) {
    throw InputError("--output, --jobs, --carry and --configuration line apply only to lists read with --input");
  }
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  const Pose target = ParsePose(arguments.target, "target");
  // --all is asked first and so decides if --near is set as well. The configuration argument
  // matters only in the last branch.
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
