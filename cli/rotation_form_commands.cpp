/*
 * Carries out three commands on poses given in a named rotation form: converting, interpolating
 * and averaging them. Each command first asks FormCount how many numbers a form takes, because
 * that width sizes the buffers and gives the stride through the flat, row-by-row arrays handed to
 * the operations. The input is then parsed, the operation runs, and its status decides between an
 * InputError and warnings beside the answer. Converting a list takes another path: ConvertList
 * fills in a ListJob whose callback does the computing, and StreamList drives it.
 */
#include "cli/rotation_form_commands.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/ordered_batches.h"
#include "cli/output_file.h"
#include "cli/pose_list_stream.h"
#include "operations/rotation_form_operations.h"

namespace vantrel {
namespace cli {

namespace {

// Appended to the refusal of an unknown form, so it has to be kept in step with the names that
// operations::FormValueCount accepts.
constexpr const char* kFormsText =
    "the forms are pose, matrix, quaternion, quaternion-xyzw, rotation-vector, euler-SEQ and euler-SEQ-rad with "
    "SEQ three of X, Y, Z (moving axes) or of x, y, z (fixed axes), no two neighbours equal";

// A count of 0 is how the operations say that they do not know the form. Callers can therefore
// rely on a width of at least one; `what` names the option to blame in the message.
std::size_t FormCount(const std::string& form, const std::string& what) {
  const int n = operations::FormValueCount(form);
  if (n == 0) throw InputError(what + ": unknown rotation form '" + form + "'; " + kFormsText);
  return static_cast<std::size_t>(n);
}

// The forms of --to: one name or several separated by commas, each line's
// results then written one form after another.
struct Targets {
  // forms and counts run in parallel, and total is the sum of counts: the width of one output row.
  std::vector<std::string> forms;
  std::vector<std::size_t> counts;
  std::size_t total = 0;
};

// Splits at the commas and checks each name as it is found, so the first unknown one is reported.
// An empty name, as after a trailing comma, goes through FormCount like the others.
Targets ReadTargets(const std::string& text) {
  Targets targets;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string form = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    targets.forms.push_back(form);
    targets.counts.push_back(FormCount(form, "--to"));
    targets.total += targets.counts.back();
    if (comma == std::string::npos) return targets;
    start = comma + 1;
  }
}

// count poses from `from` to every target, row by row; the outcome is the
// first target's (refusals and caveats come from the input, the same for
// every target).
operations::FormsOutcome ConvertToTargets(const std::string& from, const Targets& targets, const double* inputs,
                                          std::size_t count, double* results) {
  // A single target already has the layout of results, so it is written there directly without the
  // scratch buffer.
  if (targets.forms.size() == 1) return operations::ConvertPoses(from, targets.forms[0], inputs, count, results);
  operations::FormsOutcome first;
  std::vector<double> converted;
  std::size_t offset = 0;
  for (std::size_t k = 0; k < targets.forms.size(); ++k) {
    const std::size_t n = targets.counts[k];
    converted.resize(count * n);
    const operations::FormsOutcome outcome =
        operations::ConvertPoses(from, targets.forms[k], inputs, count, converted.data());
    if (k == 0) first = outcome;
    // Interleaves the targets: each conversion yields its rows packed together, while a result row
    // holds all forms side by side. With counts 6 and 7, total is 13, and the first value of the
    // second form for row 1 goes to 1 * 13 + 6 + 0 = 19.
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t j = 0; j < n; ++j) results[i * targets.total + offset + j] = converted[i * n + j];
    }
    offset += n;
  }
  return first;
}

// The numbers of one pose in a form, exactly as many as it takes.
std::vector<double> ParseFormValues(const std::string& text, std::size_t count, const std::string& form,
                                    const std::string& what) {
  std::vector<double> values = ParseNumberList(text, what);
  // The operations receive bare pointers and cannot see the length, so a short list has to be
  // stopped here before it is read past its end.
  if (values.size() != count) {
    throw InputError(what + ": expected " + std::to_string(count) + " numbers (a pose in the form " + form +
                     "), got " + std::to_string(values.size()));
  }
  return values;
}

// The text of the first report, for a refusal.
std::string FirstReport(const operations::Reports& reports) {
  // A refusal may come without a report; front() on an empty list would be undefined.
  return reports.empty() ? std::string("refused") : ReportText(reports.front());
}

// Warnings for the caveats (a quaternion normalised, a mean not unique).
void WarnAboutCaveats(const operations::Reports& reports, const std::string& where) {
  for (const operations::Report& report : reports) WarnAboutResult(where + ReportText(report));
}

// The shortest text that reads back to the same double, or fixed with
// `precision` decimals when --precision was given.
std::string Number(double value, const CommonOptions& options) {
  if (options.precisionGiven) return Fixed(value, options.precision);
  // The shortest form of a double takes at most 24 characters, so 64 leave room to spare. to_chars
  // writes no terminating zero, which is why the string is built up to written.ptr.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string Line(const double* values, std::size_t count, const CommonOptions& options) {
  std::string line;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) line += ",";
    line += Number(values[i], options);
  }
  return line;
}

