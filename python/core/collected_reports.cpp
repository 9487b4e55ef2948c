#include "python/core/collected_reports.h"

#include <mutex>

#include "platform/message_sink.h"

namespace vantrel {
namespace python {
namespace {

thread_local std::vector<std::string>* collecting = nullptr;

std::mutex installMutex;
int openScopes = 0;
InstalledSink previousSink{nullptr, nullptr};

// Every entry into this module's copy of the toolkit opens a scope first, so
// a report always finds its thread's collection; one made elsewhere is
// dropped rather than written to standard error.
void Collect(const std::string& text, void*) {
  if (collecting == nullptr) return;
  try {
    collecting->push_back(text);
  } catch (...) {
    // Out of memory: the report is lost, the computation goes on.
  }
}

}  // namespace

CollectedReports::CollectedReports() : outer_(collecting) {
  {
    std::lock_guard<std::mutex> lock(installMutex);
    if (openScopes++ == 0) previousSink = SetMessageSink(&Collect, nullptr);
  }
  collecting = &texts_;
}

CollectedReports::~CollectedReports() {
  collecting = outer_;
  std::lock_guard<std::mutex> lock(installMutex);
  if (--openScopes == 0) SetMessageSink(previousSink.sink, previousSink.context);
}

}  // namespace python
}  // namespace vantrel
