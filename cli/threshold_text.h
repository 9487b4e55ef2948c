#pragma once

#include <string>
#include <vector>

namespace vantrel {
namespace cli {

// A figure judged against its limit and the limit, both written with three
// decimals, or with as many more as it takes to tell them apart (so that no
// warning reads "off by 0.000 (more than 0.000)"); in scientific form when
// even 17 decimals show no difference.
struct ApartTexts {
  std::string value, limit;
};
ApartTexts Apart(double value, double limit);

// "1 point", "3 points": a count and its noun, in the singular for one.
std::string Counted(std::size_t count, const std::string& noun);

// The names joined with ", ", the first `most` of them, then "and N more".
std::string NameList(const std::vector<std::string>& names, std::size_t most = 10);

}  // namespace cli
}  // namespace vantrel
