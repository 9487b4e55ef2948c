// Eight threads call every export on thousands of different inputs at once,
// with reports going to one shared recording sink and random draws taken in
// between. Each thread's results must match, bit for bit, the same calls made
// on one thread, and together the threads must make exactly eight times the
// reports of the single-threaded run. A second case reads shared constant
// matrices and vectors out of range from all threads at once; a third swaps
// the host's message handler and the C++ sink while the threads report. Built
// under ThreadSanitizer by the tsan preset, so a data race fails the run as
// well.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "exports/vantrel.h"
#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "platform/message_sink.h"
#include "platform/random_source.h"
#include "points/random_pose.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

constexpr int kThreads = 8;
constexpr int kInputs = 6000;
constexpr int kExports = 4;
constexpr int kDrawEvery = 16;  // one random draw after this many calls

struct Input {
  int mode;
  double w[6];        // base frame (ShiftInWorld)
  double s[6];        // offset
  double p[6];        // pose
  double points[18];  // three taught poses (VBInterface)
};

struct Output {
  double values[kExports][6];
};

// Inputs of every kind the exports meet: ordinary poses, angles far outside
// ±180, every few rows a not-a-number or infinite angle (the product reports)
// and degenerate point triples (the three-point test reports).
std::vector<Input> MakeInputs() {
  std::mt19937_64 engine(20240611u);
  std::uniform_real_distribution<double> length(-2000.0, 2000.0);
  std::uniform_real_distribution<double> angle(-400.0, 400.0);
  std::vector<Input> inputs(kInputs);
  for (int i = 0; i < kInputs; ++i) {
    Input& in = inputs[i];
    in.mode = (i % 3 == 0) ? 1 : (i % 3 == 1 ? 0 : 7);
    for (double* pose : {in.w, in.s, in.p}) {
      for (int k = 0; k < 3; ++k) pose[k] = length(engine);
      for (int k = 3; k < 6; ++k) pose[k] = angle(engine);
    }
    for (int k = 0; k < 18; ++k) in.points[k] = (k % 6 < 3) ? length(engine) : angle(engine);
    if (i % 11 == 0) in.s[3 + i % 3] = std::numeric_limits<double>::quiet_NaN();
    if (i % 13 == 0) in.p[3 + i % 3] = (i % 2 == 0) ? std::numeric_limits<double>::infinity() : -1e20;
    if (i % 17 == 0) in.w[4] = std::numeric_limits<double>::quiet_NaN();
    if (i % 7 == 0) {
      // The third position on the first: a zero-length report.
      for (int k = 0; k < 3; ++k) in.points[12 + k] = in.points[k];
    }
    if (i % 19 == 0) {
      // Collinear positions: the substitute Y axis.
      for (int k = 0; k < 3; ++k) in.points[12 + k] = 2.0 * in.points[6 + k] - in.points[k];
    }
  }
  return inputs;
}

