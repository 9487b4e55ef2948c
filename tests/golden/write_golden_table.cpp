// Writes the golden table to standard output: for every routine of the
// catalog its fixed edge inputs and a run of generated inputs, each with the
// number of reports the call made and its results as exact hexadecimal
// doubles. scripts/make-golden.sh runs it.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/message_sink.h"
#include "tests/golden/golden_routines.h"
#include "tests/golden/golden_table.h"

namespace {

constexpr int kRandomCasesPerRoutine = 40;

std::atomic<int> reportCount{0};

void CountReport(const std::string&, void*) { ++reportCount; }

// The seed of a routine depends on its name only, so that adding a routine
// leaves the other rows as they are.
uint64_t SeedFor(const char* name) {
  uint64_t hash = 1469598103934665603ULL;
  for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ULL;
  return hash;
}

}  // namespace

int main() {
  using namespace vantrel::testing;
  vantrel::SetMessageSink(CountReport, nullptr);
  std::ostringstream discardedConsole;
  vantrel::SetConsole(&discardedConsole);

  std::printf("# name reports nIn inputs... nOut outputs..., numbers as %%a; regenerate with scripts/make-golden.sh\n");
  for (const GoldenRoutine& routine : GoldenRoutines()) {
    std::vector<std::vector<double>> cases = routine.edgeInputs();
    GoldenRandom random(SeedFor(routine.name));
    for (int k = 0; k < kRandomCasesPerRoutine; ++k) {
      std::vector<double> inputs;
      routine.randomInputs(random, inputs);
      cases.push_back(inputs);
    }
    for (const std::vector<double>& inputs : cases) {
      GoldenRow row;
      row.name = routine.name;
      row.inputs = inputs;
      reportCount = 0;
      row.outputs = routine.evaluate(inputs);
      row.reports = reportCount;
      std::printf("%s\n", FormatGoldenRow(row).c_str());
      discardedConsole.str("");
    }
  }
  vantrel::SetConsole(nullptr);
  vantrel::SetMessageSink(nullptr, nullptr);
  return 0;
}
