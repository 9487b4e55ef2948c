#pragma once

#include <ostream>
#include <sstream>

#include "platform/console.h"

namespace vantrel {
namespace python {

// Takes the library's console text while alive, so that nothing reaches
// standard output. The console is one stream for the process: the routines
// that write to it run with the interpreter lock held, one at a time.
class CapturedConsole {
 public:
  CapturedConsole() : previous_(SetConsole(&buffer_)) {}
  ~CapturedConsole() { SetConsole(previous_); }
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

 private:
  std::ostringstream buffer_;
  std::ostream* previous_;
};

}  // namespace python
}  // namespace vantrel