// Hands over the doubles themselves rather than text from Number, so --precision has no effect on
// these values.
Json ValuesJson(const double* values, std::size_t count) {
  Json list = Json::array();
  for (std::size_t i = 0; i < count; ++i) list.push_back(values[i]);
  return list;
}

int ConvertOne(const ConvertOptions& arguments, const CommonOptions& options, std::size_t in, const Targets& targets) {
  const std::size_t out = targets.total;
  const std::vector<double> values = ParseFormValues(arguments.values, in, arguments.from, "VALUES");
  std::vector<double> result(out);
  const operations::FormsOutcome outcome = ConvertToTargets(arguments.from, targets, values.data(), 1, result.data());
  // Both statuses mean that there is no usable pose; throwing here keeps the contents of result
  // from being printed.
  if (outcome.status == operations::Status::kNoAnswer || outcome.status == operations::Status::kBadArgument) {
    throw InputError("VALUES: " + FirstReport(outcome.reports));
  }
  WarnAboutCaveats(outcome.reports, "");
  if (options.json) {
    std::cout << JsonText(Json{{"command", "convert"},
                               {"from", arguments.from},
                               {"to", arguments.to},
                               {"values", ValuesJson(values.data(), in)},
                               {"result", ValuesJson(result.data(), out)}});
  } else {
    std::cout << Line(result.data(), out, options) << "\n";
  }
  return kExitAnswer;
}

int ConvertList(const ConvertOptions& arguments, const CommonOptions& options, std::size_t in, const Targets& targets) {
  const std::size_t out = targets.total;
  if (arguments.input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  if (options.json) throw InputError("--json does not apply to convert --input: lists are written as CSV lines");
  ListJob job;
  job.inputPath = arguments.input;
  job.outputPath = arguments.outputGiven ? arguments.output : "-";
  // -1 tells the job that --precision was absent, which options.precision alone does not show.
  job.precision = options.precisionGiven ? options.precision : -1;
  job.fieldCount = static_cast<int>(in);
  job.resultCount = static_cast<int>(out);
  job.lineForm = "the " + std::to_string(in) + " numbers of a pose in the form " + arguments.from;
  job.notFiniteText = "the numbers are no rotation in the form " + arguments.from;
  if (job.outputPath != "-" && (job.outputPath.empty() || job.outputPath[0] == '-')) {
    throw InputError("--output: '" + job.outputPath + "' is not a file name (use - for standard output)");
  }
  // Has to come before StreamList, which would otherwise be given one file as both its source and
  // its destination.
  if (job.outputPath != "-" && SameFile(job.inputPath, job.outputPath)) {
    throw InputError("--output names the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write to another file");
  }
  // Zero threads stands for "not chosen" and is replaced by the cores available.
  job.jobs = arguments.jobs > 0 ? arguments.jobs : AvailableCores();
  // The callback captures by reference; arguments, targets and in all outlive the StreamList call
  // below, so it must not be kept beyond this function. inputs holds count rows of `in` numbers,
  // results count rows of targets.total.
  job.computeValues = [&](const double* inputs, double* results, std::size_t count, const long* lineNumbers,
                          LineNotes* notes) {
    const operations::FormsOutcome outcome = ConvertToTargets(arguments.from, targets, inputs, count, results);
    if (outcome.status == operations::Status::kAnswered) return;
    // Each line at fault is named with its own reason; a caveat (a
    // quaternion normalised) is a warning that --strict lets pass, as for
    // one pose.
    for (std::size_t i = 0; i < count; ++i) {
      // The outcome for the whole batch does not say which lines caused it, so each row is
      // converted again by itself. The first target is enough because the reports depend on the
      // input alone, and the values in `one` are dropped: results was filled by the call above.
      std::vector<double> one(targets.counts[0]);
      const operations::FormsOutcome row =
          operations::ConvertPoses(arguments.from, targets.forms[0], inputs + i * in, 1, one.data());
      if (row.status == operations::Status::kAnswered) continue;
      if (row.status == operations::Status::kCaveat) {
        for (const operations::Report& report : row.reports) {
          notes->push_back(LineNote{lineNumbers[i], ReportText(report), true, false});
        }
      } else {
        notes->push_back(LineNote{lineNumbers[i], FirstReport(row.reports), true, false});
      }
    }
  };
  // A line that is no rotation ends the list there, the lines before it written.
  StreamList(job);
  return kExitAnswer;
}

}  // namespace

int RunConvert(const ConvertOptions& arguments, const CommonOptions& options) {
  // The forms are checked before the combination of options, so a misspelt form is reported first.
  const std::size_t in = FormCount(arguments.from, "--from");
  const Targets targets = ReadTargets(arguments.to);
  // Equal flags cover both mistakes at once: VALUES and --input together, or neither of them.
  if (arguments.valuesGiven == arguments.inputGiven) {
    throw InputError("convert needs either VALUES (one pose) or --input FILE (a list, - for standard input)");
  }
  if (arguments.outputGiven && !arguments.inputGiven) throw InputError("--output applies to --input lists only");
  if (arguments.jobs > 0 && !arguments.inputGiven) throw InputError("--jobs applies to --input lists only");
  return arguments.inputGiven ? ConvertList(arguments, options, in, targets)
                              : ConvertOne(arguments, options, in, targets);
}

