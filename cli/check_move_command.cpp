/*
 * Checks whether an arm can carry out one move or the moves of a program file, and reports the
 * result as text tables or JSON, with an optional drawing. RunCheckMove settles the arguments
 * first, then turns arm, start, targets and settings into plain number arrays for one call of
 * operations::CheckProgram. A single move travels as a program of one entry, so both forms share
 * that path. Results are paired with the moves by index and may be fewer than the moves. A failing
 * move is a printed answer, while a move that cannot be checked ends in a throw after the earlier
 * results are shown.
 */
#include "cli/check_move_command.h"

#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/arm_axes.h"
#include "cli/arm_description.h"
#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/move_drawing.h"
#include "cli/number_grammar.h"
#include "cli/number_list.h"
#include "cli/shown_text.h"
#include "cli/svg_drawing.h"
#include "operations/move_operations.h"

namespace vantrel {
namespace cli {

namespace {

// Indexed by the number of a MoveFailure value in MoveJson, so the texts must keep the order of
// that enum, and a new cause needs its text here or the lookup runs past the end.
const char* const kCauses[] = {"none",        "out of reach", "axis limit", "configuration change",
                               "singularity", "axis jump"};
// Indexed by the number of a MoveSingularity value, in FailureText and MoveJson, so it must keep
// that enum's order too.
const char* const kSingularities[] = {"none", "wrist", "elbow stretched", "elbow folded", "shoulder"};

// One move of the command line or of a program file.
struct NamedMove {
  // Names the move in messages, tables and JSON. In a program file it may be left empty, and
  // ReadProgram then fills in a numbered one.
  std::string label;
  operations::MoveTarget target;
};

// Packs the arm into one flat array: 0 to 5 the lengths, 6 to 11 the upper limits, 12 to 17 the
// lower limits, then six values for each of the three frames from 18 to 35. The geometry's limits
// are read from index 1, so axis 1 has its upper limit at 6 and its lower limit at 12.
operations::ArmValues ArmValuesOf(const ArmDescription& arm) {
  const ArmGeometry& g = arm.geometry;
  operations::ArmValues v{};
  const double lengths[6] = {g.shoulderOffset, g.upperArmLength, g.forearmOffset,
                             g.forearmLength,  g.flangeDistance, g.shoulderHeight};
  for (int i = 0; i < 6; ++i) {
    v[static_cast<std::size_t>(i)] = lengths[i];
    v[static_cast<std::size_t>(6 + i)] = g.upperLimits[i + 1];
    v[static_cast<std::size_t>(12 + i)] = g.lowerLimits[i + 1];
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const operations::PoseValues p = operations::FromPose(arm.frames[k]);
    // For example, the second value of the last frame (k = 2, i = 1) lands at 18 + 12 + 1 = 31.
    for (std::size_t i = 0; i < 6; ++i) v[18 + 6 * k + i] = p[i];
  }
  return v;
}

// Reads six numbers from one option, as axis values or as a pose. The name of the option goes in
// as what, for use in parse errors.
std::array<double, 6> SixValues(const std::string& text, const std::string& what, bool axes) {
  std::array<double, 6> values{};
  if (axes) {
    // ParseAxes fills places 1 to 6 of a seven-element array, so the values move down by one to
    // match the zero-based arrays of the operations.
    double parsed[7];
    ParseAxes(text, what, parsed);
    for (std::size_t i = 0; i < 6; ++i) values[i] = parsed[i + 1];
  } else {
    values = operations::FromPose(ParsePose(text, what));
  }
  return values;
}

// An empty text means the option was not given, and the fallback is returned without a range
// check. The range tests are negated comparisons so that a NaN, for which any comparison is false,
// is refused as well.
double Setting(const std::string& text, const std::string& what, double fallback, bool positive) {
  if (text.empty()) return fallback;
  const double value = ParseNumber(text, what);
  if (positive ? !(value > 0.0) : !(value >= 0.0)) {
    throw InputError(what + ": expected a number " + (positive ? "above 0" : "of at least 0") + ", got " + text);
  }
  return value;
}

// Starts from the library's defaults and replaces only what the command line gives. The position
// in the array is what identifies a setting, so the indexes must stay in step with
// MoveOptionValues. The two step sizes must be above 0, while the thresholds, jump limits and
// tolerance also accept 0.
operations::MoveOptionValues SettingsOf(const CheckMoveOptions& a) {
  operations::MoveOptionValues o = operations::DefaultMoveOptions();
  o[0] = Setting(a.step, "--step", o[0], true);
  o[1] = Setting(a.stepAngle, "--step-angle", o[1], true);
  o[2] = Setting(a.wristThreshold, "--wrist-threshold", o[2], false);
  o[3] = Setting(a.elbowThreshold, "--elbow-threshold", o[3], false);
  o[4] = Setting(a.shoulderThreshold, "--shoulder-threshold", o[4], false);
  o[5] = Setting(a.jumpPerMm, "--jump-per-mm", o[5], false);
  o[6] = Setting(a.jumpPerDegree, "--jump-per-degree", o[6], false);
  o[7] = Setting(a.limitTolerance, "--limit-tolerance", o[7], false);
  // Place 8 is a switch held as a number, and 0 turns the configuration check off.
  if (a.noConfigurationCheck) o[8] = 0.0;
  return o;
}

// Splits at every comma and keeps empty fields: "a,,b" gives three, a trailing comma adds an empty
// last one, and an empty line gives one. The fields are views into the line, so they must be used
// before its text changes.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t comma = line.find(',', begin);
    fields.push_back(TrimBlanks(line.substr(begin, comma == std::string_view::npos ? comma : comma - begin)));
    if (comma == std::string_view::npos) return fields;
    begin = comma + 1;
  }
}

// A program file: an optional header line, then per move
// LABEL,linear|axis,pose|axes,V1,...,V6.
std::vector<NamedMove> ReadProgram(const std::string& path, std::size_t byteLimit) {
  InputLines lines(path, byteLimit);
  std::vector<NamedMove> moves;
  std::string_view line;
  bool first = true;
  while (lines.Next(&line)) {
    if (TrimBlanks(line).empty()) continue;
    // Only the first line that is not blank can be a header. A later line that looks like one is
    // parsed as a move and has to meet the same rules.
    const bool header = first && IsHeaderLine(line);
    first = false;
    if (header) continue;
    const std::string where = lines.Name() + " line " + std::to_string(lines.LineNumber());
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 9) {
      throw InputError(where + ": expected LABEL,KIND,TARGET and six numbers, got " + std::to_string(fields.size()) +
                       " fields");
    }
    NamedMove move;
    move.label = std::string(fields[0]);
    // An empty label is allowed and skips the label check, since it gets its replacement once the
    // rest of the line has been accepted.
    const std::string labelFault = move.label.empty() ? std::string() : LabelFault(move.label);
    if (!labelFault.empty()) throw InputError(where + ": " + labelFault);
    if (fields[1] == "linear") {
      move.target.kind = 0;
    } else if (fields[1] == "axis") {
      move.target.kind = 1;
    } else {
      throw InputError(where + ": the kind must be linear or axis, got " + QuotedText(fields[1]));
    }
    if (fields[2] == "pose") {
      move.target.isAxes = false;
    } else if (fields[2] == "axes") {
      move.target.isAxes = true;
    } else {
      throw InputError(where + ": the target must be pose or axes, got " + QuotedText(fields[2]));
    }
    // The numbers are stored as they stand, for poses too, so a pose line must give its values in
    // the order that operations::FromPose produces for the command line's poses.
    for (std::size_t i = 0; i < 6; ++i) move.target.values[i] = ParseNumber(fields[3 + i], where);
    if (move.label.empty()) move.label = "move " + std::to_string(moves.size() + 1);
    moves.push_back(move);
  }
  // A file with only blank lines or a header is refused, which also guarantees RunCheckMove at
  // least one move.
  if (moves.empty()) throw InputError(lines.Name() + ": no moves");
  return moves;
}

