#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vantrel {
namespace bench {

// The console reporter, followed by a table of the time per call of each
// benchmark "Library/<what>" against "KDL/<what>" and "Eigen/<what>" and
// against the floors "Floor/<what>" (the library's mathematical-function
// calls with their dependencies), "FreeFloor/<what>" (the same calls without
// them) and "KDLFloor/<what>" (KDL's calls with their dependencies), with a
// last row summing the exports (both modes of the shifts and VBInterface).
// With --benchmark_repetitions it prints the table twice: from the best run
// of each benchmark, and from the median run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RatioReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // printf-style text on the reporter's stream, so that it stays in order
  // with the table above it.
  void Print(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  // One table, each benchmark's time taken by `pick` from its runs.
  void PrintTable(const char* title, double (*pick)(std::vector<double>));
  // Nanoseconds of CPU time per call of every run, by implementation and
  // computation.
  std::map<std::string, std::map<std::string, std::vector<double>>> nanoseconds_;
  std::vector<std::string> order_;
};

}  // namespace bench
}  // namespace vantrel
