/*
 * Passes each report text unchanged to the platform's ShowMessage.
 */
#include "numeric/report_error.h"

#include "platform/message_sink.h"

namespace vantrel {

void ReportError(const std::string& text) { ShowMessage(text); }

}  // namespace vantrel
