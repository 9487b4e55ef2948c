#pragma once

namespace vantrel {
namespace operations {

/// What an operation gives; the values are those of the C functions.
enum class Status : int {
  kAnswered = 0,      ///< The result is the answer.
  kCaveat = 1,        ///< The result is an answer, with a caveat a report names.
  kNoAnswer = -1,     ///< The geometry gives no answer; the values are not-a-number.
  kBadArgument = -2,  ///< An argument is refused; nothing was computed.
};

/// The English text of a status, "unknown status" for any other value.
const char* StatusText(int status);

}  // namespace operations
}  // namespace vantrel