std::string AxisName(int axis) { return "A" + std::to_string(axis); }

// The cause of a failing move in words.
std::string FailureText(const operations::MoveResult& move, int precision) {
  switch (move.cause) {
    case operations::MoveFailure::kOutOfReach:
      return "out of reach in configuration " + std::to_string(move.fromConfiguration);
    case operations::MoveFailure::kAxisLimit: {
      const std::string limit = std::string(move.upper ? "upper" : "lower") + " limit " + Fixed(move.limit, precision);
      // Without samples there is no axis value to quote, so only the limit is named. Otherwise the
      // last sample is the failing one, and the axis number, which counts from 1, is lowered by
      // one to index it.
      if (move.axes.empty()) return AxisName(move.axis) + " at its " + limit;
      const std::string value = Fixed(move.axes.back()[static_cast<std::size_t>(move.axis - 1)], precision);
      // At fraction 0 the start itself lies outside; later the move reaches
      // the limit between the last sample that passed and this one.
      if (move.fraction == 0.0) return AxisName(move.axis) + " beyond its " + limit + " at the start (" + value + ")";
      return AxisName(move.axis) + " at its " + limit + " (" + value + " at the failing sample)";
    }
    case operations::MoveFailure::kConfigurationChange:
      return "configuration change from " + std::to_string(move.fromConfiguration) + " to " +
             std::to_string(move.toConfiguration);
    case operations::MoveFailure::kSingularity:
      return std::string(kSingularities[static_cast<int>(move.singularity)]) + " singularity, distance " +
             Fixed(move.amount, precision);
    case operations::MoveFailure::kAxisJump:
      return AxisName(move.axis) + " jumps " + Fixed(move.amount, precision) + " degrees in one step";
    case operations::MoveFailure::kNone:
      break;
  }
  return "passes";
}

