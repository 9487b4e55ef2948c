/*
 * Reads decimal text into a double under one strict grammar and words the reason when it refuses.
 * ReadNumber trims the text and has MatchDecimal check the whole piece before std::from_chars
 * converts it, so forms that from_chars would take by itself, such as "nan", do not get through. A
 * piece that fails the match goes to Classify for its fault; one that matches but does not fit a
 * double goes to BeyondTheLargest. NumberFaultText turns the fault into a message.
 */
#include "cli/number_grammar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "cli/shown_text.h"

namespace vantrel {
namespace cli {

namespace {

// Plain comparison keeps this independent of the locale and defined for negative char values,
// which std::isdigit does not accept.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `word` must be in lower case, as only `text` is lowered.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

// Length of the grammar's match from the start of `text`, or 0 when the text
// does not start with a number of the grammar.
std::size_t MatchDecimal(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" match while "." does not.
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t exponentDigits = 0;
    while (j < n && IsDigit(text[j])) ++j, ++exponentDigits;
    // An "e" without digits refuses the text as a whole: "1e" gives 0, not 1.
    if (exponentDigits == 0) return 0;
    i = j;
  }
  // The match may end before the text does: "1.5mm" gives 3. Callers compare the result with the
  // full length.
  return i;
}

// The fault of a text that is not a number of the grammar.
NumberFault Classify(std::string_view piece) {
  // The first check that hits decides, so the order matters: "1;2 3" is reported for its
  // semicolon, not for its blank.
  if (piece.find(';') != std::string_view::npos) return NumberFault::kSemicolon;
  std::string_view unsigned_part = piece;
  if (!unsigned_part.empty() && (unsigned_part[0] == '+' || unsigned_part[0] == '-')) unsigned_part.remove_prefix(1);
  // The prefix is enough; what follows the x is not checked.
  if (unsigned_part.size() > 1 && unsigned_part[0] == '0' && Lower(unsigned_part[1]) == 'x') {
    return NumberFault::kHexadecimal;
  }
  if (EqualsIgnoringCase(unsigned_part, "nan") || EqualsIgnoringCase(unsigned_part, "inf") ||
      EqualsIgnoringCase(unsigned_part, "infinity")) {
    return NumberFault::kNotFinite;
  }
  // More than two characters means that something stands between the quotes. For a quoted 1.5 the
  // size is 5 and the inner match must be 3.
  if (piece.size() > 2 && (piece[0] == '"' || piece[0] == '\'') && piece.back() == piece[0] &&
      MatchDecimal(piece.substr(1, piece.size() - 2)) == piece.size() - 2) {
    return NumberFault::kQuoted;
  }
  if (piece.find_first_of(" \t") != std::string_view::npos) {
    // Every word between the blanks a number: the blanks were meant as separators.
    bool numbers = true;
    std::size_t start = 0;
    while (numbers && start < piece.size()) {
      // For the last word find_first_of gives npos, which min turns into the end of the piece.
      const std::size_t end = std::min(piece.find_first_of(" \t", start), piece.size());
      // Two blanks in a row make an empty word, which is skipped rather than counted as a fault.
      if (end > start) numbers = MatchDecimal(piece.substr(start, end - start)) == end - start;
      start = end + 1;
    }
    if (numbers) return NumberFault::kBlankSeparated;
  }
  const std::size_t comma = piece.find(',');
  if (comma != std::string_view::npos && comma > 0 && comma + 1 < piece.size() && IsDigit(piece[comma - 1]) &&
      IsDigit(piece[comma + 1])) {
    std::string dotted(piece);
    // Only the first comma is replaced: "0,5" becomes "0.5" and matches, while "1,2,3" becomes
    // "1.2,3" and stays without a match.
    dotted[comma] = '.';
    if (MatchDecimal(dotted) == dotted.size()) return NumberFault::kDecimalComma;
  }
  return NumberFault::kNotANumber;
}

// For a number of the grammar beyond the range of a double: whether it is too
// large rather than too close to zero. The decimal place of its first nonzero
// digit plus its exponent tells, not the sign of the exponent alone.
bool BeyondTheLargest(std::string_view piece) {
  // Expects a nonempty piece that MatchDecimal has matched in full; the loops below do not check
  // the characters again.
  std::size_t i = piece[0] == '+' || piece[0] == '-' ? 1 : 0;
  long digitsBeforePoint = 0;
  long firstNonzero = -1;  // index among the digits of the mantissa
  long index = 0;
  bool afterPoint = false;
  for (; i < piece.size() && piece[i] != 'e' && piece[i] != 'E'; ++i) {
    if (piece[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (!afterPoint) ++digitsBeforePoint;
    if (firstNonzero < 0 && piece[i] != '0') firstNonzero = index;
    ++index;
  }
  if (firstNonzero < 0) return false;
  long exponent = 0;
  bool negativeExponent = false;
  if (i < piece.size()) {
    ++i;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negativeExponent = piece[i++] == '-';
    // The cap stops a long run of exponent digits from growing the value further.
    for (; i < piece.size(); ++i) exponent = std::min(exponent * 10 + (piece[i] - '0'), 1000000000L);
  }
  // The first nonzero digit stands for 10 to this power.
  const long place = digitsBeforePoint - 1 - firstNonzero + (negativeExponent ? -exponent : exponent);
  // "0.001e400" gives 1 - 1 - 3 + 400 = 397, too large; "1000e-400" gives 4 - 1 - 0 - 400 = -397,
  // too small. The sign is enough because both ends of the double range lie hundreds of powers
  // away from 1.
  return place >= 0;
}

}  // namespace

// The result is a view into the caller's text and lives no longer than that; text of blanks alone
// gives an empty view.
std::string_view TrimBlanks(std::string_view text) noexcept {
  std::size_t first = 0;
  std::size_t last = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

NumberFault ReadNumber(std::string_view text, double* value) noexcept {
  *value = 0.0;
  const std::string_view piece = TrimBlanks(text);
  if (piece.empty()) return NumberFault::kMissing;
  if (MatchDecimal(piece) != piece.size()) return Classify(piece);
  // from_chars takes no leading '+'.
  const char* first = piece.data();
  const char* last = piece.data() + piece.size();
  // Skipping one character is enough: "+-5" has already failed the match above.
  if (*first == '+') ++first;
  double result = 0.0;
  const std::from_chars_result read = std::from_chars(first, last, result, std::chars_format::general);
  // from_chars reports overflow and underflow with the same code, so the text itself has to tell
  // which it was.
  if (read.ec == std::errc::result_out_of_range) {
    return BeyondTheLargest(piece) ? NumberFault::kTooLarge : NumberFault::kTooSmall;
  }
  if (read.ec != std::errc() || read.ptr != last) return NumberFault::kNotANumber;
  if (!std::isfinite(result)) return NumberFault::kTooLarge;
  *value = result;
  return NumberFault::kNone;
}

std::string NumberFaultText(std::string_view piece, NumberFault fault) {
  const std::string quoted = QuotedText(piece);
  switch (fault) {
    case NumberFault::kNone:
      return "";
    case NumberFault::kMissing:
      return "a number is missing";
    case NumberFault::kHexadecimal:
      return quoted + " is hexadecimal; write numbers in decimal";
    case NumberFault::kNotFinite:
      return quoted + " is not a finite number";
    case NumberFault::kTooLarge:
      return quoted + " is too large for a double (the largest is about 1.8e308)";
    case NumberFault::kTooSmall:
      return quoted + " is too close to zero for a double (the smallest is about 4.9e-324); write 0 for zero";
    case NumberFault::kDecimalComma:
      return quoted + " has a decimal comma; write the decimal point as '.'";
    case NumberFault::kSemicolon:
      return quoted + " holds ';': separate numbers with ',' and write the decimal point as '.'";
    case NumberFault::kBlankSeparated:
      return quoted + " holds numbers separated by blanks or tabs; separate them with ','";
    case NumberFault::kQuoted:
      return quoted + " is quoted; write numbers without quotes";
    // Leaves the switch for the general message below.
    case NumberFault::kNotANumber:
      break;
  }
  return quoted + " is not a number";
}

}  // namespace cli
}  // namespace vantrel
