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

constexpr int kExitRefused = 1;
constexpr int kExitBadInput = 2;

}  // namespace cli
}  // namespace vantrel
