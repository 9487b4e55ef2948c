/*
 * Brings library messages to standard error or into line notes. Reports collected in a list are
 * filtered by code and worded in the language set, while messages sent through the sink reach a
 * callback with a context pointer. The two classes swap that sink for their lifetime and put the
 * previous one back, so nested objects must end in reverse order.
 */
#include "cli/library_messages.h"

#include <iostream>
#include <utility>

#include "platform/console.h"

namespace vantrel {
namespace cli {

namespace {

void WriteWarning(const std::string& text, void*) { std::cerr << "warning: " << text << std::endl; }

void CountReport(const std::string&, void* count) { ++*static_cast<std::size_t*>(count); }

void WriteWarningNamingPlace(const std::string& text, void* where) {
  std::cerr << "warning: " << *static_cast<const std::string*>(where) << ": " << text << std::endl;
}

}  // namespace

void ShowLibraryText(const std::string& text) {
  std::string::size_type start = 0;
  // An empty line inside the text is kept with its mark, but a final line feed adds no extra line.
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::cerr << "library: " << text.substr(start, end - start) << "\n";
    start = end + 1;
  }
  std::cerr.flush();
}

const std::string& ReportText(const operations::Report& report) {
  // The reference points into `report` and is valid only as long as it.
  return CurrentMessageLanguage() == MessageLanguage::kEnglish ? report.english : report.german;
}

void ShowLibraryReports(const operations::Reports& reports) {
  for (const operations::Report& report : reports) {
    if (report.code >= operations::kFirstCaveatCode) continue;
    WriteWarning(ReportText(report), nullptr);
  }
}

void NoteLibraryReports(const operations::Reports& reports, const long* lineNumbers, std::size_t count,
                        LineNotes* notes) {
  for (const operations::Report& report : reports) {
    if (report.code >= operations::kFirstCaveatCode) continue;
    // With count 3, row 2 keeps its line, while -1 or 3 falls back to index 0, so lineNumbers
    // needs at least one entry.
    const std::size_t row = report.row >= 0 && static_cast<std::size_t>(report.row) < count
                                ? static_cast<std::size_t>(report.row)
                                : 0;
    notes->push_back(LineNote{lineNumbers[row], ReportText(report), false});
  }
}

void ReportLibraryMessagesAsWarnings() { SetMessageSink(&WriteWarning, nullptr); }

CountedReports::CountedReports() : previous_(SetMessageSink(&CountReport, &count_)) {}

CountedReports::~CountedReports() { SetMessageSink(previous_.sink, previous_.context); }

// where_ is declared before previous_, so the string exists before the sink receives its address.
ReportsNamingPlace::ReportsNamingPlace(std::string where)
    : where_(std::move(where)), previous_(SetMessageSink(&WriteWarningNamingPlace, &where_)) {}

ReportsNamingPlace::~ReportsNamingPlace() { SetMessageSink(previous_.sink, previous_.context); }

}  // namespace cli
}  // namespace vantrel
