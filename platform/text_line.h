#pragma once

#include <ostream>
#include <string>

namespace vantrel {

/// Writes `line`, a line feed and a flush to `out` as unformatted output, so
/// that the flags, precision, field width, fill and locale a host has set on
/// the stream change neither the text nor the stream's state. Numbers in the
/// line are formatted beforehand with FormatText (printf rules, full stop).
/// Reports nothing.
void WriteTextLine(std::ostream& out, const std::string& line);

}  // namespace vantrel
