/*
 * Holds CheckMove, CheckProgram and Jacobian to the bits of the kinematics routines, and checks
 * the status, report codes and reason given when there is no answer. The expected values come from
 * building an ArmModel out of the same kArm and calling the toolkit directly with its geometry and
 * frames. Those direct calls take seven-element axis arrays with A1 at index 1, while the
 * operations index axes from 0, so the comparisons shift by one. The program tests also follow how
 * the end axes of one move become the start axes of the next.
 */
#include "operations/move_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kinematics/arm_jacobian.h"
#include "kinematics/move_check.h"
#include "operations/arm_model.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace operations {
namespace {

using testing::DoubleBits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// examples/arm.json
const ArmValues kArm{150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350, -185, -155, -130, -350, -130, -350,
                     0,   0,   0,   0,   0,   0,   0,   0,  0,   0,   0,   0,   0,    0,    150,  0,    0,    0};
const PoseValues kStart{1000, 0, 800, 0, 90, 0};
// This is kStart lowered by 140 in Z. A straight move there takes A2 past its upper limit of 35,
// so the tests use it as the move that fails.
const PoseValues kDown{1000, 0, 660, 0, 90, 0};

// Keeps the order and any duplicates, so comparing the result with a list also checks how many
// reports came and in which order.
std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

TEST(CheckMove, GivesTheToolkitsAnswerBitForBit) {
  const MoveCheckResult r = CheckMove(kArm, MoveStart{kStart, 0}, MoveTarget{0, false, kDown}, DefaultMoveOptions());
  ASSERT_EQ(r.status, Status::kAnswered);
  EXPECT_TRUE(r.reports.empty());
  const ArmModel arm = ArmModelOf(kArm);
  double start[7];
  // The direct check needs start axes rather than a pose, so the pose is solved first with
  // configuration 0, the same one CheckMove was given. The assertion stops the test before an
  // unsolved start array could be used.
  ASSERT_EQ(StartAxesFromPose(&arm.geometry, arm.frames, ToPose(kStart), 0, start), 1);
  const MoveCheck direct = CheckLinearMove(&arm.geometry, arm.frames, start, ToPose(kDown), MoveCheckOptions());
  EXPECT_FALSE(r.move.passes);
  EXPECT_EQ(r.move.cause, MoveFailure::kAxisLimit);
  // Axis numbers in results count from 1, so 2 means A2, although the axis arrays count from 0.
  EXPECT_EQ(r.move.axis, 2);
  EXPECT_EQ(DoubleBits(r.move.fraction), DoubleBits(direct.fraction));
  // The sizes must match before the loop, because it indexes r.move.axes by the toolkit's sample
  // count.
  ASSERT_EQ(r.move.axes.size(), direct.samples.size());
  for (std::size_t n = 0; n < direct.samples.size(); ++n) {
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(DoubleBits(r.move.axes[n][i]), DoubleBits(direct.samples[n].axes[i + 1])) << n << " " << i;
    }
  }
  // The flat form carries the same result as plain doubles: flat[0] is 0 for a move that does not
  // pass, flat[4] is the limit that was hit, here the 35 at kArm[7], and flat[11] is the end value
  // of A2.
  const std::array<double, 16> flat = MoveResultValues(r.move);
  EXPECT_EQ(flat[0], 0.0);
  EXPECT_EQ(flat[2], 2.0);
  EXPECT_EQ(flat[3], 2.0);
  EXPECT_EQ(flat[4], 35.0);
  EXPECT_EQ(flat[5], 1.0);
  EXPECT_EQ(DoubleBits(flat[11]), DoubleBits(direct.endAxes[2]));
}

