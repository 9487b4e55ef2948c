/*
 * Answers whole lists of targets or axis sets, line by line. Each command first refuses options
 * that conflict, then reads the arm, lets ListOf check the input, output and thread count, and
 * completes the resulting ListJob with its line form, error text and a computeValues function.
 * StreamList then runs the job. The functions capture the arm by value and take their lines in
 * batches, with inputs and results as flat arrays of fixed stride. A line without an answer gets
 * NaN results, and a usable answer with a reservation gets a note under its line number.
 */
#include "cli/arm_lists.h"

#include <cmath>
#include <string>

#include "cli/arm_axes.h"
#include "cli/arm_description.h"
#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/ordered_batches.h"
#include "cli/pose_list_stream.h"
#include "cli/pose_range_check.h"
#include "kinematics/axis_values.h"
#include "operations/arm_operations.h"
#include "platform/message_sink.h"

namespace vantrel {
namespace cli {

// The layout is positional: 0 to 5 hold the lengths, 6 to 11 the upper limits, 12 to 17 the lower
// limits, and 18 to 35 the root, base and tool frames with six values each. Changing the order
// here would silently give the operations a different arm.
operations::ArmValues ArmValuesOf(const ArmDescription& arm) {
  const ArmGeometry& g = arm.geometry;
  operations::ArmValues v{g.shoulderOffset, g.upperArmLength, g.forearmOffset,
                          g.forearmLength,  g.flangeDistance, g.shoulderHeight};
  for (int i = 0; i < 6; ++i) {
    // The geometry counts axes from 1 and the flat values from 0, hence the shift: the upper limit
    // of A1 goes to v[6], its lower limit to v[12].
    v[6 + i] = g.upperLimits[i + 1];
    v[12 + i] = g.lowerLimits[i + 1];
  }
  for (int k = 0; k < 3; ++k) {
    const Pose& p = arm.frames[k];
    const double values[6] = {p.X, p.Y, p.Z, p.A, p.B, p.C};
    // For example the A angle of the tool, k = 2 and i = 3, lands at 18 + 12 + 3 = 33.
    for (int i = 0; i < 6; ++i) v[18 + 6 * k + i] = values[i];
  }
  return v;
}

namespace {

// The arm description is read whole before the list, so they cannot share standard input.
void RefuseTwoStandardInputs(const std::string& armPath, const std::string& input) {
  if (armPath == "-" && input == "-") {
    throw InputError("the arm description and --input: only one of them can be standard input");
  }
}

// The input, output and thread count of a list command, checked.
ListJob ListOf(const std::string& input, const std::string& output, bool outputGiven, int jobs,
               const CommonOptions& options) {
  if (input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  ListJob job;
  job.inputPath = input;
  job.outputPath = outputGiven ? output : "-";
  // -1 records that no precision was asked for, so the value in the options is not mistaken for a
  // choice of the user.
  job.precision = options.precisionGiven ? options.precision : -1;
  job.jobs = jobs > 0 ? jobs : AvailableCores();
  // A plain "-" is standard output and passes. Other names starting with a dash are refused, which
  // catches an option taken for the file name, as in "--output --jobs".
  if (job.outputPath != "-" && (job.outputPath.empty() || job.outputPath[0] == '-')) {
    throw InputError("--output: '" + job.outputPath + "' is not a file name (use - for standard output)");
  }
  // Writing to the file that is still being read could destroy lines not yet taken from it.
  // Standard input is compared too, since the shell may have redirected it from that same file.
  if (job.outputPath != "-" && SameFile(job.inputPath, job.outputPath)) {
    throw InputError("--output names the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write to another file");
  }
  if (options.json) throw InputError("--json does not apply to --input: lists are written as CSV lines");
  return job;
}

// Fills every result of a line, so that no value left in the buffer can pass for an answer. Each
// job pairs these NaN values with its own notFiniteText, which words the reason.
void NotANumber(double* values, int count) {
  for (int i = 0; i < count; ++i) values[i] = std::nan("");
}

const char* const kOutsideLimits = "not all axes are within their limits";

}  // namespace

// Has two modes. With --near each line gets the configuration closest to the start axes and seven
// results; without it a fixed configuration, or one read from the line, gives six. The option
// conflicts are refused before any file is opened.
void RunAxisAnglesList(const AxisAnglesArguments& arguments, const CommonOptions& options) {
  if (!arguments.target.empty()) throw InputError("--target and --input exclude each other: give one target or a list");
  if (arguments.all) throw InputError("--all does not apply to --input: give one --target");
  if (arguments.verbose) throw InputError("--verbose does not apply to --input: give one --target");
  if (arguments.carry && !arguments.nearGiven) {
    throw InputError("--carry needs --near: the axes the first line starts from");
  }
  RefuseTwoStandardInputs(arguments.armPath, arguments.input);
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  ListJob job = ListOf(arguments.input, arguments.output, arguments.outputGiven, arguments.jobs, options);
  const operations::ArmValues armValues = ArmValuesOf(arm);

  if (arguments.nearGiven) {
    double near[7];
    ParseAxes(arguments.near, "near", near);
    // The results are the six axes followed by the configuration at index 6, which is marked as a
    // whole number.
    job.resultCount = 7;
    job.wholeNumberColumn = 6;
    job.lineForm = "X,Y,Z,A,B,C";
    job.notFiniteText = std::string("no configuration reaches the target within the axis limits") +
                        (arguments.turns ? "" : " (--turns also tries axis values a full turn away)");
    // Carried from line to line, the answers depend on the lines before:
    // one thread takes them in order.
    if (arguments.carry) job.jobs = 1;
    job.checkInputs = AngleRefusal;
    operations::AxisValues start{near[1], near[2], near[3], near[4], near[5], near[6]};
    const int turns = arguments.turns ? 1 : 0;
    const bool carry = arguments.carry;
    // The captured start belongs to the function object and outlives a call, so with --carry the
    // last answer of one batch is the start for the next; mutable allows that update. Without
    // --carry it is only read, so threads calling the function together do not disturb each other.
    job.computeValues = [armValues, start, turns, carry](const double* inputs, double* results, std::size_t count,
                                                          const long* lineNumbers, LineNotes* notes) mutable {
      for (std::size_t i = 0; i < count; ++i) {
        const double* t = inputs + 6 * i;
        const operations::NearestAxesResult nearest =
            operations::NearestAxisAngles(armValues, {t[0], t[1], t[2], t[3], t[4], t[5]}, start, turns);
        NoteLibraryReports(nearest.reports, lineNumbers + i, 1, notes);
        double* r = results + 7 * i;
        // A caveat still comes with usable axes, so only the remaining statuses count as no
        // answer.
        if (nearest.status != operations::Status::kAnswered && nearest.status != operations::Status::kCaveat) {
          NotANumber(r, 7);
          // The lines after it are not written: nothing to carry on from.
          continue;
        }
        for (int k = 0; k < 6; ++k) r[k] = nearest.axes[k];
        r[6] = nearest.configuration;
        if (carry) start = nearest.axes;
      }
    };
  } else {
    const bool perLine = arguments.configurationPerLine;
    const int configuration = static_cast<int>(arguments.configuration);
    job.fieldCount = perLine ? 7 : 6;
    job.lineForm = perLine ? "X,Y,Z,A,B,C,CONFIGURATION" : "X,Y,Z,A,B,C";
    job.notFiniteText = "the target is out of reach: the arm cannot bring its wrist point there";
    job.checkInputs = AngleRefusal;
    if (perLine) {
      job.wholeNumberField = 6;
      job.checkInputs = [](const double* inputs) {
        std::string refusal = AngleRefusal(inputs);
        if (!refusal.empty()) return refusal;
        const double c = inputs[6];
        // The range is tested before the value is ever converted to int, which would be undefined
        // for a huge number or NaN. 7 passes, 2.5 fails because its floor is 2, and 8 is out of
        // range.
        if (c >= 0.0 && c <= 7.0 && c == std::floor(c)) return std::string();
        return std::string("field 7: the configuration must be a whole number from 0 to 7");
      };
    }
    // The stride must equal the number of fields per line. With a configuration on each line the
    // second target starts at inputs + 7; a stride of 6 would read the first line's configuration
    // as the second line's X.
    const std::size_t n = static_cast<std::size_t>(job.fieldCount);
    job.computeValues = [armValues, perLine, configuration, n](const double* inputs, double* results,
                                                                std::size_t count, const long* lineNumbers,
                                                                LineNotes* notes) {
      for (std::size_t i = 0; i < count; ++i) {
        const double* t = inputs + n * i;
        const int c = perLine ? static_cast<int>(t[6]) : configuration;
        const operations::AxesResult axes =
            operations::AxisAngles(armValues, {t[0], t[1], t[2], t[3], t[4], t[5]}, c);
        NoteLibraryReports(axes.reports, lineNumbers + i, 1, notes);
        double* r = results + 6 * i;
        if (axes.status != operations::Status::kAnswered && axes.status != operations::Status::kCaveat) {
          NotANumber(r, 6);
          continue;
        }
        for (int k = 0; k < 6; ++k) r[k] = axes.axes[k];
        // The axes stay in the results; the caveat only adds a note to the line.
        if (axes.status == operations::Status::kCaveat) {
          notes->push_back(LineNote{lineNumbers[i], kOutsideLimits, true});
        }
      }
    };
  }
  StreamList(job);
}

// Follows the same course as the axis-angles list, with axes as input and the tool pose as result.
// Axes outside their limits do not stop the calculation: the pose is kept and the line gets a
// note.
void RunForwardList(const ForwardArguments& arguments, const CommonOptions& options) {
  if (!arguments.axes.empty()) {
    throw InputError("--axes and --input exclude each other: give one set of axes or a list");
  }
  RefuseTwoStandardInputs(arguments.armPath, arguments.input);
  const ArmDescription arm = ReadArmDescription(arguments.armPath, options.inputLimit);
  ListJob job = ListOf(arguments.input, arguments.output, arguments.outputGiven, arguments.jobs, options);
  const operations::ArmValues armValues = ArmValuesOf(arm);
  job.lineForm = "A1,A2,A3,A4,A5,A6";
  job.notFiniteText = "the tool pose is not finite: the values are too large for the arm's frames";
  const ArmGeometry geometry = arm.geometry;
  job.computeValues = [armValues, geometry](const double* inputs, double* results, std::size_t count,
                                            const long* lineNumbers, LineNotes* notes) {
    for (std::size_t i = 0; i < count; ++i) {
      const double* a = inputs + 6 * i;
      const operations::PoseResult pose = operations::Forward(armValues, {a[0], a[1], a[2], a[3], a[4], a[5]});
      NoteLibraryReports(pose.reports, lineNumbers + i, 1, notes);
      double* r = results + 6 * i;
      if (pose.status != operations::Status::kAnswered && pose.status != operations::Status::kCaveat) {
        NotANumber(r, 6);
        continue;
      }
      for (int k = 0; k < 6; ++k) r[k] = pose.pose[k];
      // The limit check counts axes from 1 like the geometry, so a filler goes in front of the six
      // values of the line.
      const double axes[7] = {0.0, a[0], a[1], a[2], a[3], a[4], a[5]};
      if (AxesWithinLimits(axes, &geometry) == 0) notes->push_back(LineNote{lineNumbers[i], kOutsideLimits, true});
    }
  };
  StreamList(job);
}

}  // namespace cli
}  // namespace vantrel
