/*
 * Checks the process-wide console stream: where it points by default, how it is redirected,
 * captured and discarded. SetConsole returns the previous pointer, and each test puts that pointer
 * back, or lets a scoped object do so, because a leftover redirection would reach later tests.
 */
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
  // A null original stands for std::cout, so the comparison has to translate it.
  EXPECT_EQ(&Console(), original != nullptr ? original : &std::cout);
}

TEST(Console, CaptureNestsAndKeepsTheDefaultNumberFormat) {
  CapturedConsole outer;
  Console() << "a";
  {
    CapturedConsole inner;
    Console() << 3.14159265 << ' ' << 1234567.0 << std::endl;
    // Six significant digits, the stream default, turn 3.14159265 into 3.14159.
    EXPECT_EQ(inner.Text(), "3.14159 1.23457e+06\n");
  }
  Console() << "b";
  EXPECT_EQ(outer.Text(), "ab");
}

// The discarding stream stays discarded whatever a host does to it; any
// console that would write nothing counts as discarded.
TEST(Console, DiscardedWhileSetToAStreamThatWritesNothing) {
  CapturedConsole capture;
  EXPECT_FALSE(ConsoleDiscarded());
  {
    const DiscardedConsole discarded;
    EXPECT_TRUE(ConsoleDiscarded());
    // On an ordinary stream clear() would drop the error state and let output through again.
    DiscardingStream().clear();
    EXPECT_TRUE(ConsoleDiscarded());
    Console() << "lost" << 1.5 << std::endl;
  }
  EXPECT_FALSE(ConsoleDiscarded());
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  std::ostream* previous = SetConsole(&broken);
  EXPECT_TRUE(ConsoleDiscarded());
  SetConsole(previous);
  Console() << "kept";
  EXPECT_EQ(capture.Text(), "kept");
}

}  // namespace
}  // namespace vantrel
