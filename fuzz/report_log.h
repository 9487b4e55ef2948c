#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel {
namespace fuzzing {

// Collects the reports of one fuzz input instead of showing them, so that the
// targets can check which reports a call made and how many.
class ReportLog {
 public:
  // Installs the log as the message sink and sends the console to a stream
  // that discards everything.
  static void Install();
  static void Clear();
  static const std::vector<std::string>& Texts();
  // Number of reports whose text is not one of the allowed ones.
  static int CountOther(std::initializer_list<const char*> allowed);
};

// Stops the fuzzer with a finding; the input is kept as the crash artifact.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  for (const std::string& text : ReportLog::Texts()) std::fprintf(stderr, "  report: %s\n", text.c_str());
  std::abort();
}

inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

}  // namespace fuzzing
}  // namespace vantrel
