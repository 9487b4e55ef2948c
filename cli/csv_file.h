#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
namespace cli {

// One data line of a CSV file with its line number in the file (1-based).
struct CsvRow {
  int lineNumber;
  std::vector<double> values;
};

// Why a line's first field, a number, is not taken as its label.
inline constexpr const char* kNumericLabelHint = "a label is a field that is not a number (write P1, not 1)";

// A header is a first line none of whose comma-separated fields is a number
// ("rx,ry,rz,mx,my,mz"). A first line with numbers is data, also when one of
// its fields is faulty or a number in another form (hexadecimal, quoted,
// separated by blanks), so that the fault is named instead of skipped.
bool IsHeaderLine(std::string_view line);

// Reads a CSV file of numbers ("-" is standard input) through the bounded
// reader: an optional header line (see IsHeaderLine), blank lines skipped,
// every other line exactly `columns` comma-separated numbers. Throws
// InputError naming the file and the line.
std::vector<CsvRow> ReadCsvNumbers(const std::string& path, std::size_t columns, std::size_t byteLimit);

// Why `label` cannot be a label, empty when it can: a label is at most 64
// bytes of UTF-8 text without quotes and control characters, so that tables,
// JSON and drawings show it as it was written.
std::string LabelFault(std::string_view label);

// One data line of a CSV file whose lines may begin with a label.
struct LabelledRow {
  int lineNumber;
  std::string label;  // the line's own label, or the prefix and its 1-based position
  bool labelled;      // whether the line had its own label
  std::vector<double> values;
};

// Reads a CSV file as ReadCsvNumbers does, but each data line may begin with
// a label (P1,500,0,200,0,0,0). A label is a field that is no number and
// passes LabelFault; unlabelled lines are named `prefix` and their position.
// Labels and names must differ from each other. Throws InputError naming the
// file and the line.
std::vector<LabelledRow> ReadLabelledCsv(const std::string& path, std::size_t columns, std::size_t byteLimit,
                                         const std::string& prefix = "P");

// ReadCsvNumbers for lines that may begin with a label, as ReadLabelledCsv
// reads them, the labels passed over and free to repeat (a point taught
// several times under one name).
std::vector<CsvRow> ReadCsvNumbersAfterLabels(const std::string& path, std::size_t columns, std::size_t byteLimit);

// ReadLabelledCsv for lines of `columns` or `columns` + 1 numbers, the same
// count on every line (the best fit's optional weight column).
std::vector<LabelledRow> ReadLabelledCsvWithOptionalColumn(const std::string& path, std::size_t columns,
                                                           std::size_t byteLimit);

}  // namespace cli
}  // namespace vantrel
