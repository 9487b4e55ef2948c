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
/// Inline, so that the C function that gives it is a function of its own.
inline const char* StatusText(int status) {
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