TEST(CheckMove, RefusesBadArgumentsAndSaysWhyItHasNoAnswer) {
  struct Case {
    const char* what;
    // The number after the values is -1 when they are axis values; otherwise they are a pose and
    // the number picks the configuration. 0 is accepted, while 8 and -2 are refused.
    MoveStart start;
    MoveTarget target;
    // Index of the one option to overwrite with value; -1 leaves the defaults as they are.
    int option;
    double value;
    Status status;
    std::vector<int> codes;
  };
  // Bad arguments give no report here, while a well-formed request without an answer names its
  // reason in a code. A start at X 5000 is finite but out of reach, hence 608. A step of 1e-7 over
  // the 140 to kDown would need about 1.4e9 samples, hence 650.
  const Case cases[] = {
      {"start not finite", {{1000, kNaN, 800, 0, 90, 0}, 0}, {0, false, kDown}, -1, 0, Status::kBadArgument, {}},
      {"target infinite", {kStart, 0}, {0, false, {kInf, 0, 660, 0, 90, 0}}, -1, 0, Status::kBadArgument, {}},
      {"configuration 8", {kStart, 8}, {0, false, kDown}, -1, 0, Status::kBadArgument, {}},
      {"configuration -2", {kStart, -2}, {0, false, kDown}, -1, 0, Status::kBadArgument, {}},
      {"kind 2", {kStart, 0}, {2, false, kDown}, -1, 0, Status::kBadArgument, {}},
      {"step 0", {kStart, 0}, {0, false, kDown}, 0, 0.0, Status::kBadArgument, {}},
      {"step angle not a number", {kStart, 0}, {0, false, kDown}, 1, kNaN, Status::kBadArgument, {}},
      {"negative threshold", {kStart, 0}, {0, false, kDown}, 2, -0.1, Status::kBadArgument, {}},
      {"configuration flag 2", {kStart, 0}, {0, false, kDown}, 8, 2.0, Status::kBadArgument, {}},
      {"start out of reach", {{5000, 0, 800, 0, 90, 0}, 0}, {0, false, kDown}, -1, 0, Status::kNoAnswer, {608}},
      {"too many samples", {kStart, 0}, {0, false, kDown}, 0, 1e-7, Status::kNoAnswer, {650}},
  };
  for (const Case& c : cases) {
    // Fresh defaults for each case keep one case's bad option from causing the next one's refusal.
    MoveOptionValues options = DefaultMoveOptions();
    if (c.option >= 0) options[static_cast<std::size_t>(c.option)] = c.value;
    const MoveCheckResult r = CheckMove(kArm, c.start, c.target, options);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(Codes(r.reports), c.codes) << c.what;
    // No samples may remain in a result without an answer.
    EXPECT_TRUE(r.move.axes.empty()) << c.what;
  }
  // Index 12 is paired with the upper limit at index 6, which is 185, so 200 leaves A1 no range.
  // Unlike the bad arguments above, a bad arm is reported, with 613.
  ArmValues crossed = kArm;
  crossed[12] = 200.0;  // A1's lower limit above its upper one: no arm
  const MoveCheckResult refused =
      CheckMove(crossed, MoveStart{kStart, 0}, MoveTarget{0, false, kDown}, DefaultMoveOptions());
  EXPECT_EQ(refused.status, Status::kBadArgument);
  EXPECT_EQ(Codes(refused.reports), std::vector<int>{613});
}

// The codes alone do not separate these cases: 650 covers three different reasons, so uncheckable
// is compared as well. An unusable start is a bad argument with 651, whereas an unusable target
// only means no answer.
TEST(CheckMove, SaysWhyAMoveCannotBeChecked) {
  struct Case {
    const char* what;
    MoveStart start;
    MoveTarget target;
    double step;
    Status status;
    MoveUncheckable uncheckable;
    std::vector<int> codes;
  };
  // 1e308 is still a finite double, so these cases are not about infinite input values; they are
  // refused because no finite pose belongs to such axes.
  const AxisValues noPose{0, 0, 0, 0, 1e308, 0};
  const Case cases[] = {
      {"step too small", {kStart, 0}, {0, false, kDown}, 1e-7, Status::kNoAnswer, MoveUncheckable::kStepTooSmall, {650}},
      {"axis move of 1e9 degrees", {kStart, 0}, {1, true, {0, 0, 0, 0, 1e9, 0}}, 1.0, Status::kNoAnswer,
       MoveUncheckable::kTooManySamples, {650}},
      {"target axes without a pose", {kStart, 0}, {0, true, noPose}, 1.0, Status::kNoAnswer,
       MoveUncheckable::kTargetNotFinite, {650}},
      {"start axes without a pose, linear", {noPose, -1}, {0, false, kDown}, 1.0, Status::kBadArgument,
       MoveUncheckable::kStartNotFinite, {651}},
      {"start axes without a pose, axis move", {noPose, -1}, {1, true, {0, 0, 0, 0, 0, 0}}, 1.0, Status::kBadArgument,
       MoveUncheckable::kStartNotFinite, {651}},
  };
  for (const Case& c : cases) {
    MoveOptionValues options = DefaultMoveOptions();
    // Option 0 is the step that the first case makes too small; the other cases set it to 1.0 so
    // that it cannot be their reason.
    options[0] = c.step;
    const MoveCheckResult r = CheckMove(kArm, c.start, c.target, options);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.uncheckable, c.uncheckable) << c.what;
    EXPECT_EQ(Codes(r.reports), c.codes) << c.what;
  }
}