int RunInterpolate(const InterpolateOptions& arguments, const CommonOptions& options) {
  const std::size_t n = FormCount(arguments.form, "--form");
  const std::vector<double> start = ParseFormValues(arguments.start, n, arguments.form, "A");
  const std::vector<double> end = ParseFormValues(arguments.end, n, arguments.form, "B");
  if (!arguments.stepsGiven) throw InputError("interpolate needs --steps N (1 to 1000000)");
  // The lower limit of 1 also protects the division by steps below.
  const int steps = ParseWholeNumber(arguments.steps, "--steps", 1, 1000000);
  std::vector<double> fractions(static_cast<std::size_t>(steps) + 1);
  // Each fraction is divided afresh instead of adding up 1/N, so no rounding error builds up and
  // the last one is exactly 1. Four steps give 0, 0.25, 0.5, 0.75 and 1, hence the extra element.
  for (int k = 0; k <= steps; ++k) fractions[static_cast<std::size_t>(k)] = static_cast<double>(k) / steps;
  std::vector<double> poses(fractions.size() * n);
  const operations::FormsOutcome outcome = operations::InterpolatePoses(
      arguments.form, start.data(), end.data(), fractions.data(), fractions.size(), poses.data());
  if (outcome.status == operations::Status::kBadArgument) throw InputError("A, B: " + FirstReport(outcome.reports));
  WarnAboutCaveats(outcome.reports, "");
  if (options.json) {
    Json list = Json::array();
    for (std::size_t k = 0; k < fractions.size(); ++k) {
      // Pose k starts at k * n in the flat array, in the same order as the fractions.
      list.push_back(Json{{"fraction", fractions[k]}, {"values", ValuesJson(poses.data() + k * n, n)}});
    }
    std::cout << JsonText(Json{{"command", "interpolate"},
                               {"form", arguments.form},
                               {"start", ValuesJson(start.data(), n)},
                               {"end", ValuesJson(end.data(), n)},
                               {"poses", list}});
    return kExitAnswer;
  }
  for (std::size_t k = 0; k < fractions.size(); ++k) {
    std::cout << Number(fractions[k], options) << "," << Line(poses.data() + k * n, n, options) << "\n";
  }
  return kExitAnswer;
}

int RunMean(const MeanOptions& arguments, const CommonOptions& options) {
  const std::size_t n = FormCount(arguments.form, "--form");
  if (!arguments.inputGiven) throw InputError("mean needs --input FILE (- for standard input)");
  if (arguments.input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  // The weight is one more column after the pose: for a form of six numbers, seven columns with
  // the weight at index 6.
  const std::size_t columns = n + (arguments.weighted ? 1 : 0);
  const std::vector<CsvRow> rows = ReadCsvNumbersAfterLabels(arguments.input, columns, options.inputLimit);
  if (rows.empty()) throw InputError(arguments.input + ": no poses");
  std::vector<double> poses;
  std::vector<double> weights;
  poses.reserve(rows.size() * n);
  for (const CsvRow& row : rows) {
    // Copies just the first n values, so that a weight does not slip into the flat array and shift
    // all later poses.
    poses.insert(poses.end(), row.values.begin(), row.values.begin() + static_cast<long>(n));
    if (arguments.weighted) weights.push_back(row.values[n]);
  }
  // A null pointer stands for poses without weights, which keeps that case apart from an array of
  // weights.
  const operations::MeanResult mean = operations::MeanPose(arguments.form, poses.data(), rows.size(),
                                                           arguments.weighted ? weights.data() : nullptr);
  if (mean.status == operations::Status::kBadArgument) {
    std::string where;
    if (!mean.reports.empty() && mean.reports.front().row >= 0) {
      where = "line " + std::to_string(rows[static_cast<std::size_t>(mean.reports.front().row)].lineNumber) + ": ";
    }
    throw InputError(arguments.input + ": " + where + FirstReport(mean.reports));
  }
  WarnAboutCaveats(mean.reports, "");
  if (options.json) {
    std::cout << JsonText(Json{{"command", "mean"},
                               {"form", arguments.form},
                               {"poses", rows.size()},
                               {"mean", ValuesJson(mean.pose.data(), n)},
                               {"rmsLength", mean.rmsLength},
                               {"rmsDegrees", mean.rmsDegrees}});
    return kExitAnswer;
  }
  // The JSON branch has returned by now, so this warning goes with the text output only.
  WarnIfNotFinite("RMS length", mean.rmsLength);
  std::cout << "mean of " << rows.size() << " poses (" << arguments.form << "): " << Line(mean.pose.data(), n, options)
            << "\nRMS length: " << Number(mean.rmsLength, options) << "\nRMS degrees: " << Number(mean.rmsDegrees, options)
            << "\n";
  return kExitAnswer;
}

}  // namespace cli
}  // namespace vantrel
