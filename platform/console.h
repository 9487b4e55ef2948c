#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace vantrel {

/// The console stream for the library's text output: standard output with the
/// stream's default number format. Writers end each line with std::endl, a line
/// feed followed by a flush.
std::ostream& Console();

/// Redirects the console stream (nullptr restores standard output) and returns
/// the previous target. Meant for tests and hosts that capture the text.
std::ostream* SetConsole(std::ostream* stream);

/// Takes the console text while alive: the console writes into a buffer of
/// its own, Text() returns what arrived, and the previous target comes back
/// when it goes out of scope. The console is one stream for the process, so
/// the captures of several threads must not overlap.
class CapturedConsole {
 public:
  /// Redirects the console to the buffer.
  CapturedConsole() : previous_(SetConsole(&buffer_)) {}
  /// Restores the previous target.
  ~CapturedConsole() { SetConsole(previous_); }
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;
  /// The text written to the console so far.
  std::string Text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::ostream* previous_;
};

/// Redirects the console stream for the calling thread only, before any
/// SetConsole target (nullptr removes it), and returns the previous one of
/// this thread. Lets calls on several threads each keep their own text.
std::ostream* SetThreadConsole(std::ostream* stream);

}  // namespace vantrel
