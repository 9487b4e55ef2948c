#pragma once

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "platform/message_sink.h"

namespace vantrel {
namespace operations {

/// One report made during an operation.
struct Report {
  int code = 0;        ///< The catalogue's number (platform/report_catalogue.h), 0 if none.
  std::string english; ///< The English text.
  std::string german;  ///< The text as the library made it.
  long row = -1;       ///< The 0-based row of an array input it belongs to, -1 for none.
};

/// The first code of the operations' own caveats (a point set that spans no
/// plane, say); lower codes are the reports of the library's routines.
constexpr int kFirstCaveatCode = 600;

/// The reports of an operation, in the order they were made.
using Reports = std::vector<Report>;

/// Collects every library report made on the calling thread while alive,
/// instead of showing it, and keeps the library's console text of this
/// thread from standard output. Other threads report as before, so operations may run on several
/// threads at once. Scopes nest: an inner one takes the reports until it
/// closes.
class ReportCollection {
 public:
  ReportCollection();
  ~ReportCollection();
  ReportCollection(const ReportCollection&) = delete;
  ReportCollection& operator=(const ReportCollection&) = delete;

  /// The row that the reports made from now on belong to, -1 for none.
  void SetRow(long row) { row_ = row; }
  /// Adds an operation's own report, given by its German catalogue text.
  void Add(const std::string& germanText);
  /// Whether any report was collected.
  bool Empty() const { return reports_.empty(); }
  /// The reports collected so far; the collection is empty afterwards.
  Reports Take();
  /// The console text the library wrote on this thread while collecting.
  std::string ConsoleText() const { return discardedConsole_.str(); }

 private:
  static void Collect(const std::string& germanText, void* self);
  Reports reports_;
  long row_ = -1;
  InstalledCapture previousCapture_;
  std::ostringstream discardedConsole_;
  std::ostream* previousConsole_;
};

}  // namespace operations
}  // namespace vantrel
