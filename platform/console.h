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

/// Redirects the console stream for the calling thread only, before any
/// SetConsole target (nullptr removes it), and returns the previous one of
/// this thread. Lets calls on several threads each keep their own text.
std::ostream* SetThreadConsole(std::ostream* stream);

}  // namespace vantrel
