#include "cli/library_messages.h"

#include <iostream>

#include "platform/console.h"

namespace vantrel {
namespace cli {

namespace {

void WriteWarning(const std::string& text, void*) { std::cerr << "warning: " << text << std::endl; }

void Discard(const std::string&, void*) {}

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

void ReportLibraryMessagesAsWarnings() { SetMessageSink(&WriteWarning, nullptr); }

SilencedReports::SilencedReports() : previous_(SetMessageSink(&Discard, nullptr)) {}

SilencedReports::~SilencedReports() { SetMessageSink(previous_.sink, previous_.context); }

CapturedConsole::CapturedConsole(bool read) : previous_(SetConsole(read ? &buffer_ : &DiscardingStream())) {}

CapturedConsole::~CapturedConsole() { SetConsole(previous_); }

}  // namespace cli
}  // namespace vantrel
