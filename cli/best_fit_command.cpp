#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/library_messages.h"
#include "cli/svg_drawing.h"
#include "points/point_set.h"
#include "solvers/best_fit.h"

namespace vantrel {
namespace cli {

namespace {

struct BestFitArguments {
  std::string path;
  double threshold = 0.1;
  std::string svgPath;
  bool verbose = false;
};

struct PairDistances {
  double before;
  double after;
};

bool IsFinite(const Pose& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::isfinite(p.A) &&
         std::isfinite(p.B) && std::isfinite(p.C);
}

std::string Drawing(const std::vector<Point>& reference, const std::vector<Point>& measured, const Pose& pose,
                    const std::vector<PairDistances>& distances, int precision) {
  IsometricDrawing drawing("Best fit: point pairs before and after the transformation");
  drawing.Legend("#1f77b4", "reference points (rings)");
  drawing.Legend("#ff7f0e", "measured points, dashed to their reference point");
  drawing.Legend("#2ca02c", "measured points after the transformation");
  const int decimals = std::min(precision, 4);
  for (std::size_t k = 1; k < reference.size(); ++k) {
    const Point moved = TransformPoint(pose, measured[k]);
    const std::string pair = std::to_string(k);
    drawing.Line(measured[k], reference[k], "#999999", 1.0, true);
    drawing.Line(moved, reference[k], "#d62728", 2.0);
    drawing.Marker(measured[k], "#ff7f0e", "");
    drawing.Marker(moved, "#2ca02c", "");
    drawing.Ring(reference[k], "#1f77b4");
    drawing.TextAwayFrom(measured[k], reference[k], "#b35900", pair + " before: " + Fixed(distances[k].before, decimals));
    drawing.TextAwayFrom(reference[k], measured[k], "#1a6e1a", pair + " after: " + Fixed(distances[k].after, decimals));
  }
  return drawing.Svg();
}

void RunBestFit(const BestFitArguments& arguments, const OutputOptions& options) {
  const std::vector<CsvRow> rows = ReadCsvNumbers(arguments.path, 6);
  if (rows.size() < 4) {
    throw InputError(arguments.path + ": at least 4 point pairs are needed, got " + std::to_string(rows.size()));
  }
  const unsigned count = static_cast<unsigned>(rows.size());
  // 1-based arrays: element 0 is never read.
  std::vector<Point> reference(count + 1), measured(count + 1);
  for (unsigned k = 1; k <= count; ++k) {
    const std::vector<double>& v = rows[k - 1].values;
    reference[k] = Point(v[0], v[1], v[2]);
    measured[k] = Point(v[3], v[4], v[5]);
  }

  // The start transformation may shift the arrays it is given, so it works on
  // copies and the pairs as read stay for the distances below.
  std::vector<Point> startReference(reference.begin(), reference.begin() + 5);
  std::vector<Point> startMeasured(measured.begin(), measured.begin() + 5);
  Pose pose;
  int indicator = 0;
  int libraryVerdict = 0;
  std::string report;
  if (count == 4) {
    libraryVerdict =
        BestFitFromFourPoints(startReference.data(), startMeasured.data(), arguments.threshold, &pose, &indicator);
  } else {
    indicator = ThreePointTransformation(startReference.data(), startMeasured.data(), 2.5, &pose);
    CapturedConsole console;
    libraryVerdict =
        BestFitWithReport(count, reference.data(), measured.data(), arguments.threshold, &pose, &indicator);
    report = console.Text();
  }
  if (arguments.verbose) std::cerr << report;
  if (!IsFinite(pose)) throw GeometricRefusal("the point pairs do not determine a transformation");
  // The start skips pair 1 when the first triple spans no plane.
  const bool startShifted = startReference[1] != reference[1] || startMeasured[1] != measured[1];

  std::vector<PairDistances> distances(count + 1, PairDistances{0.0, 0.0});
  bool within = libraryVerdict == 0;
  double largest = 0.0;
  for (unsigned k = 1; k <= count; ++k) {
    distances[k].before = Distance(reference[k], measured[k]);
    distances[k].after = Distance(reference[k], TransformPoint(pose, measured[k]));
    // Every pair as read counts, also one the four-pair start skipped.
    if (distances[k].after > arguments.threshold) within = false;
    largest = std::max(largest, distances[k].after);
  }

  if (!arguments.svgPath.empty()) {
    WriteSvgFile(arguments.svgPath, Drawing(reference, measured, pose, distances, options.precision));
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
                           {"withinThreshold", !(distances[k].after > arguments.threshold)}});
    }
    Json document{{"command", "best-fit"},
                  {"pairs", count},
                  {"transformation", PoseJson(pose)},
                  {"distances", pairs},
                  {"largestDistance", largest},
                  {"threshold", arguments.threshold},
                  {"withinThreshold", within},
                  {"degenerateStart", indicator != 0},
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
    table.AddRow({std::to_string(k), Fixed(distances[k].before, options.precision),
                  Fixed(distances[k].after, options.precision),
                  distances[k].after > arguments.threshold ? "BEYOND" : "ok"});
  }
  std::cout << "best fit of " << count << " point pairs (maps the measured points onto the reference points)\n"
            << transformation.Render() << "\n"
            << table.Render() << "\n"
            << (within ? "all pairs within " : "not all pairs within ") << Fixed(arguments.threshold, options.precision)
            << " after the fit\n";
  if (startShifted) std::cout << "note: " << startNote << "\n";
  if (indicator != 0) std::cout << "note: the start triples stayed degenerate; the fit used pivoting\n";
}

}  // namespace

void AddBestFitCommand(CLI::App& app, const OutputOptions& options) {
  auto arguments = std::make_shared<BestFitArguments>();
  CLI::App* sub = app.add_subcommand("best-fit", "the rigid transformation that maps measured points onto reference points");
  sub->fallthrough();
  sub->add_option("file", arguments->path,
                  "CSV: a header line, then per pair x,y,z of the reference and x,y,z of the measured point")
      ->required();
  sub->add_option("--threshold", arguments->threshold, "largest distance a pair may keep after the fit (default 0.1)")
      ->check(CLI::NonNegativeNumber);
  sub->add_option("--svg", arguments->svgPath, "write an isometric drawing of the pairs before and after to FILE");
  sub->add_flag("--verbose", arguments->verbose, "show the library's own distance report on standard error");
  sub->footer(
      "Example:\n"
      "  vantrel best-fit examples/best_fit_4.csv\n"
      "  vantrel best-fit examples/best_fit_6.csv --threshold 0.05 --svg fit.svg");
  sub->callback([arguments, &options] { RunBestFit(*arguments, options); });
}

}  // namespace cli
}  // namespace vantrel
