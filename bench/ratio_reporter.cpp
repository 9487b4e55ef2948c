#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdarg>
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
    // With --benchmark_repetitions the table keeps the best run: on a shared
    // machine the other runs only add the load of other processes.
    const double nanoseconds = run.GetAdjustedCPUTime() * NanosecondsPerUnit(run.time_unit);
    auto& times = nanoseconds_[implementation];
    const auto found = times.find(computation);
    times[computation] = found == times.end() ? nanoseconds : std::min(found->second, nanoseconds);
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  Print("\n%-28s %12s %12s %12s %14s %14s\n", "per call", "library ns", "KDL ns", "Eigen ns", "library/KDL",
              "library/Eigen");
  const auto& library = nanoseconds_["Library"];
  for (const std::string& computation : order_) {
    const auto own = library.find(computation);
    if (own == library.end()) continue;
    Print("%-28s %12.1f", computation.c_str(), own->second);
    for (const char* other : {"KDL", "Eigen"}) {
      const auto& times = nanoseconds_[other];
      const auto found = times.find(computation);
      if (found == times.end()) {
        Print(" %12s", "-");
      } else {
        Print(" %12.1f", found->second);
      }
    }
    for (const char* other : {"KDL", "Eigen"}) {
      const auto& times = nanoseconds_[other];
      const auto found = times.find(computation);
      if (found == times.end()) {
        Print(" %14s", "-");
      } else {
        Print(" %14.2f", own->second / found->second);
      }
    }
    Print("\n");
  }
  GetOutputStream() << std::flush;
}

}  // namespace bench
}  // namespace vantrel