// A start axis beyond its limit fails at fraction 0 with the start as its one
// sample, for both kinds of move.
TEST(CheckMove, FailsAtOnceFromAStartBeyondALimit) {
  // A5 starts at 200 against an upper limit of 130. The other axes are at 0, inside their limits,
  // so the failure can only come from A5.
  const AxisValues start{0, 0, 0, 0, 200, 0};
  for (const MoveTarget& target : {MoveTarget{0, false, kStart}, MoveTarget{1, true, {0, 0, 0, 0, 0, 0}}}) {
    const MoveCheckResult r = CheckMove(kArm, MoveStart{start, -1}, target, DefaultMoveOptions());
    ASSERT_EQ(r.status, Status::kAnswered);
    EXPECT_EQ(r.move.cause, MoveFailure::kAxisLimit);
    EXPECT_EQ((std::vector<double>{r.move.fraction, static_cast<double>(r.move.axis), r.move.limit}),
              (std::vector<double>{0.0, 5.0, 130.0}));
    EXPECT_TRUE(r.move.upper);
    ASSERT_EQ(r.move.axes.size(), 1u);
    // The sample must equal the given start exactly, not a value clamped to the limit.
    EXPECT_EQ(r.move.axes[0], start);
  }
}

TEST(CheckProgram, KeepsTheMovesBeforeOneThatCannotBeChecked) {
  // The first move only lowers Z by 10 and passes. The second turns A5 by about 1e9 degrees and
  // cannot be sampled, so the third is never reached.
  const std::vector<MoveTarget> moves{
      {0, false, {1000, 0, 790, 0, 90, 0}}, {1, true, {0, 0, 0, 0, 1e9, 0}}, {0, false, kStart}};
  const ProgramCheckResult r = CheckProgram(kArm, MoveStart{kStart, 0}, moves, DefaultMoveOptions());
  EXPECT_EQ(r.status, Status::kNoAnswer);
  EXPECT_EQ(r.uncheckable, MoveUncheckable::kTooManySamples);
  ASSERT_EQ(r.moves.size(), 1u);
  EXPECT_TRUE(r.moves[0].passes);
  ASSERT_EQ(r.reports.size(), 1u);
  // The row is the index of the move counted from 0, so 1 points at the second move.
  EXPECT_EQ((std::vector<long>{r.reports[0].code, r.reports[0].row}), (std::vector<long>{650, 1}));
}

TEST(CheckProgram, StartsEachMoveWhereTheOneBeforeEnded) {
  // Out to Y 100, back, down past the A2 limit, and back again. The fourth move must not appear in
  // the result.
  const std::vector<MoveTarget> moves{
      {0, false, {1000, 100, 800, 0, 90, 0}}, {0, false, kStart}, {0, false, kDown}, {0, false, kStart}};
  const ProgramCheckResult r = CheckProgram(kArm, MoveStart{kStart, 0}, moves, DefaultMoveOptions());
  ASSERT_EQ(r.status, Status::kAnswered);
  ASSERT_EQ(r.moves.size(), 3u);  // stops after the move that fails: its target lies beyond the A2 limit
  EXPECT_TRUE(r.moves[0].passes && r.moves[1].passes && !r.moves[2].passes);
  // Starts at 1 because the first move has no predecessor. Equal bits show that the axes are
  // handed on as they are, not solved again from a pose.
  for (std::size_t n = 1; n < r.moves.size(); ++n) {
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_EQ(DoubleBits(r.moves[n].startAxes[i]), DoubleBits(r.moves[n - 1].endAxes[i]));
  }
  // An empty program is accepted and yields no moves.
  EXPECT_EQ(CheckProgram(kArm, MoveStart{kStart, 0}, {}, DefaultMoveOptions()).moves.size(), 0u);
}

