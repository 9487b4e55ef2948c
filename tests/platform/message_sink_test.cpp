/*
 * Sends texts through ShowMessage and checks which receiver gets them: a recording sink, a
 * hand-written callback or, with none installed, standard error. The installed sink and its
 * context are shared by the whole program, so each test hands the earlier pair back, either
 * through SetMessageSink or when a RecordingSink goes out of scope.
 */
#include "platform/message_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/recording_sink.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vantrel {
namespace {

using testing::RecordingSink;
using Texts = std::vector<std::string>;

TEST(MessageSink, RecordingSinkReceivesTheExactTexts) {
  RecordingSink sink;
  ShowMessage("Vector: Falscher Index: 4");
  ShowMessage("Invertierung: Matrix ist numerisch singulär!");
  ShowMessage("");
  EXPECT_EQ(sink.Messages(), (Texts{"Vector: Falscher Index: 4", "Invertierung: Matrix ist numerisch singulär!", ""}));
  sink.Clear();
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(MessageSink, NestedSinksRestoreTheirPredecessor) {
  RecordingSink outer;
  ShowMessage("one");
  {
    RecordingSink inner;
    ShowMessage("two");
    EXPECT_EQ(inner.Messages(), Texts{"two"});
  }
  ShowMessage("three");
  EXPECT_EQ(outer.Messages(), (Texts{"one", "three"}));
}

void CountingSink(const std::string&, void* context) { ++*static_cast<int*>(context); }

TEST(MessageSink, SetMessageSinkReturnsThePreviousSinkAndContext) {
  int counter = 0;
  // The context points at a local variable, so the original pair must be reinstalled before this
  // test returns; a later report would otherwise write through a dangling pointer.
  const InstalledSink original = SetMessageSink(&CountingSink, &counter);
  ShowMessage("counted");
  const InstalledSink mine = SetMessageSink(original.sink, original.context);
  EXPECT_EQ(mine.sink, &CountingSink);
  EXPECT_EQ(mine.context, &counter);
  EXPECT_EQ(counter, 1);
}

TEST(MessageSink, ReportsFromManyThreadsAllArrive) {
  RecordingSink sink;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) ShowMessage("thread " + std::to_string(t));
    });
  }
  // Joining comes first, so that the list is complete. The order among threads is left open, hence
  // only counts are compared: 8 * 100 = 800.
  for (std::thread& thread : threads) thread.join();
  const Texts messages = sink.Messages();
  ASSERT_EQ(messages.size(), 800u);
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "thread " + std::to_string(t)), 100) << "thread " << t;
  }
}

#ifndef _WIN32
// Runs `action` with file descriptor 2 sent to a temporary file and returns
// what was written there.
template <typename Action>
std::string CaptureStandardError(Action action) {
  std::FILE* file = std::tmpfile();
  // The marker text differs from each expected output, so a missing temporary file fails the test,
  // with the action not run.
  if (file == nullptr) return "<no temporary file>";
  std::fflush(stderr);
  const int saved = dup(2);
  dup2(fileno(file), 2);
  action();
  // stderr must be flushed while descriptor 2 still points at the file, or buffered text would end
  // up on the real output.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text;
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(MessageSink, DefaultSinkWritesOneLineToStandardError) {
  const InstalledSink previous = SetMessageSink(nullptr, nullptr);
  const std::string written = CaptureStandardError([] {
    ShowMessage("Vektor hat numerisch Länge 0 !!");
    ShowMessage("Matrix: Falscher Index: 7");
  });
  SetMessageSink(previous.sink, previous.context);
  EXPECT_EQ(written, "Vektor hat numerisch Länge 0 !!\nMatrix: Falscher Index: 7\n");
}

TEST(MessageSink, InstalledSinkKeepsStandardErrorQuiet) {
  RecordingSink sink;
  const std::string written = CaptureStandardError([] { ShowMessage("recorded only"); });
  EXPECT_EQ(written, "");
  EXPECT_EQ(sink.Messages(), Texts{"recorded only"});
}
#endif

}  // namespace
}  // namespace vantrel
