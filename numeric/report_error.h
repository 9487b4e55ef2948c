#pragma once

#include <string>

namespace vantrel {

// The library's one error report: shows the text (a modal box with one OK
// button on Windows) and returns when it has been dismissed. The caller then
// goes on with its computation; nothing is thrown.
void ReportError(const std::string& text);

}  // namespace vantrel
