/*
 * Checks what the exported functions do when a result pointer is null or when the installed
 * message sink throws. Reports are caught by swapping the program's current sink for one owned by
 * the test; these sinks put the previous one back when destroyed, so their lifetimes must nest.
 * The tests with a throwing sink first make the same call under a recording sink and use its
 * result as the reference. A table of small wrappers lets one loop run the null pointer checks on
 * the four exports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "platform/message_sink.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using Messages = std::vector<std::string>;

// Calls one export with the six result pointers given.
using ExportCall = void (*)(double* x, double* y, double* z, double* a, double* b, double* c);

struct ExportCase {
  // Also the start of the expected report text, so it must match the export's name exactly.
  const char* name;
  ExportCall call;
};

// The lambdas capture nothing, which is what lets them convert to plain function pointers. Their
// input values are valid, leaving the null pointers as the only thing to report.
const ExportCase kExports[] = {
    {"ShiftInBase",
     [](double* x, double* y, double* z, double* a, double* b, double* c) {
       ShiftInBase(0, 10, 0, 0, 0, 0, 0, x, y, z, a, b, c);
     }},
    {"ShiftInTool",
     [](double* x, double* y, double* z, double* a, double* b, double* c) {
       ShiftInTool(1, 10, 0, 0, 0, 0, 0, x, y, z, a, b, c);
     }},
    {"ShiftInWorld",
     [](double* x, double* y, double* z, double* a, double* b, double* c) {
       ShiftInWorld(0, 0, 0, 0, 90, 0, 0, 10, 0, 0, 0, 0, 0, x, y, z, a, b, c);
     }},
    {"VBInterface",
     [](double* x, double* y, double* z, double* a, double* b, double* c) {
       VBInterface(10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0, x, y, z, a, b, c);
     }},
};

TEST(ExportFailures, NullPointerIsReportedOnceAndNothingIsWritten) {
  const char* const positions[] = {"x", "y", "z", "a", "b", "c"};
  for (const ExportCase& e : kExports) {
    // One pointer is null at a time, which gives 4 x 6 = 24 calls. With missing = 2 the export
    // gets null for z and real addresses for the other five.
    for (int missing = 0; missing < 6; ++missing) {
      const std::string row = std::string(e.name) + ", null " + positions[missing];
      double values[6] = {100, 0, 0, 90, 0, 0};
      double* pointers[6];
      for (int i = 0; i < 6; ++i) pointers[i] = i == missing ? nullptr : &values[i];
      // A new sink for each call, so the comparison below also fails on a second report.
      testing::RecordingSink sink;
      e.call(pointers[0], pointers[1], pointers[2], pointers[3], pointers[4], pointers[5]);
      EXPECT_EQ(sink.Messages(), Messages{std::string(e.name) + ": Nullzeiger als Argument"}) << row;
      const double untouched[6] = {100, 0, 0, 90, 0, 0};
      // The five values whose addresses were passed must be unchanged, so the export has to look
      // at the pointers before it writes through the first one.
      for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], untouched[i]) << row << ", value " << i;
    }
  }
}

TEST(ExportFailures, AllPointersNullIsOneReport) {
  for (const ExportCase& e : kExports) {
    testing::RecordingSink sink;
    // Six null pointers still give one report, not one for each.
    e.call(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(sink.Messages(), Messages{std::string(e.name) + ": Nullzeiger als Argument"}) << e.name;
  }
}

// A sink that throws on the first text it receives and records the rest.
struct ThrowingSink {
  // Declared before previous, so the list already exists when the initializer of previous installs
  // the sink that appends to it.
  Messages received;
  InstalledSink previous;
  // Hands out its own address as the context, so an object of this type must stay where it was
  // built.
  ThrowingSink() : previous(SetMessageSink(&Receive, this)) {}
  ~ThrowingSink() { SetMessageSink(previous.sink, previous.context); }
  static void Receive(const std::string& text, void* context) {
    auto* self = static_cast<ThrowingSink*>(context);
    self->received.push_back(text);
    // The text is stored before the throw, so the list also holds the report that was lost.
    if (self->received.size() == 1) throw std::runtime_error("sink failed");
  }
};

TEST(ExportFailures, ASinkThatThrowsLosesItsReportAndTheCallGoesOn) {
  const double nan = std::nan("");
  struct Row {
    const char* name;
    // The VBInterface row ignores nanValue; its report comes from a third point that equals the
    // origin.
    void (*call)(double nanValue, double* pose);
  };
  // Each call makes one report (a not-a-number angle or a coinciding point).
  const Row rows[] = {
      {"ShiftInBase",
       [](double n, double* p) { ShiftInBase(0, 10, 0, 0, n, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]); }},
      {"ShiftInTool",
       [](double n, double* p) { ShiftInTool(0, 10, 0, 0, n, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]); }},
      {"ShiftInWorld",
       [](double n, double* p) {
         ShiftInWorld(0, 0, 0, 0, 0, 0, 0, 10, 0, 0, n, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
       }},
      {"VBInterface",
       [](double, double* p) {
         VBInterface(1, 2, 3, 0, 0, 0, 1, 2, 4, 0, 0, 0, 1, 2, 3, 0, 0, 0, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5]);
       }},
  };
  for (const Row& row : rows) {
    double expected[6] = {100, 0, 0, 90, 0, 0};
    Messages reports;
    {
      // The inner scope removes this sink before ThrowingSink is installed. The messages are
      // copied out because the sink doesn't outlive the scope.
      testing::RecordingSink quiet;
      row.call(nan, expected);
      reports = quiet.Messages();
    }
    double pose[6] = {100, 0, 0, 90, 0, 0};
    ThrowingSink sink;
    row.call(nan, pose);
    // If the exception were caught and reported as an error of its own, received would hold one
    // text more than the reference run.
    EXPECT_EQ(sink.received, reports) << row.name << ": the same reports, and no internal error";
    // Compared as bytes because the results may contain NaN, which is unequal even to itself.
    EXPECT_EQ(std::memcmp(pose, expected, sizeof pose), 0) << row.name << ": the result of an undisturbed call";
  }
}

// A sink that throws on every report: nothing leaves the export, a result is
// still written, and a null pointer still writes nothing.
TEST(ExportFailures, ASinkThatAlwaysThrowsChangesNoOutcome) {
  struct AlwaysThrowing {
    InstalledSink previous;
    AlwaysThrowing() : previous(SetMessageSink(&Receive, nullptr)) {}
    ~AlwaysThrowing() { SetMessageSink(previous.sink, previous.context); }
    // Needs no state, hence the null context in the constructor.
    static void Receive(const std::string&, void*) { throw std::runtime_error("sink failed"); }
  };
  double expected[6] = {100, 0, 0, 90, 0, 0};
  {
    // Goes out of scope before AlwaysThrowing is installed, so the reference call runs without any
    // exception.
    testing::RecordingSink quiet;
    ShiftInBase(0, 10, 0, 0, std::nan(""), 0, 0, &expected[0], &expected[1], &expected[2], &expected[3],
                &expected[4], &expected[5]);
  }
  AlwaysThrowing sink;
  double pose[6] = {100, 0, 0, 90, 0, 0};
  ShiftInBase(0, 10, 0, 0, std::nan(""), 0, 0, &pose[0], &pose[1], &pose[2], &pose[3], &pose[4], &pose[5]);
  EXPECT_EQ(std::memcmp(pose, expected, sizeof pose), 0) << "the result is written";
  double untouched[6] = {100, 0, 0, 90, 0, 0};
  // With x null the export tries to report, and that report throws as well; the exception must not
  // get out of the call.
  ShiftInBase(0, 10, 0, 0, 0, 0, 0, nullptr, &untouched[1], &untouched[2], &untouched[3], &untouched[4],
              &untouched[5]);
  EXPECT_EQ(untouched[1], 0);
  EXPECT_EQ(untouched[3], 90);
}

}  // namespace
}  // namespace vantrel
