#pragma once

#include <string>

#include "platform/message_sink.h"

namespace vantrel {
namespace cli {

// Sends every library report to standard error as "warning: <text>".
void ReportLibraryMessagesAsWarnings();

// Writes the library's own console text to standard error for --verbose,
// every line marked "library: " so that it stays apart from the tool's lines.
void ShowLibraryText(const std::string& text);

// Drops library reports while alive; for calls whose reports another call
// of the same command already shows.
class SilencedReports {
 public:
  SilencedReports();
  ~SilencedReports();
  SilencedReports(const SilencedReports&) = delete;
  SilencedReports& operator=(const SilencedReports&) = delete;

 private:
  InstalledSink previous_;
};

}  // namespace cli
}  // namespace vantrel
