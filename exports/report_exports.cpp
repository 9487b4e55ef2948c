/*
 * Answers the host's questions about status texts and version, and sets the language and the
 * receiver of reports. The receiver is stored as a generic function pointer together with
 * ForwardReport, which restores its real type on each call.
 */
#include <cstring>
#include <string>

#include "exports/vantrel.h"
#include "operations/status.h"
#include "platform/message_sink.h"

namespace {

// Calls a handler of the type VantrelSetReportHandler takes; the routing in
// platform/ keeps the handler and its context.
void ForwardReport(vantrel::HostFunction handler, int code, const std::string& text, void* context) {
  // The cast must name exactly the type the host registered, since calling through a different
  // function type is undefined.
  reinterpret_cast<VantrelReportHandler>(handler)(code, text.c_str(), context);
}

}  // namespace

extern "C" VANTREL_API const char* VANTREL_CALL VantrelStatusText(int status) {
  return vantrel::operations::StatusText(status);
}

extern "C" VANTREL_API const char* VANTREL_CALL VantrelVersion(void) { return VANTREL_VERSION; }

extern "C" VANTREL_API int VANTREL_CALL VantrelSetMessageLanguage(const char* language) {
  if (language == nullptr) return -2;
  // The match is exact: "DE" or "de-DE" returns -2 and leaves the language as it was.
  if (std::strcmp(language, "de") == 0) {
    vantrel::SetMessageLanguage(vantrel::MessageLanguage::kGerman);
  } else if (std::strcmp(language, "en") == 0) {
    vantrel::SetMessageLanguage(vantrel::MessageLanguage::kEnglish);
  } else {
    return -2;
  }
  return 0;
}

extern "C" VANTREL_API void VANTREL_CALL VantrelSetReportHandler(VantrelReportHandler handler, void* context) {
  // No exception may cross the C boundary into the host.
  try {
    vantrel::SetHostHandler(&ForwardReport, reinterpret_cast<vantrel::HostFunction>(handler), context);
  } catch (...) {
  }
}