Output CallAll(const Input& in) {
  Output out;
  double* r = out.values[0];
  std::memcpy(r, in.p, sizeof in.p);
  ShiftInBase(in.mode, in.s[0], in.s[1], in.s[2], in.s[3], in.s[4], in.s[5], &r[0], &r[1], &r[2], &r[3], &r[4],
              &r[5]);
  r = out.values[1];
  std::memcpy(r, in.p, sizeof in.p);
  ShiftInTool(in.mode, in.s[0], in.s[1], in.s[2], in.s[3], in.s[4], in.s[5], &r[0], &r[1], &r[2], &r[3], &r[4],
              &r[5]);
  r = out.values[2];
  std::memcpy(r, in.p, sizeof in.p);
  ShiftInWorld(in.mode, in.w[0], in.w[1], in.w[2], in.w[3], in.w[4], in.w[5], in.s[0], in.s[1], in.s[2], in.s[3],
               in.s[4], in.s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  r = out.values[3];
  const double* q = in.points;
  VBInterface(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9], q[10], q[11], q[12], q[13], q[14], q[15],
              q[16], q[17], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
  return out;
}

std::map<std::string, int> CountTexts(const std::vector<std::string>& texts) {
  std::map<std::string, int> counts;
  for (const std::string& text : texts) ++counts[text];
  return counts;
}

// The draw that UniformRandom made, recovered from its value.
int DrawBehind(double uniform) {
  return static_cast<int>(std::lround(uniform / 6.103701895199438e-05 + 16383.5));
}

TEST(ThreadTest, ConcurrentExportCallsMatchTheSingleThreadedResultsBitForBit) {
  const std::vector<Input> inputs = MakeInputs();
  testing::RecordingSink sink;

  std::vector<Output> expected;
  expected.reserve(inputs.size());
  for (const Input& in : inputs) expected.push_back(CallAll(in));
  const std::map<std::string, int> singleCounts = CountTexts(sink.Messages());
  ASSERT_FALSE(singleCounts.empty()) << "the inputs make no reports, so the sink takes no part";
  sink.Clear();

  const unsigned seed = 4711u;
  SeedRandomSource(seed);
  std::vector<std::vector<Output>> results(kThreads);
  std::vector<std::vector<int>> draws(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<Output>& mine = results[t];
      mine.resize(inputs.size());
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      // Each thread starts at its own place, so different inputs run at once.
      for (int n = 0; n < kInputs; ++n) {
        const int i = (n + t * kInputs / kThreads) % kInputs;
        mine[i] = CallAll(inputs[i]);
        if (n % kDrawEvery == 0) {
          draws[t].push_back(n % (2 * kDrawEvery) == 0 ? NextRandomInteger() : DrawBehind(UniformRandom()));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  static const char* const kExportNames[kExports] = {"ShiftInBase", "ShiftInTool", "ShiftInWorld", "VBInterface"};
  for (int t = 0; t < kThreads; ++t) {
    int mismatches = 0;
    for (int i = 0; i < kInputs; ++i) {
      for (int e = 0; e < kExports; ++e) {
        if (std::memcmp(results[t][i].values[e], expected[i].values[e], sizeof expected[i].values[e]) != 0) {
          if (++mismatches <= 5) ADD_FAILURE() << "thread " << t << ", input " << i << ", " << kExportNames[e];
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << "thread " << t;
  }

  std::map<std::string, int> expectedCounts;
  for (const auto& entry : singleCounts) expectedCounts[entry.first] = kThreads * entry.second;
  EXPECT_EQ(CountTexts(sink.Messages()), expectedCounts);

  // The shared generator hands out each value of its sequence once: all
  // threads together drew exactly the values that one thread draws after the
  // same seed.
  std::vector<int> drawn;
  for (const std::vector<int>& own : draws) drawn.insert(drawn.end(), own.begin(), own.end());
  SeedRandomSource(seed);
  std::vector<int> sequence(drawn.size());
  for (int& value : sequence) value = NextRandomInteger();
  std::sort(drawn.begin(), drawn.end());
  std::sort(sequence.begin(), sequence.end());
  EXPECT_EQ(drawn, sequence);
}

// Constant reads are safe from any number of threads, the reported ones
// included: a row outside a shared constant matrix is a row of Cols() zeros
// and an element outside a shared constant vector is 0.0 on every thread, and
// nothing is written to the shared objects while they are read.
TEST(ThreadTest, ConstReadsOutOfRangeOfSharedObjects) {
  constexpr int kReads = 2000;
  testing::RecordingSink sink;
  Matrix inlineRows(2, 3);  // rows inside the object
  Matrix heapRows(6, 5);    // rows on the heap
  for (Matrix* m : {&inlineRows, &heapRows}) {
    for (int i = 1; i <= m->Rows(); ++i)
      for (int j = 1; j <= m->Cols(); ++j) (*m)[i][j] = 10.0 * i + j;
  }
  Vector elements(3);
  elements[1] = 1.0;
  const Matrix& small = inlineRows;
  const Matrix& large = heapRows;
  const Vector& shared = elements;

  std::vector<int> wrong(kThreads, 0);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int n = 0; n < kReads; ++n) {
        for (const Matrix* m : {&small, &large}) {
          const Vector& outside = (*m)[n % 2 == 0 ? 0 : m->Rows() + 1];
          if (outside.Dim() != m->Cols()) ++wrong[t];
          for (int j = 1; j <= outside.Dim(); ++j)
            if (outside[j] != 0.0) ++wrong[t];
          if ((*m)[1][1] != 11.0) ++wrong[t];
        }
        if (shared[4] != 0.0 || shared[1] != 1.0) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  const int each = kThreads * kReads / 2;
  const std::map<std::string, int> expected = {{"Matrix: Falscher Index: 0", 2 * each},
                                               {"Matrix: Falscher Index: 3", each},
                                               {"Matrix: Falscher Index: 7", each},
                                               {"Vector: Falscher Index: 4", 2 * each}};
  EXPECT_EQ(CountTexts(sink.Messages()), expected);
}

// Receives the reports of one handler or sink; each receiver knows which
// handler it belongs to, so a report handed over with another one's context
// shows.
struct Receiver {
  explicit Receiver(char ownerName) : owner(ownerName) {}
  const char owner;
  std::atomic<int> count{0};
  std::mutex mutex;
  std::vector<std::string> texts;
};

std::atomic<int> foreignContexts{0};

void Receive(char owner, const char* text, void* context) {
  Receiver& receiver = *static_cast<Receiver*>(context);
  if (receiver.owner != owner) foreignContexts.fetch_add(1);
  std::lock_guard<std::mutex> lock(receiver.mutex);
  receiver.texts.emplace_back(text);
  receiver.count.fetch_add(1);
}

void VANTREL_CALL HandlerA(const char* utf8Text, void* context) { Receive('A', utf8Text, context); }
void VANTREL_CALL HandlerB(const char* utf8Text, void* context) { Receive('B', utf8Text, context); }
void SinkC(const std::string& text, void* context) { Receive('C', text.c_str(), context); }

// While the threads call the exports, one more thread installs handler A,
// handler B (each with its own context) and the C++ sink C in turn, each time
// waiting until a report has reached the one just installed. The threads go
// over the inputs until the swaps are done. The results stay those of one
// thread, and every report reaches exactly one of the three, with that one's
// context.
TEST(ThreadTest, HandlerSwappedWhileThreadsReport) {
  constexpr int kCalls = 1500;
  constexpr int kSwaps = 60;
  const std::vector<Input> all = MakeInputs();
  const std::vector<Input> inputs(all.begin(), all.begin() + kCalls);
  Receiver a('A');
  Receiver b('B');
  Receiver c('C');
  Receiver* const receivers[] = {&a, &b, &c};
  foreignContexts = 0;

  VantrelSetMessageHandler(&HandlerA, &a);
  std::vector<Output> expected;
  expected.reserve(inputs.size());
  for (const Input& in : inputs) expected.push_back(CallAll(in));
  const std::map<std::string, int> singleCounts = CountTexts(a.texts);
  ASSERT_FALSE(singleCounts.empty()) << "the inputs make no reports, so the handlers take no part";
  a.texts.clear();

  std::vector<std::vector<Output>> results(kThreads, std::vector<Output>(inputs.size()));
  std::vector<int> passes(kThreads, 0);
  std::atomic<int> ready{0};
  std::atomic<bool> swapped{false};
  int starved = 0;  // swaps after which no report reached the new receiver
  std::thread swapper([&] {
    ready.fetch_add(1);
    while (ready.load() <= kThreads) std::this_thread::yield();
    for (int s = 0; s < kSwaps; ++s) {
      Receiver& next = *receivers[s % 3];
      const int before = next.count.load();
      switch (s % 3) {
        case 0: VantrelSetMessageHandler(&HandlerA, &a); break;
        case 1: VantrelSetMessageHandler(&HandlerB, &b); break;
        default: SetMessageSink(&SinkC, &c); break;
      }
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (next.count.load() == before && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
      if (next.count.load() == before) ++starved;
    }
    swapped = true;
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() <= kThreads) std::this_thread::yield();
      do {
        for (int n = 0; n < kCalls; ++n) {
          const int i = (n + t * kCalls / kThreads) % kCalls;
          results[t][i] = CallAll(inputs[i]);
        }
        ++passes[t];
      } while (!swapped.load());
    });
  }
  for (std::thread& thread : threads) thread.join();
  swapper.join();
  VantrelSetMessageHandler(nullptr, nullptr);

  for (int t = 0; t < kThreads; ++t) {
    int mismatches = 0;
    for (int i = 0; i < kCalls; ++i) {
      if (std::memcmp(&results[t][i], &expected[i], sizeof expected[i]) != 0) {
        if (++mismatches <= 5) ADD_FAILURE() << "thread " << t << ", input " << i;
      }
    }
    EXPECT_EQ(mismatches, 0) << "thread " << t;
  }

  EXPECT_EQ(starved, 0) << "reports stopped reaching a newly installed handler";
  EXPECT_EQ(foreignContexts.load(), 0) << "reports handed to a handler with another one's context";
  int allPasses = 0;
  for (int p : passes) allPasses += p;
  std::vector<std::string> received;
  for (Receiver* receiver : receivers) received.insert(received.end(), receiver->texts.begin(), receiver->texts.end());
  std::map<std::string, int> expectedCounts;
  for (const auto& entry : singleCounts) expectedCounts[entry.first] = allPasses * entry.second;
  EXPECT_EQ(CountTexts(received), expectedCounts);
}

}  // namespace
}  // namespace vantrel
