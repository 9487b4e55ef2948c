#pragma once

#include <stdexcept>
#include <string>

namespace vantrel {
namespace cli {

// Input the tool cannot use (wrong count of numbers, a word where a number
// belongs, an unreadable or malformed file). The tool exits with status 2.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& text) : std::runtime_error(text) {}
};

// Well-formed input whose geometry gives no answer (out of reach, orientations
// that do not fix a point). The tool exits with status 1.
class GeometricRefusal : public std::runtime_error {
 public:
  explicit GeometricRefusal(const std::string& text) : std::runtime_error(text) {}
};

// Output that could not be written (a full disk, a closed pipe, a drawing in a
// missing folder). The tool exits with status 1.
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& text) : std::runtime_error(text) {}
};

// The exit statuses a script can gate on.
constexpr int kExitAnswer = 0;
constexpr int kExitRefused = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitStrict = 3;

// Notes an answer that --strict turns into status 3: a pair beyond the
// threshold, an axis outside its limits, points that span no plane. The
// answer is still written; the first reason is kept for the message.
void NoteStrictViolation(const std::string& reason);
// The first reason noted, or an empty text.
const std::string& StrictViolation();

}  // namespace cli
}  // namespace vantrel
