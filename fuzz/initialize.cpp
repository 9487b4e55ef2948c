// Linked into every fuzz target: reports go to the log, console output nowhere.
#include "fuzz/report_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vantrel::fuzzing::ReportLog::Install();
  return 0;
}
