#pragma once

#include <ostream>
#include <sstream>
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

// Collects the library's console text while alive, so that standard output
// carries only the tool's own output; when the text is not read (no
// --verbose) it is discarded instead and the library builds none.
class CapturedConsole {
 public:
  explicit CapturedConsole(bool read);
  ~CapturedConsole();
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;
  std::string Text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::ostream* previous_;
};

}  // namespace cli
}  // namespace vantrel
