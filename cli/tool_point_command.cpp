#include <iostream>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/library_messages.h"
#include "operations/tool_point.h"
#include "points/point_set.h"

namespace vantrel {
namespace cli {

namespace {

struct ToolPointArguments {
  std::string path;
};

void RunToolPoint(const ToolPointArguments& arguments, const OutputOptions& options) {
  const std::vector<CsvRow> rows = ReadCsvNumbers(arguments.path, 6, options.inputLimit);
  if (rows.size() != 4) {
    throw InputError(InputName(arguments.path) + ": expected 4 poses (one X,Y,Z,A,B,C line each, after an optional header line), got " +
                     std::to_string(rows.size()));
  }
  // Element 0 is not read; poses 1 to 4 follow it.
  Pose poses[5];
  std::vector<operations::PoseValues> flangePoses(4);
  for (int k = 1; k <= 4; ++k) {
    const std::vector<double>& v = rows[static_cast<std::size_t>(k - 1)].values;
    poses[k] = Pose(v[0], v[1], v[2], v[3], v[4], v[5]);
    flangePoses[static_cast<std::size_t>(k - 1)] = operations::FromPose(poses[k]);
  }
  const operations::ToolPointResult result = operations::ToolPoint(flangePoses);
  if (result.status == operations::Status::kBadArgument) throw InputError("the poses must be finite");
  ShowLibraryReports(result.reports);
  const double quality = result.quality;
  if (result.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal(
        "the four orientations do not determine the tool point: they need turns about at least two different "
        "axes");
  }
  const Point tip = operations::ToPoint(result.tool);
  // Where the tool point lies in space in each pose; they agree when the fit does.
  Point places[4];
  for (int k = 1; k <= 4; ++k) places[k - 1] = TransformPoint(poses[k], tip);

  if (options.json) {
    Json placeList = Json::array();
    for (const Point& place : places) placeList.push_back(PointJson(place));
    Json document{{"command", "tool-point"},
                  {"toolPoint", PointJson(tip)},
                  {"quality", quality},
                  {"placeInSpace", placeList}};
    std::cout << JsonText(document);
    return;
  }
  TextTable table;
  table.AddRow({"", "x", "y", "z"});
  table.AddPointRow("tool point", tip, options.precision);
  for (int k = 1; k <= 4; ++k) table.AddPointRow("in space, pose " + std::to_string(k), places[k - 1], options.precision);
  WarnIfNotFinite("quality", quality);
  std::cout << table.Render() << "\nquality  " << Fixed(quality, options.precision)
            << "  (0 when the four poses agree on one place)\n";
}

}  // namespace

void AddToolPointCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<ToolPointArguments>();
  CLI::App* sub = app.add_subcommand("tool-point", "the tool point from four flange poses touching one fixed point");
  sub->fallthrough();
  sub->add_option("file", arguments->path, "CSV (- for standard input): an optional header line, then four lines X,Y,Z,A,B,C")->required();
  sub->footer(
      "Example:\n"
      "  vantrel tool-point examples/tool_point.csv");
  sub->callback([arguments, &options] { RunToolPoint(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
