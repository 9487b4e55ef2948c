#pragma once

#include <ostream>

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
