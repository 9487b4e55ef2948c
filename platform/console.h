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

/// A stream that takes no text: a console set to it is discarded.
std::ostream& DiscardingStream();

/// Takes the console text while alive: the console writes into a buffer of
/// its own, Text() returns what arrived, and the previous target comes back
/// when it goes out of scope. The console is one stream for the process, so
/// the captures of several threads must not overlap.
class CapturedConsole {
 public:
  /// Redirects the console to the buffer; with read false the text is not
  /// wanted, and the console is discarded instead (Text() stays empty).
  explicit CapturedConsole(bool read = true)
      : previous_(SetConsole(read ? static_cast<std::ostream*>(&buffer_) : &DiscardingStream())) {}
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

/// Whether the console's text goes nowhere: the console stream is not in a
/// good state (DiscardingStream() never is), so it would write nothing. The
/// library's writers then build no text at all.
bool ConsoleDiscarded();

/// Discards the console while alive, then restores the previous target.
class DiscardedConsole {
 public:
  DiscardedConsole() : previous_(SetConsole(&DiscardingStream())) {}
  ~DiscardedConsole() { SetConsole(previous_); }
  DiscardedConsole(const DiscardedConsole&) = delete;
  DiscardedConsole& operator=(const DiscardedConsole&) = delete;

 private:
  std::ostream* previous_;
};

}  // namespace vantrel
