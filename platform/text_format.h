#pragma once

#include <string>

namespace vantrel {

/// printf-style formatting into a growable string ("%d", "%lf", ...), always
/// with a full stop as the decimal separator, whatever locale the host has
/// set, on every platform.
std::string FormatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace vantrel
