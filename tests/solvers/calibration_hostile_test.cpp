// Hostile inputs for the calibration fits: values drawn from a mix of
// ordinary numbers, zeros, huge, tiny, infinite and not-a-number ones. No
// fit may call a non-finite result an answer, and none reports anything.

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "solvers/base_from_points.h"
#include "solvers/best_fit_report.h"
#include "solvers/tool_point_fit.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

double Draw(std::mt19937_64& random) {
  static const double kSpecial[] = {0.0,   -0.0,   1e308, -1e308, 1e-310, std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(), std::nan(""), 90.0, -90.0, 180.0};
  std::uniform_int_distribution<int> pick(0, 59);
  const int k = pick(random);
  if (k < 11 && k % 3 == 0) return kSpecial[k];
  return std::uniform_real_distribution<double>(-2000.0, 2000.0)(random);
}

bool Finite(const std::array<double, 3>& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The order in which the three arguments are evaluated is unspecified in C++, so which draw lands
// in which coordinate can differ between compilers.
Point DrawPoint(std::mt19937_64& random) { return Point(Draw(random), Draw(random), Draw(random)); }

TEST(CalibrationFits, NeverCallANonFiniteResultAnAnswer) {
  // The fixed seed repeats the same engine sequence on each run, but one more or one fewer draw
  // anywhere shifts the inputs of all later trials.
  std::mt19937_64 random(31337);
  testing::RecordingSink sink;
  int answered = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    // Sizes start at 0, so empty and very small sets are tried as well.
    const size_t n = std::uniform_int_distribution<size_t>(0, 9)(random);
    std::vector<Pose> poses;
    std::vector<Point> first, second, onX;
    for (size_t k = 0; k < n; ++k) {
      poses.push_back(Pose(Draw(random), Draw(random), Draw(random), Draw(random), Draw(random), Draw(random)));
      first.push_back(DrawPoint(random));
      second.push_back(DrawPoint(random));
      onX.push_back(DrawPoint(random));
    }
    const ToolPointFit tool = ToolPointFromPoses(poses);
    // Any status other than kNoAnswer counts as an answer and must then carry finite numbers; a
    // refusal is accepted unchecked.
    if (tool.status != FitStatus::kNoAnswer) {
      ++answered;
      EXPECT_TRUE(Finite(tool.tool) && Finite(tool.inBase) && std::isfinite(tool.figures.rms)) << trial;
    }
    PairSelection selection;
    // Even trials pass an empty selection; odd ones add a weight per pair and one left-out index.
    if (trial % 2 == 1) {
      // fabs keeps the weights from being negative, though they can still be zero, huge or
      // infinite.
      for (size_t k = 0; k < n; ++k) selection.weights.push_back(std::fabs(Draw(random)));
      // The index runs from 0 to 10 while a set has at most 9 pairs, so it can name a pair that
      // does not exist: trial 21 gives 10.
      selection.leftOut.push_back(static_cast<size_t>(trial % 11));
    }
    const BestFitResult fit = ClosedFormBestFit(first, second, selection);
    if (fit.status != FitStatus::kNoAnswer) {
      EXPECT_TRUE(Finite(fit.translation) && std::isfinite(fit.figures.rms)) << trial;
      for (const auto& row : fit.rotation) EXPECT_TRUE(Finite(row)) << trial;
    }
    const BaseFromPointsResult base = BaseFromPoints(DrawPoint(random), onX, second);
    if (base.status != FitStatus::kNoAnswer) {
      EXPECT_TRUE(Finite(base.origin) && std::isfinite(base.figures.rms)) << trial;
      for (const auto& row : base.rotation) EXPECT_TRUE(Finite(row)) << trial;
    }
  }
  // Checked once after the loop, so a failure here does not tell which trial or fit reported.
  EXPECT_TRUE(sink.Messages().empty());
  // Counts tool point answers only; without this floor, a tool point fit that refused everything
  // would pass.
  EXPECT_GT(answered, 100);  // the draws reach answers as well as refusals
}

}  // namespace
}  // namespace vantrel
