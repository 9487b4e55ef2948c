#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "frames/pose.h"

namespace vantrel {
namespace testing {

// The six values of a pose in X, Y, Z, A, B, C order. Another six-value type
// takes part in the comparisons below through a FieldsOf overload of its own
// in its namespace.
inline std::array<double, 6> FieldsOf(const Pose& p) { return {p.X, p.Y, p.Z, p.A, p.B, p.C}; }

constexpr const char* kPoseFieldNames[6] = {"X", "Y", "Z", "A", "B", "C"};

// Compares all six values within tolerance; failures name the row and the field.
template <typename PoseLike>
void ExpectPoseNear(const PoseLike& actual, const PoseLike& expected, double tolerance, const std::string& row) {
  const std::array<double, 6> a = FieldsOf(actual);
  const std::array<double, 6> e = FieldsOf(expected);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(a[k], e[k], tolerance) << row << ": " << kPoseFieldNames[k];
}

// All six values equal through ==; a not-a-number never matches.
template <typename PoseLike>
void ExpectPoseEqual(const PoseLike& actual, const PoseLike& expected, const std::string& row) {
  const std::array<double, 6> a = FieldsOf(actual);
  const std::array<double, 6> e = FieldsOf(expected);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(a[k], e[k]) << row << ": " << kPoseFieldNames[k];
}

}  // namespace testing
}  // namespace vantrel
