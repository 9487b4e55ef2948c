#include <array>
#include <cstddef>
#include <vector>

#include "operations/pose_operations.h"
#include "python/core/arrays.h"
#include "python/core/bindings.h"
#include "python/core/range_refusal.h"

namespace vantrel {
namespace python {

namespace py = pybind11;

namespace {

template <std::size_t N>
std::array<double, N> ValuesAt(const DoubleArray& array, std::size_t row) {
  std::array<double, N> values;
  const double* v = array.data() + N * row;
  for (std::size_t i = 0; i < N; ++i) values[i] = v[i];
  return values;
}

// Collects each row's status and its reports, marked with the row. A row
// refused for its range (an angle too large to convert) raises ValueError.
struct RowResults {
  explicit RowResults(std::size_t count) : status(static_cast<py::ssize_t>(count)), rows(count) {}
  void Add(std::size_t row, operations::Status s, const operations::Reports& rowReports) {
    if (s == operations::Status::kBadArgument) RaiseRangeRefusal(rowReports, rows > 1 ? static_cast<long>(row) : -1);
    status.mutable_data()[row] = static_cast<int>(s);
    for (operations::Report report : rowReports) {
      report.row = static_cast<long>(row);
      reports.push_back(report);
    }
  }
  py::array_t<int> status;
  std::size_t rows;
  operations::Reports reports;
};

// left[k] * right[k] for every row; a side of one row pairs with every row
// of the other. Returns the poses (N, 6), the status of each row and the
// reports.
py::tuple ComposePoses(const DoubleArray& left, const DoubleArray& right) {
  const std::size_t leftRows = RequireRows(left, 6, "left");
  const std::size_t rightRows = RequireRows(right, 6, "right");
  if (leftRows != rightRows && leftRows != 1 && rightRows != 1) {
    throw py::value_error("right: expected 1 pose or as many as left");
  }
  const std::size_t count = leftRows == 1 ? rightRows : leftRows;
  py::array_t<double> poses({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(6)});
  RowResults results(count);
  for (std::size_t k = 0; k < count; ++k) {
    const operations::PoseResult r = operations::Compose(ValuesAt<6>(left, leftRows == 1 ? 0 : k),
                                                         ValuesAt<6>(right, rightRows == 1 ? 0 : k));
    for (std::size_t i = 0; i < 6; ++i) poses.mutable_data()[6 * k + i] = r.pose[i];
    results.Add(k, r.status, r.reports);
    StopOnSignal(k);
  }
  return py::make_tuple(poses, results.status, ReportList(results.reports));
}

// One operation on every row of `input` (In values a row); `shape` is the
// result array's shape and `write` copies a row's Out values into it.
// Returns the results, the status of each row and the reports.
template <std::size_t In, std::size_t Out, typename Operation, typename Write>
py::tuple EachRow(const DoubleArray& input, const char* name, std::vector<py::ssize_t> shape,
                  Operation operation, Write write) {
  const std::size_t count = RequireRows(input, In, name);
  shape.insert(shape.begin(), static_cast<py::ssize_t>(count));
  py::array_t<double> output(shape);
  RowResults results(count);
  for (std::size_t k = 0; k < count; ++k) {
    const auto r = operation(ValuesAt<In>(input, k));
    write(r, output.mutable_data() + Out * k);
    results.Add(k, r.status, r.reports);
    StopOnSignal(k);
  }
  return py::make_tuple(output, results.status, ReportList(results.reports));
}

void WritePose(const operations::PoseResult& r, double* out) {
  for (std::size_t i = 0; i < 6; ++i) out[i] = r.pose[i];
}

void WriteMatrix(const operations::MatrixResult& r, double* out) {
  for (std::size_t i = 0; i < 16; ++i) out[i] = r.matrix[i];
}

py::tuple InvertPoses(const DoubleArray& input) {
  return EachRow<6, 6>(input, "poses", {6}, operations::Invert, WritePose);
}

// The points (N, 3) moved by one pose: the points, the status and the reports.
py::tuple TransformPoints(const DoubleArray& pose, const DoubleArray& input) {
  RequireVector(pose, 6, "pose");
  const std::size_t count = RequireRows(input, 3, "points");
  std::vector<operations::PointValues> points(count);
  for (std::size_t k = 0; k < count; ++k) points[k] = ValuesAt<3>(input, k);
  const operations::PointsResult r = operations::TransformPoints(ValuesAt<6>(pose, 0), points);
  if (r.status == operations::Status::kBadArgument) RaiseRangeRefusal(r.reports);
  py::array_t<double> moved({static_cast<py::ssize_t>(count), static_cast<py::ssize_t>(3)});
  for (std::size_t k = 0; k < r.points.size(); ++k) {
    for (std::size_t i = 0; i < 3; ++i) moved.mutable_data()[3 * k + i] = r.points[k][i];
  }
  return py::make_tuple(moved, static_cast<int>(r.status), ReportList(r.reports));
}

py::tuple PosesToMatrices(const DoubleArray& input) {
  return EachRow<6, 16>(input, "poses", {4, 4}, operations::PoseToMatrix, WriteMatrix);
}

// Matrices (N, 16), each row by row.
py::tuple MatricesToPoses(const DoubleArray& input) {
  return EachRow<16, 6>(input, "matrices", {6}, operations::MatrixToPose, WritePose);
}

}  // namespace

void AddPoseFunctions(py::module_& module) {
  module.def("compose_poses", &ComposePoses, py::arg("left"), py::arg("right"),
             "compose_poses(left, right) -> (poses, status, reports)");
  module.def("invert_poses", &InvertPoses, py::arg("poses"), "invert_poses(poses) -> (poses, status, reports)");
  module.def("transform_points", &TransformPoints, py::arg("pose"), py::arg("points"),
             "transform_points(pose, points) -> (points, status, reports)");
  module.def("poses_to_matrices", &PosesToMatrices, py::arg("poses"),
             "poses_to_matrices(poses) -> (matrices, status, reports)");
  module.def("matrices_to_poses", &MatricesToPoses, py::arg("matrices"),
             "matrices_to_poses(matrices) -> (poses, status, reports)");
}

}  // namespace python
}  // namespace vantrel
