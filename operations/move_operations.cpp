/*
 * Checks robot moves and computes the arm's Jacobian by translating plain value arrays into the
 * kinematics types and the answers back. Both paths validate the arm and the other input first and
 * return the default bad-argument status if something is wrong. CheckProgram then finds the start
 * axes, passes all moves to the kinematics in one call and copies the answers until one move has
 * none. CheckMove is a program of one move, so both share the same rules. The kinematics arrays
 * count axes from 1 and the value arrays from 0, which is why the conversions shift by one.
 */
#include "operations/move_operations.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "kinematics/arm_jacobian.h"
#include "kinematics/move_check.h"
#include "operations/arm_check.h"
#include "operations/arm_model.h"
#include "operations/caveats.h"
#include "operations/value_range.h"

namespace vantrel {
namespace operations {
namespace {

// The two steps must be above 0, while places 2 to 7 may be 0. The flag must be exactly 0 or 1, so
// 0.5 is refused rather than rounded, and OptionsOf can rely on a plain comparison with 1.
bool OptionsValid(const MoveOptionValues& o) {
  if (!AllFinite(o)) return false;
  if (!(o[0] > 0.0) || !(o[1] > 0.0)) return false;
  for (int i = 2; i < 8; ++i) {
    if (o[i] < 0.0) return false;
  }
  return o[8] == 0.0 || o[8] == 1.0;
}

// The places must match those in DefaultMoveOptions and OptionsValid; all three change together.
MoveCheckOptions OptionsOf(const MoveOptionValues& o) {
  MoveCheckOptions options;
  options.stepLength = o[0];
  options.stepAngle = o[1];
  options.wristThreshold = o[2];
  options.elbowThreshold = o[3];
  options.shoulderThreshold = o[4];
  options.jumpPerLength = o[5];
  options.jumpPerDegree = o[6];
  options.limitTolerance = o[7];
  options.checkConfiguration = o[8] == 1.0;
  return options;
}

// The range check also makes the later cast of the configuration to uint16_t lossless, as that
// cast is reached only for 0 to 7.
bool StartValid(const MoveStart& start) {
  return AllFinite(start.values) && start.configuration >= -1 && start.configuration <= 7;
}

bool TargetValid(const MoveTarget& target) {
  return AllFinite(target.values) && (target.kind == 0 || target.kind == 1);
}

// The same six values are stored both as a pose and as axes, and targetIsAxes tells which reading
// counts. Place 0 of the axes is only filler for counting from 1.
ProgramMove ProgramMoveOf(const MoveTarget& target) {
  ProgramMove move{};
  move.kind = target.kind == 0 ? MoveKind::kLinear : MoveKind::kAxis;
  move.targetIsAxes = target.isAxes;
  move.pose = ToPose(target.values);
  move.axes[0] = 0.0;
  for (int i = 0; i < 6; ++i) move.axes[i + 1] = target.values[i];
  return move;
}

// Needs an array of at least seven values; place 0 is skipped.
AxisValues AxesOf(const double* oneBased) {
  return AxisValues{oneBased[1], oneBased[2], oneBased[3], oneBased[4], oneBased[5], oneBased[6]};
}

MoveResult MoveResultOf(const MoveCheck& check) {
  MoveResult move;
  move.passes = check.status == MoveStatus::kPasses;
  move.fraction = check.fraction;
  // The cast goes by number, so MoveFailure must keep the numbering of the kinematics' causes.
  // Reordering either enum would mislabel failures without an error. The same holds for the
  // singularity below.
  move.cause = static_cast<MoveFailure>(static_cast<int>(check.cause));
  move.axis = check.axis;
  move.limit = check.limit;
  move.upper = check.upper;
  move.fromConfiguration = check.fromConfiguration;
  move.toConfiguration = check.toConfiguration;
  move.singularity = static_cast<MoveSingularity>(static_cast<int>(check.singularity));
  move.amount = check.amount;
  move.startAxes = AxesOf(check.startAxes);
  move.endAxes = AxesOf(check.endAxes);
  move.fractions.reserve(check.samples.size());
  move.axes.reserve(check.samples.size());
  // Both lists grow together, so fractions[i] and axes[i] describe the same sample.
  for (const MoveSample& sample : check.samples) {
    move.fractions.push_back(sample.fraction);
    move.axes.push_back(AxesOf(sample.axes));
  }
  return move;
}

MoveUncheckable UncheckableOf(MoveRefusal refusal) {
  switch (refusal) {
    case MoveRefusal::kStepTooSmall:
      return MoveUncheckable::kStepTooSmall;
    case MoveRefusal::kTooManySamples:
      return MoveUncheckable::kTooManySamples;
    case MoveRefusal::kTargetNotFinite:
      return MoveUncheckable::kTargetNotFinite;
    case MoveRefusal::kStartNotFinite:
      return MoveUncheckable::kStartNotFinite;
    // A check without an answer thus never comes out as MoveUncheckable::kNone, even if the
    // kinematics gives no particular reason.
    case MoveRefusal::kNone:
    case MoveRefusal::kInput:
      break;
  }
  return MoveUncheckable::kNotCheckable;
}

}  // namespace

MoveOptionValues DefaultMoveOptions() {
  // The values come from the default-constructed kinematics options, so a default changed there
  // carries over here.
  const MoveCheckOptions o;
  return MoveOptionValues{o.stepLength,     o.stepAngle,         o.wristThreshold,
                          o.elbowThreshold, o.shoulderThreshold, o.jumpPerLength,
                          o.jumpPerDegree,  o.limitTolerance,    o.checkConfiguration ? 1.0 : 0.0};
}

JacobianResult Jacobian(const ArmValues& armValues, const AxisValues& axisValues, int frame) {
  JacobianResult result;
  // RefuseArm can write its reports straight into the result. The other two refusals add none, and
  // the status stays kBadArgument in all three cases.
  if (RefuseArm(armValues, &result.reports) || !AllFinite(axisValues) || (frame != 0 && frame != 1)) return result;
  ReportCollection reports;
  const ArmModel arm = ArmModelOf(armValues);
  const double axes[7] = {0.0,           axisValues[0], axisValues[1], axisValues[2],
                          axisValues[3], axisValues[4], axisValues[5]};
  const ArmJacobian j =
      JacobianAt(&arm.geometry, arm.frames, axes, frame == 0 ? JacobianFrame::kBase : JacobianFrame::kTool);
  bool finite = j.status == KinematicsStatus::kAnswered && std::isfinite(j.manipulability);
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) {
      // Row-by-row storage: row 1, column 2 lands in element 6 * 1 + 2 = 8.
      result.elements[6 * r + c] = j.elements[r][c];
      finite = finite && std::isfinite(j.elements[r][c]);
    }
  }
  result.manipulability = j.manipulability;
  result.distances = {j.distances.wrist, j.distances.elbowStretched, j.distances.elbowFolded, j.distances.shoulder};
  // One element that is not finite discards the whole answer, so a caller never gets a partly
  // usable matrix.
  if (!finite) {
    reports.Add(kPoseNotFinite);
    result.elements = NotANumber<36>();
    result.manipulability = NotANumber<1>()[0];
    result.distances = NotANumber<4>();
    result.status = Status::kNoAnswer;
  } else {
    result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  }
  result.reports = reports.Take();
  return result;
}

