#include "cli/library_messages.h"

#include <iostream>

#include "platform/console.h"

namespace vantrel {
namespace cli {

namespace {

void WriteWarning(const std::string& text, void*) { std::cerr << "warning: " << text << std::endl; }

}  // namespace

void ShowLibraryText(const std::string& text) {
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::cerr << "library: " << text.substr(start, end - start) << "\n";
    start = end + 1;
  }
  std::cerr.flush();
}

void ShowLibraryReports(const operations::Reports& reports) {
  const bool english = CurrentMessageLanguage() == MessageLanguage::kEnglish;
  for (const operations::Report& report : reports) {
    if (report.code >= operations::kFirstCaveatCode) continue;
    WriteWarning(english ? report.english : report.german, nullptr);
  }
}

void ReportLibraryMessagesAsWarnings() { SetMessageSink(&WriteWarning, nullptr); }

CapturedConsole::CapturedConsole() : previous_(SetConsole(&buffer_)) {}

CapturedConsole::~CapturedConsole() { SetConsole(previous_); }

}  // namespace cli
}  // namespace vantrel
