// The host's message handler: every report reaches it with the host's context
// instead of the default output, NULL restores the default, the C++ sink and
// the handler replace each other, and a handler may be swapped while other
// threads report.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "exports/vantrel.h"
#include "platform/report_error.h"
#include "platform/message_sink.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using Texts = std::vector<std::string>;

struct Received {
  Texts texts;
};

void VANTREL_CALL Record(const char* utf8Text, void* context) {
  static_cast<Received*>(context)->texts.emplace_back(utf8Text);
}

// Restores whatever sink the test program had when a test ends.
class HandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = SetMessageSink(nullptr, nullptr); }
  void TearDown() override { SetMessageSink(saved_.sink, saved_.context); }

 private:
  InstalledSink saved_{};
};

// One call per export that reports once, with its text, and the result the
// call writes then.
struct ReportingCall {
  const char* name;
  const char* text;
  void (*call)(double* r);
};

const ReportingCall kReportingCalls[] = {
    {"ShiftInBase", "Error [::Frame(Matrix)]: Matrix nicht orthogonal",
     [](double* r) { ShiftInBase(0, 10, 0, 0, std::nan(""), 0, 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]); }},
    {"ShiftInTool", "Error [::Frame(Matrix)]: Matrix nicht orthogonal",
     [](double* r) { ShiftInTool(1, 10, 0, 0, 0, std::nan(""), 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]); }},
    {"VBInterface", "Vektor hat numerisch L\xc3\xa4nge 0 !!",
     [](double* r) {
       VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
     }},
    {"VBInterface, null pointer", "VBInterface: Nullzeiger als Argument",
     [](double* r) {
       VBInterface(1, 2, 3, 0, 0, 0, 4, 2, 3, 0, 0, 0, 0, 5, 3, 0, 0, 0, &r[0], &r[1], nullptr, &r[3], &r[4], &r[5]);
     }},
};

TEST_F(HandlerTest, ReportsReachTheHandlerWithTheHostsContext) {
  for (const ReportingCall& row : kReportingCalls) {
    Received received;
    VantrelSetMessageHandler(&Record, &received);
    double pose[6] = {100, 0, 0, 90, 0, 0};
    row.call(pose);
    VantrelSetMessageHandler(nullptr, nullptr);
    EXPECT_EQ(received.texts, Texts{row.text}) << row.name;
  }
}

TEST_F(HandlerTest, NullRestoresTheDefaultAndTheSinksReplaceEachOther) {
  Received received;
  VantrelSetMessageHandler(&Record, &received);
  {
    // A C++ sink installed later takes the reports; the handler gets none.
    testing::RecordingSink sink;
    ReportError("to the C++ sink");
    EXPECT_EQ(sink.Messages(), Texts{"to the C++ sink"});
  }
  // The recording sink put the handler back when it went.
  ReportError("to the handler");
  EXPECT_EQ(received.texts, Texts{"to the handler"});

  VantrelSetMessageHandler(nullptr, &received);
  const InstalledSink afterNull = SetMessageSink(nullptr, nullptr);
  EXPECT_EQ(afterNull.sink, nullptr) << "NULL leaves the default sink in place";
}

// A handler may set the next handler from inside a report: nothing is held
// locked while it runs.
Received nextReceived;
void VANTREL_CALL HandOver(const char* utf8Text, void* context) {
  static_cast<Received*>(context)->texts.emplace_back(utf8Text);
  VantrelSetMessageHandler(&Record, &nextReceived);
}

TEST_F(HandlerTest, AHandlerCanSetTheNextOneWhileItRuns) {
  Received first;
  VantrelSetMessageHandler(&HandOver, &first);
  ReportError("one");
  ReportError("two");
  VantrelSetMessageHandler(nullptr, nullptr);
  EXPECT_EQ(first.texts, Texts{"one"});
  EXPECT_EQ(nextReceived.texts, Texts{"two"});
}

// A handler of a C++ host that throws loses its report, not the result.
void VANTREL_CALL Throw(const char* utf8Text, void* context) {
  static_cast<Received*>(context)->texts.emplace_back(utf8Text);
  throw std::runtime_error("host failed");
}

TEST_F(HandlerTest, AThrowingHandlerDoesNotStopTheCall) {
  for (const ReportingCall& row : kReportingCalls) {
    double expected[6] = {100, 0, 0, 90, 0, 0};
    {
      testing::RecordingSink quiet;
      row.call(expected);
    }
    Received received;
    VantrelSetMessageHandler(&Throw, &received);
    double pose[6] = {100, 0, 0, 90, 0, 0};
    row.call(pose);
    VantrelSetMessageHandler(nullptr, nullptr);
    EXPECT_EQ(received.texts, Texts{row.text}) << row.name;
    EXPECT_EQ(std::memcmp(pose, expected, sizeof pose), 0) << row.name << ": the same result as without the throw";
  }
}

// Two handlers, each with its own context, swapped while threads report: every
// report arrives exactly once, and always with the context of its handler.
struct Tally {
  std::atomic<int> reports{0};
  std::atomic<int> wrongContext{0};
};
Tally first;
Tally second;

void VANTREL_CALL CountFirst(const char*, void* context) {
  (context == &first ? first.reports : first.wrongContext).fetch_add(1);
}
void VANTREL_CALL CountSecond(const char*, void* context) {
  (context == &second ? second.reports : second.wrongContext).fetch_add(1);
}

TEST_F(HandlerTest, HandlersCanBeSwappedWhileThreadsReport) {
  constexpr int kThreads = 4;
  constexpr int kCalls = 2000;
  VantrelSetMessageHandler(&CountFirst, &first);
  std::atomic<bool> running{true};
  std::thread swapper([&] {
    for (int i = 0; running.load(); ++i) {
      if (i % 2 == 0) {
        VantrelSetMessageHandler(&CountSecond, &second);
      } else {
        VantrelSetMessageHandler(&CountFirst, &first);
      }
    }
  });
  std::vector<std::thread> callers;
  std::atomic<int> wrongResults{0};
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < kCalls; ++i) {
        double pose[6] = {100, 0, 0, 90, 0, 0};
        ShiftInBase(0, 10, 0, 0, std::nan(""), 0, 0, &pose[0], &pose[1], &pose[2], &pose[3], &pose[4], &pose[5]);
        if (pose[0] == 100 && pose[3] == 90) wrongResults.fetch_add(1);
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  running = false;
  swapper.join();
  VantrelSetMessageHandler(nullptr, nullptr);
  EXPECT_EQ(first.reports + second.reports, kThreads * kCalls);
  EXPECT_EQ(first.wrongContext + second.wrongContext, 0);
  EXPECT_EQ(wrongResults, 0) << "every call wrote its result";
}

}  // namespace
}  // namespace vantrel
