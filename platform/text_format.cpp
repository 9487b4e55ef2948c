/*
 * Formats printf-style arguments into a string whose floating numbers carry a full stop under any
 * host locale. FormatText gathers the variable arguments and hands them to FormatList, which
 * exists in two builds. Outside Windows the thread's numeric locale is switched for the duration
 * of the call and vsnprintf does the whole format at once. On Windows the format is walked piece
 * by piece: literal text is copied, each conversion takes its own argument from the list, and the
 * separator is exchanged in floating results alone.
 */
#include "platform/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#if !defined(_WIN32)
#include <locale.h>
#else
#include <cctype>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstring>
#endif

namespace vantrel {
namespace {

#if !defined(_WIN32)
// Formats in the "C" locale on this thread only, so a host that switched to a
// locale with a decimal comma still gets a full stop.
class ClassicNumbersOnThisThread {
 public:
  ClassicNumbersOnThisThread() {
    // Created on first use and kept for the life of the process, so later calls reuse it;
    // newlocale returns 0 on failure.
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    // uselocale returns the locale the thread had before, which the destructor puts back. If no
    // classic locale could be made, previous_ is 0 and the thread's locale stays untouched.
    previous_ = classic != static_cast<locale_t>(0) ? uselocale(classic) : static_cast<locale_t>(0);
  }
  ~ClassicNumbersOnThisThread() {
    if (previous_ != static_cast<locale_t>(0)) uselocale(previous_);
  }
  // A copy would restore the old locale a second time, possibly in the middle of another
  // formatting call.
  ClassicNumbersOnThisThread(const ClassicNumbersOnThisThread&) = delete;
  ClassicNumbersOnThisThread& operator=(const ClassicNumbersOnThisThread&) = delete;

