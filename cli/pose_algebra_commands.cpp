/*
 * Runs the pose commands: product, inverse, conversion to and from a matrix, and moving a list of
 * points through a pose. The commands with one answer parse their text, call the operations,
 * refuse a bad argument before anything is shown as a result, pass on the library's reports, and
 * then print either one JSON document or text. The point list takes another path: it is described
 * as a ListJob, which StreamList reads, computes and writes in batches. Refusals raised here leave
 * as InputError; a normal return gives kExitAnswer.
 */
#include "cli/pose_algebra_commands.h"

#include <iostream>
#include <vector>

#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_list.h"
#include "cli/ordered_batches.h"
#include "cli/pose_list_stream.h"
#include "cli/pose_range_check.h"
#include "operations/pose_operations.h"

namespace vantrel {
namespace cli {

namespace {

// The operations refuse values that are not finite, which the number grammar
// never gives, and pose angles too large to convert, with their report; a
// refusal is told, never passed on as a result.
void RequireAnswer(const operations::Status status, const operations::Reports& reports, const std::string& what) {
  // A status other than kBadArgument passes even when there are reports; showing those is left to
  // the caller.
  if (status != operations::Status::kBadArgument) return;
  // The first report alone goes into the message, in English; without one, compose says "compose:
  // a value is not finite".
  throw InputError(what + ": " + (reports.empty() ? std::string("a value is not finite") : reports.front().english));
}

Json MatrixJson(const operations::MatrixValues& m) {
  Json rows = Json::array();
  // Values lie row by row, so i = 2 takes m[8] to m[11]. Plain numbers in braces make a JSON
  // array, not an object.
  for (int i = 0; i < 4; ++i) rows.push_back(Json{m[4 * i], m[4 * i + 1], m[4 * i + 2], m[4 * i + 3]});
  return rows;
}

void AddMatrixRows(TextTable& table, const operations::MatrixValues& m, int precision) {
  table.AddRow({"", "1", "2", "3", "4"});
  for (int i = 0; i < 4; ++i) {
    std::vector<std::string> row{"row " + std::to_string(i + 1)};
    for (int j = 0; j < 4; ++j) {
      // Rows and columns count from 1 to match the headings: m[7] is i = 1, j = 3, told as "matrix
      // row 2 column 4". The cell is still added, so the row keeps its width.
      WarnIfNotFinite("matrix row " + std::to_string(i + 1) + " column " + std::to_string(j + 1), m[4 * i + j]);
      row.push_back(Fixed(m[4 * i + j], precision));
    }
    table.AddRow(row);
  }
}

}  // namespace

int RunCompose(const ComposeOptions& arguments, const CommonOptions& options) {
  const Pose left = ParsePose(arguments.left, "left");
  const Pose right = ParsePose(arguments.right, "right");
  // The order of the operands matters: a pose product does not commute, and swapping them would
  // give left relative to right.
  const operations::PoseResult product = operations::Compose(operations::FromPose(left), operations::FromPose(right));
  RequireAnswer(product.status, product.reports, "compose");
  ShowLibraryReports(product.reports);
  const Pose result = operations::ToPose(product.pose);
  if (options.json) {
    // Each inner pair starts with a string, so the braces build an object; the ordered Json type
    // keeps its members in the order written here.
    std::cout << JsonText(Json{{"command", "compose"},
                               {"left", PoseJson(left)},
                               {"right", PoseJson(right)},
                               {"result", PoseJson(result)}});
    return kExitAnswer;
  }
  TextTable table;
  table.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  table.AddPoseRow("left", left, options.precision);
  table.AddPoseRow("right", right, options.precision);
  table.AddPoseRow("result", result, options.precision);
  std::cout << "left * right (right given relative to left)\n" << table.Render();
  return kExitAnswer;
}

int RunInvert(const InvertOptions& arguments, const CommonOptions& options) {
  const Pose pose = ParsePose(arguments.pose, "pose");
  const operations::PoseResult inverse = operations::Invert(operations::FromPose(pose));
  RequireAnswer(inverse.status, inverse.reports, "invert");
  ShowLibraryReports(inverse.reports);
  const Pose result = operations::ToPose(inverse.pose);
  if (options.json) {
    std::cout << JsonText(Json{{"command", "invert"}, {"pose", PoseJson(pose)}, {"result", PoseJson(result)}});
    return kExitAnswer;
  }
  TextTable table;
  table.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  table.AddPoseRow("pose", pose, options.precision);
  // The table labels this row "inverse", while the JSON member is "result", the same key that
  // compose uses.
  table.AddPoseRow("inverse", result, options.precision);
  std::cout << table.Render();
  return kExitAnswer;
}

// Settles the options before StreamList opens the input or output, then leaves the reading, the
// labels and the line ends to it.
int RunTransformPoints(const TransformPointsOptions& arguments, const CommonOptions& options) {
  if (!arguments.inputGiven) throw InputError("transform-points needs --input FILE (- for standard input)");
  if (arguments.input.empty()) throw InputError("--input: the file name is empty (use - for standard input)");
  if (options.json) throw InputError("--json does not apply to transform-points: lists are written as CSV lines");
  const Pose pose = ParsePose(arguments.pose, "--pose");
  // Checked once up front; otherwise angles too large to convert would be refused only by the
  // batch computation, after input had been read.
  RequireConvertibleAngles(pose, "--pose");
  ListJob job;
  job.inputPath = arguments.input;
  job.outputPath = arguments.outputGiven ? arguments.output : "-";
  // The default of 6 decimals is for tables. Without --precision, -1 keeps the shortest exact
  // text, so 0.1 stays "0.1" and not "0.100000".
  job.precision = options.precisionGiven ? options.precision : -1;
  // A line such as "tip,1,0,0" has one field more than this, so its first field is taken as the
  // label. Both counts must agree with the stride of 3 in computeValues.
  job.fieldCount = 3;
  job.resultCount = 3;
  job.lineForm = "x,y,z";
  // A lone "-" is standard output; an empty name or one such as "-out.csv" is refused.
  if (job.outputPath != "-" && (job.outputPath.empty() || job.outputPath[0] == '-')) {
    throw InputError("--output: '" + job.outputPath + "' is not a file name (use - for standard output)");
  }
  // The list is written while it is still being read, so input and output must differ. For
  // standard output StreamList makes its own test.
  if (job.outputPath != "-" && SameFile(job.inputPath, job.outputPath)) {
    throw InputError("--output names the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write to another file");
  }
  job.jobs = arguments.jobs > 0 ? arguments.jobs : AvailableCores();
  const operations::PoseValues poseValues = operations::FromPose(pose);
  // Holds poseValues by reference, so that variable must live until StreamList returns. It may run
  // on several threads at once; they share the constant pose and otherwise work on their own
  // batch.
  job.computeValues = [&poseValues](const double* inputs, double* results, std::size_t count,
                                    const long* lineNumbers, LineNotes* notes) {
    std::vector<operations::PointValues> points(count);
    // Points lie three doubles apart: i = 2 reads inputs[6] to inputs[8], and its result goes to
    // the same places in results.
    for (std::size_t i = 0; i < count; ++i) points[i] = {inputs[3 * i], inputs[3 * i + 1], inputs[3 * i + 2]};
    const operations::PointsResult moved = operations::TransformPoints(poseValues, points);
    RequireAnswer(moved.status, moved.reports, "transform-points");
    NoteLibraryReports(moved.reports, lineNumbers, count, notes);
    for (std::size_t i = 0; i < count; ++i) {
      for (int k = 0; k < 3; ++k) results[3 * i + k] = moved.points[i][k];
    }
  };
  StreamList(job);
  return kExitAnswer;
}

int RunMatrix(const MatrixOptions& arguments, const CommonOptions& options) {
  const Pose pose = ParsePose(arguments.pose, "pose");
  const operations::MatrixResult matrix = operations::PoseToMatrix(operations::FromPose(pose));
  RequireAnswer(matrix.status, matrix.reports, "matrix");
  ShowLibraryReports(matrix.reports);
  if (options.json) {
    // JSON repeats the pose beside the matrix; the table below shows the matrix alone.
    std::cout << JsonText(Json{{"command", "matrix"}, {"pose", PoseJson(pose)}, {"matrix", MatrixJson(matrix.matrix)}});
    return kExitAnswer;
  }
  TextTable table;
  AddMatrixRows(table, matrix.matrix, options.precision);
  std::cout << "the homogeneous matrix [R t; 0 0 0 1] of the pose, row by row\n" << table.Render();
  return kExitAnswer;
}

int RunPoseFromMatrix(const PoseFromMatrixOptions& arguments, const CommonOptions& options) {
  if (!arguments.matrixGiven) throw InputError("pose needs --matrix M: 16 numbers, the 4x4 matrix row by row");
  const std::vector<double> numbers = ParseNumberList(arguments.matrix, "--matrix");
  // The copy below reads exactly numbers[0] to numbers[15]: a shorter list would be read past its
  // end, a longer one silently cut.
  if (numbers.size() != 16) {
    throw InputError("--matrix: expected 16 numbers (the 4x4 matrix row by row), got " +
                     std::to_string(numbers.size()));
  }
  operations::MatrixValues matrix;
  for (std::size_t i = 0; i < 16; ++i) matrix[i] = numbers[i];
  const operations::PoseResult pose = operations::MatrixToPose(matrix);
  // Stands in for RequireAnswer, to tell the user which conditions a rigid matrix must meet.
  if (pose.status == operations::Status::kBadArgument) {
    throw InputError(
        "--matrix: not a rigid transformation (the last row must be 0,0,0,1 and the rotation block orthonormal "
        "within 1e-5 with a positive determinant)");
  }
  ShowLibraryReports(pose.reports);
  const Pose result = operations::ToPose(pose.pose);
  if (options.json) {
    // The matrix is the one given, not one recomputed from the pose.
    std::cout << JsonText(Json{{"command", "pose"}, {"matrix", MatrixJson(matrix)}, {"pose", PoseJson(result)}});
    return kExitAnswer;
  }
  TextTable table;
  table.AddRow({"", "X", "Y", "Z", "A", "B", "C"});
  table.AddPoseRow("pose", result, options.precision);
  std::cout << table.Render();
  return kExitAnswer;
}

}  // namespace cli
}  // namespace vantrel
