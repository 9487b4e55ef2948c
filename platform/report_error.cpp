/*
 * Forwards to ShowMessage; noexcept turns any exception escaping it into std::terminate.
 */
#include "platform/report_error.h"

#include "platform/message_sink.h"

namespace vantrel {

void ReportError(const std::string& text) noexcept { ShowMessage(text); }

}  // namespace vantrel
