#include "platform/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace vantrel {

std::string FormatText(const char* format, ...) {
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
