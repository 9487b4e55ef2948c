/*
 * Turns option or file text into numbers, lists, poses and points, and throws an InputError that
 * starts with the caller's name for the value. Single values and list pieces go through
 * ReadNumber, while whole numbers have a stricter reading of their own. ParsePose and
 * ParsePosition take their values from ParseNumberList and then check the count. IsNumberList
 * splits at commas in the same way but answers with a bool instead of throwing.
 */
#include "cli/number_list.h"

#include <algorithm>

#include "cli/command_errors.h"
#include "cli/number_grammar.h"
#include "cli/shown_text.h"

namespace vantrel {
namespace cli {

namespace {

std::string CountText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " number" : " numbers");
}

double ReadListPiece(std::string_view piece, const std::string& what) {
  double value = 0.0;
  NumberFault fault = ReadNumber(piece, &value);
  // Inside a list the commas are separators, so "0,5" cannot be one piece.
  if (fault == NumberFault::kDecimalComma) fault = NumberFault::kNotANumber;
  if (fault != NumberFault::kNone) throw InputError(what + ": " + NumberFaultText(piece, fault));
  return value;
}

}  // namespace

double ParseNumber(std::string_view text, const std::string& what) {
  double value = 0.0;
  const NumberFault fault = ReadNumber(text, &value);
  if (fault != NumberFault::kNone) throw InputError(what + ": " + NumberFaultText(text, fault));
  return value;
}

// Signs, points and exponents are refused, so "+5" and "-1" count as no whole number whatever the
// range.
int ParseWholeNumber(std::string_view text, const std::string& what, int lowest, int highest) {
  const std::string_view piece = TrimBlanks(text);
  const std::string range = " (a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ")";
  bool digits = !piece.empty();
  for (char c : piece) {
    if (c < '0' || c > '9') digits = false;
  }
  if (!digits) throw InputError(what + ": " + QuotedText(piece) + " is not a whole number" + range);
  // Leading zeros do not count; more than nine digits are beyond every range.
  const std::string_view significant = piece.substr(std::min(piece.find_first_not_of('0'), piece.size() - 1));
  long value = 0;
  // Nine digits reach at most 999999999, which fits a 32-bit integer. "007" has been cut to "7",
  // and "000" to its last "0".
  if (significant.size() <= 9) {
    for (char c : significant) value = value * 10 + (c - '0');
  }
  // The length has to be tested as well: for a longer number `value` is still 0, which may lie
  // within the range.
  if (significant.size() > 9 || value < lowest || value > highest) {
    throw InputError(what + ": " + std::string(piece) + " is out of range" + range);
  }
  return static_cast<int>(value);
}

// Empty text, "1,,2" and "1,2," are no lists, since an empty piece is a missing number.
bool IsNumberList(std::string_view text) noexcept {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    double value = 0.0;
    if (ReadNumber(text.substr(start, comma == std::string_view::npos ? comma : comma - start), &value) !=
        NumberFault::kNone) {
      return false;
    }
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

std::vector<double> ParseNumberList(std::string_view text, const std::string& what) {
  // Checked before the split so that the message quotes the whole text; "1,5;2,5" would otherwise
  // be reported by its piece "5;2".
  if (text.find(';') != std::string_view::npos) {
    throw InputError(what + ": " + NumberFaultText(text, NumberFault::kSemicolon));
  }
  std::vector<double> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Runs at least once, so the result is never empty: empty text throws for its missing number.
    values.push_back(ReadListPiece(text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                    : comma - start),
                                   what));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

Pose ParsePose(std::string_view text, const std::string& what) {
  const std::vector<double> v = ParseNumberList(text, what);
  // The count must be checked before PoseFromValues, which gets a bare pointer without a length.
  if (v.size() != 6) {
    throw InputError(what + ": expected 6 numbers X,Y,Z,A,B,C, got " + CountText(v.size()));
  }
  return PoseFromValues(v.data());
}

Point ParsePosition(std::string_view text, const std::string& what) {
  const std::vector<double> v = ParseNumberList(text, what);
  if (v.size() != 3 && v.size() != 6) {
    throw InputError(what + ": expected 3 numbers x,y,z (or a pose of 6), got " + CountText(v.size()));
  }
  // With six numbers the last three must still be readable, but they are dropped: "100,0,0,90,0,0"
  // gives 100, 0, 0.
  return Point(v[0], v[1], v[2]);
}

}  // namespace cli
}  // namespace vantrel
