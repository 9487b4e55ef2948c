#include "platform/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#if !defined(_WIN32)
#include <locale.h>
#endif

namespace vantrel {
namespace {

#if !defined(_WIN32)
// Formats in the "C" locale on this thread only, so a host that switched to a
// locale with a decimal comma still gets a full stop.
class ClassicNumbersOnThisThread {
 public:
  ClassicNumbersOnThisThread() {
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    previous_ = classic != static_cast<locale_t>(0) ? uselocale(classic) : static_cast<locale_t>(0);
  }
  ~ClassicNumbersOnThisThread() {
    if (previous_ != static_cast<locale_t>(0)) uselocale(previous_);
  }
  ClassicNumbersOnThisThread(const ClassicNumbersOnThisThread&) = delete;
  ClassicNumbersOnThisThread& operator=(const ClassicNumbersOnThisThread&) = delete;

 private:
  locale_t previous_;
};
#else
// The Windows C runtime formats in the locale the process has set.
struct ClassicNumbersOnThisThread {};
#endif

}  // namespace

std::string FormatText(const char* format, ...) {
  [[maybe_unused]] const ClassicNumbersOnThisThread classicNumbers;
  char small[128];
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  if (length < 0) {
    va_end(copy);
    return text;
  }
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

}  // namespace vantrel
