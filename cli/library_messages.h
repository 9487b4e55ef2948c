#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "operations/report.h"
#include "platform/message_sink.h"

namespace vantrel {
namespace cli {

// Sends every library report to standard error as "warning: <text>".
void ReportLibraryMessagesAsWarnings();

// Writes the library's reports of an operation to standard error as
// "warning: <text>", in the language set (English unless --messages de);
// the operation's own caveats are left to the command, which words them.
void ShowLibraryReports(const operations::Reports& reports);

// Writes the library's own console text to standard error for --verbose,
// every line marked "library: " so that it stays apart from the tool's lines.
void ShowLibraryText(const std::string& text);

// Collects the library's console text while alive, so that standard output
// carries only the tool's own output.
class CapturedConsole {
 public:
  CapturedConsole();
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
