#pragma once

#include <string>
#include <vector>

#include "exports/vantrel.h"

namespace vantrel {
namespace testing {

// What a host's report handler received: each report's code and text.
struct ReceivedReports {
  std::vector<int> codes;
  std::vector<std::string> texts;
};

// A VantrelReportHandler that appends to the ReceivedReports in context.
inline void VANTREL_CALL RecordReport(int code, const char* utf8Text, void* context) {
  auto* received = static_cast<ReceivedReports*>(context);
  received->codes.push_back(code);
  received->texts.emplace_back(utf8Text);
}

}  // namespace testing
}  // namespace vantrel
