#include "platform/console.h"

#include <atomic>
#include <iostream>

namespace vantrel {
namespace {
std::atomic<std::ostream*> redirected{nullptr};
}

std::ostream& Console() {
  std::ostream* stream = redirected.load();
  return stream != nullptr ? *stream : std::cout;
}

std::ostream* SetConsole(std::ostream* stream) { return redirected.exchange(stream); }

std::ostream& DiscardingStream() {
  // Without a buffer the stream is bad for good: clear() sets badbit again.
  static std::ostream stream(nullptr);
  return stream;
}

bool ConsoleDiscarded() { return !Console().good(); }

}  // namespace vantrel
