/*
 * Diverts the calling thread's reports and console text into an object for as long as it lives.
 * Each German text that arrives is looked up in the catalogue and stored with its code, its
 * English text and the current row.
 */
#include "operations/report.h"

#include <utility>

#include "platform/console.h"
#include "platform/report_catalogue.h"

namespace vantrel {
namespace operations {

// The capture can point at this object already because reports_ and row_ are declared, and so
// initialised, before previousCapture_.
ReportCollection::ReportCollection()
    : previousCapture_(SetThreadReportCapture(&ReportCollection::Collect, this)),
      previousConsole_(SetThreadConsole(&discardedConsole_)) {}

ReportCollection::~ReportCollection() {
  SetThreadConsole(previousConsole_);
  SetThreadReportCapture(previousCapture_.capture, previousCapture_.context);
}

void ReportCollection::Collect(const std::string& germanText, void* self) {
  auto* collection = static_cast<ReportCollection*>(self);
  try {
    collection->Add(germanText);
  } catch (...) {
    // Out of memory: the report is lost, the computation goes on.
  }
}

void ReportCollection::Add(const std::string& germanText) {
  CataloguedReport catalogued = LookUpReport(germanText);
  Report report;
  report.code = catalogued.code;
  report.english = std::move(catalogued.english);
  report.german = germanText;
  report.row = row_;
  reports_.push_back(std::move(report));
}

Reports ReportCollection::Take() {
  Reports taken;
  taken.swap(reports_);
  return taken;
}

}  // namespace operations
}  // namespace vantrel
