/*
 * Checks Vector and the free function Angle: construction, guarded access, arithmetic, tolerant
 * comparison, text output and copying. Sizes are chosen to cover elements stored inline as well as
 * on the heap, since copying and assignment have to handle both. Wrong indices or sizes are
 * reported as texts while the calculation goes on with a defined value. A RecordingSink created
 * before the operation collects these texts, and the tests compare the complete list, so a second
 * report for one mistake fails as well.
 */
#include "numeric/vector.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/numeric_builders.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::Elements;
using testing::MakeVector;
using testing::RecordingSink;
using Texts = std::vector<std::string>;
using Values = std::vector<double>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The arc cosine of −1, the same function that turns a quotient into an angle.
const double kPi = std::acos(-1.0);

TEST(VectorConstruction, ZerosOfTheGivenSizeInlineAndOnTheHeap) {
  RecordingSink sink;
  for (int n : {0, 1, 3, 4, 5, 9}) {
    Vector v(n);
    EXPECT_EQ(v.Dim(), n);
    EXPECT_EQ(Elements(v), Values(static_cast<size_t>(n), 0.0)) << "n = " << n;
  }
  EXPECT_EQ(Vector(3).ToString(), "(0.000000, 0.000000, 0.000000)");
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorConstruction, NegativeSizeIsEmpty) {
  RecordingSink sink;
  // INT_MIN has no positive counterpart in int, so the size must be compared with 0 and not
  // negated. Negative sizes are silent, in contrast to INT_MAX.
  for (int n : {-4, INT_MIN}) {
    Vector v(n);
    EXPECT_EQ(v.Dim(), 0) << "n = " << n;
    EXPECT_EQ(v.ToString(), "()") << "n = " << n;
  }
  EXPECT_TRUE(sink.Messages().empty());
}

// INT_MAX elements leave no int for slot 0 and end every loop over the
// elements with an overflow: reported, and the vector stays empty.
TEST(VectorConstruction, SizeIntMaxIsReportedAndGivesAnEmptyVector) {
  RecordingSink sink;
  const Vector v(INT_MAX);
  EXPECT_EQ(v.Dim(), 0);
  // The sum over no elements is 0, and so is its root. A vector that had kept the size INT_MAX
  // would not get through this loop.
  EXPECT_EQ(v.Norm(), 0.0);
  EXPECT_EQ(sink.Messages(), Texts{"Vector: Dimension zu groß: 2147483647"});
}

