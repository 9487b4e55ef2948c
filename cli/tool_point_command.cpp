#include <memory>

#include "cli/command.h"
#include "cli/file_option.h"
#include "cli/tool_point_run.h"

namespace vantrel {
namespace cli {

void AddToolPointCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<ToolPointOptions>();
  CLI::App* sub =
      app.add_subcommand("tool-point", "the tool point from four or more flange poses touching one fixed point");
  sub->fallthrough();
  sub->add_option("file", arguments->path,
                  "CSV (- for standard input): an optional header line, then one line X,Y,Z,A,B,C per pose, "
                  "optionally after a label (P1,X,Y,Z,A,B,C)")
      ->required();
  sub->add_flag("--fixed-tool", arguments->fixedTool,
                "the tool is fixed in space and the flange carries the part's point that touches its tip");
  sub->add_option("--threshold", arguments->threshold, "largest residual a pose may keep (default 0.1)")
      ->type_name("DISTANCE");
  sub->add_option("--poor-spread", arguments->poorSpreadDegrees,
                  "spread of the orientations in degrees below which the tool point counts as poorly determined "
                  "(default 15)")
      ->type_name("DEGREES");
  AddFileOption(sub, "--svg", arguments->svgPath, arguments->svgGiven,
                "write a chart of the residual per pose against the threshold to FILE");
  sub->footer(
      "Example:\n"
      "  vantrel tool-point examples/tool_point.csv\n"
      "  vantrel tool-point examples/tool_point_8.csv --json --svg residuals.svg --strict");
  sub->callback([arguments, &options] { RunToolPoint(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
