#include "cli/arm_description.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/arm_lists.h"
#include "cli/command_errors.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_grammar.h"
#include "operations/arm_check.h"

namespace vantrel {
namespace cli {

namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path) {}

  // Returns a reference into `object`, so the document must outlive the result. `where` is the
  // dotted path of `object` itself, empty at the top level: without "upper" in "limits" the
  // message says "limits.upper is missing".
  const json& Member(const json& object, const std::string& key, const std::string& where) const {
    if (!object.is_object()) Fail(where, "is not an object");
    const auto found = object.find(key);
    if (found == object.end()) Fail(Join(where, key), "is missing");
    return *found;
  }

  double Number(const json& value, const std::string& where) const {
    if (!value.is_number()) Fail(where, "is not a number");
    const double number = value.get<double>();
    if (!std::isfinite(number)) Fail(where, "is not a finite number");
    return number;
  }

  // Messages count elements from 1, so a fault in value[2] of the upper limits is named
  // "limits.upper[3]", which is also its axis number. Elements before the fault have already been
  // written to `out`.
  void SixNumbers(const json& value, const std::string& where, double* out) const {
    if (!value.is_array() || value.size() != 6) Fail(where, "must be a list of 6 numbers");
    for (std::size_t i = 0; i < 6; ++i) out[i] = Number(value[i], where + "[" + std::to_string(i + 1) + "]");
  }

  Pose PoseAt(const json& frames, const std::string& key) const {
    double v[6];
    SixNumbers(Member(frames, key, "frames"), "frames." + key, v);
    return PoseFromValues(v);
  }

  // Callers depend on this not returning: Member, for one, dereferences its search result straight
  // after the check that calls it.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw InputError(path_ + ": " + (where.empty() ? "the document" : where) + " " + what);
  }

 private:
  static std::string Join(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
  }
  std::string path_;
};

// Walks the document before it is read: a number the tool's grammar refuses
// (1e-400, which the JSON reader would round to 0) and a key given twice in
// one object (of which the reader would keep only the last) are bad input.
class StrictDocument : public nlohmann::json_sax<json> {
 public:
  explicit StrictDocument(const std::string& path) : path_(path) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  // Only the two range faults stop the document here. Any other verdict on the text passes, since
  // the JSON parser already decides what is a well-formed number.
  bool number_float(number_float_t, const string_t& text) override {
    double value = 0.0;
    const NumberFault fault = ReadNumber(text, &value);
    if (fault == NumberFault::kTooLarge || fault == NumberFault::kTooSmall) {
      throw InputError(path_ + ": the number " + NumberFaultText(text, fault));
    }
    return true;
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& name) override {
    if (!keys_.back().insert(name).second) {
      throw InputError(path_ + ": the key '" + name + "' appears twice in one object");
    }
    return true;
  }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Syntax errors are left to the reader, whose message names the place.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  std::string path_;
  // One set of names per object still open, the innermost last. A name may therefore recur at
  // another depth: {"a": {"a": 1}} passes, {"a": 1, "a": 2} does not.
  std::vector<std::set<std::string>> keys_;
};

}  // namespace

ArmDescription ReadArmDescription(const std::string& path, std::size_t byteLimit) {
  const std::string text = ReadWholeInput(path, byteLimit);
  json document;
  try {
    StrictDocument check(path);
    json::sax_parse(text, &check);
    document = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's text carries the line and column of the fault.
    const std::string what = e.what();
    const std::string::size_type detail = what.find("parse error");
    throw InputError(path + ": not valid JSON: " + (detail == std::string::npos ? what : what.substr(detail)));
  } catch (const json::exception& e) {
    // A number beyond the range of a double ("1e999") fails after the syntax
    // check; its text follows the exception's bracketed name.
    const std::string what = e.what();
    const std::string::size_type detail = what.find("] ");
    throw InputError(path + ": not valid JSON: " + (detail == std::string::npos ? what : what.substr(detail + 2)));
  }

  const Reader reader(path);
  ArmDescription arm{};
  const json& geometry = reader.Member(document, "geometry", "");
  const struct {
    const char* key;
    double* field;
  } lengths[] = {{"shoulderOffset", &arm.geometry.shoulderOffset}, {"upperArmLength", &arm.geometry.upperArmLength},
                 {"forearmOffset", &arm.geometry.forearmOffset},   {"forearmLength", &arm.geometry.forearmLength},
                 {"flangeDistance", &arm.geometry.flangeDistance}, {"shoulderHeight", &arm.geometry.shoulderHeight}};
  for (const auto& length : lengths) {
    *length.field = reader.Number(reader.Member(geometry, length.key, "geometry"), std::string("geometry.") + length.key);
  }

  const json& limits = reader.Member(document, "limits", "");
  // Element 0 of both limit arrays is never read; axes 1 to 6 follow it.
  reader.SixNumbers(reader.Member(limits, "upper", "limits"), "limits.upper", arm.geometry.upperLimits + 1);
  reader.SixNumbers(reader.Member(limits, "lower", "limits"), "limits.lower", arm.geometry.lowerLimits + 1);
  for (int axis = 1; axis <= 6; ++axis) {
    if (arm.geometry.lowerLimits[axis] > arm.geometry.upperLimits[axis]) {
      reader.Fail("limits", "of axis " + std::to_string(axis) + ": the lower limit is above the upper limit");
    }
  }

  const json& frames = reader.Member(document, "frames", "");
  arm.frames[0] = reader.PoseAt(frames, "root");
  arm.frames[1] = reader.PoseAt(frames, "base");
  arm.frames[2] = reader.PoseAt(frames, "tool");
  // Beyond its form, the rules every interface holds an arm to (a negative length, say).
  operations::Reports refusal;
  if (operations::RefuseArm(ArmValuesOf(arm), &refusal)) throw InputError(path + ": " + ReportText(refusal.front()));
  return arm;
}

}  // namespace cli
}  // namespace vantrel