TEST(VectorAccess, OutOfRangeIsReportedWithItsIndexOncePerAccess) {
  struct Case {
    const char* name;
    int dim;
    int index;
  };
  const Case cases[] = {
      {"index 0 of an inline 3-vector", 3, 0},
      {"index 4 of an inline 3-vector", 3, 4},
      {"negative index", 3, -7},
      {"INT_MIN", 3, INT_MIN},
      {"INT_MAX", 3, INT_MAX},
      {"index past a heap 6-vector", 6, 7},
      {"any index of an empty vector", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    Vector v(c.dim);
    for (int i = 1; i <= c.dim; ++i) v[i] = 10.0 * i;

    // Changeable access: yields a spare set to 0.0; writing to it leaves the
    // vector's elements alone, and the next access sees 0.0 again.
    double& spare = v[c.index];
    EXPECT_EQ(spare, 0.0);
    spare = 99.0;
    EXPECT_EQ(v[c.index], 0.0);
    // Constant access yields 0.0.
    const Vector& constant = v;
    EXPECT_EQ(constant[c.index], 0.0);

    const std::string text = "Vector: Falscher Index: " + std::to_string(c.index);
    // Three accesses with the bad index were made: two changeable ones and one constant. The valid
    // reads that follow come after this check and are compared only by value.
    EXPECT_EQ(sink.Messages(), Texts(3, text));
    for (int i = 1; i <= c.dim; ++i) EXPECT_EQ(constant[i], 10.0 * i) << "element " << i;
  }
}

TEST(VectorAccess, InRangeAccessReportsNothing) {
  RecordingSink sink;
  Vector v(5);
  // 1 and 5 are the two ends of the valid range, where an index counted from 0 would go wrong.
  v[1] = 1.5;
  v[5] = -2.0;
  const Vector& constant = v;
  EXPECT_EQ(constant[1], 1.5);
  EXPECT_EQ(constant[5], -2.0);
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorArithmetic, MatchingSizes) {
  RecordingSink sink;
  const Vector a = MakeVector({1, 2, 3});
  const Vector b = MakeVector({4, 5, 6});
  EXPECT_EQ(Elements(a + b), (Values{5, 7, 9}));
  EXPECT_EQ(Elements(a - b), (Values{-3, -3, -3}));
  EXPECT_EQ(Elements(-a), (Values{-1, -2, -3}));
  // 1·4 + 2·5 + 3·6 = 32. Small whole numbers keep the result exact, so no tolerance is needed.
  EXPECT_EQ(a.Dot(b), 32.0);
  EXPECT_EQ(Elements(2.5 * a), (Values{2.5, 5, 7.5}));
  EXPECT_EQ(Elements(a * 2.5), (Values{2.5, 5, 7.5}));
  EXPECT_EQ(Vector(0).Dot(Vector(0)), 0.0);
  // Operands stay untouched.
  EXPECT_EQ(Elements(a), (Values{1, 2, 3}));

  const Vector big = MakeVector({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Elements(big + big), (Values{2, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(big.Dot(big), 140.0);
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorArithmetic, SizeMismatchReportsOnceAndGoesOnOverThisSize) {
  // Missing elements of the other operand count as 0.0, extra ones are ignored.
  const Vector three = MakeVector({1, 2, 3});
  const Vector four = MakeVector({10, 20, 30, 40});
  const Vector two = MakeVector({10, 20});
  const Vector six = MakeVector({1, 2, 3, 4, 5, 6});
  struct Case {
    const char* name;
    // The operation is run inside the loop, after the sink has been created. A result stored in
    // the table would have sent its report too early.
    std::function<Vector()> operation;
    const char* report;
    Values expected;
  };
  // The left operand fixes the size: 3 + 2 gives (1 + 10, 2 + 20, 3 + 0), and 2 + 6 drops the last
  // four elements of the right one. Elements that are missing count as 0.0 without an index report
  // of their own, so the mismatch text is the only one.
  const Case cases[] = {
      {"3 + 4", [&] { return three + four; }, "+: verschiedene Dimensionen", {11, 22, 33}},
      {"3 + 2", [&] { return three + two; }, "+: verschiedene Dimensionen", {11, 22, 3}},
      {"6 + 2 (heap)", [&] { return six + two; }, "+: verschiedene Dimensionen", {11, 22, 3, 4, 5, 6}},
      {"2 + 6 (heap)", [&] { return two + six; }, "+: verschiedene Dimensionen", {11, 22}},
      {"3 - 4", [&] { return three - four; }, "-: verschiedene Dimensionen", {-9, -18, -27}},
      {"3 - 2", [&] { return three - two; }, "-: verschiedene Dimensionen", {-9, -18, 3}},
      {"6 - 2 (heap)", [&] { return six - two; }, "-: verschiedene Dimensionen", {-9, -18, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Vector result = c.operation();
    EXPECT_EQ(Elements(result), c.expected);
    EXPECT_EQ(sink.Messages(), Texts{c.report});
  }
}

TEST(VectorArithmetic, DotSizeMismatchReportsOnce) {
  const char* report = "Salarprodukt: Verschiedene Dimensionen";
  struct Case {
    const char* name;
    Vector a, b;
    double expected;
  };
  // The common elements alone count: 1·10 + 2·20 + 3·30 = 140 against the 4-vector, whose 40 is
  // ignored, and 10 + 40 = 50 against the 2-vector.
  const Case cases[] = {
      {"3 . 4", MakeVector({1, 2, 3}), MakeVector({10, 20, 30, 40}), 140},
      {"3 . 2", MakeVector({1, 2, 3}), MakeVector({10, 20}), 50},
      {"6 . 2 (heap)", MakeVector({1, 2, 3, 4, 5, 6}), MakeVector({10, 20}), 50},
      {"0 . 3", Vector(0), MakeVector({1, 2, 3}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    EXPECT_EQ(c.a.Dot(c.b), c.expected);
    EXPECT_EQ(sink.Messages(), Texts{report});
  }
}

TEST(VectorCross, RightHandedProduct) {
  RecordingSink sink;
  const Vector x = MakeVector({1, 0, 0});
  const Vector y = MakeVector({0, 1, 0});
  EXPECT_EQ(Elements(x.Cross(y)), (Values{0, 0, 1}));
  EXPECT_EQ(Elements(y.Cross(x)), (Values{0, 0, -1}));
  // (2·6 − 3·5, 3·4 − 1·6, 1·5 − 2·4) = (−3, 6, −3). Swapping the operands would change each sign,
  // as the two checks above show for the axes.
  EXPECT_EQ(Elements(MakeVector({1, 2, 3}).Cross(MakeVector({4, 5, 6}))), (Values{-3, 6, -3}));
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorCross, OtherDimensionsReportOnceAndGiveA3Vector) {
  const char* report = "Kreuzprodukt: Dimension der Argumente ist nicht 3";
  struct Case {
    const char* name;
    Vector a, b;
    Values expected;
  };
  const Case cases[] = {
      // a3 counts as 0: (2·6 − 0·5, 0·4 − 1·6, 1·5 − 2·4)
      {"2 x 3", MakeVector({1, 2}), MakeVector({4, 5, 6}), {12, -6, -3}},
      {"3 x 2", MakeVector({4, 5, 6}), MakeVector({1, 2}), {-12, 6, 3}},
      // Only elements 1 to 3 are used.
      {"4 x 3", MakeVector({1, 2, 3, 100}), MakeVector({4, 5, 6}), {-3, 6, -3}},
      {"3 x 7 (heap)", MakeVector({1, 2, 3}), MakeVector({4, 5, 6, 7, 8, 9, 10}), {-3, 6, -3}},
      {"0 x 0", Vector(0), Vector(0), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    const Vector result = c.a.Cross(c.b);
    // The result has 3 elements whatever the operands have, even for two empty vectors.
    EXPECT_EQ(result.Dim(), 3);
    EXPECT_EQ(Elements(result), c.expected);
    EXPECT_EQ(sink.Messages(), Texts{report});
  }
}

TEST(VectorComparison, AbsoluteToleranceStrictlyBelow1e30) {
  struct Case {
    const char* name;
    Vector a, b;
    bool equal;
  };
  // The limit is absolute and excludes 1e-30 itself. Next to 1.0 the neighbouring double is about
  // 2.2e-16 away, far more than the limit, so ordinary values must match exactly. A difference
  // that is not-a-number is not below the limit, which makes such a vector unequal even to itself.
  const Case cases[] = {
      {"difference 1e-31", MakeVector({0, 0, 1e-31}), MakeVector({0, 0, 0}), true},
      {"difference 1e-30", MakeVector({0, 0, 1e-30}), MakeVector({0, 0, 0}), false},
      {"identical ordinary values", MakeVector({1.5, -2, 3}), MakeVector({1.5, -2, 3}), true},
      {"one ulp apart", MakeVector({1.0}), MakeVector({std::nextafter(1.0, 2.0)}), false},
      {"not-a-number against itself", MakeVector({kNaN}), MakeVector({kNaN}), false},
      {"not-a-number against 0", MakeVector({0, kNaN}), MakeVector({0, 0}), false},
      {"empty vectors", Vector(0), Vector(0), true},
      {"heap vectors", MakeVector({1, 2, 3, 4, 5, 6}), MakeVector({1, 2, 3, 4, 5, 6}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    EXPECT_EQ(c.a == c.b, c.equal);
    // Not-equal must be the exact opposite of equal, also for not-a-number elements.
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_TRUE(sink.Messages().empty());
  }
}

TEST(VectorComparison, SizeMismatchIsReportedByEqualAndByNotEqual) {
  const char* report = "Vektorvergleich: Unterschiedliche Dimension";
  RecordingSink sink;
  // Over this' size, missing elements as 0.0.
  EXPECT_TRUE(MakeVector({1, 2, 0}) == MakeVector({1, 2}));
  // The comparison runs over the left operand, so it is not symmetric: here 3 is compared with a
  // missing 0.0 and differs, while with the operands swapped below the 3 is never looked at.
  EXPECT_FALSE(MakeVector({1, 2, 3}) == MakeVector({1, 2}));
  EXPECT_TRUE(MakeVector({1, 2}) == MakeVector({1, 2, 3}));
  EXPECT_FALSE(MakeVector({1, 2}) != MakeVector({1, 2, 3}));
  // Four comparisons, four reports: the not-equal operator reports once as well, not once more for
  // an inner comparison.
  EXPECT_EQ(sink.Messages(), Texts(4, report));
}

TEST(VectorNorm, LengthAndNormalize) {
  RecordingSink sink;
  Vector v = MakeVector({3, 4});
  EXPECT_EQ(v.Norm(), 5.0);
  v.Normalize();
  // The exact comparison needs each element divided by the length: 3/5 is the double 0.6, whereas
  // 3 times the rounded 1/5 ends one step above it.
  EXPECT_EQ(Elements(v), (Values{0.6, 0.8}));
  EXPECT_EQ(Vector(0).Norm(), 0.0);

  Vector big = MakeVector({1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(big.Norm(), 3.0);
  big.Normalize();
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(big[i], 1.0 / 3.0) << "element " << i;

  Vector zero(3);
  // The length is 0 and each element becomes 0/0. This is not reported, so a caller has to rule
  // out zero vectors first.
  zero.Normalize();
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isnan(zero[i])) << "element " << i;
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorAngle, RadiansBetweenTwoVectors) {
  RecordingSink sink;
  EXPECT_DOUBLE_EQ(Angle(MakeVector({1, 0, 0}), MakeVector({0, 1, 0})), kPi / 2);
  EXPECT_DOUBLE_EQ(Angle(MakeVector({1, 0, 0}), MakeVector({-2, 0, 0})), kPi);
  // The quotient is 3 / (√2 · 3), the cosine of 45 degrees. The comparison allows a few units in
  // the last place, because the root is rounded.
  EXPECT_DOUBLE_EQ(Angle(MakeVector({1, 1, 0}), MakeVector({3, 0, 0})), kPi / 4);
  // 10 / (2 · 5) is exactly 1 and its arc cosine exactly 0, so no tolerance is needed here.
  EXPECT_EQ(Angle(MakeVector({2, 0, 0}), MakeVector({5, 0, 0})), 0.0);
  // The quotient is not clamped: here it rounds to just above 1.
  EXPECT_TRUE(std::isnan(Angle(MakeVector({-4.9, -0.1, -1.0}), MakeVector({-4.9, -0.1, -1.0}))));
  // The not-a-number result above is not reported either. Only a length that is numerically 0 is.
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorAngle, NumericallyZeroVectorReportsOnceAndYieldsZero) {
  const char* report = "Vektor hat numerisch Länge 0 !!";
  struct Case {
    const char* name;
    Vector a, b;
  };
  // The lengths are tested before the dot product: the empty vector against a 3-vector would
  // otherwise add the report about different dimensions. Two zero vectors still give one report. A
  // not-a-number length is treated like 0, so the test must ask whether the length is large
  // enough, since a test for too small would let it pass.
  const Case cases[] = {
      {"first is zero", Vector(3), MakeVector({1, 0, 0})},
      {"second is zero", MakeVector({1, 0, 0}), Vector(3)},
      {"both are zero", Vector(3), Vector(3)},
      {"norm below 1e-30", MakeVector({1e-31, 0, 0}), MakeVector({1, 0, 0})},
      {"not-a-number norm", MakeVector({kNaN, 0, 0}), MakeVector({1, 0, 0})},
      {"empty vector", Vector(0), MakeVector({1, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    EXPECT_EQ(Angle(c.a, c.b), 0.0);
    EXPECT_EQ(sink.Messages(), Texts{report});
  }
}

TEST(VectorText, SixDecimalsTinyValuesAsZero) {
  struct Case {
    const char* name;
    Vector v;
    const char* text;
  };
  // Values up to and including 1e-30 in size are written as plain zero, which removes the sign.
  // The next double beyond it is printed as it is, and six decimals turn it into -0.000000.
  const Case cases[] = {
      {"mixed", MakeVector({1, -2.5, 1e-40}), "(1.000000, -2.500000, 0.000000)"},
      {"tiny negative has no sign", MakeVector({-1e-31}), "(0.000000)"},
      {"-1e-30 is not above the threshold: no sign", MakeVector({-1e-30}), "(0.000000)"},
      {"just above the threshold keeps its sign", MakeVector({-std::nextafter(1e-30, 1.0)}), "(-0.000000)"},
      {"negative zero has no sign", MakeVector({-0.0}), "(0.000000)"},
      {"rounding to six decimals", MakeVector({0.1234567, 2.0000004}), "(0.123457, 2.000000)"},
      {"large", MakeVector({123456789.0}), "(123456789.000000)"},
      {"empty", Vector(0), "()"},
      {"heap", MakeVector({1, 2, 3, 4, 5}), "(1.000000, 2.000000, 3.000000, 4.000000, 5.000000)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.ToString(), c.text) << c.name;
  }
}

TEST(VectorValueSemantics, CopiesAreDeep) {
  Vector original = MakeVector({1, 2, 3, 4, 5, 6});
  // Six elements are stored on the heap, so a copy that took over only the pointer would change
  // the original too. The two-element vector below covers inline storage.
  Vector copy(original);
  copy[1] = 100;
  EXPECT_EQ(original[1], 1.0);

  Vector small = MakeVector({1, 2});
  Vector smallCopy(small);
  smallCopy[2] = 100;
  EXPECT_EQ(small[2], 2.0);
}

TEST(VectorValueSemantics, AssignmentTakesSizeAndElements) {
  RecordingSink sink;
  struct Case {
    const char* name;
    int targetDim;
    Vector source;
  };
  // Each change of storage is covered: releasing heap memory for a short source, obtaining it for
  // a long one, and replacing one heap size by another.
  const Case cases[] = {
      {"2 onto 5 (inline onto heap)", 5, MakeVector({7, 8})},
      {"6 onto 2 (heap onto inline)", 2, MakeVector({1, 2, 3, 4, 5, 6})},
      {"7 onto 9 (heap onto heap)", 9, MakeVector({1, 2, 3, 4, 5, 6, 7})},
      {"3 onto 3", 3, MakeVector({4, 5, 6})},
      {"empty onto 4", 4, Vector(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector target(c.targetDim);
    // No source contains −1.0, so an element that the assignment failed to replace would be
    // noticed.
    for (int i = 1; i <= c.targetDim; ++i) target[i] = -1.0;
    // The value of the assignment expression is copied, which checks that the operator returns the
    // vector with its new content.
    const Vector returned = (target = c.source);
    EXPECT_EQ(target.Dim(), c.source.Dim());
    EXPECT_EQ(Elements(target), Elements(c.source));
    EXPECT_EQ(Elements(returned), Elements(c.source));
    // No storage is shared with the source.
    if (target.Dim() > 0) {
      target[1] = 1000.0;
      EXPECT_NE(c.source[1], 1000.0);
    }
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(VectorValueSemantics, SelfAssignmentKeepsTheElements) {
  // One size with inline storage and one on the heap. On the heap, releasing the old elements
  // before copying would destroy the source, as both are the same object.
  for (int n : {3, 7}) {
    Vector v(n);
    for (int i = 1; i <= n; ++i) v[i] = i * 1.5;
    Vector& alias = v;
    v = alias;
    EXPECT_EQ(v.Dim(), n);
    for (int i = 1; i <= n; ++i) EXPECT_EQ(v[i], i * 1.5) << "n = " << n << ", element " << i;
  }
}

}  // namespace
}  // namespace vantrel
