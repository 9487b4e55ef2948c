#include "cli/csv_file.h"

#include <set>

#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/number_grammar.h"
#include "cli/number_list.h"

namespace vantrel {
namespace cli {

bool IsHeaderLine(std::string_view line) {
  if (TrimBlanks(line).empty()) return false;
  // Numbers separated by ';' are data in the wrong form, not a header.
  const char separator = line.find(';') != std::string_view::npos ? ';' : ',';
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    double value = 0.0;
    const std::string_view field = line.substr(start, end == std::string_view::npos ? end : end - start);
    const NumberFault fault = ReadNumber(field, &value);
    // Anything but a word: a number, or one in a form the messages explain.
    if (fault != NumberFault::kNotANumber && fault != NumberFault::kMissing) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

namespace {

constexpr std::size_t kLongestLabel = 64;

// Splits a label from the line when its first field is a word; the rest of
// the line is then the numbers.
bool SplitLabel(std::string_view line, std::string_view* label, std::string_view* numbers) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  double value = 0.0;
  if (ReadNumber(line.substr(0, comma), &value) != NumberFault::kNotANumber) return false;
  *label = TrimBlanks(line.substr(0, comma));
  *numbers = line.substr(comma + 1);
  return true;
}

// The one reader behind both: header, blank lines, labels when allowed, and
// the count of numbers on each line.
std::vector<LabelledRow> ReadRows(const std::string& path, std::size_t columns, std::size_t byteLimit,
                                  bool allowLabels, bool optionalColumn = false) {
  InputLines lines(path, byteLimit);
  std::vector<LabelledRow> rows;
  // Every name so far, kept from the first labelled line on: before it the
  // names P1, P2, ... differ anyway, and a file without labels needs none.
  std::set<std::string> labels;
  bool anyLabelled = false;
  std::string_view line;
  bool any = false;
  while (lines.Next(&line)) {
    const int lineNumber = static_cast<int>(lines.LineNumber());
    if (lineNumber == 1 && IsHeaderLine(line)) {
      any = true;
      continue;
    }
    if (TrimBlanks(line).empty()) continue;
    any = true;
    const std::string where = lines.Name() + " line " + std::to_string(lineNumber);
    std::string_view label, numbers = line;
    std::string name;
    const bool labelled = allowLabels && SplitLabel(line, &label, &numbers);
    if (allowLabels) {
      name = "P" + std::to_string(rows.size() + 1);
      if (labelled) {
        if (label.size() > kLongestLabel) {
          throw InputError(where + ": the label is longer than " + std::to_string(kLongestLabel) + " characters");
        }
        if (label.find('"') != std::string_view::npos) {
          throw InputError(where + ": the label holds a quote; write labels without quotes");
        }
        name = std::string(label);
      }
      if (labelled && !anyLabelled) {
        anyLabelled = true;
        for (const LabelledRow& row : rows) labels.insert(row.label);
      }
      if (anyLabelled && !labels.insert(name).second) {
        throw InputError(where + ": the label '" + name + "' is used twice");
      }
    }
    std::vector<double> values = ParseNumberList(numbers, where);
    // With an optional column the first data line sets the count of every line.
    const std::size_t expected =
        optionalColumn && (rows.empty() ? values.size() == columns + 1 : rows.front().values.size() == columns + 1)
            ? columns + 1
            : columns;
    if (optionalColumn && values.size() != expected) {
      throw InputError(where + ": expected " + std::to_string(expected) + " comma-separated numbers" +
                       (labelled ? " after the label" : "") + ", got " + std::to_string(values.size()));
    } else if (!optionalColumn && values.size() != columns) {
      throw InputError(where + ": expected " + std::to_string(columns) + " comma-separated numbers" +
                       (labelled ? " after the label" : "") + ", got " + std::to_string(values.size()));
    }
    rows.push_back(LabelledRow{lineNumber, std::move(name), labelled, std::move(values)});
  }
  if (!any) throw InputError(lines.Name() + ": the file is empty");
  return rows;
}

}  // namespace

std::vector<CsvRow> ReadCsvNumbers(const std::string& path, std::size_t columns, std::size_t byteLimit) {
  std::vector<CsvRow> rows;
  for (LabelledRow& row : ReadRows(path, columns, byteLimit, false)) {
    rows.push_back(CsvRow{row.lineNumber, std::move(row.values)});
  }
  return rows;
}

std::vector<LabelledRow> ReadLabelledCsv(const std::string& path, std::size_t columns, std::size_t byteLimit) {
  return ReadRows(path, columns, byteLimit, true);
}

std::vector<LabelledRow> ReadLabelledCsvWithOptionalColumn(const std::string& path, std::size_t columns,
                                                           std::size_t byteLimit) {
  return ReadRows(path, columns, byteLimit, true, true);
}

}  // namespace cli
}  // namespace vantrel
