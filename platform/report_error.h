#pragma once

#include <string>

namespace vantrel {

/// The library's one error report: shows the text (a modal box with one OK
/// button on Windows, or the installed sink) and returns when it has been
/// dismissed. The caller then goes on with its computation: nothing is thrown,
/// not even what a host's sink throws.
void ReportError(const std::string& text) noexcept;

}  // namespace vantrel
