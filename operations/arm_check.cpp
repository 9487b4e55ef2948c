/*
 * Checks the 36 arm values in three passes, finiteness, then the signs of the distances, then the
 * order of the limits, and stops at the first fault. Finiteness goes first because comparisons
 * with NaN are false and the later passes would let it through. RefuseArm uses the fault's text as
 * the key to its code and English wording.
 */
#include "operations/arm_check.h"

#include <cmath>
#include <utility>

#include "platform/report_catalogue.h"

namespace vantrel {
namespace operations {
namespace {

// The names of the values as the arm file and the toolkit's ArmGeometry give them.
const char* const kLengthNames[6] = {"shoulderOffset", "upperArmLength", "forearmOffset",
                                     "forearmLength",  "flangeDistance", "shoulderHeight"};
const char* const kFrameNames[3] = {"root", "base", "tool"};

// Whether length i is a distance, never negative on an arm.
bool IsDistance(int i) { return i == 0 || i == 1 || i == 3 || i == 4; }

// Needs i from 0 to 35. From 18 on, six values belong to each frame: i = 25 gives 7 / 6 = 1, the
// base.
const char* NameOfValue(int i) {
  if (i < 6) return kLengthNames[i];
  if (i < 12) return "upperLimits";
  if (i < 18) return "lowerLimits";
  return kFrameNames[(i - 18) / 6];
}

}  // namespace

std::string ArmFault(const ArmValues& arm) {
  for (int i = 0; i < 36; ++i) {
    if (!std::isfinite(arm[static_cast<std::size_t>(i)])) {
      return std::string("Arm: Ein Wert von ") + NameOfValue(i) + " ist nicht endlich";
    }
  }
  for (int i = 0; i < 6; ++i) {
    if (IsDistance(i) && arm[static_cast<std::size_t>(i)] < 0.0) {
      return std::string("Arm: Die Länge ") + kLengthNames[i] + " ist negativ";
    }
  }
  for (int axis = 1; axis <= 6; ++axis) {
    // Axis 1 compares element 12, its lower limit, with element 6, its upper one; equal limits
    // pass.
    if (arm[static_cast<std::size_t>(11 + axis)] > arm[static_cast<std::size_t>(5 + axis)]) {
      return "Arm: Die untere Grenze der Achse " + std::to_string(axis) + " liegt über der oberen";
    }
  }
  return std::string();
}

bool RefuseArm(const ArmValues& arm, Reports* reports) {
  std::string fault = ArmFault(arm);
  if (fault.empty()) return false;
  const CataloguedReport catalogued = LookUpReport(fault);
  Report report;
  report.code = catalogued.code;
  report.english = catalogued.english;
  report.german = std::move(fault);
  reports->push_back(std::move(report));
  return true;
}

}  // namespace operations
}  // namespace vantrel