Json AxesList(const operations::AxisValues& axes) {
  Json list = Json::array();
  for (double v : axes) list.push_back(v);
  return list;
}

// Builds the JSON object of one move. The keys are the same for every outcome, with null where a
// value has no meaning for the cause, so a reader need not test for missing keys. Only the samples
// are optional.
Json MoveJson(const std::string& label, const operations::MoveTarget& target, const operations::MoveResult& move,
              bool withSamples) {
  const bool limit = move.cause == operations::MoveFailure::kAxisLimit;
  const bool amount =
      move.cause == operations::MoveFailure::kSingularity || move.cause == operations::MoveFailure::kAxisJump;
  Json document{{"label", label},
                {"kind", target.kind == 0 ? "linear" : "axis"},
                {"target", AxesList(target.values)},
                {"targetIsAxes", target.isAxes},
                {"passes", move.passes},
                {"fraction", move.fraction},
                {"cause", move.passes ? Json(nullptr) : Json(kCauses[static_cast<int>(move.cause)])},
                {"axis", move.axis == 0 ? Json(nullptr) : Json(move.axis)},
                {"limit", limit ? Json(move.limit) : Json(nullptr)},
                {"upper", limit ? Json(move.upper) : Json(nullptr)},
                {"fromConfiguration", move.fromConfiguration},
                {"toConfiguration", move.toConfiguration},
                {"singularity", move.singularity == operations::MoveSingularity::kNone
                                    ? Json(nullptr)
                                    : Json(kSingularities[static_cast<int>(move.singularity)])},
                {"amount", amount ? Json(move.amount) : Json(nullptr)},
                {"startAxes", AxesList(move.startAxes)},
                {"endAxes", AxesList(move.endAxes)},
                {"sampleCount", move.fractions.size()}};
  if (withSamples) {
    Json samples = Json::array();
    for (std::size_t n = 0; n < move.fractions.size(); ++n) {
      samples.push_back(Json{{"fraction", move.fractions[n]}, {"axes", AxesList(move.axes[n])}});
    }
    document["samples"] = samples;
  }
  return document;
}

