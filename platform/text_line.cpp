/*
 * Writes by length, so null characters inside the line are kept.
 */
#include "platform/text_line.h"

namespace vantrel {

void WriteTextLine(std::ostream& out, const std::string& line) {
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.put('\n');
  out.flush();
}

}  // namespace vantrel