 private:
  locale_t previous_;
};

std::string FormatList(const char* format, va_list args) {
  // Has to outlive both vsnprintf calls below; every return path restores the host's locale
  // through the destructor.
  [[maybe_unused]] const ClassicNumbersOnThisThread classicNumbers;
  char small[128];
  va_list copy;
  // The first vsnprintf uses args up, so a second pass over the same arguments needs this copy,
  // taken beforehand.
  va_copy(copy, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  // A negative length means an encoding error and gives an empty string.
  if (length < 0) {
    va_end(copy);
    return text;
  }
  // The length excludes the terminating null: 127 characters still fit into small, 128 take the
  // second pass with a buffer of 129.
  if (static_cast<size_t>(length) < sizeof small) {
    text.assign(small, static_cast<size_t>(length));
  } else {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, copy);
    text.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(copy);
  return text;
}
#else
// The Windows C runtime has no per-thread locale to switch to, and the host's
// locale gives its decimal separator to every number it formats. So each
// conversion is formatted on its own, and in a floating one the separator of
// the locale becomes a full stop; everything else stays as printf writes it.

template <typename... Args>
std::string Printf(const char* format, Args... args) {
  // The call with a null buffer only measures; the second one writes. Errors and empty output both
  // return an empty string.
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), format, args...);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// One conversion with its '*' widths and precisions (at most two).
template <typename T>
std::string Conversion(const std::string& directive, const int* stars, int starCount, T value) {
  // The stars go before the value, width first, as printf expects: "%*.*f" with stars 8 and 2 and
  // the value 3.14159 gives "3.14" after four spaces.
  if (starCount == 0) return Printf(directive.c_str(), value);
  if (starCount == 1) return Printf(directive.c_str(), stars[0], value);
  return Printf(directive.c_str(), stars[0], stars[1], value);
}

enum class Length { kNone, kChar, kShort, kLong, kLongLong, kMax, kSize, kDifference, kLongDouble };

// Returns the position after the length modifier, or p itself if there is none. The doubled
// letters are tested first, since "hh" would otherwise be read as a short with a second 'h' as its
// conversion.
const char* ReadLength(const char* p, Length* length) {
  *length = Length::kNone;
  if (p[0] == 'h' && p[1] == 'h') {
    *length = Length::kChar;
    return p + 2;
  }
  if (p[0] == 'l' && p[1] == 'l') {
    *length = Length::kLongLong;
    return p + 2;
  }
  switch (*p) {
    case 'h': *length = Length::kShort; return p + 1;
    case 'l': *length = Length::kLong; return p + 1;
    case 'j': *length = Length::kMax; return p + 1;
    case 'z': *length = Length::kSize; return p + 1;
    case 't': *length = Length::kDifference; return p + 1;
    case 'L': *length = Length::kLongDouble; return p + 1;
    default: return p;
  }
}

std::string FormatList(const char* format, va_list args) {
  const lconv* conventions = std::localeconv();
  // Copied into a string because later locale calls may overwrite what localeconv points to.
  const std::string separator = conventions != nullptr && conventions->decimal_point != nullptr &&
                                        conventions->decimal_point[0] != '\0'
                                    ? conventions->decimal_point
                                    : ".";
  std::string text;
  const char* p = format;
  while (*p != '\0') {
    if (*p != '%') {
      text += *p++;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      text += '%';
      ++p;
      continue;
    }
    int stars[2] = {0, 0};
    int starCount = 0;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
    if (*p == '*') {
      // Arguments must leave the list in the order width, precision, value; va_arg cannot go back.
      stars[starCount++] = va_arg(args, int);
      ++p;
    }
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        stars[starCount++] = va_arg(args, int);
        ++p;
      }
      while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    Length length;
    p = ReadLength(p, &length);
    const char conversion = *p;
    // A format that ends inside a conversion drops the unfinished part: "50%" gives "50".
    if (conversion == '\0') break;
    ++p;
    // Runs from the '%' through the conversion letter, so flags, digits and stars reach printf
    // unchanged.
    const std::string directive(start, p);
    switch (conversion) {
      case 'd':
      case 'i':
        // The type given to va_arg must match what the caller passed: long has 32 bits on Windows,
        // long long 64. Char and short arrive promoted to int and take the default case.
        switch (length) {
          case Length::kLong: text += Conversion(directive, stars, starCount, va_arg(args, long)); break;
          case Length::kLongLong: text += Conversion(directive, stars, starCount, va_arg(args, long long)); break;
          case Length::kMax: text += Conversion(directive, stars, starCount, va_arg(args, std::intmax_t)); break;
          case Length::kSize:
          case Length::kDifference:
            text += Conversion(directive, stars, starCount, va_arg(args, std::ptrdiff_t));
            break;
          default: text += Conversion(directive, stars, starCount, va_arg(args, int)); break;
        }
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        switch (length) {
          case Length::kLong: text += Conversion(directive, stars, starCount, va_arg(args, unsigned long)); break;
          case Length::kLongLong:
            text += Conversion(directive, stars, starCount, va_arg(args, unsigned long long));
            break;
          case Length::kMax: text += Conversion(directive, stars, starCount, va_arg(args, std::uintmax_t)); break;
          case Length::kSize:
          case Length::kDifference: text += Conversion(directive, stars, starCount, va_arg(args, std::size_t)); break;
          default: text += Conversion(directive, stars, starCount, va_arg(args, unsigned int)); break;
        }
        break;
      case 'c': text += Conversion(directive, stars, starCount, va_arg(args, int)); break;
      case 's': text += Conversion(directive, stars, starCount, va_arg(args, const char*)); break;
      case 'p': text += Conversion(directive, stars, starCount, va_arg(args, void*)); break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        // A float arrives promoted to double, and an 'l' as in "%lf" changes nothing; only 'L'
        // reads a long double.
        std::string number = length == Length::kLongDouble
                                 ? Conversion(directive, stars, starCount, va_arg(args, long double))
                                 : Conversion(directive, stars, starCount, va_arg(args, double));
        // A number holds at most one separator, so one replacement is enough: with a decimal
        // comma, 2.5 under "%.2f" goes from "2,50" to "2.50". Results without one, such as "inf",
        // stay unchanged.
        const size_t at = separator == "." ? std::string::npos : number.find(separator);
        if (at != std::string::npos) number.replace(at, separator.size(), ".");
        text += number;
        break;
      }
      default:
        // Nothing else is used; written as it stands.
        text += directive;
        break;
    }
  }
  return text;
}
#endif

}  // namespace

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatList(format, args);
  va_end(args);
  return text;
}

}  // namespace vantrel
