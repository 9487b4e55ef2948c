/*
 * Checks that a ReportCollection gathers what ReportError raises on its own thread while it is
 * open, in place of the sink that gets such reports otherwise. The tests raise reports, take them
 * out with Take and compare code, texts and row, while a RecordingSink shows what went past the
 * collection.
 */
#include "operations/report.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/report_error.h"
#include "platform/console.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace operations {
namespace {

TEST(ReportCollection, TakesTheReportsWithCodeEnglishGermanAndRow) {
  testing::RecordingSink sink;
  ReportCollection collection;
  ReportError("Vector: Falscher Index: 4");
  // The row goes with reports raised after this call, so the first one keeps -1 and the second
  // carries 7.
  collection.SetRow(7);
  ReportError("ein Text ausserhalb des Katalogs");
  const Reports reports = collection.Take();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].code, 111);
  EXPECT_EQ(reports[0].english, "Vector: index out of range: 4");
  EXPECT_EQ(reports[0].german, "Vector: Falscher Index: 4");
  EXPECT_EQ(reports[0].row, -1);
  EXPECT_EQ(reports[1].code, 0);
  EXPECT_EQ(reports[1].english, "ein Text ausserhalb des Katalogs");
  EXPECT_EQ(reports[1].row, 7);
  EXPECT_TRUE(collection.Empty());
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(ReportCollection, LeavesOtherThreadsAndTheConsoleAlone) {
  testing::RecordingSink sink;
  CapturedConsole console;
  {
    ReportCollection collection(true);
    Console() << "kept from standard output";
    std::thread other([] {
      ReportError("Matrix: Keine rechte Seite");
      Console() << "another thread's text";
    });
    // Joined before the checks, so the other thread's report and text have arrived by then.
    other.join();
    ReportError("GaussNewton: Zu viele Punkte");
    EXPECT_EQ(collection.ConsoleText(), "kept from standard output");
    const Reports reports = collection.Take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 403);
  }
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Matrix: Keine rechte Seite"});
  EXPECT_EQ(console.Text(), "another thread's text");
  // The collection is closed now, so this reaches the sink as its second message, after the other
  // thread's.
  ReportError("after the scope");
  EXPECT_EQ(sink.Messages().size(), 2u);
}

TEST(ReportCollection, InnerScopeTakesTheReportsUntilItCloses) {
  ReportCollection outer;
  {
    ReportCollection inner;
    ReportError("Matrix: Keine rechte Seite");
    EXPECT_EQ(inner.Take().size(), 1u);
  }
  ReportError("GaussNewton: Zu viele Punkte");
  const Reports reports = outer.Take();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, 403);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
