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

}  // namespace vantrel
