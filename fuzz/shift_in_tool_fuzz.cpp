// ShiftInTool on arbitrary doubles and modes.
#include "fuzz/report_log.h"
#include "fuzz/shift_export_fuzz.h"

// libFuzzer calls this once before the first input, so FuzzShiftExport finds its reports in the
// log.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vantrel::fuzzing::ReportLog::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vantrel::fuzzing::FuzzShiftExport(&ShiftInTool, data, size);
}
