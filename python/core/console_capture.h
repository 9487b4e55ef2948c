#pragma once

#include <mutex>
#include <ostream>
#include <sstream>

#include "platform/console.h"

namespace vantrel {
namespace python {

// Takes the library's console text while alive, so that nothing reaches
// standard output. The console is one stream for the process: the captures
// take turns, also with a best fit left running after Ctrl-C.
class CapturedConsole {
 public:
  CapturedConsole() : turn_(Turn()), previous_(SetConsole(&buffer_)) {}
  ~CapturedConsole() { SetConsole(previous_); }
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

 private:
  // Never destroyed: a fit left running may hold it while the interpreter exits.
  static std::mutex& Turn() {
    static std::mutex* const turn = new std::mutex;
    return *turn;
  }

  std::lock_guard<std::mutex> turn_;
  std::ostringstream buffer_;
  std::ostream* previous_;
};

}  // namespace python
}  // namespace vantrel
