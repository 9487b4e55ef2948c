#include "cli/csv_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command_errors.h"
#include "cli/number_list.h"

namespace vantrel {
namespace cli {

std::string ReadTextFile(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) throw InputError(path + ": is a directory, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path + ": cannot open the file");
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw InputError(path + ": cannot read the file");
  return content.str();
}

std::vector<CsvRow> ReadCsvNumbers(const std::string& path, std::size_t columns) {
  std::istringstream lines(ReadTextFile(path));
  std::vector<CsvRow> rows;
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (lineNumber == 1) continue;  // the header
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = path + " line " + std::to_string(lineNumber);
    std::vector<double> values = ParseNumberList(line, where);
    if (values.size() != columns) {
      throw InputError(where + ": expected " + std::to_string(columns) + " comma-separated numbers, got " +
                       std::to_string(values.size()));
    }
    rows.push_back(CsvRow{lineNumber, values});
  }
  if (lineNumber == 0) throw InputError(path + ": the file is empty (a header line is expected)");
  return rows;
}

}  // namespace cli
}  // namespace vantrel
