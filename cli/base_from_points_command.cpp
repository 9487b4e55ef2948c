/*
 * Works out a base from three taught points, or passes the work on. RunBaseFromPoints picks one of
 * three routes in a fixed order: the least-squares fit if any fit option is given, the list if
 * --input is given, and otherwise a single set of three points from the command line. Options that
 * do not belong to the chosen route are refused, not ignored. The list and the single set both
 * rest on operations::BaseFromPoints but part ways on failure: the single set throws, while the
 * list deals with the failure on its own line and goes on to the next.
 */
#include "cli/base_from_points_command.h"

#include <algorithm>
#include <array>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_errors.h"
#include "cli/library_messages.h"
#include "cli/input_reader.h"
#include "cli/number_list.h"
#include "cli/ordered_batches.h"
#include "cli/output_format.h"
#include "cli/pose_list_stream.h"
#include "cli/pose_range_check.h"
#include "cli/svg_drawing.h"
#include "frames/frame.h"
#include "operations/base_from_points.h"

namespace vantrel {
namespace cli {

namespace {

// Column `column` of the frame's rotation block: one unit axis of the base.
Point Axis(const Frame& frame, int column) { return Point(frame[1][column], frame[2][column], frame[3][column]); }

// taught counts from 1: element 0 is unused, 1 is the origin, 2 the point on X and 3 the point in
// XY.
std::string Drawing(const Point taught[4], const Pose& base) {
  const Frame baseFrame(base);
  const Point& origin = taught[1];
  // Axes reach past the farthest taught point, so that they read at any scale.
  double length = 1.25 * std::max((taught[2] - origin).Norm(), (taught[3] - origin).Norm());
  // Points 200 and 80 away from the origin give axes 250 long. If the length comes out as zero,
  // the arrows would have no extent, so 1 is used; the negated test catches a length of NaN too.
  if (!(length > 0.0)) length = 1.0;
  IsometricDrawing drawing("Base from three points");
  drawing.Caption("#000000", "base: X " + Fixed(base.X, 4) + "  Y " + Fixed(base.Y, 4) + "  Z " + Fixed(base.Z, 4) +
                                 "  A " + Fixed(base.A, 4) + "  B " + Fixed(base.B, 4) + "  C " + Fixed(base.C, 4));
  drawing.Legend("#d62728", "X axis");
  drawing.Legend("#2ca02c", "Y axis");
  drawing.Legend("#1f77b4", "Z axis");
  drawing.Legend("#444444", "taught points");
  drawing.Line(origin, taught[2], "#999999", 1.2, true);
  drawing.Line(origin, taught[3], "#999999", 1.2, true);
  const char* names[3] = {"X", "Y", "Z"};
  const char* colours[3] = {"#d62728", "#2ca02c", "#1f77b4"};
  for (int i = 0; i < 3; ++i) {
    // The rotation block starts at index 1 of the frame, hence i + 1.
    const Vector tip = origin + Axis(baseFrame, i + 1) * length;
    drawing.Arrow(origin, Point(tip), colours[i], names[i]);
  }
  drawing.Marker(origin, "#444444", "origin");
  drawing.Marker(taught[2], "#444444", "on X");
  drawing.Marker(taught[3], "#444444", "in XY");
  return drawing.Svg();
}

// One base per line of a list: x,y,z of the origin, of the point on X and of
// the point in the XY plane, nine numbers.
void RunBaseList(const BaseArguments& arguments, const CommonOptions& options) {
  if (arguments.input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  if (!arguments.points.empty()) {
    throw InputError("with --input, base-from-points takes no points, got " + std::to_string(arguments.points.size()));
  }
  if (arguments.svgGiven) throw InputError("--svg does not apply to --input");
  ListJob job;
  job.inputPath = arguments.input;
  job.outputPath = arguments.outputGiven ? arguments.output : "-";
  // Without --precision the job gets -1, so the default held in options is not passed on as if the
  // user had asked for it.
  job.precision = options.precisionGiven ? options.precision : -1;
  job.fieldCount = 9;
  job.lineForm = "ORIGIN,ON_X,IN_XY (9 numbers)";
  // A name with a leading dash is refused, so that an option following --output by mistake does
  // not become a file.
  if (job.outputPath != "-" && (job.outputPath.empty() || job.outputPath[0] == '-')) {
    throw InputError("--output: '" + job.outputPath + "' is not a file name (use - for standard output)");
  }
  // Writing to the file that is being read could overwrite lines before they are reached.
  if (job.outputPath != "-" && SameFile(job.inputPath, job.outputPath)) {
    throw InputError("--output names the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write to another file");
  }
  if (options.json) throw InputError("--json does not apply to --input: lists are written as CSV lines");
  job.jobs = arguments.jobs > 0 ? arguments.jobs : AvailableCores();
  // Handles a batch of count lines, with nine inputs and six results each. For i = 2 the inputs
  // are elements 18 to 26 and the results 12 to 17. It captures nothing and depends on its
  // arguments alone, which matters when several jobs run it.
  job.computeValues = [](const double* inputs, double* results, std::size_t count, const long* lineNumbers,
                         LineNotes* notes) {
    for (std::size_t i = 0; i < count; ++i) {
      const double* v = inputs + 9 * i;
      const operations::BaseResult base =
          operations::BaseFromPoints({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
      NoteLibraryReports(base.reports, lineNumbers + i, 1, notes);
      // Written before the checks, so a line with one of the caveats below keeps the values the
      // operation returned.
      WritePoseValues(operations::ToPose(base.base), results + 6 * i);
      if (!RangeRefusal(base.reports).empty()) {
        // Refused as a result that is not finite: the numbers are too large.
        const std::array<double, 6> none = operations::NotANumber<6>();
        std::copy(none.begin(), none.end(), results + 6 * i);
        // Skips the caveats: this line's reports have been noted already, and a second reason
        // would only blur the first.
        continue;
      }
      // The first case that holds wins, so a line gets at most one of these caveats. spansNoPlane
      // stands last because a base exists in that case.
      const char* caveat = base.status == operations::Status::kNoAnswer ? "the point on the X axis coincides with the origin"
                           : base.status == operations::Status::kBadArgument ? "a value is not finite"
                           : base.spansNoPlane ? "the three points do not span a plane"
                                               : nullptr;
      if (caveat != nullptr) notes->push_back(LineNote{lineNumbers[i], caveat, true});
    }
  };
  StreamList(job);
}

}  // namespace

void RunBaseFromPoints(const BaseArguments& arguments, const CommonOptions& options) {
  if (BaseFitRequested(arguments.fit)) {
    if (arguments.inputGiven || arguments.outputGiven || arguments.jobs > 0 || !arguments.points.empty()) {
      throw InputError("--origin, --on-x, --in-xy and --points take no ORIGIN ON_X IN_XY, --input, --output or --jobs");
    }
    // RunBaseFit reads the drawing options only from BaseFitOptions, but --svg is stored beside
    // the fit member, not in it. A copy takes them over because arguments is const.
    BaseFitOptions fit = arguments.fit;
    fit.svgPath = arguments.svgPath;
    fit.svgGiven = arguments.svgGiven;
    RunBaseFit(fit, options);
    return;
  }
  if (arguments.inputGiven) {
    RunBaseList(arguments, options);
    return;
  }
  // The list route has returned by now, so either option here was given without --input.
  if (arguments.outputGiven) throw InputError("--output applies only to lists read with --input");
  if (arguments.jobs > 0) throw InputError("--jobs applies only to lists read with --input");
  if (arguments.points.size() != 3) {
    const char* names[3] = {"origin", "point on X", "point in XY plane"};
    if (arguments.points.size() < 3) {
      // The number of points given is also the index of the first one missing: with one point,
      // names[1] reports the point on X. The test for fewer than 3 keeps the index inside the
      // array.
      throw InputError(std::string(names[arguments.points.size()]) +
                       " is missing: base-from-points takes ORIGIN ON_X IN_XY (or --input FILE)");
    }
    throw InputError("base-from-points takes 3 points, got " + std::to_string(arguments.points.size()));
  }
  // The list of input files is empty because this route takes its points from the command line.
  if (arguments.svgGiven) CheckDrawingPath(arguments.svgPath, {});
  const Point origin = ParsePosition(arguments.points[0], "origin");
  const Point onXAxis = ParsePosition(arguments.points[1], "point on X");
  const Point inXYPlane = ParsePosition(arguments.points[2], "point in XY plane");
  const operations::BaseResult result =
      operations::BaseFromPoints(operations::FromPoint(origin), operations::FromPoint(onXAxis),
                                 operations::FromPoint(inXYPlane));
  // The refusals stand before ShowLibraryReports, so a refused run gives its one reason without
  // the reports. The range is asked first, ahead of the status.
  const std::string range = RangeRefusal(result.reports);
  if (!range.empty()) throw GeometricRefusal("the points are too far out for doubles: " + range);
  if (result.status == operations::Status::kNoAnswer) {
    throw GeometricRefusal("the point on the X axis coincides with the origin: the X axis has no direction");
  }
  if (result.status == operations::Status::kBadArgument) throw InputError("the points must be finite");
  ShowLibraryReports(result.reports);
  const Pose base = operations::ToPose(result.base);
  const Point taught[4] = {Point(), origin, onXAxis, inXYPlane};
  const bool degenerate = result.spansNoPlane;
  const Frame baseFrame(base);

  // Points that span no plane are not refused. The base is printed with a note, or with the
  // degenerate flag in JSON, and the violation is recorded.
  if (degenerate) NoteStrictViolation("the three points do not span a plane");
  // Comes before the result is printed, so an exception from the drawing leaves standard output
  // empty.
  if (!arguments.svgPath.empty()) WriteSvgFile(arguments.svgPath, Drawing(taught, base));

  const char* note = "the three points do not span a plane; the Y axis was taken from a coordinate axis";
  if (options.json) {
    Json document{{"command", "base-from-points"},
                  {"origin", PointJson(origin)},
                  {"onXAxis", PointJson(onXAxis)},
                  {"inXYPlane", PointJson(inXYPlane)},
                  {"base", PoseJson(base)},
                  {"axes", Json{{"X", PointJson(Axis(baseFrame, 1))},
                                {"Y", PointJson(Axis(baseFrame, 2))},
                                {"Z", PointJson(Axis(baseFrame, 3))}}},
                  {"degenerate", degenerate}};
    std::cout << JsonText(document);
  } else {
    TextTable pose;
    pose.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
    pose.AddPoseRow("base", base, options.precision);
    TextTable axes;
    axes.AddRow({"", "x", "y", "z"});
    axes.AddPointRow("X axis", Axis(baseFrame, 1), options.precision);
    axes.AddPointRow("Y axis", Axis(baseFrame, 2), options.precision);
    axes.AddPointRow("Z axis", Axis(baseFrame, 3), options.precision);
    std::cout << pose.Render() << "\n" << axes.Render();
    if (degenerate) std::cout << "\nnote: " << note << "\n";
  }
}
}  // namespace cli
}  // namespace vantrel
