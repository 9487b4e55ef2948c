#pragma once

#include <mutex>

#include "platform/console.h"

namespace vantrel {
namespace python {

// Takes the library's console text while alive, so that nothing reaches
// standard output. The console is one stream for the process: the captures
// take turns, also with a best fit left running after Ctrl-C.
class ExclusiveConsole {
 public:
  ExclusiveConsole() : turn_(Turn()) {}
  ExclusiveConsole(const ExclusiveConsole&) = delete;
  ExclusiveConsole& operator=(const ExclusiveConsole&) = delete;

 private:
  // Never destroyed: a fit left running may hold it while the interpreter exits.
  static std::mutex& Turn() {
    static std::mutex* const turn = new std::mutex;
    return *turn;
  }

  std::lock_guard<std::mutex> turn_;
  CapturedConsole capture_;
};

}  // namespace python
}  // namespace vantrel
