#pragma once

#include <string>

#include "operations/arm_operations.h"
#include "operations/report.h"

namespace vantrel {
namespace operations {

/// Why 36 arm values (see ArmValues) describe no arm: the German text of the
/// report of the first fault found, empty when they describe one. Refused
/// are a value that is not finite (611), a negative shoulderOffset,
/// upperArmLength, forearmLength or flangeDistance (612: these are lengths)
/// and a lower limit above its upper one (613). forearmOffset, the wrist
/// point's offset to one side of the forearm, and shoulderHeight, the height
/// of axis 2 above an origin the user chooses, take either sign; 0 is
/// allowed for every length.
std::string ArmFault(const ArmValues& arm);

/// Whether the arm is refused (ArmFault); its report is then added to reports.
bool RefuseArm(const ArmValues& arm, Reports* reports);

}  // namespace operations
}  // namespace vantrel
