/*
 * Writes table rows as text lines and reads them back, each list of numbers preceded by its
 * length. FormatGoldenRow and ReadGoldenTable must keep the same field order, since fields are
 * told apart only by position. Rows go into the caller's vector as they parse, so those ahead of a
 * malformed line stay there when the read fails.
 */
#include "tests/golden/golden_table.h"

#include <fstream>
#include <sstream>

#include "tests/golden/golden_routines.h"

namespace vantrel {
namespace testing {
namespace {

bool ReadNumbers(std::istringstream& in, std::vector<double>* values) {
  size_t count = 0;
  if (!(in >> count)) return false;
  values->resize(count);
  for (size_t i = 0; i < count; ++i) {
    std::string text;
    if (!(in >> text) || !ParseExact(text, &(*values)[i])) return false;
  }
  return true;
}

}  // namespace

std::string FormatGoldenRow(const GoldenRow& row) {
  std::string line = row.name + " " + std::to_string(row.reports) + " " + std::to_string(row.inputs.size());
  for (double value : row.inputs) line += " " + ExactText(value);
  line += " " + std::to_string(row.outputs.size());
  for (double value : row.outputs) line += " " + ExactText(value);
  return line;
}

bool ReadGoldenTable(const std::string& path, std::vector<GoldenRow>* rows, int* badLine) {
  std::ifstream file(path);
  *badLine = 0;
  // A file that can't be opened leaves *badLine at 0, which no malformed line can give because
  // numbering starts at 1.
  if (!file) return false;
  std::string text;
  int number = 0;
  while (std::getline(file, text)) {
    ++number;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream in(text);
    GoldenRow row;
    row.line = number;
    std::string rest;
    // Text left after the last result also makes the row malformed: "f 0 1 0x1p+0 1 0x1p+1 7"
    // fails on the 7.
    if (!(in >> row.name >> row.reports) || !ReadNumbers(in, &row.inputs) || !ReadNumbers(in, &row.outputs) ||
        (in >> rest)) {
      *badLine = number;
      return false;
    }
    rows->push_back(row);
  }
  return true;
}

}  // namespace testing
}  // namespace vantrel
