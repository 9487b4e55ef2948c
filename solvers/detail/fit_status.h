#pragma once

// How the calibration fits collect their caveats and settle their status.

#include <algorithm>
#include <vector>

#include "solvers/fit_report.h"

/// @cond INTERNAL
namespace vantrel {
namespace detail {

// The library's radian-to-degree factor.
constexpr double kDegreesPerRadian = 57.29577950560105;

inline void AddCaveat(std::vector<FitCaveat>& caveats, FitCaveat caveat) {
  if (std::find(caveats.begin(), caveats.end(), caveat) == caveats.end()) caveats.push_back(caveat);
}

// Sorts the caveats into the order of FitCaveat and gives the status.
inline FitStatus SettleStatus(std::vector<FitCaveat>& caveats, bool noAnswer) {
  std::sort(caveats.begin(), caveats.end());
  if (noAnswer) return FitStatus::kNoAnswer;
  return caveats.empty() ? FitStatus::kAnswered : FitStatus::kAnsweredWithCaveat;
}

}  // namespace detail
}  // namespace vantrel
/// @endcond
