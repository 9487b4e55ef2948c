/*
 * Exposes the Jacobian of an arm and the checking of single moves and whole programs. Flat arrays
 * from the caller are unpacked into a start, targets and options, and the results are packed back
 * into rows of fixed width. The two checking functions can produce less or more than the caller
 * expects, so each also returns a number: the samples a move has, or the moves that were checked.
 * Range checks on sizes come before those sizes are used for casts, memory or pointer arithmetic.
 */
#include <algorithm>
#include <cstddef>
#include <vector>

#include "exports/operation_export.h"
#include "exports/vantrel.h"
#include "operations/move_operations.h"

namespace ops = vantrel::operations;

namespace {

// Null options are allowed and select the defaults; any other pointer must lead to nine readable
// doubles.
ops::MoveOptionValues OptionsFrom(const double* options) {
  return options == nullptr ? ops::DefaultMoveOptions() : vantrel::ReadValues<9>(options);
}

// The kind and the kind of target as the C functions take them; -1 for a
// value that is neither 0 nor 1.
int Flag(int value) { return value == 0 || value == 1 ? value : -1; }

// The most moves one program may hold.
constexpr int kMostProgramMoves = 1000000;

}  // namespace

extern "C" VANTREL_API int VANTREL_CALL VantrelJacobian(const double* arm, const double* axes, int frame,
                                                        double* jacobian, double* manipulability, double* distances) {
  return vantrel::RunOperationExport("VantrelJacobian", [&] {
    if (vantrel::NullArgument("VantrelJacobian", {arm, axes, jacobian, manipulability, distances})) {
      return ops::Status::kBadArgument;
    }
    const ops::JacobianResult r = ops::Jacobian(vantrel::ReadValues<36>(arm), vantrel::ReadValues<6>(axes), frame);
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelJacobian", r.reports);
    vantrel::ReportToHost(r.reports);
    // WriteValues ignores the status, unlike WriteForStatus, so for anything but a bad argument
    // the caller gets the elements, manipulability and distances just as the operation left them.
    vantrel::WriteValues(r.elements, jacobian);
    *manipulability = r.manipulability;
    vantrel::WriteValues(r.distances, distances);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelCheckMove(const double* arm, const double* start, int startConfiguration,
                                                         int kind, int targetIsAxes, const double* target,
                                                         const double* options, double* result, double* samples,
                                                         int capacity, int* count) {
  return vantrel::RunOperationExport("VantrelCheckMove", [&] {
    // A null samples pointer is accepted when capacity is 0, which lets a caller ask for the
    // number of samples alone.
    if (vantrel::NullArgument("VantrelCheckMove", {arm, start, target, result, count}) ||
        (capacity > 0 && vantrel::NullArgument("VantrelCheckMove", {samples}))) {
      return ops::Status::kBadArgument;
    }
    // This must stay ahead of the cast to size_t below, where -1 would become a huge capacity and
    // lift the limit on the rows written.
    if (capacity < 0) return vantrel::RefuseArgument("VantrelCheckMove", "capacity");
    if (Flag(kind) < 0) return vantrel::RefuseArgument("VantrelCheckMove", "kind");
    if (Flag(targetIsAxes) < 0) return vantrel::RefuseArgument("VantrelCheckMove", "targetIsAxes");
    const ops::MoveStart from{vantrel::ReadValues<6>(start), startConfiguration};
    const ops::MoveTarget to{kind, targetIsAxes == 1, vantrel::ReadValues<6>(target)};
    const ops::MoveCheckResult r = ops::CheckMove(vantrel::ReadValues<36>(arm), from, to, OptionsFrom(options));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelCheckMove", r.reports);
    vantrel::ReportToHost(r.reports);
    vantrel::WriteForStatus(r.status, ops::MoveResultValues(r.move), result);
    const std::size_t total = r.status == ops::Status::kNoAnswer ? 0 : r.move.fractions.size();
    // Rows beyond the capacity are dropped, but count still receives the full total. With 500
    // samples and a capacity of 200, 200 rows are written and count is 500, so the caller can call
    // again with enough room.
    const std::size_t written = std::min(total, static_cast<std::size_t>(capacity));
    for (std::size_t n = 0; n < written; ++n) {
      // A row is the fraction followed by six axis values, so row 2 starts at samples[14] and the
      // buffer needs 7 * capacity doubles.
      double* row = samples + 7 * n;
      row[0] = r.move.fractions[n];
      for (int i = 0; i < 6; ++i) row[1 + i] = r.move.axes[n][static_cast<std::size_t>(i)];
    }
    // A move has at most 1,000,001 samples, well within an int.
    *count = static_cast<int>(total);
    return r.status;
  });
}

extern "C" VANTREL_API int VANTREL_CALL VantrelCheckProgram(const double* arm, const double* start,
                                                            int startConfiguration, const double* moves, int moveCount,
                                                            const double* options, double* results, int* checked) {
  return vantrel::RunOperationExport("VantrelCheckProgram", [&] {
    // An empty program needs neither moves nor results, so these two are checked only when
    // moveCount is positive.
    if (vantrel::NullArgument("VantrelCheckProgram", {arm, start, checked}) ||
        (moveCount > 0 && vantrel::NullArgument("VantrelCheckProgram", {moves, results}))) {
      return ops::Status::kBadArgument;
    }
    if (moveCount < 0 || moveCount > kMostProgramMoves) return vantrel::RefuseArgument("VantrelCheckProgram", "moveCount");
    std::vector<ops::MoveTarget> targets;
    targets.reserve(static_cast<std::size_t>(moveCount));
    for (int n = 0; n < moveCount; ++n) {
      // A move takes eight doubles: the kind, the target flag and six target values. Move 2 starts
      // at moves[16].
      const double* row = moves + 8 * static_cast<std::size_t>(n);
      // A kind or target flag that is not exactly 0 or 1 is refused.
      const bool flagsValid = (row[0] == 0.0 || row[0] == 1.0) && (row[1] == 0.0 || row[1] == 1.0);
      // A not-a-number flag fails every comparison above and is refused too. One bad row refuses
      // the whole program before any move is checked, and results and checked stay untouched.
      if (!flagsValid) return vantrel::RefuseArgument("VantrelCheckProgram", "moves");
      targets.push_back(ops::MoveTarget{row[0] == 1.0 ? 1 : 0, row[1] == 1.0, vantrel::ReadValues<6>(row + 2)});
    }
    const ops::ProgramCheckResult r = ops::CheckProgram(
        vantrel::ReadValues<36>(arm), ops::MoveStart{vantrel::ReadValues<6>(start), startConfiguration}, targets,
        OptionsFrom(options));
    if (r.status == ops::Status::kBadArgument) return vantrel::Refused("VantrelCheckProgram", r.reports);
    vantrel::ReportToHost(r.reports);
    // The operation may return fewer moves than it was given, so the loop follows its list. Rows
    // are 16 doubles apart, and results needs room for 16 * moveCount.
    for (std::size_t n = 0; n < r.moves.size(); ++n) {
      vantrel::WriteValues(ops::MoveResultValues(r.moves[n]), results + 16 * n);
    }
    // If 2 of 5 moves are returned without an answer, rows 0 and 1 hold values, row 2 becomes
    // not-a-number, rows 3 and 4 are untouched and checked is 2. The size comparison keeps this
    // extra row inside the caller's array.
    if (r.status == ops::Status::kNoAnswer && r.moves.size() < targets.size()) {
      // The move without an answer: not-a-number in its row.
      vantrel::WriteValues(ops::NotANumber<16>(), results + 16 * r.moves.size());
    }
    *checked = static_cast<int>(r.moves.size());
    return r.status;
  });
}
