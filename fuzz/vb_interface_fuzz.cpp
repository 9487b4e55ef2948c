// VBInterface on arbitrary doubles: at most the one zero-length report of the
// three-point construction, and all six results written. Each input is run
// twice with different sentinels in the outputs: a written result is the same
// in both runs, an unwritten one still holds its run's sentinel.
#include <cstdint>
#include <cstring>

#include "exports/vantrel.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/report_log.h"
#include "fuzz/sentinels.h"

using vantrel::fuzzing::Check;
using vantrel::fuzzing::FuzzInput;
using vantrel::fuzzing::kSentinels;
using vantrel::fuzzing::ReportLog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  double v[18];
  for (double& value : v) value = input.NextDouble();

  double results[2][6];
  for (int run = 0; run < 2; ++run) {
    double* r = results[run];
    for (int i = 0; i < 6; ++i) r[i] = kSentinels[run];
    ReportLog::Clear();
    VBInterface(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15],
                v[16], v[17], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    Check(ReportLog::Texts().size() <= 1, "more than one report from one angle test");
    Check(ReportLog::CountOther({"Vektor hat numerisch Länge 0 !!"}) == 0, "unexpected report");
  }
  Check(std::memcmp(results[0], results[1], sizeof results[0]) == 0, "a result was not written");
  return 0;
}
