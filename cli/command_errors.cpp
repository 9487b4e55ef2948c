/*
 * Keeps the first strict violation of the run in a function-local static string that noting and
 * reading share.
 */
#include "cli/command_errors.h"

namespace vantrel {
namespace cli {

namespace {

std::string& FirstViolation() {
  static std::string reason;
  return reason;
}

}  // namespace

void NoteStrictViolation(const std::string& reason) {
  if (FirstViolation().empty()) FirstViolation() = reason;
}

const std::string& StrictViolation() { return FirstViolation(); }

}  // namespace cli
}  // namespace vantrel
