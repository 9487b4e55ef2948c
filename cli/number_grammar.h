#pragma once

#include <string>
#include <string_view>

namespace vantrel {
namespace cli {

// The one number grammar of the tool, for files and options alike:
//   [+|-] digits [. [digits]] [(e|E) [+|-] digits]   or   [+|-] . digits [exponent]
// in decimal only, with blanks and tabs allowed around it. The value must be
// finite; subnormal values are read as they are, values beyond the range of a
// double (1e400, 1e-400) are refused rather than rounded to infinity or zero.
enum class NumberFault {
  kNone,
  kMissing,        // empty or only blanks
  kNotANumber,     // anything else that is not the grammar above
  kHexadecimal,    // 0x10
  kNotFinite,      // nan, inf, infinity
  kTooLarge,       // beyond the largest double
  kTooSmall,       // nonzero, but below the smallest subnormal double
  kDecimalComma,   // 0,5 where one number is expected
  kSemicolon,      // numbers separated by ';'
  kBlankSeparated, // numbers separated by blanks or tabs: "1 2 3"
  kQuoted,         // a number in quotes: "\"1.5\""
};

// Reads `text` as one number. Allocates nothing; on a fault *value is 0.
NumberFault ReadNumber(std::string_view text, double* value) noexcept;

// The message for a fault of `piece`, without the name of the value, e.g.
// "'0x10' is hexadecimal; write numbers in decimal".
std::string NumberFaultText(std::string_view piece, NumberFault fault);

// `text` without leading and trailing blanks, tabs and line ends.
std::string_view TrimBlanks(std::string_view text) noexcept;

}  // namespace cli
}  // namespace vantrel
