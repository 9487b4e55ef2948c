#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/file_option.h"
#include "cli/input_reader.h"
#include "cli/number_list.h"
#include "cli/pose_list_stream.h"
#include "exports/vantrel.h"

namespace vantrel {
namespace cli {

namespace {

enum class ShiftSystem { kBase, kTool, kWorld };

struct ShiftArguments {
  // POSE OFFSET [BASE], or with --input only OFFSET [BASE].
  std::vector<std::string> values;
  std::string input;
  bool inputGiven = false;
  std::string output;
  bool outputGiven = false;
  bool tcp = false;
};

const char* SystemName(ShiftSystem system) {
  switch (system) {
    case ShiftSystem::kBase:
      return "base";
    case ShiftSystem::kTool:
      return "tool";
    case ShiftSystem::kWorld:
      return "world";
  }
  return "";
}

ShiftKind KindOf(ShiftSystem system) {
  return system == ShiftSystem::kBase ? ShiftKind::kBase : system == ShiftSystem::kTool ? ShiftKind::kTool
                                                                                        : ShiftKind::kWorld;
}

void RunShiftList(ShiftSystem system, const ShiftArguments& arguments, const CommonOptions& options) {
  if (arguments.input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  const bool world = system == ShiftSystem::kWorld;
  const std::size_t expected = world ? 2 : 1;
  if (arguments.values.size() != expected) {
    throw InputError(std::string("with --input, shift ") + SystemName(system) + " takes " +
                     (world ? "OFFSET and BASE" : "only OFFSET") + ", got " + std::to_string(arguments.values.size()) +
                     " arguments");
  }
  PoseListJob job;
  job.kind = KindOf(system);
  job.mode = arguments.tcp ? 1 : 0;
  job.offset = ParsePose(arguments.values[0], "offset");
  if (world) job.baseInWorld = ParsePose(arguments.values[1], "base");
  job.inputPath = arguments.input;
  job.outputPath = arguments.outputGiven ? arguments.output : "-";
  job.precision = options.precisionGiven ? options.precision : -1;
  if (job.outputPath != "-" && (job.outputPath.empty() || job.outputPath[0] == '-')) {
    throw InputError("--output: '" + job.outputPath + "' is not a file name (use - for standard output)");
  }
  if (job.outputPath != "-" && SameFile(job.inputPath, job.outputPath)) {
    throw InputError("--output names the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write to another file");
  }
  if (options.json) throw InputError("--json does not apply to --input: pose lists are written as CSV lines");
  ShiftPoseListStream(job);
}

void RunShift(ShiftSystem system, const ShiftArguments& arguments, const CommonOptions& options) {
  if (arguments.inputGiven) {
    RunShiftList(system, arguments, options);
    return;
  }
  if (arguments.outputGiven) throw InputError("--output applies only to pose lists read with --input");
  const bool world = system == ShiftSystem::kWorld;
  const char* names[3] = {"pose", "offset", "base"};
  const std::size_t expected = world ? 3 : 2;
  if (arguments.values.size() < expected) {
    throw InputError(std::string(names[arguments.values.size()]) + " is missing: shift " + SystemName(system) +
                     (world ? " takes POSE OFFSET BASE" : " takes POSE OFFSET") + " (or --input FILE)");
  }
  if (arguments.values.size() > expected) {
    throw InputError(std::string("shift ") + SystemName(system) + " takes " + std::to_string(expected) +
                     " poses, got " + std::to_string(arguments.values.size()));
  }
  const Pose pose = ParsePose(arguments.values[0], "pose");
  const Pose offset = ParsePose(arguments.values[1], "offset");
  const Pose base = world ? ParsePose(arguments.values[2], "base") : Pose();
  const int mode = arguments.tcp ? 1 : 0;

  // The exports update the six variables in place.
  Pose result = pose;
  switch (system) {
    case ShiftSystem::kBase:
      ShiftInBase(mode, offset.X, offset.Y, offset.Z, offset.A, offset.B, offset.C, &result.X, &result.Y,
                  &result.Z, &result.A, &result.B, &result.C);
      break;
    case ShiftSystem::kTool:
      ShiftInTool(mode, offset.X, offset.Y, offset.Z, offset.A, offset.B, offset.C, &result.X, &result.Y,
                  &result.Z, &result.A, &result.B, &result.C);
      break;
    case ShiftSystem::kWorld:
      ShiftInWorld(mode, base.X, base.Y, base.Z, base.A, base.B, base.C, offset.X, offset.Y, offset.Z, offset.A,
                   offset.B, offset.C, &result.X, &result.Y, &result.Z, &result.A, &result.B, &result.C);
      break;
  }

  if (options.json) {
    Json document{{"command", "shift"}, {"system", SystemName(system)}, {"form", arguments.tcp ? "tcp" : "direct"},
                  {"pose", PoseJson(pose)},  {"offset", PoseJson(offset)}};
    if (system == ShiftSystem::kWorld) document["base"] = PoseJson(base);
    document["result"] = PoseJson(result);
    std::cout << JsonText(document);
    return;
  }
  TextTable table;
  table.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  table.AddPoseRow("pose", pose, options.precision);
  table.AddPoseRow("offset", offset, options.precision);
  if (system == ShiftSystem::kWorld) table.AddPoseRow("base", base, options.precision);
  table.AddPoseRow("result", result, options.precision);
  std::cout << "shift in " << SystemName(system) << (arguments.tcp ? " (TCP form)" : "") << "\n"
            << table.Render();
}

void AddShiftSystem(CLI::App& shift, ShiftSystem system, const char* description, const char* example,
                    const CommonOptions& options) {
  auto arguments = std::make_shared<ShiftArguments>();
  CLI::App* sub = shift.add_subcommand(SystemName(system), description);
  sub->fallthrough();
  sub->add_option("poses", arguments->values,
                  system == ShiftSystem::kWorld
                      ? "POSE OFFSET BASE: the pose in the base, the offset in the world and the base in the world, "
                        "each X,Y,Z,A,B,C; with --input only OFFSET BASE"
                      : "POSE OFFSET: the pose and the offset, each X,Y,Z,A,B,C; with --input only OFFSET");
  AddFileOption(sub, "--input", arguments->input, arguments->inputGiven,
                "shift every pose of FILE (- for standard input): lines X,Y,Z,A,B,C or LABEL,X,Y,Z,A,B,C, "
                "an optional header line");
  AddFileOption(sub, "--output", arguments->output, arguments->outputGiven,
                "with --input: write the shifted list to FILE (default standard output)");
  sub->add_flag("--tcp", arguments->tcp, "treat the pose in its inverted (TCP) form");
  sub->footer(example);
  sub->callback([system, arguments, &options] { RunShift(system, *arguments, options); });
}

}  // namespace

void AddShiftCommand(CLI::App& app, const CommonOptions& options) {
  CLI::App* shift = app.add_subcommand("shift", "shift a pose by an offset in base, tool or world coordinates");
  shift->fallthrough();
  shift->require_subcommand(1);
  shift->footer(
      "Example:\n"
      "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0");
  AddShiftSystem(*shift, ShiftSystem::kBase, "shift the pose by an offset given in base coordinates",
                 "Example:\n"
                 "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0\n"
                 "  vantrel shift base --tcp 100,0,0,90,0,0 10,0,0,0,0,0\n"
                 "  vantrel shift base --input examples/poses.csv 10,0,0,0,0,0",
                 options);
  AddShiftSystem(*shift, ShiftSystem::kTool, "shift the pose by an offset given in its own tool coordinates",
                 "Example:\n"
                 "  vantrel shift tool 100,0,0,90,0,0 10,0,0,0,0,0",
                 options);
  AddShiftSystem(*shift, ShiftSystem::kWorld,
                 "shift a pose given in a base by an offset given in world coordinates",
                 "Arguments: POSE (in the base), OFFSET (in the world), BASE (the base in the world)\n"
                 "Example:\n"
                 "  vantrel shift world 100,0,0,0,0,0 10,0,0,0,0,0 0,0,0,90,0,0",
                 options);
}

}  // namespace cli
}  // namespace vantrel
