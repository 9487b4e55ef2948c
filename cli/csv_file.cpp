/*
 * Turns the lines of a CSV file into rows of numbers, each with its line number and, where
 * allowed, a label. Four public readers share ReadRows and differ in the flags they pass: whether
 * labels are allowed, whether they must differ, and whether one extra column may appear. Each line
 * goes through the header and blank-line tests, then label splitting, then number parsing and the
 * count check. A fault ends the read with an InputError, so no partial result is returned.
 */
#include "cli/csv_file.h"

#include <map>

#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/number_grammar.h"
#include "cli/number_list.h"
#include "cli/shown_text.h"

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

bool HoldsControlCharacter(std::string_view text) {
  for (char c : text) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there,
    // compare below 0x20, and make a non-ASCII label count as holding a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return true;
  }
  return false;
}

}  // namespace

std::string LabelFault(std::string_view label) {
  // The length is tested first, so the messages below never quote a label of more than 64 bytes.
  if (label.size() > kLongestLabel) return "the label is longer than " + std::to_string(kLongestLabel) + " characters";
  if (label.find('"') != std::string_view::npos) return "the label holds a quote; write labels without quotes";
  if (!IsUtf8(label)) return "the label " + QuotedText(label) + " is not UTF-8 text; save the file as UTF-8";
  if (HoldsControlCharacter(label)) return "the label " + QuotedText(label) + " holds a control character";
  return std::string();
}

namespace {

// Splits a label from the line when its first field is a word; the rest of
// the line is then the numbers.
bool SplitLabel(std::string_view line, std::string_view* label, std::string_view* numbers) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  double value = 0.0;
  // Only kNotANumber makes a label. A first field with any other fault stays with the numbers, so
  // that ParseNumberList meets it instead of it passing for a name.
  if (ReadNumber(line.substr(0, comma), &value) != NumberFault::kNotANumber) return false;
  *label = TrimBlanks(line.substr(0, comma));
  *numbers = line.substr(comma + 1);
  return true;
}

// The one reader behind both: header, blank lines, labels when allowed, and
// the count of numbers on each line.
std::vector<LabelledRow> ReadRows(const std::string& path, std::size_t columns, std::size_t byteLimit,
                                  bool allowLabels, const std::string& prefix, bool optionalColumn = false,
                                  bool distinctLabels = true) {
  InputLines lines(path, byteLimit);
  std::vector<LabelledRow> rows;
  std::map<std::string, int> labels;  // each label the file gives, with its line
  std::string_view line;
  // Set by a header as well as by data: a file with only a header gives no rows and no error,
  // while one with only blank lines is reported as empty.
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
      // The position counts data rows, labelled or not: with prefix P, an unlabelled line after
      // one labelled line becomes P2.
      name = prefix + std::to_string(rows.size() + 1);
      if (labelled) {
        const std::string fault = LabelFault(label);
        if (!fault.empty()) throw InputError(where + ": " + fault);
        name = std::string(label);
      }
      if (labelled && distinctLabels) {
        const auto given = labels.emplace(name, lineNumber);
        if (!given.second) {
          throw InputError(where + ": the label " + QuotedText(name) + " is used twice (also on line " +
                           std::to_string(given.first->second) + ")");
        }
      }
    }
    std::vector<double> values = ParseNumberList(numbers, where);
    // With an optional column the first data line sets the count of every line.
    const std::size_t expected =
        optionalColumn && (rows.empty() ? values.size() == columns + 1 : rows.front().values.size() == columns + 1)
            ? columns + 1
            : columns;
    // With columns = 3, a first row of 4 numbers makes 4 the count, and a later row of 3 is
    // refused. A first row of 5 fails with 3 as the expected count.
    if (optionalColumn && values.size() != expected) {
      throw InputError(where + ": expected " + std::to_string(expected) + " comma-separated numbers" +
                       (labelled ? " after the label" : "") + ", got " + std::to_string(values.size()));
    } else if (!optionalColumn && values.size() != columns) {
      // The hint is added when an unlabelled line has exactly one number too many, as
      // 1,500,0,200,0,0,0 has for six columns.
      throw InputError(where + ": expected " + std::to_string(columns) + " comma-separated numbers" +
                       (labelled ? " after the label" : "") + ", got " + std::to_string(values.size()) +
                       (allowLabels && !labelled && values.size() == columns + 1 ? std::string("; ") + kNumericLabelHint
                                                                                 : std::string()));
    }
    rows.push_back(LabelledRow{lineNumber, std::move(name), labelled, std::move(values)});
  }
  if (!any) throw InputError(lines.Name() + ": the file is empty");
  // A line without a label is named by its position; that name must not
  // be one the file gives another line.
  for (const LabelledRow& row : rows) {
    const auto taken = row.labelled ? labels.end() : labels.find(row.label);
    if (taken != labels.end()) {
      throw InputError(lines.Name() + " line " + std::to_string(row.lineNumber) + ": the line has no label, and " +
                       QuotedText(row.label) + ", the name it would be given, is the label of line " +
                       std::to_string(taken->second) + "; give this line a label of its own");
    }
  }
  return rows;
}

}  // namespace

std::vector<CsvRow> ReadCsvNumbers(const std::string& path, std::size_t columns, std::size_t byteLimit) {
  std::vector<CsvRow> rows;
  for (LabelledRow& row : ReadRows(path, columns, byteLimit, false, std::string())) {
    rows.push_back(CsvRow{row.lineNumber, std::move(row.values)});
  }
  return rows;
}

std::vector<LabelledRow> ReadLabelledCsv(const std::string& path, std::size_t columns, std::size_t byteLimit,
                                         const std::string& prefix) {
  return ReadRows(path, columns, byteLimit, true, prefix);
}

std::vector<CsvRow> ReadCsvNumbersAfterLabels(const std::string& path, std::size_t columns, std::size_t byteLimit) {
  std::vector<CsvRow> rows;
  // distinctLabels is false, so no label enters the map and both clash checks fall away;
  // LabelFault still refuses a malformed label.
  for (LabelledRow& row : ReadRows(path, columns, byteLimit, true, "P", false, false)) {
    rows.push_back(CsvRow{row.lineNumber, std::move(row.values)});
  }
  return rows;
}

std::vector<LabelledRow> ReadLabelledCsvWithOptionalColumn(const std::string& path, std::size_t columns,
                                                           std::size_t byteLimit) {
  return ReadRows(path, columns, byteLimit, true, "P", true);
}

}  // namespace cli
}  // namespace vantrel
