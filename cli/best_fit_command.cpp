/*
 * Finds the transformation that maps measured points onto reference points and shows how far apart
 * each pair is before and after it. RunBestFit parses the options, reads the pairs with an
 * optional weight, lets operations::BestFit compute, and turns the result into warnings, a drawing
 * and either JSON or tables. Two numberings live side by side: rows, weights and the vectors of
 * the result count from 0, while distances, counted and the drawing's points count from 1 and
 * leave element 0 as filler. Pairs that did not count in the fit stay in the output but do not
 * enter the largest distance.
 */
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
#include "cli/number_grammar.h"
#include "cli/pose_range_check.h"
#include "cli/svg_drawing.h"
#include "operations/best_fit.h"
#include "points/point_transform.h"

namespace vantrel {
namespace cli {

namespace {

// The distance between the two points of one pair, without the transformation and with it applied
// to the measured point. The fit returns these as two vectors; they are joined here for the
// drawing and the tables.
struct PairDistances {
  double before;
  double after;
};

// Serves the drawing's caption only; the table and the JSON format the pose by other means.
std::string PoseText(const Pose& pose, int decimals) {
  return "X " + Fixed(pose.X, decimals) + "  Y " + Fixed(pose.Y, decimals) + "  Z " + Fixed(pose.Z, decimals) +
         "  A " + Fixed(pose.A, decimals) + "  B " + Fixed(pose.B, decimals) + "  C " + Fixed(pose.C, decimals);
}

// The name of pair k (1-based) in the output: its label in a labelled file,
// else its number.
std::string PairName(const std::vector<LabelledRow>& rows, bool labelled, std::size_t k) {
  return labelled ? rows[k - 1].label : std::to_string(k);
}

// counted[k] for pair k (1-based, element 0 unused).
std::string Drawing(const std::vector<Point>& reference, const std::vector<Point>& measured, const Pose& pose,
                    const std::vector<PairDistances>& distances, double threshold, int precision,
                    const std::vector<LabelledRow>& rows, bool labelled, const std::vector<bool>& counted) {
  const char* okColour = "#1a7f1a";
  const char* beyondColour = "#d62728";
  // Text in the drawing gets four decimals at most: a precision of 9 is cut to 4, one of 2 stays
  // 2.
  const int decimals = std::min(precision, 4);
  IsometricDrawing drawing("Best fit: point pairs before and after the transformation");
  drawing.Legend("#1f77b4", "reference points (rings)");
  drawing.Legend("#ff7f0e", "measured points, dashed to their reference point");
  drawing.Legend("#2ca02c", "measured points after the transformation");
  drawing.Caption("#000000", "transformation: " + PoseText(pose, decimals));
  drawing.Caption("#000000", "threshold " + Fixed(threshold, decimals) + ": pairs within it in green, beyond it in red");
  bool anyLeftOut = false;
  // Starts at 1 because element 0 of counted stands for no pair.
  for (std::size_t k = 1; k < counted.size(); ++k) anyLeftOut = anyLeftOut || !counted[k];
  if (anyLeftOut) drawing.Caption("#7f7f7f", "pairs left out of the fit in grey: their distance after is a prediction");
  for (std::size_t k = 1; k < reference.size(); ++k) {
    // Worked out again for its position only. The distances in the labels come from the fit, so
    // they agree with those in the table.
    const Point moved = TransformPoint(pose, measured[k]);
    const std::string pair = PairName(rows, labelled, k);
    // The negated <= makes a distance of NaN count as beyond, as it does in the table.
    const bool beyond = !(distances[k].after <= threshold);
    // Being left out goes before the verdict: such a pair is grey however large its distance,
    // since the fit did not try to bring it close.
    const char* verdict = !counted[k] ? "#7f7f7f" : beyond ? beyondColour : okColour;
    drawing.Line(measured[k], reference[k], "#999999", 1.0, true);
    drawing.Line(moved, reference[k], verdict, 2.0);
    drawing.Marker(measured[k], "#ff7f0e", "");
    drawing.Marker(moved, "#2ca02c", "");
    drawing.Ring(reference[k], "#1f77b4");
    // The two calls pass the points in opposite order, so that the label for before belongs to the
    // measured end and the one for after to the reference end.
    drawing.TextAwayFrom(measured[k], reference[k], "#b35900", pair + " before: " + Fixed(distances[k].before, decimals));
    drawing.TextAwayFrom(reference[k], measured[k], verdict,
                         pair + " after: " + Fixed(distances[k].after, decimals) +
                             (!counted[k] ? " left out" : beyond ? " BEYOND" : " ok"));
  }
  return drawing.Svg();
}

// The 0-based indices of the pairs named by --leave-out (each occurrence
// one label or several, comma-separated).
std::vector<std::size_t> LeftOutPairs(const std::vector<std::string>& given, const std::vector<LabelledRow>& rows) {
  // Gives one index for each name, in the order given. A label named twice yields its index twice;
  // duplicates are not removed here.
  std::vector<std::size_t> indices;
  for (const std::string& option : given) {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = option.find(',', start);
      // For the last piece npos doubles as the length, which substr cuts at the end of the text.
      // With "A,B" the first round has start 0 and length 1, the second start 2 and length npos.
      const std::size_t length = comma == std::string::npos ? comma : comma - start;
      const std::string label(TrimBlanks(std::string_view(option).substr(start, length)));
      // A trailing comma ends here too: after "A," start equals the length of the text, where
      // substr gives an empty view and does not throw. The message quotes at most 80 characters of
      // the option.
      if (label.empty()) throw InputError("--leave-out: '" + option.substr(0, 80) + "' holds an empty label");
      std::size_t k = 0;
      while (k < rows.size() && rows[k].label != label) ++k;
      // k has run through the rows without a match. If two rows share a label, the first one is
      // taken.
      if (k == rows.size()) {
        throw InputError("--leave-out: no pair is labelled '" + label.substr(0, 64) + "'" +
                         (rows.empty() || rows.front().labelled ? "" : " (unlabelled pairs are P1, P2, ...)"));
      }
      indices.push_back(k);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return indices;
}

// A weight from the seventh column: finite and at least 0.
double WeightOf(const LabelledRow& row, const std::string& path) {
  // Reads the seventh value, so it may be called only for a file that has the weight column.
  const double w = row.values[6];
  const std::string where = InputName(path) + " line " + std::to_string(row.lineNumber);
  // Asked before the sign, since NaN would pass the test for w < 0.0. A weight of 0 is allowed;
  // the table then shows "weight 0" for the pair.
  if (!std::isfinite(w)) throw InputError(where + ": the weight is not finite");
  if (w < 0.0) throw InputError(where + ": the weight " + Fixed(w, 6) + " is negative; weights are at least 0");
  return w;
}

// Used for the statistics of --report, where a value that is not finite is shown as n/a.
std::string Cell(double value, int precision) { return std::isfinite(value) ? Fixed(value, precision) : "n/a"; }

// null stands in for NaN and infinity, which JSON cannot express as numbers.
Json FiniteOrNull(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// The caller names the keys: a, b, c for the angles and x, y, z for the other triples. Each
// component can be null by itself.
Json TripleJson(const operations::PointValues& v, const char* a, const char* b, const char* c) {
  return Json{{a, FiniteOrNull(v[0])}, {b, FiniteOrNull(v[1])}, {c, FiniteOrNull(v[2])}};
}

}  // namespace

// Faults in the input throw InputError and points without an answer throw GeometricRefusal, in
// both cases before the drawing or the result is written. What is merely doubtful goes to
// NoteStrictViolation, and the output still follows.
void RunBestFit(const BestFitArguments& arguments, const CommonOptions& options) {
  // Both limits arrive as text and are parsed here, so that the messages can quote what was typed.
  const double threshold = ParseNumber(arguments.threshold, "--threshold");
  if (threshold < 0.0) throw InputError("--threshold: " + arguments.threshold + " is negative");
  const double poorSpread = ParseNumber(arguments.poorSpread, "--poor-spread");
  // Stated as the range that is allowed and then negated, so that NaN falls outside it as well.
  if (!(poorSpread >= 0.0 && poorSpread <= 90.0)) {
    throw InputError("--poor-spread: expected an angle from 0 to 90 degrees, got " + arguments.poorSpread);
  }
  operations::FitMethod method;
  if (!operations::ParseFitMethod(arguments.method, &method)) {
    throw InputError("--method: '" + arguments.method + "' is not a method; use library or closed-form");
  }
  const bool closedForm = method == operations::FitMethod::kClosedForm;
  // svgGiven is asked too, so an empty path given on purpose reaches the check and is not taken
  // for "no drawing".
  if (!arguments.svgPath.empty() || arguments.svgGiven) CheckDrawingPath(arguments.svgPath, {arguments.path});
  const std::vector<LabelledRow> rows = ReadLabelledCsvWithOptionalColumn(arguments.path, 6, options.inputLimit);
  // The minimum depends on the method, which is why --method is parsed first. This check also
  // makes sure that rows.front() below has a row to return.
  const std::size_t needed = operations::FewestPairs(method);
  if (rows.size() < needed) {
    throw InputError(InputName(arguments.path) + ": at least " + std::to_string(needed) + " point pairs are needed" +
                     (closedForm ? "" : " (3 with --method closed-form)") + ", got " + std::to_string(rows.size()));
  }
  const unsigned count = static_cast<unsigned>(rows.size());
  bool labelled = false;
  // One labelled row makes the whole file count as labelled; PairName then uses row.label for all
  // pairs instead of their numbers.
  for (const LabelledRow& row : rows) labelled = labelled || row.labelled;
  const bool weighted = rows.front().values.size() == 7;
  operations::PairChoice choice;
  choice.leftOut = LeftOutPairs(arguments.leaveOut, rows);
  if (weighted) {
    // One weight for each row in file order, since the output reads the weight of pair k at k - 1.
    for (const LabelledRow& row : rows) choice.weights.push_back(WeightOf(row, arguments.path));
  }
  // Turns on the extra output about which pairs counted; a run without weights and without
  // --leave-out keeps the shorter form.
  const bool chosen = weighted || !choice.leftOut.empty();
  // A null pointer means the choice is acceptable. Otherwise the text is searched for "no weights"
  // and "too few" to add advice in terms of the command line, so these phrases must go on matching
  // the wording that PairChoiceFault returns.
  if (const char* fault = operations::PairChoiceFault(method, rows.size(), choice)) {
    const std::string text(fault);
    if (weighted && !closedForm && text.find("no weights") != std::string::npos) {
      throw InputError(InputName(arguments.path) +
                       ": weights (the seventh column) other than 1 need --method closed-form; the library's fit "
                       "takes no weights");
    }
    throw InputError(InputName(arguments.path) + ": " + text +
                     (text.find("too few") != std::string::npos
                          ? " (at least " + std::to_string(needed) + " pairs must count, with a weight above 0)"
                          : ""));
  }
  std::vector<operations::PointValues> referenceValues(count), measuredValues(count);
  for (unsigned k = 1; k <= count; ++k) {
    // The first three columns are the reference point and the next three the measured one.
    // Swapping them would ask for the inverse transformation.
    const std::vector<double>& v = rows[k - 1].values;
    referenceValues[k - 1] = {v[0], v[1], v[2]};
    measuredValues[k - 1] = {v[3], v[4], v[5]};
  }

  const operations::BestFitResult fit = operations::BestFit(method, referenceValues, measuredValues, threshold, choice,
                                                            poorSpread, arguments.verbose);
  if (fit.status == operations::Status::kBadArgument) throw InputError("the point pairs must be finite");
  if (arguments.verbose) ShowLibraryText(fit.libraryText);
  ShowLibraryReports(fit.reports);
  // Asked before kNoAnswer, so that points too far out are blamed on their size and not on how
  // they lie.
  const std::string range = RangeRefusal(fit.reports);
  if (!range.empty()) throw GeometricRefusal("the points are too far out for doubles: " + range);
  if (fit.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal("the point pairs do not determine a transformation");
  }
  const Pose pose = operations::ToPose(fit.pose);
  // Guards against a pose that is not finite although the status reported an answer; the drawing
  // and the output below use the pose without asking again.
  if (!PoseFinite(pose)) throw GeometricRefusal("the point pairs do not determine a transformation");
  const double resultRms = fit.rms;
  const double optimumRms = fit.optimumRms;
  const int indicator = fit.degenerateStart ? 1 : 0;
  const bool startShifted = fit.startSkippedFirstPair;
  // Limits the closing notes about an optimum that is not unique to the closed form; spansNoPlane
  // itself is reported for both methods.
  const bool optimumNotUnique = closedForm && fit.spansNoPlane;

  // One element more than there are pairs, so that pair k, as the user sees it numbered, sits at
  // index k.
  std::vector<PairDistances> distances(count + 1, PairDistances{0.0, 0.0});
  // The filler at index 0 is true, so a search for pairs that did not count cannot stumble over
  // it.
  std::vector<bool> counted(count + 1, true);
  const bool within = fit.withinThreshold;
  double largest = 0.0;
  for (unsigned k = 1; k <= count; ++k) {
    distances[k].before = fit.before[k - 1];
    distances[k].after = fit.after[k - 1];
    counted[k] = fit.counted[k - 1];
    // Pairs outside the fit may lie far off without raising the largest distance reported.
    if (counted[k]) largest = std::max(largest, distances[k].after);
  }
  std::string leftOutText;
  std::size_t countedPairs = 0;
  for (unsigned k = 1; k <= count; ++k) {
    if (counted[k]) {
      ++countedPairs;
    } else {
      // Pairs with a weight of 0 are listed here as well, because the test asks counted and not
      // the names given with --leave-out.
      leftOutText += (leftOutText.empty() ? "" : ", ") + rows[k - 1].label;
    }
  }

  if (!within) {
    unsigned beyond = 0;
    // Runs downwards, so the last assignment leaves the lowest number: with pairs 2 and 5 beyond,
    // beyond is 5 first and then 2. Numbering from 1 also lets the unsigned k stop at 0 without
    // wrapping.
    for (unsigned k = count; k >= 1; --k) {
      if (counted[k] && !(distances[k].after <= threshold)) beyond = k;
    }
    // beyond is still 0 if the fit gave its verdict but no counted distance fails the comparison
    // here. The message then cites the fit, as there is no pair to name.
    NoteStrictViolation(beyond != 0 ? "pair " + PairName(rows, labelled, beyond) +
                                          " is beyond the threshold after the fit"
                                    : "the library's fit judged a pair beyond the threshold");
  }
  const bool spansNoPlane = fit.spansNoPlane;
  // Recorded but not refused: a transformation was found and is printed, with the flag in the
  // JSON.
  if (spansNoPlane) NoteStrictViolation("the point pairs span no plane");
  const char* mirroredNote =
      "the point sets are mirror images of each other (one is left-handed against the other): no rotation maps "
      "one onto the other";
  if (fit.mirroredSets) {
    WarnAboutResult(mirroredNote);
    NoteStrictViolation(mirroredNote);
  }
  if (fit.poorlyDetermined) {
    const std::string text = "the point pairs determine the transformation poorly: the measured points spread only " +
                             Fixed(fit.weakestSpreadDegrees, 3) + " degrees about the weakest axis (below " +
                             Fixed(poorSpread, 3) + "); measure points further apart across it";
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }

  if (!arguments.svgPath.empty()) {
    // 1-based arrays for the drawing: element 0 is never read.
    std::vector<Point> reference(count + 1), measured(count + 1);
    // Only the drawing needs Point arrays, so the conversion waits until one is asked for.
    for (unsigned k = 1; k <= count; ++k) {
      reference[k] = operations::ToPoint(referenceValues[k - 1]);
      measured[k] = operations::ToPoint(measuredValues[k - 1]);
    }
    WriteSvgFile(arguments.svgPath,
                 Drawing(reference, measured, pose, distances, threshold, options.precision, rows, labelled, counted));
  }

  // With exactly four pairs the note also names the pairs of the fit, where pair 4 serves twice;
  // otherwise it speaks of the start alone.
  const std::string startNote =
      startShifted ? "the first three pairs span no plane; the start used pairs 2 to 4" +
                         std::string(count == 4 ? " and the fit pairs 2, 3, 4 and 4 again" : "")
                   : "";
  const int p = options.precision;
  if (options.json) {
    Json pairs = Json::array();
    for (unsigned k = 1; k <= count; ++k) {
      Json pair{{"pair", k},
                {"line", rows[k - 1].lineNumber},
                {"before", distances[k].before},
                {"after", distances[k].after},
                {"withinThreshold", distances[k].after <= threshold}};
      // The label, the weight and the mark for counted appear only when the input or the options
      // call for them. Without these and without --report, a pair has just the five keys above.
      if (labelled) pair["label"] = rows[k - 1].label;
      if (weighted) pair["weight"] = choice.weights[k - 1];
      // Indexing a vector<bool> gives a proxy object; the cast hands Json a real bool.
      if (chosen) pair["counted"] = static_cast<bool>(counted[k]);
      if (arguments.report) {
        pair["residual"] = TripleJson(fit.residuals[k - 1], "x", "y", "z");
        pair["leaveOneOut"] = FiniteOrNull(fit.leaveOneOut[k - 1]);
      }
      pairs.push_back(pair);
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
    if (chosen) {
      Json left = Json::array();
      for (unsigned k = 1; k <= count; ++k) {
        // Holds pairs with weight 0 as well as those named with --leave-out, like the list in the
        // text output.
        if (!counted[k]) left.push_back(rows[k - 1].label);
      }
      document["pairsCounted"] = countedPairs;
      document["leftOut"] = left;
      document["weighted"] = weighted;
    }
    if (arguments.report) {
      Json undetermined = Json::array();
      for (const operations::PointValues& axis : fit.undetermined) {
        undetermined.push_back(TripleJson(axis, "x", "y", "z"));
      }
      document["max"] = fit.max;
      document["translationSigma"] = TripleJson(fit.translationSigma, "x", "y", "z");
      document["angleSigma"] = TripleJson(fit.angleSigma, "a", "b", "c");
      document["turnSigma"] = TripleJson(fit.turnSigma, "x", "y", "z");
      document["condition"] = FiniteOrNull(fit.condition);
      document["spreadDegrees"] = fit.weakestSpreadDegrees;
      document["poorSpreadDegrees"] = poorSpread;
      document["poorlyDetermined"] = fit.poorlyDetermined;
      document["undetermined"] = undetermined;
    }
    std::cout << JsonText(document);
    // The notes at the end belong to the text output. In JSON the same facts are carried by
    // degenerateStart, startSkippedFirstPair, spansNoPlane and mirroredSets.
    return;
  }
  TextTable transformation;
  transformation.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  transformation.AddPoseRow("transformation", pose, p);
  TextTable table;
  // The heading and the rows below add their optional cells under the same conditions and in the
  // same order; if one changes without the other, the columns shift. With weights and --report
  // there are nine cells, the last one blank above the verdict.
  std::vector<std::string> heading{"pair"};
  if (weighted) heading.push_back("weight");
  heading.insert(heading.end(), {"before", "after"});
  if (arguments.report) heading.insert(heading.end(), {"dx", "dy", "dz", "leave-one-out"});
  heading.push_back("");
  table.AddRow(heading);
  for (unsigned k = 1; k <= count; ++k) {
    const std::string name = PairName(rows, labelled, k);
    WarnIfNotFinite("pair " + name + " before", distances[k].before);
    WarnIfNotFinite("pair " + name + " after", distances[k].after);
    std::vector<std::string> cells{name};
    if (weighted) cells.push_back(Fixed(choice.weights[k - 1], p));
    cells.insert(cells.end(), {Fixed(distances[k].before, p), Fixed(distances[k].after, p)});
    if (arguments.report) {
      const operations::PointValues& r = fit.residuals[k - 1];
      cells.insert(cells.end(), {Cell(r[0], p), Cell(r[1], p), Cell(r[2], p), Cell(fit.leaveOneOut[k - 1], p)});
    }
    // counted is false both for a pair that was named and for one of weight 0, so the list is
    // searched to tell them apart. Its indices start at 0, hence k - 1. A pair that is both is
    // shown as left out.
    const bool leftOut = std::find(choice.leftOut.begin(), choice.leftOut.end(), k - 1) != choice.leftOut.end();
    const bool beyond = !(distances[k].after <= threshold);
    cells.push_back(leftOut ? "left out" : !counted[k] ? "weight 0" : beyond ? "BEYOND" : "ok");
    table.AddRow(cells);
  }
  WarnIfNotFinite("rms distance", resultRms);
  WarnIfNotFinite("rms distance of the optimum", optimumRms);
  std::cout << "best fit of " << count << " point pairs (maps the measured points onto the reference points)"
            << (closedForm ? ", closed form" : "") << "\n"
            << transformation.Render() << "\n"
            << table.Render() << "\n"
            << "rms distance  " << Fixed(resultRms, p) << "  (the optimum: " << Fixed(optimumRms, p) << ")\n"
            << (within ? "all pairs within " : "not all pairs within ") << Fixed(threshold, p) << " after the fit\n";
  if (chosen) {
    // By the formula printed here, weights 1 and 3 with distances 0.2 and 0 give sqrt(0.04 / 4) =
    // 0.1.
    std::cout << "pairs counted  " << countedPairs << " of " << count << (weighted ? ", weighted" : "")
              << (leftOutText.empty() ? "" : "; left out: " + leftOutText)
              << (weighted ? " (rms weighted: sqrt of sum w*d^2 over sum w)" : "") << "\n";
  }
  if (arguments.report) {
    TextTable sigma;
    sigma.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
    const operations::PointValues& t = fit.translationSigma;
    const operations::PointValues& a = fit.angleSigma;
    // The last three belong to the angles A, B and C. The turn sigmas printed below are about the
    // frame's own axes, so the two triples need not agree.
    sigma.AddRow({"1 sigma", Cell(t[0], p), Cell(t[1], p), Cell(t[2], p), Cell(a[0], p), Cell(a[1], p), Cell(a[2], p)});
    // With --poor-spread 0 the limit is dropped from the line, since no angle lies below 0.
    std::cout << sigma.Render()
              << "turn 1 sigma  " << Cell(fit.turnSigma[0], p) << "  " << Cell(fit.turnSigma[1], p) << "  "
              << Cell(fit.turnSigma[2], p) << " degrees about the fitted frame's x, y, z axes\n"
              << "max  " << Fixed(fit.max, p) << "  condition  " << Cell(fit.condition, 3) << "  spread  "
              << Fixed(fit.weakestSpreadDegrees, 3) << " degrees about the weakest axis"
              << (poorSpread > 0.0 ? " (poorly determined below " + Fixed(poorSpread, 3) + ")" : "") << "\n";
    for (const operations::PointValues& axis : fit.undetermined) {
      std::cout << "undetermined: the turn about (" << Fixed(axis[0], 4) << ", " << Fixed(axis[1], 4) << ", "
                << Fixed(axis[2], 4) << ") in the measured points' coordinates\n";
    }
  }
  if (startShifted) std::cout << "note: " << startNote << "\n";
  if (indicator != 0) std::cout << "note: the start triples stayed degenerate; the fit used pivoting\n";
  // Mirrored sets are asked about first; otherwise they would get the note about points on one
  // line, which gives a different reason.
  if (closedForm && optimumNotUnique && fit.mirroredSets) {
    std::cout << "note: " << mirroredNote << "; the optimum is not unique\n";
  } else if (closedForm && optimumNotUnique) {
    std::cout << "note: the points lie on one line; the turn about it is undetermined\n";
  }
}
}  // namespace cli
}  // namespace vantrel
