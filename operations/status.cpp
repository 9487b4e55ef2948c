/*
 * Maps a status number to a fixed English text. It takes a plain int, so numbers outside the
 * enumeration are accepted and reach the default.
 */
#include "operations/status.h"

namespace vantrel {
namespace operations {

const char* StatusText(int status) {
  switch (status) {
    case static_cast<int>(Status::kAnswered):
      return "answered";
    case static_cast<int>(Status::kCaveat):
      return "answered with a caveat";
    case static_cast<int>(Status::kNoAnswer):
      return "no answer";
    case static_cast<int>(Status::kBadArgument):
      return "bad argument";
    default:
      return "unknown status";
  }
}

}  // namespace operations
}  // namespace vantrel
