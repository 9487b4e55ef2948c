#include "platform/console.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

TEST(Console, DefaultsToStandardOutput) {
  std::ostream* previous = SetConsole(nullptr);
  EXPECT_EQ(&Console(), &std::cout);
  SetConsole(previous);
}

TEST(Console, RedirectsAndRestores) {
  std::ostringstream first;
  std::ostringstream second;
  std::ostream* original = SetConsole(&first);
  Console() << "x = " << 1.5 << std::endl;
  EXPECT_EQ(SetConsole(&second), &first);
  Console() << 2;
  EXPECT_EQ(SetConsole(original), &second);
  EXPECT_EQ(first.str(), "x = 1.5\n");
  EXPECT_EQ(second.str(), "2");
  EXPECT_EQ(&Console(), original != nullptr ? original : &std::cout);
}

TEST(Console, CaptureNestsAndKeepsTheDefaultNumberFormat) {
  CapturedConsole outer;
  Console() << "a";
  {
    CapturedConsole inner;
    Console() << 3.14159265 << ' ' << 1234567.0 << std::endl;
    EXPECT_EQ(inner.Text(), "3.14159 1.23457e+06\n");
  }
  Console() << "b";
  EXPECT_EQ(outer.Text(), "ab");
}

}  // namespace
}  // namespace vantrel
