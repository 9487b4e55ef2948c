/*
 * Words numbers, counts and lists of names for messages.
 */
#include "cli/threshold_text.h"

#include <cstdio>

#include "cli/output_format.h"

namespace vantrel {
namespace cli {

// Stops at the first number of decimals that tells the two apart: 0.10004 and 0.1 need five.
// Values still alike at 17, such as 1e-20 and 2e-20, get exponents; equal values give equal texts.
ApartTexts Apart(double value, double limit) {
  for (int decimals = 3; decimals <= 17; ++decimals) {
    ApartTexts texts{Fixed(value, decimals), Fixed(limit, decimals)};
    if (texts.value != texts.limit) return texts;
  }
  char buffers[2][64];
  std::snprintf(buffers[0], sizeof buffers[0], "%.6e", value);
  std::snprintf(buffers[1], sizeof buffers[1], "%.6e", limit);
  return ApartTexts{buffers[0], buffers[1]};
}

std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Three names with `most` 2 give "a, b and 1 more".
std::string NameList(const std::vector<std::string>& names, std::size_t most) {
  std::string text;
  for (std::size_t k = 0; k < names.size() && k < most; ++k) text += (k == 0 ? "" : ", ") + names[k];
  if (names.size() > most) text += " and " + std::to_string(names.size() - most) + " more";
  return text;
}

}  // namespace cli
}  // namespace vantrel
