#include <cstddef>
#include <vector>

#include "operations/move_operations.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/range_refusal.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

template <std::size_t N>
std::array<double, N> ValuesOf(const DoubleArray& array, const char* name) {
  RequireVector(array, static_cast<py::ssize_t>(N), name);
  std::array<double, N> values;
  for (std::size_t i = 0; i < N; ++i) values[i] = array.data()[i];
  return values;
}

template <std::size_t N>
py::tuple TupleOf(const std::array<double, N>& values) {
  py::tuple tuple(N);
  for (std::size_t i = 0; i < N; ++i) tuple[i] = values[i];
  return tuple;
}

// The samples of a move: fractions (M,) and axes (M, 6).
py::tuple SamplesOf(const operations::MoveResult& move) {
  const auto rows = static_cast<py::ssize_t>(move.fractions.size());
  py::array_t<double> fractions(rows);
  py::array_t<double> axes({rows, static_cast<py::ssize_t>(6)});
  double* f = fractions.mutable_data();
  double* a = axes.mutable_data();
  for (std::size_t n = 0; n < move.fractions.size(); ++n) {
    f[n] = move.fractions[n];
    for (std::size_t i = 0; i < 6; ++i) a[6 * n + i] = move.axes[n][i];
  }
  return py::make_tuple(fractions, axes);
}

// One move's answer: its 16 values (as the C function writes them), the
// start axes, the fractions and the axes of its samples.
py::tuple MoveTuple(const operations::MoveResult& move) {
  const py::tuple samples = SamplesOf(move);
  return py::make_tuple(TupleOf(operations::MoveResultValues(move)), TupleOf(move.startAxes), samples[0], samples[1]);
}

// The Jacobian (6, 6), the manipulability, the four singularity distances,
// the status and the reports.
py::tuple Jacobian(const DoubleArray& arm, const DoubleArray& axes, int frame) {
  const operations::JacobianResult r = operations::Jacobian(ValuesOf<36>(arm, "arm"), ValuesOf<6>(axes, "axes"), frame);
  py::array_t<double> elements({static_cast<py::ssize_t>(6), static_cast<py::ssize_t>(6)});
  for (std::size_t k = 0; k < 36; ++k) elements.mutable_data()[k] = r.elements[k];
  return py::make_tuple(elements, r.manipulability, TupleOf(r.distances), static_cast<int>(r.status),
                        ReportList(r.reports));
}

// A move check: the status, the move (MoveTuple, None without an answer),
// whether the start configuration reaches the start pose, the reports and
// why there is no answer (MoveUncheckable).
py::tuple CheckMove(const DoubleArray& arm, const DoubleArray& start, int configuration, int kind, bool endIsAxes,
                    const DoubleArray& end, const DoubleArray& options) {
  const operations::MoveStart from{ValuesOf<6>(start, "start"), configuration};
  const operations::MoveTarget to{kind, endIsAxes, ValuesOf<6>(end, "end")};
  const operations::MoveCheckResult r =
      operations::CheckMove(ValuesOf<36>(arm, "arm"), from, to, ValuesOf<9>(options, "options"));
  RaiseRangeRefusal(r.reports);
  const bool answered = r.status == operations::Status::kAnswered || r.status == operations::Status::kCaveat;
  return py::make_tuple(static_cast<int>(r.status), answered ? py::object(MoveTuple(r.move)) : py::object(py::none()),
                        r.startReached, ReportList(r.reports), static_cast<int>(r.uncheckable));
}

// A program (moves (N, 8): kind, end is axes, six values): the status, the
// list of the moves checked (MoveTuple each), whether the start is reached,
// the reports and why the move after the last one checked has no answer.
py::tuple CheckProgram(const DoubleArray& arm, const DoubleArray& start, int configuration, const DoubleArray& moves,
                       const DoubleArray& options) {
  const std::size_t count = RequireRows(moves, 8, "moves");
  std::vector<operations::MoveTarget> targets(count);
  for (std::size_t n = 0; n < count; ++n) {
    const double* row = moves.data() + 8 * n;
    if ((row[0] != 0.0 && row[0] != 1.0) || (row[1] != 0.0 && row[1] != 1.0)) {
      throw py::value_error("moves: kind and target flag must be 0 or 1");
    }
    targets[n].kind = row[0] == 1.0 ? 1 : 0;
    targets[n].isAxes = row[1] == 1.0;
    for (std::size_t i = 0; i < 6; ++i) targets[n].values[i] = row[2 + i];
  }
  const operations::ProgramCheckResult r = operations::CheckProgram(
      ValuesOf<36>(arm, "arm"), operations::MoveStart{ValuesOf<6>(start, "start"), configuration}, targets,
      ValuesOf<9>(options, "options"));
  RaiseRangeRefusal(r.reports);
  py::list checked;
  for (const operations::MoveResult& move : r.moves) checked.append(MoveTuple(move));
  return py::make_tuple(static_cast<int>(r.status), checked, r.startReached, ReportList(r.reports),
                        static_cast<int>(r.uncheckable));
}

}  // namespace

void AddMoveFunctions(py::module_& module) {
  module.def("jacobian", &Jacobian, py::arg("arm"), py::arg("axes"), py::arg("frame"),
             "jacobian(arm, axes, frame) -> (elements, manipulability, distances, status, reports)");
  module.def("check_move", &CheckMove, py::arg("arm"), py::arg("start"), py::arg("configuration"), py::arg("kind"),
             py::arg("end_is_axes"), py::arg("end"), py::arg("options"),
             "check_move(arm, start, configuration, kind, end_is_axes, end, options) -> (status, move, start_reached, "
             "reports, uncheckable)");
  module.def("check_program", &CheckProgram, py::arg("arm"), py::arg("start"), py::arg("configuration"),
             py::arg("moves"), py::arg("options"),
             "check_program(arm, start, configuration, moves, options) -> (status, moves, start_reached, reports, "
             "uncheckable)");
  module.def(
      "default_move_options", [] { return TupleOf(operations::DefaultMoveOptions()); },
      "default_move_options() -> the nine values of a move check's defaults");
}

}  // namespace python
}  // namespace vantrel
