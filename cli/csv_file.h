#pragma once

#include <string>
#include <vector>

namespace vantrel {
namespace cli {

// One data line of a CSV file with its line number in the file (1-based).
struct CsvRow {
  int lineNumber;
  std::vector<double> values;
};

// Reads a CSV file of numbers: the first line is a header and is skipped,
// blank lines are skipped, every other line must hold exactly `columns`
// comma-separated numbers. Throws InputError naming the file and the line.
std::vector<CsvRow> ReadCsvNumbers(const std::string& path, std::size_t columns);

// The whole content of a file; InputError when it cannot be read.
std::string ReadTextFile(const std::string& path);

}  // namespace cli
}  // namespace vantrel
