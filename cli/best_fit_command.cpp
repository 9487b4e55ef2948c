#include "cli/best_fit_command.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/pose_range_check.h"
#include "cli/svg_drawing.h"
#include "operations/best_fit.h"
#include "points/point_transform.h"

namespace vantrel {
namespace cli {

namespace {

struct PairDistances {
  double before;
  double after;
};

std::string PoseText(const Pose& pose, int decimals) {
  return "X " + Fixed(pose.X, decimals) + "  Y " + Fixed(pose.Y, decimals) + "  Z " + Fixed(pose.Z, decimals) +
         "  A " + Fixed(pose.A, decimals) + "  B " + Fixed(pose.B, decimals) + "  C " + Fixed(pose.C, decimals);
}

std::string Drawing(const std::vector<Point>& reference, const std::vector<Point>& measured, const Pose& pose,
                    const std::vector<PairDistances>& distances, double threshold, int precision) {
  const char* okColour = "#1a7f1a";
  const char* beyondColour = "#d62728";
  const int decimals = std::min(precision, 4);
  IsometricDrawing drawing("Best fit: point pairs before and after the transformation");
  drawing.Legend("#1f77b4", "reference points (rings)");
  drawing.Legend("#ff7f0e", "measured points, dashed to their reference point");
  drawing.Legend("#2ca02c", "measured points after the transformation");
  drawing.Caption("#000000", "transformation: " + PoseText(pose, decimals));
  drawing.Caption("#000000", "threshold " + Fixed(threshold, decimals) + ": pairs within it in green, beyond it in red");
  for (std::size_t k = 1; k < reference.size(); ++k) {
    const Point moved = TransformPoint(pose, measured[k]);
    const std::string pair = std::to_string(k);
    const bool beyond = !(distances[k].after <= threshold);
    const char* verdict = beyond ? beyondColour : okColour;
    drawing.Line(measured[k], reference[k], "#999999", 1.0, true);
    drawing.Line(moved, reference[k], verdict, 2.0);
    drawing.Marker(measured[k], "#ff7f0e", "");
    drawing.Marker(moved, "#2ca02c", "");
    drawing.Ring(reference[k], "#1f77b4");
    drawing.TextAwayFrom(measured[k], reference[k], "#b35900", pair + " before: " + Fixed(distances[k].before, decimals));
    drawing.TextAwayFrom(reference[k], measured[k], verdict,
                         pair + " after: " + Fixed(distances[k].after, decimals) + (beyond ? " BEYOND" : " ok"));
  }
  return drawing.Svg();
}

}  // namespace

void RunBestFit(const BestFitArguments& arguments, const CommonOptions& options) {
  const double threshold = ParseNumber(arguments.threshold, "--threshold");
  if (threshold < 0.0) throw InputError("--threshold: " + arguments.threshold + " is negative");
  operations::FitMethod method;
  if (!operations::ParseFitMethod(arguments.method, &method)) {
    throw InputError("--method: '" + arguments.method + "' is not a method; use library or closed-form");
  }
  const bool closedForm = method == operations::FitMethod::kClosedForm;
  if (!arguments.svgPath.empty() || arguments.svgGiven) CheckDrawingPath(arguments.svgPath, {arguments.path});
  const std::vector<CsvRow> rows = ReadCsvNumbers(arguments.path, 6, options.inputLimit);
  const std::size_t needed = operations::FewestPairs(method);
  if (rows.size() < needed) {
    throw InputError(InputName(arguments.path) + ": at least " + std::to_string(needed) + " point pairs are needed" +
                     (closedForm ? "" : " (3 with --method closed-form)") + ", got " + std::to_string(rows.size()));
  }
  const unsigned count = static_cast<unsigned>(rows.size());
  std::vector<operations::PointValues> referenceValues(count), measuredValues(count);
  // 1-based arrays for the drawing: element 0 is never read.
  std::vector<Point> reference(count + 1), measured(count + 1);
  for (unsigned k = 1; k <= count; ++k) {
    const std::vector<double>& v = rows[k - 1].values;
    referenceValues[k - 1] = {v[0], v[1], v[2]};
    measuredValues[k - 1] = {v[3], v[4], v[5]};
    reference[k] = Point(v[0], v[1], v[2]);
    measured[k] = Point(v[3], v[4], v[5]);
  }

  const operations::BestFitResult fit = operations::BestFit(method, referenceValues, measuredValues, threshold, arguments.verbose);
  if (fit.status == operations::Status::kBadArgument) throw InputError("the point pairs must be finite");
  if (arguments.verbose) ShowLibraryText(fit.libraryText);
  ShowLibraryReports(fit.reports);
  const std::string range = RangeRefusal(fit.reports);
  if (!range.empty()) throw GeometricRefusal("the points are too far out for doubles: " + range);
  if (fit.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal("the point pairs do not determine a transformation");
  }
  const Pose pose = operations::ToPose(fit.pose);
  if (!PoseFinite(pose)) throw GeometricRefusal("the point pairs do not determine a transformation");
  const double resultRms = fit.rms;
  const double optimumRms = fit.optimumRms;
  const int indicator = fit.degenerateStart ? 1 : 0;
  const bool startShifted = fit.startSkippedFirstPair;
  const bool optimumNotUnique = closedForm && fit.spansNoPlane;

  std::vector<PairDistances> distances(count + 1, PairDistances{0.0, 0.0});
  const bool within = fit.withinThreshold;
  double largest = 0.0;
  for (unsigned k = 1; k <= count; ++k) {
    distances[k].before = fit.before[k - 1];
    distances[k].after = fit.after[k - 1];
    largest = std::max(largest, distances[k].after);
  }

  if (!within) {
    unsigned beyond = 0;
    for (unsigned k = count; k >= 1; --k) {
      if (!(distances[k].after <= threshold)) beyond = k;
    }
    NoteStrictViolation(beyond != 0 ? "pair " + std::to_string(beyond) + " is beyond the threshold after the fit"
                                    : "the library's fit judged a pair beyond the threshold");
  }
  const bool spansNoPlane = fit.spansNoPlane;
  if (spansNoPlane) NoteStrictViolation("the point pairs span no plane");
  const char* mirroredNote =
      "the point sets are mirror images of each other (one is left-handed against the other): no rotation maps "
      "one onto the other";
  if (fit.mirroredSets) {
    WarnAboutResult(mirroredNote);
    NoteStrictViolation(mirroredNote);
  }

  if (!arguments.svgPath.empty()) {
    WriteSvgFile(arguments.svgPath, Drawing(reference, measured, pose, distances, threshold, options.precision));
  }

  const std::string startNote =
      startShifted ? "the first three pairs span no plane; the start used pairs 2 to 4" +
                         std::string(count == 4 ? " and the fit pairs 2, 3, 4 and 4 again" : "")
                   : "";
  if (options.json) {
    Json pairs = Json::array();
    for (unsigned k = 1; k <= count; ++k) {
      pairs.push_back(Json{{"pair", k},
                           {"line", rows[k - 1].lineNumber},
                           {"before", distances[k].before},
                           {"after", distances[k].after},
                           {"withinThreshold", distances[k].after <= threshold}});
    }
    Json document{{"command", "best-fit"},
                  {"method", operations::FitMethodName(method)},
                  {"pairs", count},
                  {"transformation", PoseJson(pose)},
                  {"distances", pairs},
                  {"largestDistance", largest},
                  {"rmsDistance", resultRms},
                  {"optimumRmsDistance", optimumRms},
                  {"threshold", threshold},
                  {"withinThreshold", within},
                  {"degenerateStart", indicator != 0},
                  {"spansNoPlane", spansNoPlane},
                  {"mirroredSets", fit.mirroredSets},
                  {"startSkippedFirstPair", startShifted}};
    std::cout << JsonText(document);
    return;
  }
  TextTable transformation;
  transformation.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  transformation.AddPoseRow("transformation", pose, options.precision);
  TextTable table;
  table.AddRow({"pair", "before", "after", ""});
  for (unsigned k = 1; k <= count; ++k) {
    WarnIfNotFinite("pair " + std::to_string(k) + " before", distances[k].before);
    WarnIfNotFinite("pair " + std::to_string(k) + " after", distances[k].after);
    table.AddRow({std::to_string(k), Fixed(distances[k].before, options.precision),
                  Fixed(distances[k].after, options.precision),
                  !(distances[k].after <= threshold) ? "BEYOND" : "ok"});
  }
  WarnIfNotFinite("rms distance", resultRms);
  WarnIfNotFinite("rms distance of the optimum", optimumRms);
  std::cout << "best fit of " << count << " point pairs (maps the measured points onto the reference points)"
            << (closedForm ? ", closed form" : "") << "\n"
            << transformation.Render() << "\n"
            << table.Render() << "\n"
            << "rms distance  " << Fixed(resultRms, options.precision) << "  (the optimum: "
            << Fixed(optimumRms, options.precision) << ")\n"
            << (within ? "all pairs within " : "not all pairs within ") << Fixed(threshold, options.precision)
            << " after the fit\n";
  if (startShifted) std::cout << "note: " << startNote << "\n";
  if (indicator != 0) std::cout << "note: the start triples stayed degenerate; the fit used pivoting\n";
  if (closedForm && optimumNotUnique && fit.mirroredSets) {
    std::cout << "note: " << mirroredNote << "; the optimum is not unique\n";
  } else if (closedForm && optimumNotUnique) {
    std::cout << "note: the points lie on one line; the turn about it is undetermined\n";
  }
}
}  // namespace cli
}  // namespace vantrel
