/*
 * Shifts poses by an offset expressed in the base, tool or world system, either a single pose from
 * the command line or a list from a file. RunShift sends lists to RunShiftList, which turns the
 * arguments into a PoseListJob for ShiftPoseListStream. A single pose is parsed, shifted in place
 * by the exported function for its system, checked for NaN and only then printed as JSON or as a
 * table. In both paths the number of positional values is checked before any of them is read by
 * index.
 */
#include "cli/shift_command.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/number_list.h"
#include "cli/ordered_batches.h"
#include "cli/pose_list_stream.h"
#include "cli/pose_range_check.h"
#include "exports/vantrel.h"

namespace vantrel {
namespace cli {

namespace {

ShiftKind KindOf(ShiftSystem system) {
  return system == ShiftSystem::kBase ? ShiftKind::kBase : system == ShiftSystem::kTool ? ShiftKind::kTool
                                                                                        : ShiftKind::kWorld;
}

void RunShiftList(ShiftSystem system, const ShiftArguments& arguments, const CommonOptions& options) {
  if (arguments.input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  const bool world = system == ShiftSystem::kWorld;
  const std::size_t expected = world ? 2 : 1;
  // With a list the poses come from the file, so the positional values begin with the offset and
  // are one fewer than for a single pose: OFFSET alone, or OFFSET and BASE for world.
  if (arguments.values.size() != expected) {
    throw InputError(std::string("with --input, shift ") + ShiftSystemName(system) + " takes " +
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
  // Zero means that --jobs was not given; the cores available then set the number of threads.
  job.jobs = arguments.jobs > 0 ? arguments.jobs : AvailableCores();
  if (job.outputPath != "-" && (job.outputPath.empty() || job.outputPath[0] == '-')) {
    throw InputError("--output: '" + job.outputPath + "' is not a file name (use - for standard output)");
  }
  // Refused before the stream starts, so that the list is not overwritten by its own results.
  if (job.outputPath != "-" && SameFile(job.inputPath, job.outputPath)) {
    throw InputError("--output names the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write to another file");
  }
  if (options.json) throw InputError("--json does not apply to --input: pose lists are written as CSV lines");
  ShiftPoseListStream(job);
}

}  // namespace

const char* ShiftSystemName(ShiftSystem system) {
  switch (system) {
    case ShiftSystem::kBase:
      return "base";
    case ShiftSystem::kTool:
      return "tool";
    case ShiftSystem::kWorld:
      return "world";
  }
  // Reached only by a value outside the three enumerators; it gives such a value a defined result.
  return "";
}

void RunShift(ShiftSystem system, const ShiftArguments& arguments, const CommonOptions& options) {
  if (arguments.inputGiven) {
    RunShiftList(system, arguments, options);
    return;
  }
  if (arguments.outputGiven) throw InputError("--output applies only to pose lists read with --input");
  if (arguments.jobs > 0) throw InputError("--jobs applies only to pose lists read with --input");
  const bool world = system == ShiftSystem::kWorld;
  const char* names[3] = {"pose", "offset", "base"};
  const std::size_t expected = world ? 3 : 2;
  // The number of values given is also the index of the first missing name: one value for a tool
  // shift makes names[1], "offset", the missing one. Being less than expected, the index stays
  // within the three names.
  if (arguments.values.size() < expected) {
    throw InputError(std::string(names[arguments.values.size()]) + " is missing: shift " + ShiftSystemName(system) +
                     (world ? " takes POSE OFFSET BASE" : " takes POSE OFFSET") + " (or --input FILE)");
  }
  if (arguments.values.size() > expected) {
    throw InputError(std::string("shift ") + ShiftSystemName(system) + " takes " + std::to_string(expected) +
                     " poses, got " + std::to_string(arguments.values.size()));
  }
  const Pose pose = ParsePose(arguments.values[0], "pose");
  const Pose offset = ParsePose(arguments.values[1], "offset");
  // Outside the world system this default pose is just a filler and reaches neither the
  // computation nor the output.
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

  // The exports write not-a-number for an angle too large to convert; that
  // is refused, never printed as an answer.
  const double written[6] = {result.X, result.Y, result.Z, result.A, result.B, result.C};
  // One NaN among the six is enough to refuse. The inputs are then tested in the order of the
  // arguments, so the message names the first pose whose angles do not convert; if all of them do,
  // the cause lies elsewhere and the general refusal follows.
  for (double v : written) {
    if (!std::isnan(v)) continue;
    RequireConvertibleAngles(pose, "pose");
    RequireConvertibleAngles(offset, "offset");
    if (world) RequireConvertibleAngles(base, "base");
    throw GeometricRefusal("the result is not a number (the numbers are too large for the geometry)");
  }

  if (options.json) {
    Json document{{"command", "shift"}, {"system", ShiftSystemName(system)}, {"form", arguments.tcp ? "tcp" : "direct"},
                  {"pose", PoseJson(pose)},  {"offset", PoseJson(offset)}};
    // The base appears only for world, the one system that takes it; the table below follows the
    // same rule.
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
  std::cout << "shift in " << ShiftSystemName(system) << (arguments.tcp ? " (TCP form)" : "") << "\n"
            << table.Render();
}
}  // namespace cli
}  // namespace vantrel
