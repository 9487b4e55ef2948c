#include <iostream>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/number_list.h"
#include "exports/vantrel.h"

namespace vantrel {
namespace cli {

namespace {

enum class ShiftSystem { kBase, kTool, kWorld };

struct ShiftArguments {
  std::string pose;
  std::string offset;
  std::string base;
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

void RunShift(ShiftSystem system, const ShiftArguments& arguments, const OutputOptions& options) {
  const Pose pose = ParsePose(arguments.pose, "pose");
  const Pose offset = ParsePose(arguments.offset, "offset");
  const Pose base = system == ShiftSystem::kWorld ? ParsePose(arguments.base, "base") : Pose();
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
    Json document{{"command", "shift"}, {"system", SystemName(system)}, {"form", arguments.tcp ? "TCP" : "BAS"},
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
                    const OutputOptions& options) {
  auto arguments = std::make_shared<ShiftArguments>();
  CLI::App* sub = shift.add_subcommand(SystemName(system), description);
  sub->fallthrough();
  sub->add_option("pose", arguments->pose, "the pose X,Y,Z,A,B,C")->required();
  sub->add_option("offset", arguments->offset, "the offset X,Y,Z,A,B,C")->required();
  if (system == ShiftSystem::kWorld) {
    sub->add_option("base", arguments->base, "the base frame in world coordinates, X,Y,Z,A,B,C")->required();
  }
  sub->add_flag("--tcp", arguments->tcp, "treat the pose in its inverted (TCP) form");
  sub->footer(example);
  sub->callback([system, arguments, &options] { RunShift(system, *arguments, options); });
}

}  // namespace

void AddShiftCommand(CLI::App& app, const OutputOptions& options) {
  CLI::App* shift = app.add_subcommand("shift", "shift a pose by an offset in base, tool or world coordinates");
  shift->fallthrough();
  shift->require_subcommand(1);
  shift->footer(
      "Example:\n"
      "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0");
  AddShiftSystem(*shift, ShiftSystem::kBase, "shift the pose by an offset given in base coordinates",
                 "Example:\n"
                 "  vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0\n"
                 "  vantrel shift base --tcp 100,0,0,90,0,0 10,0,0,0,0,0",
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
