// Every row of the checked-in golden table is recomputed and compared bit for
// bit: same results, same number of reports.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/golden/golden_routines.h"
#include "tests/golden/golden_table.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

// Checks the routines against stored results: one test checks that table and routine list name the
// same routines, and a parameterised suite runs once per routine, picks its rows by name and
// evaluates their inputs. Both draw on the rows held here, which are read on first use and kept
// for the whole run, so a failed read is reported once, in whichever test asks first.
const std::vector<GoldenRow>& Table() {
  static const std::vector<GoldenRow> rows = [] {
    std::vector<GoldenRow> read;
    int badLine = 0;
    if (!ReadGoldenTable(VANTREL_GOLDEN_TABLE, &read, &badLine)) {
      ADD_FAILURE() << "cannot read " << VANTREL_GOLDEN_TABLE << " (line " << badLine << ")";
    }
    return read;
  }();
  return rows;
}

TEST(GoldenTable, NamesOnlyKnownRoutinesAndCoversEachOfThem) {
  std::map<std::string, int> rowsPerRoutine;
  for (const GoldenRow& row : Table()) {
    EXPECT_NE(FindGoldenRoutine(row.name), nullptr) << "line " << row.line << ": unknown routine " << row.name;
    ++rowsPerRoutine[row.name];
  }
  for (const GoldenRoutine& routine : GoldenRoutines()) {
    // Indexing the map inserts a zero count for a routine without rows, so it fails here by name.
    EXPECT_GT(rowsPerRoutine[routine.name], 0) << routine.name << " has no rows; run scripts/make-golden.sh";
  }
}

class GoldenRoutineTest : public ::testing::TestWithParam<std::string> {};

// The table comes from the optimised GCC build; where a routine's
// not-a-number signs follow the optimiser's arrangement, other builds (the
// unoptimised sanitizer build, Clang, which arranges the operations its own
// way) compare its not-a-numbers without their signs.
#if defined(__OPTIMIZE__) && !defined(__clang__)
constexpr bool kOptimisedBuild = true;
#else
constexpr bool kOptimisedBuild = false;
#endif

// Leniency covers only two not-a-numbers of different sign: 0.0 against -0.0 still fails, as does
// a number against a not-a-number.
bool SameResult(double got, double expected, bool withNotANumberSigns) {
  if (SameBits(got, expected)) return true;
  return !withNotANumberSigns && std::isnan(got) && std::isnan(expected);
}

TEST_P(GoldenRoutineTest, ReproducesEveryRowBitForBit) {
  const GoldenRoutine* routine = FindGoldenRoutine(GetParam());
  ASSERT_NE(routine, nullptr);
  const bool withNotANumberSigns = kOptimisedBuild || !routine->notANumberSignsFollowTheOptimiser;
  int compared = 0;
  for (const GoldenRow& row : Table()) {
    if (row.name != routine->name) continue;
    ++compared;
    std::vector<double> outputs;
    size_t reports = 0;
    {
      RecordingSink sink;
      CapturedConsole console;
      outputs = routine->evaluate(row.inputs);
      // Counted inside the block, because the sink is gone once it closes.
      reports = sink.Messages().size();
    }
    EXPECT_EQ(reports, static_cast<size_t>(row.reports)) << "line " << row.line << " (" << row.name << ")";
    // A fatal check, since the loop below indexes the row's outputs by the size of the computed
    // ones; a mismatch ends this routine's test, leaving its later rows uncompared.
    ASSERT_EQ(outputs.size(), row.outputs.size()) << "line " << row.line << " (" << row.name << ")";
    for (size_t i = 0; i < outputs.size(); ++i) {
      EXPECT_TRUE(SameResult(outputs[i], row.outputs[i], withNotANumberSigns))
          << "line " << row.line << " (" << row.name << "), result " << i << ": " << ExactText(outputs[i])
          << " instead of " << ExactText(row.outputs[i]);
    }
  }
  // Without this, a routine with no matching rows would pass having compared nothing.
  EXPECT_GT(compared, 0) << routine->name << " has no rows in the table";
}

std::vector<std::string> RoutineNames() {
  std::vector<std::string> names;
  for (const GoldenRoutine& routine : GoldenRoutines()) names.push_back(routine.name);
  return names;
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names: "a.b" and
// "a-b" would both become "a_b" and clash.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  // The cast matters because isalnum is undefined for negative char values other than EOF.
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Routines, GoldenRoutineTest, ::testing::ValuesIn(RoutineNames()), TestName);

}  // namespace
}  // namespace testing
}  // namespace vantrel
