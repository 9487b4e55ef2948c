#pragma once

#include <string>
#include <vector>

namespace vantrel {
namespace testing {

// One row of the golden table: routine name, the number of reports the call
// made, its inputs and its results.
struct GoldenRow {
  int line = 0;
  std::string name;
  int reports = 0;
  std::vector<double> inputs;
  std::vector<double> outputs;
};

// The line of a row: "name reports nIn in... nOut out...", numbers as %a.
std::string FormatGoldenRow(const GoldenRow& row);
// Reads the table; lines starting with '#' are comments. A malformed line
// yields false with its number in *badLine.
bool ReadGoldenTable(const std::string& path, std::vector<GoldenRow>* rows, int* badLine);

}  // namespace testing
}  // namespace vantrel
