#pragma once

#include "operations/report.h"

namespace vantrel {
namespace python {

// Collects every library report made on the constructing thread while alive,
// instead of showing it (operations::ReportCollection), so that calls on
// several threads (the shifts run without the interpreter lock) each keep
// their own reports. Scopes nest: an inner one takes the reports until it
// closes.
class CollectedReports {
 public:
  CollectedReports() = default;
  CollectedReports(const CollectedReports&) = delete;
  CollectedReports& operator=(const CollectedReports&) = delete;

  // The 0-based row of an array input the reports from now on belong to.
  void SetRow(long row) { collection_.SetRow(row); }

  // The reports so far, with their codes and English texts.
  operations::Reports Take() { return collection_.Take(); }

 private:
  operations::ReportCollection collection_;
};

}  // namespace python
}  // namespace vantrel
