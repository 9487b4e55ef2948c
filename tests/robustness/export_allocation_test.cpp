// No C++ exception leaves an exported function. The test program replaces the
// global operator new, so that one chosen allocation inside a call throws
// std::bad_alloc: every call still returns normally, ends its reports with
// "<export>: Interner Fehler", and leaves the caller's variables as they were;
// or, when the allocation fails inside the report's sink, loses that report
// and writes its usual result.
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exports/vantrel.h"
#include "tests/robustness/failing_allocator.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using Call = std::function<void(double* r)>;

struct AllocationRow {
  const char* name;
  const char* exportName;
  double start[6];  // the caller's variables before the call
  Call call;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<AllocationRow> Rows() {
  return {
      {"ShiftInBase, not-a-number offset angle", "ShiftInBase", {100, 0, 0, 90, 0, 0},
       [](double* r) { ShiftInBase(0, 10, 0, 0, kNaN, 0, 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]); }},
      {"ShiftInTool, not-a-number pose angle, TCP form", "ShiftInTool", {100, 0, 0, 90, kNaN, 0},
       [](double* r) { ShiftInTool(1, 10, 0, 0, 0, 0, 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]); }},
      {"ShiftInWorld, not-a-number base angle", "ShiftInWorld", {100, 0, 0, 0, 0, 0},
       [](double* r) {
         ShiftInWorld(0, 0, 0, 0, kNaN, 0, 0, 10, 0, 0, 0, 0, 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
       }},
      {"VBInterface, third position on the origin", "VBInterface", {-1, -2, -3, -4, -5, -6},
       [](double* r) {
         VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
       }},
  };
}

TEST(ExportAllocationTest, AFailingAllocationIsCaughtReportedAndWritesNothing) {
  for (const AllocationRow& row : Rows()) {
    // The undisturbed call, for comparison once no armed allocation is reached.
    double expected[6];
    std::memcpy(expected, row.start, sizeof expected);
    std::vector<std::string> undisturbedReports;
    {
      testing::RecordingSink quiet;
      row.call(expected);
      undisturbedReports = quiet.Messages();
    }

    long failing = 1;
    for (;; ++failing) {
      testing::RecordingSink sink;
      double values[6];
      std::memcpy(values, row.start, sizeof values);
      bool escaped = false;
      testing::FailAllocation(failing);
      try {
        row.call(values);
      } catch (...) {
        escaped = true;
      }
      const bool failed = testing::AllocationFailed();
      testing::FailAllocation(0);

      const std::string where = std::string(row.name) + ", allocation " + std::to_string(failing);
      EXPECT_FALSE(escaped) << where;
      if (!failed) {
        // The call needs fewer allocations: it ran undisturbed.
        EXPECT_EQ(std::memcmp(values, expected, sizeof values), 0) << where;
        break;
      }
      std::vector<std::string> reports = sink.Messages();
      if (reports.size() + 1 == undisturbedReports.size() &&
          (reports.empty() || reports.back() != std::string(row.exportName) + ": Interner Fehler")) {
        // The allocation failed inside the sink: that report is lost, and the
        // computation went on to its usual result.
        EXPECT_EQ(std::memcmp(values, expected, sizeof values), 0) << where << ": the result is written";
        continue;
      }
      // The reports made before the failure, then the export's own one.
      ASSERT_FALSE(reports.empty()) << where;
      EXPECT_EQ(reports.back(), std::string(row.exportName) + ": Interner Fehler") << where;
      reports.pop_back();
      ASSERT_LE(reports.size(), undisturbedReports.size()) << where;
      EXPECT_TRUE(std::equal(reports.begin(), reports.end(), undisturbedReports.begin())) << where;
      EXPECT_EQ(std::memcmp(values, row.start, sizeof values), 0) << where << ": a variable was written";
      if (failing > 1000) {
        ADD_FAILURE() << row.name << ": no end to the allocations";
        break;
      }
    }
    // The report's text needs memory, so at least one allocation was made to fail.
    EXPECT_GT(failing, 1) << row.name;
  }
}

}  // namespace
}  // namespace vantrel
