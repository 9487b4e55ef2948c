#pragma once

#include <string>
#include <string_view>

namespace vantrel {
namespace cli {

// Longest piece of an input quoted whole in a message; a longer one is cut.
constexpr std::size_t kLongestShown = 40;

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points beyond U+10FFFF).
bool IsUtf8(std::string_view text) noexcept;

// `text` with each byte outside well-formed UTF-8 and each control character
// other than tab, LF and CR replaced by U+FFFD, so that XML can hold it.
std::string ValidUtf8(std::string_view text);

// A piece of an input as a message quotes it: in single quotes, blanks
// around it removed, bytes that are no UTF-8 text and control characters
// other than tab written as \xNN; of a piece longer than kLongestShown only
// its start and its end are shown ("'1234...789'").
std::string QuotedText(std::string_view text);

}  // namespace cli
}  // namespace vantrel
