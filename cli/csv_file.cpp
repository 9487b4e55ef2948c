#include "cli/csv_file.h"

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
    // For the last field `end` is npos, and substr then takes the rest of the line.
    const std::string_view field = line.substr(start, end == std::string_view::npos ? end : end - start);
    const NumberFault fault = ReadNumber(field, &value);
    // Anything but a word: a number, or one in a form the messages explain.
    if (fault != NumberFault::kNotANumber && fault != NumberFault::kMissing) return false;
    // The last field was reached without meeting a number: "rx,ry" is a header, while "rx,2" has
    // already returned false at its second field.
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::vector<CsvRow> ReadCsvNumbers(const std::string& path, std::size_t columns, std::size_t byteLimit) {
  InputLines lines(path, byteLimit);
  std::vector<CsvRow> rows;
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
    std::vector<double> values = ParseNumberList(line, where);
    if (values.size() != columns) {
      throw InputError(where + ": expected " + std::to_string(columns) + " comma-separated numbers, got " +
                       std::to_string(values.size()));
    }
    rows.push_back(CsvRow{lineNumber, std::move(values)});
  }
  // A header counts as content, so a file with nothing but a header returns no rows and the caller
  // must check the number it needs.
  if (!any) throw InputError(lines.Name() + ": the file is empty");
  return rows;
}

}  // namespace cli
}  // namespace vantrel
