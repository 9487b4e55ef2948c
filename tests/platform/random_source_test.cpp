/*
 * Draws long runs from the shared random source and checks their range, their repeatability after
 * seeding and that threads neither lose nor repeat a step. The generator's state is shared by all
 * callers, so each test seeds it first and the results depend on that seed alone.
 */
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

std::vector<int> Draw(int count) {
  std::vector<int> values;
  values.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(NextRandomInteger());
  return values;
}

TEST(RandomSource, StaysWithin0To32767AndReachesBothEnds) {
  SeedRandomSource(12345u);
  // 1 << 20 draws over 32768 possible values give about 32 hits per value, enough to expect both
  // ends to occur.
  const std::vector<int> values = Draw(1 << 20);
  EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0);
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 32767);
}

TEST(RandomSource, SeedingMakesTheSequenceRepeatable) {
  SeedRandomSource(42u);
  const std::vector<int> first = Draw(200);
  SeedRandomSource(42u);
  const std::vector<int> again = Draw(200);
  SeedRandomSource(43u);
  const std::vector<int> other = Draw(200);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // Not stuck on one value.
  EXPECT_GT(std::count_if(first.begin(), first.end(), [&](int v) { return v != first.front(); }), 150);
}

TEST(RandomSource, ConcurrentDrawsShareOneSequenceWithoutLoss) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 20000;
  SeedRandomSource(7u);
  std::vector<int> expected = Draw(kThreads * kPerThread);

  SeedRandomSource(7u);
  std::vector<std::vector<int>> perThread(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread writes only its own element, and the outer vector was sized beforehand, so the
    // threads need no lock here.
    threads.emplace_back([&perThread, t] { perThread[static_cast<size_t>(t)] = Draw(kPerThread); });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<int> drawn;
  for (const std::vector<int>& part : perThread) drawn.insert(drawn.end(), part.begin(), part.end());

  // Every step of the generator is taken exactly once, whatever the interleaving.
  std::sort(expected.begin(), expected.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, expected);
  // And the next draw continues after all of them.
  const int next = NextRandomInteger();
  // Replaying the same number of draws, 160000, in one thread must leave the generator at the same
  // place.
  SeedRandomSource(7u);
  Draw(kThreads * kPerThread);
  EXPECT_EQ(NextRandomInteger(), next);
}

}  // namespace
}  // namespace vantrel