// The order of the places is what callers index by: passes at 0, the end axes at 10 to 15. The
// start axes and the samples are not included.
std::array<double, 16> MoveResultValues(const MoveResult& move) {
  return std::array<double, 16>{move.passes ? 1.0 : 0.0,
                                move.fraction,
                                static_cast<double>(static_cast<int>(move.cause)),
                                static_cast<double>(move.axis),
                                move.limit,
                                move.upper ? 1.0 : 0.0,
                                static_cast<double>(move.fromConfiguration),
                                static_cast<double>(move.toConfiguration),
                                static_cast<double>(static_cast<int>(move.singularity)),
                                move.amount,
                                move.endAxes[0],
                                move.endAxes[1],
                                move.endAxes[2],
                                move.endAxes[3],
                                move.endAxes[4],
                                move.endAxes[5]};
}

ProgramCheckResult CheckProgram(const ArmValues& armValues, const MoveStart& start,
                                const std::vector<MoveTarget>& targets, const MoveOptionValues& options) {
  ProgramCheckResult result;
  if (RefuseArm(armValues, &result.reports) || !StartValid(start) || !OptionsValid(options)) return result;
  // All targets are validated before any move is checked, so a malformed last target refuses the
  // whole program instead of giving answers for the moves before it.
  for (const MoveTarget& target : targets) {
    if (!TargetValid(target)) return result;
  }
  // Only a pose has angles to convert; a start given as axes skips this test, as do axis targets
  // in the loop below.
  if (start.configuration >= 0 && !PoseAnglesConvertible(start.values)) {
    result.reports.push_back(PoseAngleTooLarge("start"));
    return result;
  }
  for (std::size_t n = 0; n < targets.size(); ++n) {
    if (targets[n].isAxes || PoseAnglesConvertible(targets[n].values)) continue;
    result.reports.push_back(PoseAngleTooLarge("target", static_cast<long>(n)));
    return result;
  }
  ReportCollection reports;
  const ArmModel arm = ArmModelOf(armValues);
  // With configuration -1 these values already are the start axes. For a pose they only fill the
  // array until StartAxesFromPose puts in the axes that reach it.
  double startAxes[7] = {
      0.0, start.values[0], start.values[1], start.values[2], start.values[3], start.values[4], start.values[5]};
  if (start.configuration >= 0 && StartAxesFromPose(&arm.geometry, arm.frames, ToPose(start.values),
                                                    static_cast<uint16_t>(start.configuration), startAxes) != 1) {
    reports.Add(kOutOfReach);
    result.startReached = false;
    result.status = Status::kNoAnswer;
    result.reports = reports.Take();
    return result;
  }
  std::vector<ProgramMove> moves;
  moves.reserve(targets.size());
  for (const MoveTarget& target : targets) moves.push_back(ProgramMoveOf(target));
  // The qualifier selects the kinematics function rather than the one of the same name in this
  // namespace.
  const std::vector<MoveCheck> checks =
      vantrel::CheckProgram(&arm.geometry, arm.frames, startAxes, moves, OptionsOf(options));
  // A move that fails its check is still an answer, seen in its passes flag. Only a check without
  // an answer changes this status.
  result.status = Status::kAnswered;
  for (std::size_t n = 0; n < checks.size(); ++n) {
    if (checks[n].status == MoveStatus::kNoAnswer) {
      // Moves answered before this one stay in the result, so moves.size() is the index of the
      // move without an answer: if moves 0 and 1 have answers and move 2 has none, the size is 2.
      result.uncheckable = UncheckableOf(checks[n].refusal);
      // Only the program's start can give no finite pose (a report of no
      // move): later moves start where one ended or at a target the arm can
      // stand at.
      reports.SetRow(result.uncheckable == MoveUncheckable::kStartNotFinite ? -1 : static_cast<long>(n));
      if (result.uncheckable == MoveUncheckable::kStartNotFinite) {
        reports.Add(kStartNotFinite);
        result.status = Status::kBadArgument;
      } else {
        reports.Add(kMoveNotCheckable);
        result.status = Status::kNoAnswer;
      }
      break;
    }
    result.moves.push_back(MoveResultOf(checks[n]));
  }
  result.reports = reports.Take();
  return result;
}

MoveCheckResult CheckMove(const ArmValues& arm, const MoveStart& start, const MoveTarget& target,
                          const MoveOptionValues& options) {
  ProgramCheckResult program = CheckProgram(arm, start, std::vector<MoveTarget>{target}, options);
  MoveCheckResult result;
  result.status = program.status;
  result.startReached = program.startReached;
  result.uncheckable = program.uncheckable;
  result.reports = std::move(program.reports);
  // With a single move a row number would tell the caller nothing, so row 0 from the program check
  // is dropped.
  for (Report& report : result.reports) report.row = -1;
  // The list is empty when the input was refused or the move has no answer; result.move then keeps
  // its defaults, and the status has to be read first.
  if (!program.moves.empty()) result.move = std::move(program.moves.front());
  return result;
}

}  // namespace operations
}  // namespace vantrel
