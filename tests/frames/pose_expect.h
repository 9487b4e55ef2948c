/*
 * Compares two poses field by field with non-fatal expectations, so one call can report several
 * wrong fields, the caller's label in front of the field name.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frames/pose.h"

namespace vantrel {
namespace testing {

// Compares all six fields within tol; failures name the case.
inline void ExpectPoseNear(const Pose& actual, const Pose& expected, double tol, const std::string& label) {
  EXPECT_NEAR(actual.X, expected.X, tol) << label << ": X";
  EXPECT_NEAR(actual.Y, expected.Y, tol) << label << ": Y";
  EXPECT_NEAR(actual.Z, expected.Z, tol) << label << ": Z";
  // Angles count as plain numbers with no wrapping, so 180 against -180 is 360 apart and fails.
  EXPECT_NEAR(actual.A, expected.A, tol) << label << ": A";
  EXPECT_NEAR(actual.B, expected.B, tol) << label << ": B";
  EXPECT_NEAR(actual.C, expected.C, tol) << label << ": C";
}

// All six fields identical.
inline void ExpectPoseEqual(const Pose& actual, const Pose& expected, const std::string& label) {
  // Zeros of either sign pass as equal; a not-a-number fails even against itself.
  EXPECT_EQ(actual.X, expected.X) << label << ": X";
  EXPECT_EQ(actual.Y, expected.Y) << label << ": Y";
  EXPECT_EQ(actual.Z, expected.Z) << label << ": Z";
  EXPECT_EQ(actual.A, expected.A) << label << ": A";
  EXPECT_EQ(actual.B, expected.B) << label << ": B";
  EXPECT_EQ(actual.C, expected.C) << label << ": C";
}

}  // namespace testing
}  // namespace vantrel
