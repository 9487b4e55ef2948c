#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <ostream>

#include <unistd.h>

namespace vantrel {
namespace bench {
namespace {

double NanosecondsPerUnit(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return 1.0;
    case benchmark::kMicrosecond:
      return 1e3;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kSecond:
      return 1e9;
  }
  return 1.0;
}

}  // namespace

void RatioReporter::Print(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  GetOutputStream() << text;
}

RatioReporter::RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.benchmark_name();
    const size_t slash = name.find('/');
    if (slash == std::string::npos) continue;
    const std::string implementation = name.substr(0, slash);
    const std::string computation = name.substr(slash + 1);
    if (std::find(order_.begin(), order_.end(), computation) == order_.end()) order_.push_back(computation);
    // A benchmark that does several calls per iteration says how many in
    // its counter "per".
    const auto per = run.counters.find("per");
    const double calls = per == run.counters.end() ? 1.0 : static_cast<double>(per->second);
    const double nanoseconds = run.GetAdjustedCPUTime() * NanosecondsPerUnit(run.time_unit) / calls;
    nanoseconds_[implementation][computation].push_back(nanoseconds);
  }
}

namespace {

// Sums over the export rows: both modes of the three shifts and VBInterface.
bool IsExport(const std::string& computation) {
  const bool list = computation.find(" list") != std::string::npos;
  return !list && (computation.rfind("ShiftIn", 0) == 0 || computation == "VBInterface");
}

// The best run: on a shared machine the other runs only add the load of
// other processes.
double Best(std::vector<double> runs) { return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end()); }

// The median run (the lower middle one for an even count), less moved by one
// lucky or unlucky run than the best.
double Median(std::vector<double> runs) {
  if (runs.empty()) return 0.0;
  const auto middle = runs.begin() + static_cast<std::ptrdiff_t>((runs.size() - 1) / 2);
  std::nth_element(runs.begin(), middle, runs.end());
  return *middle;
}

}  // namespace

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  size_t repetitions = 1;
  for (const auto& byImplementation : nanoseconds_)
    for (const auto& byComputation : byImplementation.second)
      repetitions = std::max(repetitions, byComputation.second.size());
  if (repetitions == 1) {
    PrintTable("", Best);
  } else {
    PrintTable("best of the repetitions", Best);
    PrintTable("median of the repetitions", Median);
  }
  GetOutputStream() << std::flush;
}

void RatioReporter::PrintTable(const char* title, double (*pick)(std::vector<double>)) {
  // The columns: times of the library, KDL and Eigen; the library's floor with
  // and without dependencies and KDL's floor; then the ratios.
  static const char* const kTimes[] = {"Library", "KDL", "Eigen", "Floor", "FreeFloor", "KDLFloor"};
  if (*title) Print("\n%s\n", title);
  Print("\n%-22s %9s %9s %9s %9s %9s %9s %8s %8s %8s %8s %8s\n", "per call (ns)", "library", "KDL", "Eigen",
        "floor", "free", "KDLfloor", "lib/KDL", "lib/Eig", "lib/flr", "lib/free", "flr/KDLf");
  const auto& library = nanoseconds_["Library"];
  double sums[6] = {0, 0, 0, 0, 0, 0};
  bool complete[6] = {true, true, true, true, true, true};
  bool anyExport = false;
  auto printRow = [&](const std::string& name, const double* times, const bool* present) {
    Print("%-22s", name.c_str());
    for (int i = 0; i < 6; ++i) {
      if (present[i]) {
        Print(" %9.1f", times[i]);
      } else {
        Print(" %9s", "-");
      }
    }
    const int ratios[5][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {3, 5}};
    for (const auto& r : ratios) {
      if (present[r[0]] && present[r[1]]) {
        Print(" %8.2f", times[r[0]] / times[r[1]]);
      } else {
        Print(" %8s", "-");
      }
    }
    Print("\n");
  };
  // By name: with --benchmark_enable_random_interleaving the runs come in
  // no fixed order.
  std::vector<std::string> rows = order_;
  std::sort(rows.begin(), rows.end());
  for (const std::string& computation : rows) {
    if (library.find(computation) == library.end()) continue;
    double times[6];
    bool present[6];
    for (int i = 0; i < 6; ++i) {
      const auto& byComputation = nanoseconds_[kTimes[i]];
      const auto found = byComputation.find(computation);
      present[i] = found != byComputation.end();
      times[i] = present[i] ? pick(found->second) : 0.0;
    }
    printRow(computation, times, present);
    if (IsExport(computation)) {
      anyExport = true;
      for (int i = 0; i < 6; ++i) {
        sums[i] += times[i];
        complete[i] = complete[i] && present[i];
      }
    }
  }
  if (anyExport) printRow("sum of the exports", sums, complete);
}

}  // namespace bench
}  // namespace vantrel
