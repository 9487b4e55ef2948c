#pragma once

#include <string>

#include <gtest/gtest.h>

#include "exports/vantrel.h"

namespace vantrel {
namespace testing {

// Six pose values as the caller of the C interface holds them.
struct PoseValues {
  double x, y, z, a, b, c;
};

inline void ExpectValues(const PoseValues& actual, const PoseValues& expected, double tolerance,
                         const std::string& row) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << row << ": X";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << row << ": Y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << row << ": Z";
  EXPECT_NEAR(actual.a, expected.a, tolerance) << row << ": A";
  EXPECT_NEAR(actual.b, expected.b, tolerance) << row << ": B";
  EXPECT_NEAR(actual.c, expected.c, tolerance) << row << ": C";
}

// Bitwise equality through ==; a not-a-number never matches.
inline void ExpectIdentical(const PoseValues& actual, const PoseValues& expected, const std::string& row) {
  EXPECT_EQ(actual.x, expected.x) << row << ": X";
  EXPECT_EQ(actual.y, expected.y) << row << ": Y";
  EXPECT_EQ(actual.z, expected.z) << row << ": Z";
  EXPECT_EQ(actual.a, expected.a) << row << ": A";
  EXPECT_EQ(actual.b, expected.b) << row << ": B";
  EXPECT_EQ(actual.c, expected.c) << row << ": C";
}

inline PoseValues CallShiftInBase(int mode, const PoseValues& s, PoseValues p) {
  ShiftInBase(mode, s.x, s.y, s.z, s.a, s.b, s.c, &p.x, &p.y, &p.z, &p.a, &p.b, &p.c);
  return p;
}

inline PoseValues CallShiftInTool(int mode, const PoseValues& s, PoseValues p) {
  ShiftInTool(mode, s.x, s.y, s.z, s.a, s.b, s.c, &p.x, &p.y, &p.z, &p.a, &p.b, &p.c);
  return p;
}

inline PoseValues CallShiftInWorld(int mode, const PoseValues& w, const PoseValues& s, PoseValues p) {
  ShiftInWorld(mode, w.x, w.y, w.z, w.a, w.b, w.c, s.x, s.y, s.z, s.a, s.b, s.c, &p.x, &p.y, &p.z, &p.a, &p.b,
               &p.c);
  return p;
}

// The result pointers start out holding `start`, which VBInterface never reads.
inline PoseValues CallVBInterface(const PoseValues& origin, const PoseValues& onXAxis, const PoseValues& inXYPlane,
                                  PoseValues start = {0, 0, 0, 0, 0, 0}) {
  PoseValues r = start;
  VBInterface(origin.x, origin.y, origin.z, origin.a, origin.b, origin.c, onXAxis.x, onXAxis.y, onXAxis.z,
              onXAxis.a, onXAxis.b, onXAxis.c, inXYPlane.x, inXYPlane.y, inXYPlane.z, inXYPlane.a, inXYPlane.b,
              inXYPlane.c, &r.x, &r.y, &r.z, &r.a, &r.b, &r.c);
  return r;
}

}  // namespace testing
}  // namespace vantrel
