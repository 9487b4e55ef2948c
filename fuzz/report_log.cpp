/*
 * Keeps every report text passed to the message sink in one list shared by the process; a target
 * clears it before a call and then inspects what that call added.
 */
#include "fuzz/report_log.h"

#include <streambuf>

#include "platform/console.h"
#include "platform/message_sink.h"

namespace vantrel {
namespace fuzzing {
namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> texts;
  return texts;
}

void Record(const std::string& text, void*) { Log().push_back(text); }

// A stream buffer that accepts and drops every character.
class NullBuffer : public std::streambuf {
 protected:
  // An eof argument returns 0, since returning eof would signal failure.
  int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

void ReportLog::Install() {
  // Buffer and stream are static so that the pointer given to SetConsole stays valid after Install
  // returns.
  static NullBuffer buffer;
  static std::ostream nullStream(&buffer);
  SetMessageSink(&Record, nullptr);
  SetConsole(&nullStream);
}

void ReportLog::Clear() { Log().clear(); }

const std::vector<std::string>& ReportLog::Texts() { return Log(); }

int ReportLog::CountOther(std::initializer_list<const char*> allowed) {
  int other = 0;
  for (const std::string& text : Log()) {
    bool known = false;
    for (const char* candidate : allowed) known = known || text == candidate;
    if (!known) ++other;
  }
  return other;
}

}  // namespace fuzzing
}  // namespace vantrel
