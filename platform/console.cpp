/*
 * Chooses the output stream afresh at each call: the thread's own target, then the process-wide
 * one, then std::cout. Targets are plain borrowed pointers, so a stream must outlive its
 * installation.
 */
#include "platform/console.h"

#include <atomic>
#include <iostream>

namespace vantrel {
namespace {
std::atomic<std::ostream*> redirected{nullptr};
thread_local std::ostream* threadRedirected = nullptr;
}

std::ostream& Console() {
  if (threadRedirected != nullptr) return *threadRedirected;
  // Loaded once, so that the null test and the dereference use the same pointer.
  std::ostream* stream = redirected.load();
  return stream != nullptr ? *stream : std::cout;
}

std::ostream* SetConsole(std::ostream* stream) { return redirected.exchange(stream); }

std::ostream* SetThreadConsole(std::ostream* stream) {
  std::ostream* previous = threadRedirected;
  threadRedirected = stream;
  return previous;
}

}  // namespace vantrel
