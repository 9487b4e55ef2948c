/*
 * Turns a file of labelled flange poses into a tool point with its residuals, as JSON or as text
 * tables, with an SVG chart on request. Control runs one way: arguments and rows are checked, the
 * operation solves, its reports are shown, then warnings, chart and output follow. Unusable input
 * leaves by InputError and unsolvable poses by GeometricRefusal, both before the result is
 * printed. Index k means the same pose in rows, in flangePoses and in the result's per-pose
 * vectors, so the order of the rows must not change on the way. Poor spread, repeated poses and
 * large residuals do not stop the run; they go to NoteStrictViolation.
 */
#include "cli/tool_point_command.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/library_messages.h"
#include "cli/residual_chart.h"
#include "cli/svg_drawing.h"
#include "cli/threshold_text.h"
#include "operations/caveats.h"
#include "operations/tool_point.h"

namespace vantrel {
namespace cli {

namespace {

std::string Direction(const operations::PointValues& d) {
  return "(" + Fixed(d[0], 4) + ", " + Fixed(d[1], 4) + ", " + Fixed(d[2], 4) + ")";
}

// RunToolPoint refuses fewer than 4 rows, so four is the smallest count that gets here: 4 gives
// "four", 5 gives "5".
std::string CountWord(std::size_t count) { return count == 4 ? "four" : std::to_string(count); }

// A value for the table: "n/a" where there is none (a leave-one-out error
// that the other poses cannot give, a sigma without redundancy).
std::string Cell(double value, int precision) { return std::isfinite(value) ? Fixed(value, precision) : "n/a"; }

Json PointValuesJson(const operations::PointValues& v) { return PointJson(operations::ToPoint(v)); }

// JSON has no number for infinity or not-a-number, so such a sigma is written as null. The key is
// counted up from 'x': i = 2 gives "z".
Json SigmaJson(const operations::PointValues& v) {
  Json sigma{{"x", v[0]}, {"y", v[1]}, {"z", v[2]}};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!std::isfinite(v[i])) sigma[std::string(1, static_cast<char>('x' + i))] = nullptr;
  }
  return sigma;
}

// Throws on every path. RunToolPoint relies on that, since it goes on to read the fit's figures
// right after the call. The range failures are tested first, because the advice about turning axes
// would mislead when the numbers are what failed.
void Refuse(const operations::ToolPointResult& result, std::size_t count) {
  bool notFinite = false;
  // The report is recognised by its German text, so this comparison and the constant have to
  // change together.
  for (const operations::Report& report : result.reports) notFinite = notFinite || report.german == operations::kToolPointNotFinite;
  if (notFinite) {
    throw GeometricRefusal("the tool point is not finite: the poses are too far out for doubles");
  }
  for (const operations::Report& report : result.reports) {
    if (report.code == 661) throw GeometricRefusal("the poses are too far out for doubles: " + report.english);
  }
  std::string text = "the " + CountWord(count) +
                     " orientations do not determine the tool point: they need turns about at least two different axes";
  // Adds one clause for each free direction; with none listed the message ends after the advice.
  for (const operations::PointValues& d : result.undetermined) {
    text += "; it is free along " + Direction(d) + " in flange coordinates";
  }
  throw GeometricRefusal(text);
}

}  // namespace

