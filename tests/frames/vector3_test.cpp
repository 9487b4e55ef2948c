/*
 * Checks dot product, norm and cross product of plain three-element arrays with exact comparisons.
 * That works because small whole numbers lose nothing in doubles, for example 9 + 16 + 144 = 169
 * with root 13.
 */
#include <gtest/gtest.h>

#include "frames/vector3.h"

namespace vantrel {
namespace {

TEST(Vector3, DotAndNorm) {
  const double a[3] = {1, 2, 3};
  const double b[3] = {4, 5, 6};
  const double c[3] = {3, 4, 12};
  EXPECT_EQ(Dot3(a, b), 32.0);
  EXPECT_EQ(Dot3(b, a), 32.0);
  EXPECT_EQ(Norm3(c), 13.0);
  const double zero[3] = {0, 0, 0};
  EXPECT_EQ(Norm3(zero), 0.0);
}

TEST(Vector3, DotSumsZThenYThenX) {
  // z first: (-1 + 1) + 1e-16 keeps the small term; x first would lose it.
  const double ones[3] = {1, 1, 1};
  const double b[3] = {1e-16, 1, -1};
  EXPECT_EQ(Dot3(ones, b), 1e-16);
}

TEST(Vector3, CrossOfTheAxesAndItsProperties) {
  struct Case {
    const char* name;
    double a[3], b[3], expected[3];
  };
  const Case cases[] = {
      {"x cross y", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"y cross z", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"z cross x", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"y cross x", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {"general", {1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
      {"parallel", {1, 2, 3}, {2, 4, 6}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Starts at 7 so that a component left unwritten cannot pass for an expected zero.
    double r[3] = {7, 7, 7};
    Cross3(r, c.a, c.b);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i], c.expected[i]) << c.name << " component " << i;
    EXPECT_EQ(Dot3(r, c.a), 0.0) << c.name;
    EXPECT_EQ(Dot3(r, c.b), 0.0) << c.name;
  }
}

TEST(Vector3, CrossMayWriteOverAnOperand) {
  double a[3] = {1, 2, 3};
  double b[3] = {4, 5, 6};
  // The result must be complete before a is overwritten: with a[0] already -3, the second
  // component would become 3*4 + 3*6 = 30 instead of 6.
  Cross3(a, a, b);
  EXPECT_EQ(a[0], -3.0);
  EXPECT_EQ(a[1], 6.0);
  EXPECT_EQ(a[2], -3.0);
  double c[3] = {1, 2, 3};
  double d[3] = {4, 5, 6};
  // The same for the second operand.
  Cross3(d, c, d);
  EXPECT_EQ(d[0], -3.0);
  EXPECT_EQ(d[1], 6.0);
  EXPECT_EQ(d[2], -3.0);
}

}  // namespace
}  // namespace vantrel
