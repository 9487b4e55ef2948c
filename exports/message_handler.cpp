#include <string>

#include "exports/vantrel.h"
#include "platform/message_sink.h"

namespace {

// Calls a handler of the type VantrelSetMessageHandler takes; the routing in
// platform/ keeps the handler and its context.
void ForwardText(vantrel::HostFunction handler, int, const std::string& text, void* context) {
  reinterpret_cast<VantrelMessageHandler>(handler)(text.c_str(), context);
}

}  // namespace

extern "C" VANTREL_API void VANTREL_CALL VantrelSetMessageHandler(VantrelMessageHandler handler, void* context) {
  try {
    vantrel::SetHostHandler(&ForwardText, reinterpret_cast<vantrel::HostFunction>(handler), context);
  } catch (...) {
  }
}