// Both output forms return kExitAnswer, even when poses lie beyond the threshold.
int RunToolPoint(const ToolPointArguments& arguments, const CommonOptions& options) {
  // The finiteness test is needed beside the comparison: not-a-number < 0.0 is false and would
  // pass. A threshold of 0 is accepted.
  if (!std::isfinite(arguments.threshold) || arguments.threshold < 0.0) {
    throw InputError("--threshold: expected a finite distance of at least 0");
  }
  if (!std::isfinite(arguments.poorSpreadDegrees) || arguments.poorSpreadDegrees < 0.0 ||
      arguments.poorSpreadDegrees > 180.0) {
    throw InputError("--poor-spread: expected an angle from 0 to 180 degrees");
  }
  // The drawing path is checked together with the input path ahead of reading and solving, while
  // the chart itself is written only after the fit.
  if (arguments.svgGiven) CheckDrawingPath(arguments.svgPath, {arguments.path});
  const std::vector<LabelledRow> rows = ReadLabelledCsv(arguments.path, 6, options.inputLimit);
  if (rows.size() < 4) {
    throw InputError(InputName(arguments.path) +
                     ": expected at least 4 poses (one X,Y,Z,A,B,C line each, optionally after a label, after an "
                     "optional header line), got " +
                     std::to_string(rows.size()));
  }
  // The 6 passed to ReadLabelledCsv is the number of values read here as v[0] to v[5], in the
  // order X, Y, Z, A, B, C.
  std::vector<operations::PoseValues> flangePoses(rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<double>& v = rows[k].values;
    flangePoses[k] = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  const operations::ToolPointResult result = operations::ToolPoint(flangePoses, arguments.poorSpreadDegrees);
  if (result.status == operations::Status::kBadArgument) {
    // The test for an empty list has to come first, because front() needs an element. A negative
    // row means that the report belongs to no single pose, so no line can be named.
    if (result.reports.empty() || result.reports.front().row < 0) throw InputError("the poses must be finite");
    const operations::Report& refusal = result.reports.front();
    // The report counts rows from 0, while the user needs the line in the file; the two differ,
    // for instance, when a header comes first.
    throw InputError(InputName(arguments.path) + " line " +
                     std::to_string(rows[static_cast<std::size_t>(refusal.row)].lineNumber) + ": " + refusal.english);
  }
  // Shown before the refusal below, so that the library's own reports appear even when Refuse
  // throws.
  ShowLibraryReports(result.reports);
  if (result.status == operations::Status::kNoAnswer) Refuse(result, rows.size());

  const bool poor = result.poorlyDetermined;
  if (poor) {
    // Plain rounding could make both figures look equal: 14.9996 against 15 would read 15.000
    // twice, so Apart adds a decimal and gives 14.9996 and 15.0000.
    const ApartTexts spread = Apart(result.weakestSpreadDegrees, arguments.poorSpreadDegrees);
    const std::string text = "the orientations determine the tool point poorly: they spread only " + spread.value +
                             " degrees about the weakest direction (below " + spread.limit +
                             "); teach poses turned further";
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }
  std::vector<std::string> duplicates;
  for (std::size_t k = 0; k < rows.size() && k < result.sameAs.size(); ++k) {
    // sameAs[k] is the index of the pose that pose k repeats, or negative for none. If sameAs[2]
    // is 0, the entry reads as the third label, "repeats", the first label.
    if (result.sameAs[k] >= 0) {
      duplicates.push_back(rows[k].label + " repeats " + rows[static_cast<std::size_t>(result.sameAs[k])].label);
    }
  }
  if (!duplicates.empty()) {
    const std::string text = "poses given twice (their evidence counts twice, so the sigmas come out too small): " +
                             NameList(duplicates) + "; teach each pose once";
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }
  std::vector<std::string> beyond;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Written as a negated <= so that a residual that is not a number counts as beyond. A residual
    // equal to the threshold is within it. The JSON flags and the "ok" column use the same <=, so
    // the three agree.
    if (!(result.residualLengths[k] <= arguments.threshold)) beyond.push_back(rows[k].label);
  }
  if (!beyond.empty()) {
    // Names only the first such pose; the table and the JSON mark each one.
    NoteStrictViolation("pose " + beyond.front() + " lies beyond the threshold " +
                        Fixed(arguments.threshold, options.precision) + " after the fit");
  }
  // Placed ahead of the JSON branch, which returns early, so that the chart is written for both
  // output forms.
  if (arguments.svgGiven) {
    std::vector<ResidualBar> bars;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      bars.push_back(ResidualBar{rows[k].label, result.residualLengths[k], result.leaveOneOut[k]});
    }
    WriteSvgFile(arguments.svgPath, ResidualChartSvg("tool point: residuals of " + std::to_string(rows.size()) +
                                                         " poses",
                                                     bars, arguments.threshold, options.precision));
  }

  const bool fixedTool = arguments.fixedTool;
  // The fit is the same for both setups and only the roles swap. With the tool fixed in space, the
  // solved point in space is the tool point, and the solved point in the flange belongs to the
  // part.
  const operations::PointValues& tool = fixedTool ? result.fixedPoint : result.tool;
  const operations::PointValues& toolSigma = fixedTool ? result.fixedPointSigma : result.toolSigma;
  if (options.json) {
    Json places = Json::array();
    Json residuals = Json::array();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      operations::PointValues place;
      // A residual is the place where the pose puts the point minus the fitted point, so adding it
      // back gives that place: 1200 with a residual of 0.02 gives 1200.02.
      for (std::size_t i = 0; i < 3; ++i) place[i] = result.fixedPoint[i] + result.residuals[k][i];
      places.push_back(PointValuesJson(place));
      residuals.push_back(Json{{"label", rows[k].label},
                               {"line", rows[k].lineNumber},
                               {"vector", PointValuesJson(result.residuals[k])},
                               {"length", result.residualLengths[k]},
                               {"leaveOneOut", std::isfinite(result.leaveOneOut[k]) ? Json(result.leaveOneOut[k])
                                                                                     : Json(nullptr)},
                               {"withinThreshold", result.residualLengths[k] <= arguments.threshold},
                               {"sameAs", result.sameAs[k] >= 0
                                              ? Json(rows[static_cast<std::size_t>(result.sameAs[k])].label)
                                              : Json(nullptr)}});
    }
    // toolPoint repeats either pointInFlange or pointInSpace, depending on the setup; those two
    // keep their meaning in both. Two status texts are enough, because bad arguments and missing
    // answers have already thrown.
    Json document{{"command", "tool-point"},
                  {"setup", fixedTool ? "tool fixed in space" : "point fixed in space"},
                  {"poses", rows.size()},
                  {"toolPoint", PointValuesJson(tool)},
                  {"toolPointSigma", SigmaJson(toolSigma)},
                  {"pointInFlange", PointValuesJson(result.tool)},
                  {"pointInFlangeSigma", SigmaJson(result.toolSigma)},
                  {"pointInSpace", PointValuesJson(result.fixedPoint)},
                  {"pointInSpaceSigma", SigmaJson(result.fixedPointSigma)},
                  {"quality", std::isfinite(result.quality) ? Json(result.quality) : Json(nullptr)},
                  {"placeInSpace", places},
                  {"residuals", residuals},
                  {"rms", result.rms},
                  {"max", result.max},
                  {"threshold", arguments.threshold},
                  {"withinThreshold", beyond.empty()},
                  {"condition", result.condition},
                  {"spreadDegrees", result.weakestSpreadDegrees},
                  {"poorSpreadDegrees", arguments.poorSpreadDegrees},
                  {"status", result.status == operations::Status::kCaveat ? "answered with a caveat" : "answered"},
                  {"poorlyDetermined", poor}};
    std::cout << JsonText(document);
    return kExitAnswer;
  }
  const int p = options.precision;
  TextTable points;
  points.AddRow({"", "x", "y", "z"});
  points.AddPointRow(fixedTool ? "tool point (in space)" : "tool point", operations::ToPoint(tool), p);
  points.AddRow({"  1 sigma", Cell(toolSigma[0], p), Cell(toolSigma[1], p), Cell(toolSigma[2], p)});
  // The counterpart of the tool point chosen above, so the table shows both solved points
  // whichever setup is used.
  const operations::PointValues& other = fixedTool ? result.tool : result.fixedPoint;
  const operations::PointValues& otherSigma = fixedTool ? result.toolSigma : result.fixedPointSigma;
  points.AddPointRow(fixedTool ? "part point (in flange)" : "fixed point (in space)", operations::ToPoint(other), p);
  points.AddRow({"  1 sigma", Cell(otherSigma[0], p), Cell(otherSigma[1], p), Cell(otherSigma[2], p)});
  TextTable poses;
  poses.AddRow({"pose", "dx", "dy", "dz", "residual", "leave-one-out", ""});
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const operations::PointValues& r = result.residuals[k];
    poses.AddRow({rows[k].label, Fixed(r[0], p), Fixed(r[1], p), Fixed(r[2], p), Fixed(result.residualLengths[k], p),
                  Cell(result.leaveOneOut[k], p), result.residualLengths[k] <= arguments.threshold ? "ok" : "BEYOND"});
  }
  std::cout << points.Render() << "\n"
            << poses.Render() << "\n"
            << "rms  " << Fixed(result.rms, p) << "  max  " << Fixed(result.max, p) << "  (" << rows.size()
            << " poses; " << (beyond.empty() ? "all within " : "not all within ") << Fixed(arguments.threshold, p)
            << ")\n"
            << "condition  " << Fixed(result.condition, 3) << "  spread  " << Fixed(result.weakestSpreadDegrees, 3)
            << " degrees about the weakest direction (poorly determined below " << Fixed(arguments.poorSpreadDegrees, 3)
            << ")\n";
  // The text output gives this figure for exactly four poses; the JSON carries it for any count,
  // or null when it is not finite.
  if (rows.size() == 4) {
    std::cout << "quality  " << Fixed(result.quality, p)
              << "  (the four-pose figure, 0 when the four poses agree; not an error estimate)\n";
  }
  return kExitAnswer;
}

}  // namespace cli
}  // namespace vantrel
