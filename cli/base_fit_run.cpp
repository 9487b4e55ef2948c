/*
 * Fits a base to any number of taught points and prints it with the residual of each point, as
 * tables or as JSON. RunBaseFit checks the options, gathers the origin and two groups of points,
 * either from one file with role labels or from an option and two files, and hands them to
 * operations::BaseFromManyPoints. From then on a point is known by one running index, first those
 * on X and then those in XY, and labels, sides, residuals and leave-one-out values are all read by
 * it. Refusals are thrown before the chart or the result is written; doubtful results are warned
 * about and still printed.
 */
#include "cli/base_fit_run.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/pose_range_check.h"
#include "cli/residual_chart.h"
#include "cli/shown_text.h"
#include "cli/svg_drawing.h"
#include "cli/threshold_text.h"
#include "operations/base_fit.h"

namespace vantrel {
namespace cli {

namespace {

// Keeps a label with its position while the points are gathered. RunBaseFit later splits the two
// into separate vectors, since the fit takes bare positions and the messages need the names.
struct TaughtPoint {
  std::string label;
  operations::PointValues position;
};

// An infinite value or NaN is shown as n/a, so that a statistic without a finite value cannot be
// mistaken for a measured one.
std::string Cell(double value, int precision) { return std::isfinite(value) ? Fixed(value, precision) : "n/a"; }

// JSON has no literal for NaN or infinity; null keeps the key in the document all the same.
Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// The caller picks the keys because one shape serves positions (x, y, z), angles (A, B, C) and
// turns (X, Y, Z). Each component becomes null on its own, so one value that is not finite does
// not hide the other two.
Json Triple(const operations::PointValues& v, const char* a, const char* b, const char* c) {
  return Json{{a, Number(v[0])}, {b, Number(v[1])}, {c, Number(v[2])}};
}

// The points of a file of x,y,z lines, each optionally after a label; the
// unlabelled ones are called prefix and their position in the file.
std::vector<TaughtPoint> ReadPoints(const std::string& path, const std::string& prefix, std::size_t limit) {
  std::vector<TaughtPoint> points;
  for (const LabelledRow& row : ReadLabelledCsv(path, 3, limit, prefix)) {
    points.push_back(TaughtPoint{row.label, {row.values[0], row.values[1], row.values[2]}});
  }
  return points;
}

// Four decimals whatever --precision says: this goes into the text of a refusal, not into a
// result.
std::string Direction(const operations::PointValues& d) {
  return "(" + Fixed(d[0], 4) + ", " + Fixed(d[1], 4) + ", " + Fixed(d[2], 4) + ")";
}

// The labels of the points from first to last whose side is `side`.
std::vector<std::string> OnSide(const std::vector<int>& sides, const std::vector<std::string>& labels,
                                std::size_t first, std::size_t last, int side) {
  // The range is half open, from first up to but without last. It is also cut at the end of sides,
  // so a result with fewer sides than points yields fewer names and no read past the end. labels
  // has no such check and must reach as far as the range does.
  std::vector<std::string> names;
  for (std::size_t k = first; k < last && k < sides.size(); ++k) {
    if (sides[k] == side) names.push_back(labels[k]);
  }
  return names;
}

// The refusal of points on both sides of an axis, naming both groups.
std::string AmbiguousSense(const std::vector<int>& sides, const std::vector<std::string>& labels, std::size_t first,
                           std::size_t last, const char* points, const char* across, const char* axis) {
  // Sides are 1 and -1 here; a point with another value would be named in neither group.
  return std::string("the points ") + points + " lie on both sides of " + across + " (" +
         NameList(OnSide(sides, labels, first, last, 1)) + " on one side, " +
         NameList(OnSide(sides, labels, first, last, -1)) + " on the other): the sense of the " + axis +
         " axis is ambiguous; reteach the points taught on the wrong side";
}

}  // namespace

// Both returns give kExitAnswer, even after warnings, because a doubtful base is still an answer.
// Whatever stops the run leaves as an InputError or a GeometricRefusal.
int RunBaseFit(const BaseFitOptions& arguments, const CommonOptions& options) {
  // isfinite has to be asked as well, since NaN passes a test for < 0.0. With a threshold of NaN
  // every residual would later count as beyond it.
  if (!std::isfinite(arguments.threshold) || arguments.threshold < 0.0) {
    throw InputError("--threshold: expected a finite distance of at least 0");
  }
  if (!std::isfinite(arguments.poorSpreadDegrees) || arguments.poorSpreadDegrees < 0.0 ||
      arguments.poorSpreadDegrees > 180.0) {
    throw InputError("--poor-spread: expected an angle from 0 to 180 degrees");
  }
  if (!std::isfinite(arguments.squarenessDegrees) || arguments.squarenessDegrees < 0.0 ||
      arguments.squarenessDegrees > 90.0) {
    throw InputError("--squareness: expected an angle from 0 to 90 degrees");
  }
  operations::PointValues origin{};
  std::vector<TaughtPoint> onX, inXY;
  std::vector<std::string> inputs;
  if (arguments.pointsGiven) {
    if (arguments.originGiven || arguments.onXGiven || arguments.inXYGiven) {
      throw InputError("--points takes the origin and every point; give it without --origin, --on-x and --in-xy");
    }
    inputs.push_back(arguments.pointsPath);
    bool originSeen = false;
    // No prefix is passed here, unlike in ReadPoints: the label decides the role, so a line
    // without one is refused instead of being given a name.
    for (const LabelledRow& row : ReadLabelledCsv(arguments.pointsPath, 3, options.inputLimit)) {
      const std::string where = InputName(arguments.pointsPath) + " line " + std::to_string(row.lineNumber);
      if (!row.labelled) {
        throw InputError(where + ": the line has no label; with --points each line begins with its role: O for the "
                                 "origin, X... for a point on the X axis, Y... for one in the XY plane");
      }
      const TaughtPoint point{row.label, {row.values[0], row.values[1], row.values[2]}};
      // The origin needs the exact label O or origin, while for the other roles the first letter
      // is enough: X1 and Xfar both go on the X axis. Case matters, so x1 names no role and is
      // refused below.
      if (row.label == "O" || row.label == "origin") {
        if (originSeen) throw InputError(where + ": a second origin");
        originSeen = true;
        origin = point.position;
      } else if (row.label[0] == 'X') {
        onX.push_back(point);
      } else if (row.label[0] == 'Y') {
        inXY.push_back(point);
      } else {
        throw InputError(where + ": the label " + QuotedText(row.label) +
                         " names no role: O for the origin, X... for a point on the X axis, Y... for one in the XY "
                         "plane");
      }
    }
    if (!originSeen) throw InputError(InputName(arguments.pointsPath) + ": no origin (a line labelled O)");
  } else {
    if (!arguments.originGiven) throw InputError("--origin is missing: base-from-points --origin P --on-x FILE --in-xy FILE");
    if (!arguments.onXGiven) throw InputError("--on-x is missing: base-from-points --origin P --on-x FILE --in-xy FILE");
    if (!arguments.inXYGiven) throw InputError("--in-xy is missing: base-from-points --origin P --on-x FILE --in-xy FILE");
    // Standard input can be read through only once; the second group would find it used up.
    if (arguments.onXPath == "-" && arguments.inXYPath == "-") {
      throw InputError("--on-x and --in-xy cannot both read standard input");
    }
    origin = operations::FromPoint(ParsePosition(arguments.origin, "--origin"));
    // The two prefixes keep the names of unlabelled points apart, since both groups end up in one
    // vector of labels.
    onX = ReadPoints(arguments.onXPath, "X", options.inputLimit);
    inXY = ReadPoints(arguments.inXYPath, "Y", options.inputLimit);
    inputs = {arguments.onXPath, arguments.inXYPath};
  }
  // A --points file that holds an origin but no X line ends here, for example. Past these two
  // checks each group has at least one point.
  if (onX.empty()) throw InputError("no point on the X axis");
  if (inXY.empty()) throw InputError("no point in the XY plane");
  // Done before the fit, so that a drawing path that is refused stops the run before anything is
  // worked out.
  if (arguments.svgGiven) CheckDrawingPath(arguments.svgPath, inputs);

  std::vector<operations::PointValues> x, xy;
  std::vector<std::string> labels;
  // The fit takes the two groups separately, but labels runs on through both. With 3 points on X
  // and 2 in XY, labels 0 to 2 are on X and 3 and 4 in XY. The sides and residuals of the result
  // are read by the same index, so these two loops must keep their order.
  for (const TaughtPoint& p : onX) {
    x.push_back(p.position);
    labels.push_back(p.label);
  }
  for (const TaughtPoint& p : inXY) {
    xy.push_back(p.position);
    labels.push_back(p.label);
  }
  const operations::BaseFitResult r =
      operations::BaseFromManyPoints(origin, x, xy, arguments.poorSpreadDegrees, arguments.squarenessDegrees);
  if (r.status == operations::Status::kBadArgument) throw InputError("the points must be finite");
  ShowLibraryReports(r.reports);
  // Asked before the kNoAnswer branches, so that points too far out are reported as such and not
  // as an undetermined base.
  const std::string range = RangeRefusal(r.reports);
  if (!range.empty()) throw GeometricRefusal("the points are too far out for doubles: " + range);
  const std::size_t xCount = onX.size(), allCount = labels.size();
  // The ambiguous cases come before the general refusal because they can name the points to
  // reteach. The bounds 0 to xCount pick the X points and xCount to allCount those in XY; if both
  // flags are set, X is the one reported.
  if (r.status == operations::Status::kNoAnswer && r.xSenseAmbiguous) {
    throw GeometricRefusal(AmbiguousSense(r.sides, labels, 0, xCount, "on X", "the origin", "X"));
  }
  if (r.status == operations::Status::kNoAnswer && r.ySenseAmbiguous) {
    throw GeometricRefusal(AmbiguousSense(r.sides, labels, xCount, allCount, "in XY", "the X line", "Y"));
  }
  if (r.status == operations::Status::kNoAnswer) {
    // An empty undetermined list is read as a base that is not finite; otherwise each free turn is
    // appended to the sentence.
    std::string text = r.undetermined.empty() ? "the base is not finite: the points are too far out for doubles"
                                              : "the points do not determine the base";
    for (const operations::PointValues& d : r.undetermined) text += "; the turn about " + Direction(d) + " is free";
    throw GeometricRefusal(text);
  }
  if (r.poorlyDetermined) {
    const ApartTexts spread = Apart(r.spreadDegrees, arguments.poorSpreadDegrees);
    const std::string text = "the points determine the base poorly: the XY points spread only " + spread.value +
                             " degrees from the X line (below " + spread.limit + ")";
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }
  if (r.notSquare) {
    const ApartTexts off = Apart(r.squarenessDegrees, arguments.squarenessDegrees);
    const std::string text =
        "the taught directions are not square: off by " + off.value + " degrees (more than " + off.limit + ")";
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }
  // Ambiguous senses have thrown by now, so side -1 marks points that disagree with a sense the
  // others have settled. They are named for reteaching, and the base is still printed.
  const std::vector<std::string> wrongX = OnSide(r.sides, labels, 0, xCount, -1);
  const std::vector<std::string> wrongXY = OnSide(r.sides, labels, xCount, allCount, -1);
  if (!wrongX.empty()) {
    const std::string text = "taught on the wrong side: " + NameList(wrongX) +
                             (wrongX.size() == 1 ? " lies" : " lie") +
                             " on the negative side of the X axis, behind the origin; the other points on X settle "
                             "its sense (reteach " + (wrongX.size() == 1 ? "it)" : "them)");
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }
  if (!wrongXY.empty()) {
    const std::string text = "taught on the wrong side: " + NameList(wrongXY) +
                             (wrongXY.size() == 1 ? " lies" : " lie") +
                             " on the negative Y side of the X line; the other points in XY settle the sense of Y "
                             "(reteach " + (wrongXY.size() == 1 ? "it)" : "them)");
    WarnAboutResult(text);
    NoteStrictViolation(text);
  }
  // An index past the end of r.sides counts as not on the wrong side.
  auto wrongSide = [&r](std::size_t k) { return k < r.sides.size() && r.sides[k] == -1; };
  std::vector<std::string> beyond;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    // The negated <= makes a residual of NaN count as beyond, which a plain > would let pass. A
    // residual equal to the threshold is within it.
    if (!(r.residualLengths[k] <= arguments.threshold)) beyond.push_back(labels[k]);
  }
  if (!beyond.empty()) {
    // Names only the first point beyond, in the order on X and then in XY; the table and the JSON
    // mark each one.
    NoteStrictViolation("point " + beyond.front() + " lies beyond the threshold " +
                        Fixed(arguments.threshold, options.precision) + " after the fit");
  }
  // Comes after the refusals above, so a run that ends in one of them writes no chart.
  if (arguments.svgGiven) {
    std::vector<ResidualBar> bars;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      bars.push_back(ResidualBar{labels[k], r.residualLengths[k], r.leaveOneOut[k]});
    }
    WriteSvgFile(arguments.svgPath, ResidualChartSvg("base: residuals of " + std::to_string(labels.size()) + " points",
                                                     bars, arguments.threshold, options.precision, "point"));
  }
  const Pose base = operations::ToPose(r.base);
  if (options.json) {
    Json residuals = Json::array();
    for (std::size_t k = 0; k < labels.size(); ++k) {
      // The role follows from the index alone: the first onX.size() entries are the points on X.
      residuals.push_back(Json{{"label", labels[k]},
                               {"role", k < onX.size() ? "on X" : "in XY"},
                               {"vector", Triple(r.residuals[k], "x", "y", "z")},
                               {"length", r.residualLengths[k]},
                               {"leaveOneOut", Number(r.leaveOneOut[k])},
                               {"withinThreshold", r.residualLengths[k] <= arguments.threshold},
                               {"wrongSide", wrongSide(k)}});
    }
    Json document{{"command", "base-from-points"},
                  {"origin", Triple(origin, "x", "y", "z")},
                  {"pointsOnX", onX.size()},
                  {"pointsInXY", inXY.size()},
                  {"base", PoseJson(base)},
                  {"originSigma", Triple(r.originSigma, "x", "y", "z")},
                  {"angleSigma", Triple(r.angleSigma, "A", "B", "C")},
                  {"turnSigma", Triple(r.turnSigma, "X", "Y", "Z")},
                  {"residuals", residuals},
                  {"rms", r.rms},
                  {"max", r.max},
                  {"threshold", arguments.threshold},
                  {"withinThreshold", beyond.empty()},
                  {"condition", Number(r.condition)},
                  {"spreadDegrees", r.spreadDegrees},
                  {"squarenessDegrees", Number(r.squarenessDegrees)},
                  {"status", r.status == operations::Status::kCaveat ? "answered with a caveat" : "answered"},
                  {"poorlyDetermined", r.poorlyDetermined},
                  {"notSquare", r.notSquare},
                  {"wrongSide", r.wrongSide}};
    std::cout << JsonText(document);
    // Returning here keeps the tables off standard output, which then holds nothing but the
    // document.
    return kExitAnswer;
  }
  const int p = options.precision;
  TextTable pose;
  pose.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  pose.AddPoseRow("base", base, p);
  // Sits under the pose's columns, so each sigma can be read against the value above it.
  pose.AddRow({"  1 sigma", Cell(r.originSigma[0], p), Cell(r.originSigma[1], p), Cell(r.originSigma[2], p),
               Cell(r.angleSigma[0], p), Cell(r.angleSigma[1], p), Cell(r.angleSigma[2], p)});
  TextTable points;
  points.AddRow({"point", "dx", "dy", "dz", "residual", "leave-one-out", ""});
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const operations::PointValues& d = r.residuals[k];
    // The verdict uses the same <= as the list of points beyond, so the table and the summary line
    // agree. WRONG SIDE is added independently of it; a cell can read "ok, WRONG SIDE".
    points.AddRow({labels[k], Fixed(d[0], p), Fixed(d[1], p), Fixed(d[2], p), Fixed(r.residualLengths[k], p),
                   Cell(r.leaveOneOut[k], p),
                   std::string(r.residualLengths[k] <= arguments.threshold ? "ok" : "BEYOND") +
                       (wrongSide(k) ? ", WRONG SIDE" : "")});
  }
  std::cout << "base from " << Counted(onX.size(), "point") << " on X and " << inXY.size() << " in XY\n"
            << pose.Render() << "\n"
            << points.Render() << "\n"
            << "rms  " << Fixed(r.rms, p) << "  max  " << Fixed(r.max, p) << "  ("
            << (beyond.empty() ? "all within " : "not all within ") << Fixed(arguments.threshold, p) << ")\n"
            << "squareness  " << Cell(r.squarenessDegrees, 3) << " degrees off  spread  " << Fixed(r.spreadDegrees, 3)
            << " degrees  condition  " << Cell(r.condition, 3) << "\n";
  return kExitAnswer;
}

}  // namespace cli
}  // namespace vantrel