// False as soon as one value is NaN or infinite, as in a sample out of reach. It keeps such a
// sample out of the "failing" row.
bool AxesFinite(const operations::AxisValues& axes) {
  for (double v : axes) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// A value of the samples table; "-" where the sample has no axes (out of reach).
std::string SampleCell(double value, int precision) { return std::isfinite(value) ? Fixed(value, precision) : "-"; }

// Shows the step options as the user typed them. The 1 for an option left out is written here and
// not read from DefaultMoveOptions, so the two have to agree.
std::string StepsText(const CheckMoveOptions& a) {
  return "--step " + (a.step.empty() ? std::string("1") : a.step) + " and --step-angle " +
         (a.stepAngle.empty() ? std::string("1") : a.stepAngle);
}

// Why the move label cannot be checked.
std::string UncheckableText(const operations::ProgramCheckResult& r, const std::string& label,
                            const CheckMoveOptions& a) {
  using operations::MoveUncheckable;
  switch (r.uncheckable) {
    case MoveUncheckable::kStepTooSmall:
      return label + ": " + StepsText(a) +
             " are too small: the move would take more than 1,000,000 samples (at steps of 1 and 1 degree it would not)";
    case MoveUncheckable::kTooManySamples:
      return label + ": the move cannot be checked: more than 1,000,000 samples even at steps of 1 and 1 degree";
    case MoveUncheckable::kTargetNotFinite:
      return label + ": the move cannot be checked: its target axes give no finite tool pose";
    // These cases share the general text below the switch.
    case MoveUncheckable::kNotCheckable:
    case MoveUncheckable::kStartNotFinite:
    case MoveUncheckable::kNone:
      break;
  }
  return label + ": the move cannot be checked (limits that are not numbers or cross)";
}

// The label and six values make seven cells, matching the header row that RunCheckMove adds first.
void AddAxesRow(TextTable& table, const std::string& label, const operations::AxisValues& axes, int precision) {
  std::vector<std::string> row{label};
  for (double v : axes) row.push_back(Fixed(v, precision));
  table.AddRow(row);
}

// Refuses contradictory options before any input is read, so a wrong command line does not first
// consume standard input.
void CheckArguments(const CheckMoveOptions& a) {
  // Equal flags mean that both or neither were given, and either is refused.
  if (a.fromGiven == a.fromAxesGiven) throw InputError("give one of --from POSE and --from-axes AXES");
  if (a.fromAxesGiven && !a.configuration.empty()) throw InputError("--configuration belongs to --from POSE");
  const int targets = (a.toGiven ? 1 : 0) + (a.toAxesGiven ? 1 : 0) + (a.programGiven ? 1 : 0);
  if (targets != 1) throw InputError("give one of --to POSE, --to-axes AXES and --program FILE");
  if (a.linear && a.axis) throw InputError("give --linear or --axis, not both");
  if (a.programGiven && (a.linear || a.axis)) throw InputError("--program: each line names its kind of move");
  // Standard input can be read only once, so the arm and the program cannot both come from it.
  if (a.programGiven && a.program == "-" && a.armPath == "-") {
    throw InputError("--program: the arm already reads standard input");
  }
  if (a.svgGiven) {
    // The input paths go along so that the drawing's path can be checked against them.
    std::vector<std::string> inputs{a.armPath};
    if (a.programGiven) inputs.push_back(a.program);
    CheckDrawingPath(a.svgPath, inputs);
  }
}

}  // namespace

