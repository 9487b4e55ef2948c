// A C++ host, linked with the import library, whose message handler throws:
// the exception ends at the report inside the DLL, and the call writes the
// result it writes with a handler that returns. Built for 64-bit Windows,
// where MinGW-w64 unwinds through SEH and so across the DLL's frames; the
// exit code is the number of failed checks.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <vantrel/vantrel.h>

namespace {

int reports = 0;

void VANTREL_CALL Quiet(const char*, void*) {}

void VANTREL_CALL Throw(const char*, void*) {
  ++reports;
  throw std::runtime_error("host failed");
}

// ShiftInBase with a not-a-number angle: one report, and a result.
void Shift(double* p) {
  p[0] = 100, p[1] = 0, p[2] = 0, p[3] = 90, p[4] = 0, p[5] = 0;
  ShiftInBase(0, 10, 0, 0, std::nan(""), 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
}

}  // namespace

int main() {
  int failed = 0;
  double quiet[6];
  VantrelSetMessageHandler(Quiet, nullptr);
  Shift(quiet);

  double loud[6];
  VantrelSetMessageHandler(Throw, nullptr);
  try {
    Shift(loud);
  } catch (const std::exception& e) {
    std::printf("FAILED: the handler's exception left the call: %s\n", e.what());
    ++failed;
  }
  VantrelSetMessageHandler(nullptr, nullptr);

  if (reports != 1) {
    std::printf("FAILED: %d reports reached the throwing handler, not 1\n", reports);
    ++failed;
  }
  for (int i = 0; i < 6; ++i) {
    if (!(loud[i] == quiet[i] || (std::isnan(loud[i]) && std::isnan(quiet[i])))) {
      std::printf("FAILED: result %d is %g with the throwing handler, %g without\n", i, loud[i], quiet[i]);
      ++failed;
    }
  }
  if (failed == 0) std::printf("a throwing handler: the call wrote its result\n");
  return failed;
}
