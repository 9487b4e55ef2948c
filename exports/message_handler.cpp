#include <mutex>
#include <string>

#include "exports/vantrel.h"
#include "platform/message_sink.h"

namespace {

// The host's handler and its context, changed together under the mutex, so
// that a report never pairs one handler with another handler's context.
struct HostHandler {
  std::mutex mutex;
  VantrelMessageHandler handler = nullptr;
  void* context = nullptr;
};

HostHandler& Installed() {
  static HostHandler installed;
  return installed;
}

// The sink that forwards every report to the host's handler.
void ForwardToHost(const std::string& text, void* slot) {
  HostHandler& host = *static_cast<HostHandler*>(slot);
  VantrelMessageHandler handler;
  void* context;
  {
    std::lock_guard<std::mutex> lock(host.mutex);
    handler = host.handler;
    context = host.context;
  }
  if (handler != nullptr) {
    handler(text.c_str(), context);
  } else {
    // Removed while this report was on its way.
    vantrel::ShowMessageByDefault(text);
  }
}

}  // namespace

extern "C" VANTREL_API void VANTREL_CALL VantrelSetMessageHandler(VantrelMessageHandler handler, void* context) {
  try {
    HostHandler& host = Installed();
    // Held across the sink's installation, so that two hosts setting handlers
    // at once leave the pair and the sink of the same call.
    std::lock_guard<std::mutex> lock(host.mutex);
    host.handler = handler;
    host.context = handler != nullptr ? context : nullptr;
    vantrel::SetMessageSink(handler != nullptr ? &ForwardToHost : nullptr, &host);
  } catch (...) {
  }
}