int RunCheckMove(const CheckMoveOptions& a, const CommonOptions& options) {
  CheckArguments(a);
  const ArmDescription arm = ReadArmDescription(a.armPath, options.inputLimit);
  operations::MoveStart start;
  start.values = a.fromGiven ? SixValues(a.from, "--from", false) : SixValues(a.fromAxes, "--from-axes", true);
  // A start given as axes takes -1 in place of a configuration number. A start given as a pose
  // takes 0 unless --configuration names one from 0 to 7.
  start.configuration = a.fromAxesGiven           ? -1
                        : a.configuration.empty() ? 0
                                                  : ParseWholeNumber(a.configuration, "--configuration", 0, 7);
  std::vector<NamedMove> moves;
  if (a.programGiven) {
    moves = ReadProgram(a.program, options.inputLimit);
  } else {
    NamedMove move;
    move.label = "move";
    // A move is linear (0) unless --axis is given, so --linear only states the default.
    move.target.kind = a.axis ? 1 : 0;
    move.target.isAxes = a.toAxesGiven;
    move.target.values = a.toAxesGiven ? SixValues(a.toAxes, "--to-axes", true) : SixValues(a.to, "--to", false);
    moves.push_back(move);
  }
  std::vector<operations::MoveTarget> targets;
  for (const NamedMove& move : moves) targets.push_back(move.target);
  // The targets are in the order of moves, so result n belongs to moves[n], and the size of
  // r.moves is the index of the first move without a result. The labels below depend on this.
  const operations::ProgramCheckResult r = operations::CheckProgram(ArmValuesOf(arm), start, targets, SettingsOf(a));
  if (r.status == operations::Status::kBadArgument) {
    // A pose angle too large to convert comes with its report, naming the move.
    if (r.reports.empty()) throw InputError("check-move: a value is not finite");
    const operations::Report& refusal = r.reports.front();
    // A row of 0 or more is the index of the move at fault, and a negative row leaves the message
    // without a label.
    throw InputError((refusal.row >= 0 ? moves[static_cast<std::size_t>(refusal.row)].label + ": " : "") +
                     ReportText(refusal));
  }
  ShowLibraryReports(r.reports);
  // Handled before the uncheckable moves, because here the start is at fault and no move should be
  // named.
  if (r.status == operations::Status::kNoAnswer && !r.startReached) {
    throw GeometricRefusal("the start pose is out of reach in configuration " + std::to_string(start.configuration));
  }
  // A move without an answer: the moves before it are shown, then it is
  // refused (a step too small for it as a bad argument).
  const bool uncheckable = r.status == operations::Status::kNoAnswer;
  // If two of five moves have results, moves[2] is the one that could not be checked. The text is
  // built now because the drawing and the JSON quote it before the throw.
  const std::string refusal = uncheckable ? UncheckableText(r, moves[r.moves.size()].label, a) : std::string();
  // Always throws. The int return type only lets it stand in a return statement and beside
  // kExitAnswer in a conditional expression.
  const auto refuse = [&]() -> int {
    if (r.uncheckable == operations::MoveUncheckable::kStepTooSmall) throw InputError(refusal);
    throw GeometricRefusal(refusal);
  };
  // With no results there is nothing to show first, and the calls to back() and front() below need
  // at least one.
  if (uncheckable && r.moves.empty()) return refuse();

  const operations::MoveResult& last = r.moves.back();
  // Every failing move, each checked from where the one before ended or, after
  // a failing move, from its target; the program stops after a failing move
  // whose target the arm cannot stand at.
  std::vector<std::string> failures;
  for (std::size_t n = 0; n < r.moves.size(); ++n) {
    if (r.moves[n].passes) continue;
    failures.push_back((a.programGiven ? "move " + moves[n].label + " fails" : std::string("fails")) +
                       " at fraction " + Fixed(r.moves[n].fraction, options.precision) + ": " +
                       FailureText(r.moves[n], options.precision));
  }
  // Fewer results than moves, with no uncheckable move, means the check ended early: three results
  // for five moves stop after moves[2].
  const bool stopped = !uncheckable && r.moves.size() < moves.size();
  const std::string stop =
      stopped ? "the program stops after move " + moves[r.moves.size() - 1].label +
                    ": the arm cannot stand at its target (out of reach in configuration " +
                    std::to_string(last.fromConfiguration) + " or beyond a limit)"
              : std::string();
  // A stop needs no test of its own, since it follows a failing move and failures is then not
  // empty.
  const bool passes = failures.empty() && !uncheckable;
  // One line for the drawing. Three failures give the first text and "(and 2 more failing moves)",
  // two give "(and 1 more failing move)". If nothing failed but a move could not be checked, the
  // refusal takes its place.
  const std::string failure =
      passes ? std::string()
             : failures.empty() ? refusal
             : failures.front() + (failures.size() > 1 ? " (and " + std::to_string(failures.size() - 1) +
                                                             " more failing move" +
                                                             (failures.size() > 2 ? "s" : "") + ")"
                                                       : std::string());
  // The function still returns kExitAnswer for a failing move, so this call is the only place
  // where strict handling learns of it.
  if (!failures.empty()) NoteStrictViolation(failures.front());

  if (a.svgGiven) {
    std::vector<DrawnMove> drawn;
    // Each entry points into r.moves, so r must stay alive and unchanged until the drawing is
    // written.
    for (std::size_t n = 0; n < r.moves.size(); ++n) drawn.push_back(DrawnMove{moves[n].label, &r.moves[n]});
    const std::string title = a.programGiven ? "check-move: " + InputName(a.program)
                                             : std::string("check-move: ") + (a.axis ? "axis" : "linear") + " move";
    // Written before the answer is printed and before a late refusal is thrown, so the drawing
    // also exists for a program that ends at an uncheckable move.
    WriteSvgFile(a.svgPath, MoveDrawing(title, drawn, arm.geometry, failure));
  }

  if (options.json) {
    Json list = Json::array();
    for (std::size_t n = 0; n < r.moves.size(); ++n) {
      // A single move carries its samples in the JSON even without --samples. A program needs the
      // option.
      list.push_back(MoveJson(moves[n].label, moves[n].target, r.moves[n], a.samples || !a.programGiven));
    }
    Json document{{"command", "check-move"}, {"passes", passes}};
    if (a.programGiven) {
      document["program"] = a.program;
      document["moveCount"] = moves.size();
      document["failingMoves"] = failures.size();
      document["stopped"] = stopped;
      if (uncheckable) document["notCheckable"] = Json{{"label", moves[r.moves.size()].label}, {"reason", refusal}};
      document["moves"] = list;
    } else {
      // A single move has its keys lifted to the top level instead of a list of one. Its label is
      // the fixed word "move" and is dropped again.
      for (auto& item : list[0].items()) document[item.key()] = item.value();
      document.erase("label");
    }
    std::cout << JsonText(document);
    // The document is printed first, so the moves before the uncheckable one reach the reader even
    // though the command then throws.
    return uncheckable ? refuse() : kExitAnswer;
  }

  TextTable table;
  table.AddRow({"", "A1", "A2", "A3", "A4", "A5", "A6"});
  AddAxesRow(table, "start", r.moves.front().startAxes, options.precision);
  if (a.programGiven) {
    for (std::size_t n = 0; n < r.moves.size(); ++n)
      AddAxesRow(table, moves[n].label, r.moves[n].endAxes, options.precision);
  } else {
    // For a failing single move the end axes are those of the last sample that passed, hence the
    // other row name.
    AddAxesRow(table, passes ? "end" : "last passed", last.endAxes, options.precision);
    // A failing sample that is out of reach has no finite axes, so its row is left out.
    if (!passes && !last.axes.empty() && AxesFinite(last.axes.back())) {
      AddAxesRow(table, "failing", last.axes.back(), options.precision);
    }
  }
  if (a.programGiven) {
    std::cout << "program " << InputName(a.program) << ": " << r.moves.size() << " of " << moves.size()
              << " moves checked\n";
  } else {
    std::cout << (a.axis ? "axis" : "linear") << " move, " << last.fractions.size()
              << (last.fractions.size() == 1 ? " sample\n" : " samples\n");
  }
  // When no move failed but one could not be checked, neither "passes" nor "FAILS" is printed, and
  // the refusal thrown at the end gives the outcome.
  if (passes) std::cout << "passes\n";
  for (const std::string& text : failures) std::cout << "FAILS: " << text << '\n';
  if (stopped) std::cout << stop << '\n';
  std::cout << table.Render();
  if (a.samples) {
    TextTable samples;
    samples.AddRow({"move", "fraction", "A1", "A2", "A3", "A4", "A5", "A6"});
    for (std::size_t m = 0; m < r.moves.size(); ++m) {
      // fractions and axes run in parallel, one entry per sample. The label is repeated in each
      // row so that samples of different moves can be told apart in the one table.
      for (std::size_t n = 0; n < r.moves[m].fractions.size(); ++n) {
        std::vector<std::string> row{moves[m].label, Fixed(r.moves[m].fractions[n], options.precision)};
        for (double v : r.moves[m].axes[n]) row.push_back(SampleCell(v, options.precision));
        samples.AddRow(row);
      }
    }
    std::cout << samples.Render();
  }
  return uncheckable ? refuse() : kExitAnswer;
}

}  // namespace cli
}  // namespace vantrel
