// Heap use of the best fit per point pair: the Jacobian, with the residual as
// its last column, keeps its rows packed in one block and each step solves it
// in place, so the number of allocations does not grow with the number of
// pairs.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/vector.h"
#include "points/point.h"
#include "points/point_transform.h"
#include "solvers/best_fit.h"
#include "solvers/gauss_newton.h"
#include "tests/alloc/counting_allocator.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

struct FitUse {
  long allocations;
  long peakBlocks;
  long long peakBytes;
  long long peakHeap;
};

// The best fit's Gauss-Newton fit (BestFitObjective, with pivoting, as
// BestFitWithReport runs it; its report then formats a text line per pair)
// on `pairs` pairs: the second set mapped by a fixed motion with a small
// fixed disturbance gives the first, so every size takes the same iterations.
FitUse FitOf(int pairs) {
  const Frame motion(Pose(40, -25, 60, 12, -7, 30));
  std::vector<Point> first(pairs + 1), second(pairs + 1);
  for (int k = 1; k <= pairs; ++k) {
    second[k] = Point(100.0 * (k % 7), 80.0 * (k % 5), 60.0 * (k % 3) + k);
    const Point mapped = TransformPoint(motion, second[k]);
    first[k] = Point(mapped[1] + 0.001 * (k % 2), mapped[2], mapped[3]);
  }
  Vector params(6);
  FitUse use{};
  {
    const MemoryUse memory;
    GaussNewtonFit(BestFitObjective, params, first.data(), second.data(), pairs, 0.01, 1);
    use = FitUse{memory.Allocations(), memory.PeakBlocks(), memory.PeakBytes(), memory.PeakHeap()};
  }
  EXPECT_LT(Distance(first[1], TransformPoint(Pose(params[1], params[2], params[3], params[4], params[5], params[6]),
                                              second[1])),
            0.01);
  return use;
}

TEST(BestFitMemory, RowsPackedInOneBlock) {
  RecordingSink sink;
  const FitUse small = FitOf(100);
  const FitUse large = FitOf(300);
  EXPECT_TRUE(sink.Messages().empty());
  const double allocationsPerPair = (large.allocations - small.allocations) / 200.0;
  const double blocksPerPair = (large.peakBlocks - small.peakBlocks) / 200.0;
  const double bytesPerPair = static_cast<double>(large.peakBytes - small.peakBytes) / 200.0;
  const double heapPerPair = static_cast<double>(large.peakHeap - small.peakHeap) / 200.0;
  std::printf("best fit per point pair: %.2f allocations; at the peak %.2f live blocks, %.0f bytes requested, "
              "%.0f bytes of heap\n",
              allocationsPerPair, blocksPerPair, bytesPerPair, heapPerPair);
  // Allocations per call do not depend on the number of pairs.
  EXPECT_EQ(large.allocations, small.allocations);
  EXPECT_EQ(large.peakBlocks, small.peakBlocks);
  // Live at the peak per pair: the three rows of the Jacobian with its
  // residual column, seven values each with no row object, which the solve
  // consumes in place, the stacked targets and one model result of three
  // values per pair (216 bytes).
  EXPECT_LE(bytesPerPair, 218.0);
  EXPECT_LE(heapPerPair, 240.0);
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