// A move that fails through the wrist ends at a target the arm can stand at:
// the program goes on from its target axes, and stops after the move whose
// target lies beyond the A2 limit.
TEST(CheckProgram, GoesOnAfterAFailingMoveFromItsTarget) {
  const AxisValues axes{0, 27.486864, -31.828859, 0, 4.341994, 0};
  // A5 goes from 4.34 to -4 and so passes through 0, where the wrist is singular. The next move,
  // from -4 to -10, stays on one side of 0 and passes.
  const std::vector<MoveTarget> moves{{1, true, {0, 27.486864, -31.828859, 0, -4, 0}},
                                      {1, true, {0, 27.486864, -31.828859, 0, -10, 0}},
                                      {0, false, kDown},
                                      {0, false, kStart}};
  const ProgramCheckResult r = CheckProgram(kArm, MoveStart{axes, -1}, moves, DefaultMoveOptions());
  ASSERT_EQ(r.status, Status::kAnswered);
  EXPECT_TRUE(r.reports.empty());
  ASSERT_EQ(r.moves.size(), 3u);
  EXPECT_FALSE(r.moves[0].passes);
  EXPECT_EQ(r.moves[0].cause, MoveFailure::kSingularity);
  EXPECT_TRUE(r.moves[1].passes);
  EXPECT_FALSE(r.moves[2].passes);
  EXPECT_EQ(r.moves[2].cause, MoveFailure::kAxisLimit);
  for (std::size_t i = 0; i < 6; ++i) {
    // The second move starts at the exact target values of the first, although the first failed on
    // its way there.
    EXPECT_EQ(DoubleBits(r.moves[1].startAxes[i]), DoubleBits(moves[0].values[i])) << i;
    EXPECT_EQ(DoubleBits(r.moves[2].startAxes[i]), DoubleBits(r.moves[1].endAxes[i])) << i;
  }
  // The toolkit's program, bit for bit.
  const ArmModel arm = ArmModelOf(kArm);
  const double start[7] = {0, axes[0], axes[1], axes[2], axes[3], axes[4], axes[5]};
  std::vector<ProgramMove> program;
  for (const MoveTarget& m : moves) {
    // Both forms of the target are filled from the same six values, and isAxes tells which one
    // counts. The {0} clears the axes, including the unused element 0, before the loop writes
    // elements 1 to 6.
    ProgramMove move{m.kind == 1 ? MoveKind::kAxis : MoveKind::kLinear, m.isAxes, ToPose(m.values), {0}};
    for (std::size_t i = 0; i < 6; ++i) move.axes[i + 1] = m.values[i];
    program.push_back(move);
  }
  const std::vector<MoveCheck> direct = CheckProgram(&arm.geometry, arm.frames, start, program, MoveCheckOptions());
  // The direct program must stop after the same move, or the loop below would index past one of
  // the results.
  ASSERT_EQ(direct.size(), r.moves.size());
  for (std::size_t n = 0; n < direct.size(); ++n) {
    EXPECT_EQ(DoubleBits(r.moves[n].fraction), DoubleBits(direct[n].fraction)) << n;
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(DoubleBits(r.moves[n].startAxes[i]), DoubleBits(direct[n].startAxes[i + 1])) << n << " " << i;
      EXPECT_EQ(DoubleBits(r.moves[n].endAxes[i]), DoubleBits(direct[n].endAxes[i + 1])) << n << " " << i;
    }
  }
}

TEST(Jacobian, IsTheToolkitsInBothFramesAndRefusesBadArguments) {
  const ArmModel arm = ArmModelOf(kArm);
  const AxisValues axes{10, -40, 30, 20, 50, -30};
  const double oneBased[7] = {0, 10, -40, 30, 20, 50, -30};
  // Frame 0 is the base and 1 is the tool; 2 is refused below.
  for (int frame = 0; frame < 2; ++frame) {
    const JacobianResult r = Jacobian(kArm, axes, frame);
    ASSERT_EQ(r.status, Status::kAnswered);
    const ArmJacobian direct =
        JacobianAt(&arm.geometry, arm.frames, oneBased, frame == 0 ? JacobianFrame::kBase : JacobianFrame::kTool);
    // The 36 elements are stored row by row: k = 8 is compared with row 1, column 2.
    for (int k = 0; k < 36; ++k)
      EXPECT_EQ(DoubleBits(r.elements[static_cast<std::size_t>(k)]), DoubleBits(direct.elements[k / 6][k % 6]));
    EXPECT_EQ(DoubleBits(r.manipulability), DoubleBits(direct.manipulability));
    // Of the distances, element 0 is the wrist and element 3 the shoulder.
    EXPECT_EQ(DoubleBits(r.distances[0]), DoubleBits(direct.distances.wrist));
    EXPECT_EQ(DoubleBits(r.distances[3]), DoubleBits(direct.distances.shoulder));
  }
  EXPECT_EQ(Jacobian(kArm, axes, 2).status, Status::kBadArgument);
  EXPECT_EQ(Jacobian(kArm, AxisValues{0, 0, kNaN, 0, 0, 0}, 0).status, Status::kBadArgument);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
