// Heap allocations per exported call, counted by the replaced global operator
// new: the pose path keeps every Vector, Matrix and Frame inside its object,
// so a regular call (no report) allocates nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "exports/vantrel.h"
#include "numeric/vector.h"
#include "tests/alloc/counting_allocator.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

struct PoseValues {
  double v[6];
};

struct AllocationCase {
  const char* name;
  PoseValues base;    // ShiftInWorld's base in the world; the origin for VBInterface
  PoseValues offset;  // the point on the X axis for VBInterface
  PoseValues pose;    // the point in the XY plane for VBInterface
  bool taughtTriple;  // also a regular (report-free) input of VBInterface
};

const AllocationCase kCases[] = {
    // Collinear for VBInterface: the Y axis comes from a coordinate axis.
    {"quarter turn", {{0, 0, 0, 90, 0, 0}}, {{10, 0, 0, 0, 0, 0}}, {{100, 0, 0, 90, 0, 0}}, true},
    {"general", {{-400, 20, 600, -45, -90.5, 10}}, {{12.5, -3, 7, 30, 20, 10}}, {{250, -40, 975, 180, 0, 0}}, true},
    {"near B = 90", {{1, 2, 3, 10, 20, 30}}, {{0, 0, 5, 0, 89.995, 0}}, {{500, 500, 500, 90, 89.995, 0}}, true},
    {"zero offset", {{0, 0, 0, 0, 0, 0}}, {{0, 0, 0, 0, 0, 0}}, {{1, 2, 3, -179.5, 45, 179.5}}, false},
};

using ExportCall = void (*)(int mode, const AllocationCase& c, double* result);

void CallShiftInBase(int mode, const AllocationCase& c, double* r) {
  const double* s = c.offset.v;
  ShiftInBase(mode, s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
}

void CallShiftInTool(int mode, const AllocationCase& c, double* r) {
  const double* s = c.offset.v;
  ShiftInTool(mode, s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
}

void CallShiftInWorld(int mode, const AllocationCase& c, double* r) {
  const double* w = c.base.v;
  const double* s = c.offset.v;
  ShiftInWorld(mode, w[0], w[1], w[2], w[3], w[4], w[5], s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2],
               &r[3], &r[4], &r[5]);
}

// The three taught positions: base, offset and pose of the case.
void CallVBInterface(int, const AllocationCase& c, double* r) {
  const double* o = c.base.v;
  const double* p = c.offset.v;
  const double* q = c.pose.v;
  VBInterface(o[0], o[1], o[2], o[3], o[4], o[5], p[0], p[1], p[2], p[3], p[4], p[5], q[0], q[1], q[2], q[3], q[4],
              q[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
}

struct ExportUnderTest {
  const char* name;
  int mode;
  ExportCall call;
};

const ExportUnderTest kExports[] = {
    {"ShiftInBase", 0, CallShiftInBase},   {"ShiftInBase", 1, CallShiftInBase},
    {"ShiftInTool", 0, CallShiftInTool},   {"ShiftInTool", 1, CallShiftInTool},
    {"ShiftInWorld", 0, CallShiftInWorld}, {"ShiftInWorld", 1, CallShiftInWorld},
    {"VBInterface", 0, CallVBInterface},
};

// The counter sees the test's own allocations and the library's: a Vector
// longer than its inline slots takes its elements from the heap.
TEST(CountingAllocator, CountsAllocationsOfThisThread) {
  const AllocationCounter counter;
  // Direct calls, which no compiler may leave out as it may a new-expression.
  void* volatile first = ::operator new(sizeof(double));
  void* volatile second = ::operator new(100 * sizeof(double));
  EXPECT_EQ(counter.Count(), 2);
  ::operator delete(first);
  ::operator delete(second);
  const Vector small(4);
  EXPECT_EQ(counter.Count(), 2);
  const Vector large(5);
  EXPECT_EQ(counter.Count(), 3);
}

TEST(ExportAllocations, RegularCallsAllocateNothing) {
  for (const ExportUnderTest& e : kExports) {
    long total = 0;
    int calls = 0;
    for (const AllocationCase& c : kCases) {
      if (e.call == CallVBInterface && !c.taughtTriple) continue;
      RecordingSink sink;
      double result[6];
      for (int i = 0; i < 6; ++i) result[i] = c.pose.v[i];
      long allocations = 0;
      {
        const AllocationCounter counter;
        e.call(e.mode, c, result);
        allocations = counter.Count();
      }
      EXPECT_TRUE(sink.Messages().empty()) << e.name << " mode " << e.mode << ", case " << c.name;
      EXPECT_EQ(allocations, 0) << e.name << " mode " << e.mode << ", case " << c.name;
      total += allocations;
      ++calls;
    }
    const std::string label = e.call == CallVBInterface ? e.name : std::string(e.name) + " mode " + std::to_string(e.mode);
    std::printf("%-19s %ld heap allocations in %d calls\n", (label + ":").c_str(), total, calls);
  }
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
