/*
 * Formats values with FormatText and compares the results with fixed texts: single conversions,
 * texts of growing length and numbers under a foreign host locale.
 */
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

namespace vantrel {
namespace {

TEST(TextFormat, PrintfConversions) {
  struct Case {
    const char* name;
    std::string actual;
    const char* expected;
  };
  const Case cases[] = {
      {"index", FormatText("Vector: Falscher Index: %d", -3), "Vector: Falscher Index: -3"},
      {"six decimals", FormatText("%lf, ", 1.0), "1.000000, "},
      {"rounding", FormatText("%lf", -2.0000005), "-2.000001"},
      {"negative zero keeps its sign", FormatText("%lf", -0.0), "-0.000000"},
      {"infinity", FormatText("%lf", std::numeric_limits<double>::infinity()), "inf"},
      {"plain text", FormatText("Länge 0 !!"), "Länge 0 !!"},
      {"empty", FormatText("%s", ""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(TextFormat, LongTextsAreComplete) {
  // The lengths lie on both sides of 128, where a fixed buffer with its terminating zero would
  // just fit or overflow; 1000 is far beyond it.
  for (size_t length : {126u, 127u, 128u, 129u, 1000u}) {
    const std::string body(length, 'x');
    EXPECT_EQ(FormatText("%s", body.c_str()), body) << "length " << length;
    EXPECT_EQ(FormatText("%s|%d", body.c_str(), 42), body + "|42") << "length " << length;
  }
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A host that switches to a locale with a decimal comma still gets full stops.
TEST(TextFormat, FullStopUnderAHostLocaleWithDecimalComma) {
  // A later setlocale call may overwrite the returned text, so it is copied into a string.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
  char hostText[32];
  std::snprintf(hostText, sizeof hostText, "%.1f", 1.5);
  const std::string formatted = FormatText("%lf, %lf", 1.5, -2.25);
  // The locale goes back before the checks, because a failing ASSERT_STREQ leaves the test at
  // once. The snprintf text proves that the comma locale was really active.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_STREQ(hostText, "1,5");
  EXPECT_EQ(formatted, "1.500000, -2.250000");
}

}  // namespace
}  // namespace vantrel
