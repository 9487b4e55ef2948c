#include "cli/library_messages.h"

#include <iostream>

#include "platform/console.h"

namespace vantrel {
namespace cli {

namespace {

void WriteWarning(const std::string& text, void*) { std::cerr << "warning: " << text << std::endl; }

void Discard(const std::string&, void*) {}

}  // namespace

void ReportLibraryMessagesAsWarnings() { SetMessageSink(&WriteWarning, nullptr); }

SilencedReports::SilencedReports() : previous_(SetMessageSink(&Discard, nullptr)) {}

SilencedReports::~SilencedReports() { SetMessageSink(previous_.sink, previous_.context); }

CapturedConsole::CapturedConsole() : previous_(SetConsole(&buffer_)) {}

CapturedConsole::~CapturedConsole() { SetConsole(previous_); }

}  // namespace cli
}  // namespace vantrel
