// Pair operations against the same operations on each double alone. Also
// built with the portable pair (tests/portable), so both forms are held to
// the scalar results.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "numeric/double_pair.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace {

using testing::DoubleBits;

// Ordinary, signed-zero, subnormal, huge and infinite values.
std::vector<double> Operands() {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, -3.75, 4.9e-324, -2.2e-308, 1e308, -1.7e308, inf, -inf};
  // The fixed seed repeats the same operands on each run with a given library. The exponent runs
  // from -20 to 20, so sums meet operands of very different size as well as similar ones.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 20; ++i) values.push_back(unit(random) * std::pow(10.0, 20 * unit(random)));
  return values;
}

TEST(DoublePair, EachLaneComputesAsItsDoubleAlone) {
  const std::vector<double> values = Operands();
  // Written as i + 3 < size because d reads values[i + 3]; with 32 operands the last i is 28.
  for (size_t i = 0; i + 3 < values.size(); ++i) {
    // Taking c from the far end pairs the special values at the front with the random ones at the
    // back.
    const double a = values[i], b = values[i + 1], c = values[values.size() - 1 - i], d = values[i + 3];
    const DoublePair x = MakePair(a, b), y = MakePair(c, d);
    struct Case {
      const char* name;
      DoublePair pair;
      double low, high;
    };
    const Case cases[] = {
        {"sum", x + y, a + c, b + d},
        {"difference", x - y, a - c, b - d},
        {"product", x * y, a * c, b * d},
        {"pair times double", x * c, a * c, b * c},
        {"double times pair", d * x, d * a, d * b},
    };
    // Infinities of opposite signs give the same not-a-number in both forms.
    for (const Case& k : cases) {
      // Bit patterns are compared because == would accept 0.0 for -0.0 and would reject a
      // not-a-number even when both sides hold the same one.
      EXPECT_EQ(DoubleBits(k.pair[0]), DoubleBits(k.low)) << k.name << ": " << a << " and " << c;
      EXPECT_EQ(DoubleBits(k.pair[1]), DoubleBits(k.high)) << k.name << ": " << b << " and " << d;
    }
  }
}

TEST(DoublePair, MagnitudesAtMostTestsEveryLaneOfEveryPair) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double value;
    bool within;
  };
  // Each value is tried in every lane of three pairs against the limit 1e9.
  const Case cases[] = {
      {"the limit", 1e9, true},
      {"minus the limit", -1e9, true},
      {"just above the limit", std::nextafter(1e9, 2e9), false},
      {"just below minus the limit", -std::nextafter(1e9, 2e9), false},
      {"negative zero", -0.0, true},
      {"infinity", inf, false},
      {"not a number", nan, false},
      {"negative not a number", -nan, false},
  };
  for (const Case& c : cases) {
    for (int position = 0; position < 6; ++position) {
      double lanes[6] = {1.0, -2.0, 3.0, -4.0, 5.0, -6.0};
      // The other five lanes are well within 1e9, so the result depends on this value alone.
      // Position 3, for example, is the second lane of the second pair, and a test that skipped
      // that lane would wrongly accept infinity there.
      lanes[position] = c.value;
      const DoublePair values[3] = {MakePair(lanes[0], lanes[1]), MakePair(lanes[2], lanes[3]),
                                    MakePair(lanes[4], lanes[5])};
      const DoublePair limits[3] = {MakePair(1e9, 1e9), MakePair(1e9, 1e9), MakePair(1e9, 1e9)};
      EXPECT_EQ(MagnitudesAtMost(values, limits), c.within) << c.name << " in lane " << position;
    }
  }
  // A single pair checks the shortest array used here. With DBL_MAX as the limit the test
  // separates finite from infinite: both signs of DBL_MAX pass, and -inf in the second lane fails.
  const DoublePair finite[1] = {MakePair(DBL_MAX, -DBL_MAX)};
  const DoublePair limit[1] = {MakePair(DBL_MAX, DBL_MAX)};
  EXPECT_TRUE(MagnitudesAtMost(finite, limit));
  const DoublePair infinite[1] = {MakePair(DBL_MAX, -inf)};
  EXPECT_FALSE(MagnitudesAtMost(infinite, limit));
}

}  // namespace
}  // namespace vantrel
