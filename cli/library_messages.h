#pragma once

#include <cstddef>
#include <string>

#include "cli/pose_list_stream.h"
#include "operations/report.h"
#include "platform/message_sink.h"

namespace vantrel {
namespace cli {

// The text of a library report in the language set: English unless
// --messages de, which shows the library's own German text.
const std::string& ReportText(const operations::Report& report);

// Sends every library report to standard error as "warning: <text>".
void ReportLibraryMessagesAsWarnings();

// Writes the library's reports of an operation to standard error as
// "warning: <text>", in the language set (English unless --messages de);
// the operation's own caveats are left to the command, which words them.
void ShowLibraryReports(const operations::Reports& reports);

// The library's reports of an operation on `count` lines of a list as notes
// on those lines (a report's row is its line's index, a report without one
// belongs to the first line); the operation's own caveats are left to the
// command.
void NoteLibraryReports(const operations::Reports& reports, const long* lineNumbers, std::size_t count,
                        LineNotes* notes);

// Writes the library's own console text to standard error for --verbose,
// every line marked "library: " so that it stays apart from the tool's lines.
void ShowLibraryText(const std::string& text);

// Counts the library reports while alive and drops them.
class CountedReports {
 public:
  CountedReports();
  ~CountedReports();
  CountedReports(const CountedReports&) = delete;
  CountedReports& operator=(const CountedReports&) = delete;
  std::size_t Count() const { return count_; }

 private:
  std::size_t count_ = 0;
  InstalledSink previous_;
};

// Shows each library report while alive as "warning: <where>: <text>", so
// that a report on one line of a list names that line.
class ReportsNamingPlace {
 public:
  explicit ReportsNamingPlace(std::string where);
  ~ReportsNamingPlace();
  ReportsNamingPlace(const ReportsNamingPlace&) = delete;
  ReportsNamingPlace& operator=(const ReportsNamingPlace&) = delete;

 private:
  std::string where_;
  InstalledSink previous_;
};

}  // namespace cli
}  // namespace vantrel
