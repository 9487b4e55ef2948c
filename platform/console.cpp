/*
 * Keeps the output target in one atomic pointer, null meaning standard output; a redirected stream
 * is never deleted here.
 */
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

}  // namespace vantrel
