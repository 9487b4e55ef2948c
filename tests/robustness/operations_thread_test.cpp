// The functions from ordinal 6 on from eight threads at once: the results of
// the single-threaded calls bit for bit, and every report at the host's
// handler, while another thread switches the language. The best fit of more
// than four pairs writes its distance report to the console on each thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "exports/vantrel.h"

namespace {

struct Outputs {
  double values[16];
  int statuses[3];
};

// Call k: a regular or a degenerate base, a product and a fit of five pairs.
Outputs Calls(int k) {
  Outputs out{};
  const double d = 0.001 * k;
  const double origin[3] = {d, 2, 3}, onX[3] = {100 + d, 2, 3};
  const double inXY[3] = {k % 3 == 0 ? 200 + d : d, k % 3 == 0 ? 2.0 : 50.0, 3};
  out.statuses[0] = VantrelBaseFromPoints(origin, onX, inXY, out.values);
  const double left[6] = {d, 1, 2, 10 + d, 20, 30}, right[6] = {3, d, 1, -40, 5 + d, 60};
  out.statuses[1] = VantrelComposePoses(left, right, out.values + 6);
  const double reference[15] = {0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 100, 50, 60, 70 + d};
  double measured[15];
  for (int i = 0; i < 15; ++i) measured[i] = reference[i] + (i % 3 == 0 ? 1.5 : -0.5) + d;
  double rms = 0.0;
  out.statuses[2] = VantrelBestFit(0, 5, measured, reference, out.values + 12, nullptr, &rms);
  return out;
}

std::atomic<int> reports{0};

void VANTREL_CALL Count(int code, const char*, void*) {
  if (code == 601) reports.fetch_add(1, std::memory_order_relaxed);
}

TEST(OperationsThreadTest, EightThreadsGiveTheSingleThreadedBitsAndEveryReport) {
  constexpr int kCalls = 1500;
  constexpr int kThreads = 8;
  VantrelSetReportHandler(&Count, nullptr);
  std::vector<Outputs> expected(kCalls);
  for (int k = 0; k < kCalls; ++k) expected[k] = Calls(k);
  const int single = reports.exchange(0);
  ASSERT_GT(single, 0);

  std::atomic<bool> done{false};
  std::thread switcher([&done] {
    while (!done.load()) {
      VantrelSetMessageLanguage("en");
      VantrelSetMessageLanguage("de");
    }
  });
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &expected, &mismatches] {
      for (int k = 0; k < kCalls; ++k) {
        const Outputs got = Calls(k);
        if (std::memcmp(&got, &expected[k], sizeof got) != 0) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  done = true;
  switcher.join();
  VantrelSetReportHandler(nullptr, nullptr);
  VantrelSetMessageLanguage("de");
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  EXPECT_EQ(reports.load(), kThreads * single);
}

}  // namespace
