#include "solvers/gauss_newton.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "numeric/vector.h"
#include "points/point.h"
#include "tests/support/numeric_builders.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using Model = Vector (*)(const Vector& params);
using testing::MakeVector;

// Records every objective call: the address and the values it was given.
struct CallLog {
  Model model = nullptr;
  const Vector* callerParams = nullptr;
  std::vector<std::vector<double>> arguments;
  std::vector<bool> withCallerParams;
  int wrongSizeAtCall = 0;  // 1-based call whose result gets one entry too many
  int countSeen = -1;

  int Evaluations() const {
    int n = 0;
    for (bool b : withCallerParams) n += b ? 1 : 0;
    return n;
  }
};

Vector Logged(const Vector& params, void* userData, int count) {
  CallLog& log = *static_cast<CallLog*>(userData);
  std::vector<double> values;
  for (int j = 1; j <= params.Dim(); ++j) values.push_back(params[j]);
  log.arguments.push_back(values);
  log.withCallerParams.push_back(&params == log.callerParams);
  log.countSeen = count;
  Vector result = log.model(params);
  if (static_cast<int>(log.arguments.size()) == log.wrongSizeAtCall) return Vector(result.Dim() + 1);
  return result;
}

// (p1, p2, p1 + p2): linear, full rank.
Vector SumModel(const Vector& p) { return MakeVector({p[1], p[2], p[1] + p[2]}); }

// (p² + 1, 0, 0): the linearisation at 0 points far beyond the minimum.
Vector ParabolaModel(const Vector& p) { return MakeVector({p[1] * p[1] + 1.0, 0.0, 0.0}); }

// (p³, 0, 0): Gauss-Newton towards 0 converges only linearly.
Vector CubeModel(const Vector& p) { return MakeVector({p[1] * p[1] * p[1], 0.0, 0.0}); }

// Two points, each (a + b·t, c, a − c) with t = 1 and t = 3.
Vector LineModel(const Vector& p) {
  return MakeVector({p[1] + p[2] * 1.0, p[3], p[1] - p[3], p[1] + p[2] * 3.0, p[3], p[1] - p[3]});
}

// Both coordinates depend on p1 + p2 only: a rank-deficient Jacobian.
Vector DependentModel(const Vector& p) {
  const double s = p[1] + p[2];
  return MakeVector({s, s, s});
}

struct Fit {
  CallLog log;
  Vector params;
  std::vector<Point> targets;  // element 0 unused

  Fit(Model model, Vector start, std::vector<Point> points) : params(start), targets(std::move(points)) {
    log.model = model;
    log.callerParams = &params;
  }
  void Run(double tolerance, int usePivoting) {
    GaussNewtonFit(Logged, params, targets.data(), &log, static_cast<int>(targets.size()) - 1, tolerance,
                   usePivoting);
  }
};

TEST(GaussNewtonFit, StartThatFitsStopsAfterOneIteration) {
  for (int pivoting : {0, 1}) {
    testing::RecordingSink sink;
    Fit fit(SumModel, MakeVector({1, 2}), {Point(), Point(1, 2, 3)});
    fit.Run(0.01, pivoting);
    const std::string row = pivoting ? "pivoted" : "plain";
    // One evaluation, n probes, six rejected trials with δ = 0.
    ASSERT_EQ(fit.log.arguments.size(), 1u + 2u + 6u) << row;
    EXPECT_TRUE(fit.log.withCallerParams[0]) << row;
    EXPECT_EQ(fit.log.arguments[1], (std::vector<double>{1.05, 2})) << row;
    EXPECT_EQ(fit.log.arguments[2], (std::vector<double>{1, 2.05})) << row;
    for (size_t call = 3; call < 9; ++call) {
      EXPECT_EQ(fit.log.arguments[call], (std::vector<double>{1, 2})) << row << ", call " << call + 1;
      EXPECT_FALSE(fit.log.withCallerParams[call]) << row << ", call " << call + 1;
    }
    EXPECT_EQ(fit.log.countSeen, 1) << row;
    EXPECT_EQ(fit.params[1], 1.0) << row;
    EXPECT_EQ(fit.params[2], 2.0) << row;
    EXPECT_TRUE(sink.Messages().empty()) << row;
  }
}

TEST(GaussNewtonFit, LineSearchHalvesSixTimesAndKeepsTheStart) {
  testing::RecordingSink sink;
  Fit fit(ParabolaModel, MakeVector({0}), {Point(), Point(0, 0, 0)});
  fit.Run(0.01, 0);
  // Jacobian (0.0025 · 20 = 0.05) gives δ ≈ −20; every trial raises the residual.
  ASSERT_EQ(fit.log.arguments.size(), 8u);
  EXPECT_EQ(fit.log.arguments[1][0], 0.05);
  double step = 1.0;
  for (size_t call = 2; call < 8; ++call) {
    EXPECT_NEAR(fit.log.arguments[call][0], -20.0 * step, 1e-9 * step) << "trial " << call - 1;
    step *= 0.5;
  }
  EXPECT_EQ(fit.params[1], 0.0);
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(GaussNewtonFit, SlowConvergenceStopsAfterSixIterations) {
  Fit fit(CubeModel, MakeVector({1}), {Point(), Point(0, 0, 0)});
  fit.Run(0.0, 0);
  EXPECT_EQ(fit.log.Evaluations(), 6);
  EXPECT_GT(fit.params[1], 0.0);
  EXPECT_LT(fit.params[1], 0.2);
  // The result is the accepted trial of the sixth iteration, which is the last call.
  EXPECT_EQ(fit.log.arguments.back()[0], fit.params[1]);
}

TEST(GaussNewtonFit, SmallImprovementStopsAtThatIteration) {
  // With the tolerance above the first improvement, one iteration runs and
  // params hold its accepted trial (the first trial, the third call).
  Fit fit(CubeModel, MakeVector({1}), {Point(), Point(0, 0, 0)});
  fit.Run(10.0, 0);
  EXPECT_EQ(fit.log.Evaluations(), 1);
  ASSERT_EQ(fit.log.arguments.size(), 3u);
  EXPECT_EQ(fit.params[1], fit.log.arguments[2][0]);
  EXPECT_LT(fit.params[1], 1.0);
}

TEST(GaussNewtonFit, ImprovementEqualToTheToleranceGoesOn) {
  Fit first(CubeModel, MakeVector({1}), {Point(), Point(0, 0, 0)});
  first.Run(10.0, 0);
  const double accepted = first.params[1];
  // Residual norms: 1 at the start, |p³| after the first step.
  const double improvement = 1.0 - std::fabs(accepted * accepted * accepted);
  Fit again(CubeModel, MakeVector({1}), {Point(), Point(0, 0, 0)});
  again.Run(improvement, 0);
  EXPECT_GT(again.log.Evaluations(), 1);
}

TEST(GaussNewtonFit, LinearModelReachesTheLeastSquaresSolution) {
  // Targets for t = 1 and t = 3 that no parameters meet exactly.
  Fit fit(LineModel, MakeVector({0, 0, 0}), {Point(), Point(2, 1, 0.5), Point(7, 2, -1)});
  fit.Run(0.01, 0);
  const double a = fit.params[1], b = fit.params[2], c = fit.params[3];
  // At the least-squares solution the gradient of the squared residual vanishes.
  const double r[6] = {2 - (a + b), 1 - c, 0.5 - (a - c), 7 - (a + 3 * b), 2 - c, -1 - (a - c)};
  EXPECT_NEAR(r[0] + r[2] + r[3] + r[5], 0.0, 1e-9);  // along a
  EXPECT_NEAR(r[0] + 3 * r[3], 0.0, 1e-9);            // along b
  EXPECT_NEAR(r[1] - r[2] + r[4] - r[5], 0.0, 1e-9);  // along c
  // The forward differences are exact, so the first trial (call 5) gets there.
  ASSERT_GE(fit.log.arguments.size(), 5u);
  EXPECT_NEAR(fit.log.arguments[4][0], a, 1e-9);
  EXPECT_NEAR(fit.log.arguments[4][1], b, 1e-9);
  EXPECT_NEAR(fit.log.arguments[4][2], c, 1e-9);
}

TEST(GaussNewtonFit, PivotingGivesDroppedUnknownsAZeroStep) {
  testing::RecordingSink sink;
  Fit fit(DependentModel, MakeVector({0, 0}), {Point(), Point(3, 3, 3)});
  fit.Run(0.01, 1);
  // Equal Jacobian columns: the first is kept, the second dropped.
  EXPECT_NEAR(fit.params[1], 3.0, 1e-12);
  EXPECT_EQ(fit.params[2], 0.0);
  EXPECT_TRUE(sink.Messages().empty());
}

struct TooFewCase {
  const char* name;
  int count;
  int parameters;
};

TEST(GaussNewtonFit, TooFewPointsAreReportedOnceAndChangeNothing) {
  const TooFewCase cases[] = {
      {"no points", 0, 6},
      {"negative count", -2, 1},
      {"one point for six parameters", 1, 6},
      {"two points for seven parameters", 2, 7},
      {"INT_MIN points", INT_MIN, 6},
  };
  for (const TooFewCase& c : cases) {
    testing::RecordingSink sink;
    CallLog log;
    log.model = SumModel;
    Vector params(c.parameters);
    for (int j = 1; j <= c.parameters; ++j) params[j] = j;
    // No target may be read: the array is null.
    GaussNewtonFit(Logged, params, nullptr, &log, c.count, 0.01, 0);
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"GaussNewton: Zu wenige Punkte fuer die Parameter"})
        << c.name;
    EXPECT_TRUE(log.arguments.empty()) << c.name;
    for (int j = 1; j <= c.parameters; ++j) EXPECT_EQ(params[j], j) << c.name;
  }
}

// 3·count model values beyond a Vector's size: reported, nothing read or fitted.
TEST(GaussNewtonFit, TooManyPointsAreReportedOnceAndChangeNothing) {
  for (int count : {kMaxFitPoints + 1, INT_MAX}) {
    testing::RecordingSink sink;
    CallLog log;
    log.model = SumModel;
    Vector params = MakeVector({1, 2});
    GaussNewtonFit(Logged, params, nullptr, &log, count, 0.01, 1);
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"GaussNewton: Zu viele Punkte"}) << count;
    EXPECT_TRUE(log.arguments.empty()) << count;
    EXPECT_EQ(params[1], 1.0) << count;
    EXPECT_EQ(params[2], 2.0) << count;
  }
}

struct WrongSizeCase {
  const char* name;
  int call;
  size_t callsMade;
};

// A model result of the wrong size is reported once by the subtraction and
// ends the fit; params keep the last accepted iterate.
TEST(GaussNewtonFit, WrongSizedModelResultEndsTheFit) {
  const WrongSizeCase cases[] = {
      {"evaluation", 1, 1},
      {"second probe", 3, 3},
      {"first trial", 5, 5},
      {"evaluation of the second iteration", 6, 6},
  };
  for (const WrongSizeCase& c : cases) {
    testing::RecordingSink sink;
    Fit fit(LineModel, MakeVector({0, 0, 0}), {Point(), Point(2, 1, 0.5), Point(7, 2, -1)});
    fit.log.wrongSizeAtCall = c.call;
    fit.Run(0.0, 0);
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"-: verschiedene Dimensionen"}) << c.name;
    EXPECT_EQ(fit.log.arguments.size(), c.callsMade) << c.name;
    if (c.call <= 5) {
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(fit.params[j], 0.0) << c.name;
    } else {
      // The first iteration's accepted trial (call 5) stays.
      EXPECT_EQ(fit.log.arguments[4], (std::vector<double>{fit.params[1], fit.params[2], fit.params[3]})) << c.name;
    }
  }
}

TEST(GaussNewtonFit, ShortTargetIsReportedAndReadAsZero) {
  testing::RecordingSink sink;
  Fit fit(SumModel, MakeVector({0, 0}), {Point(), Point(1, 2, 3)});
  Vector& shortened = fit.targets[1];
  shortened = MakeVector({1, 2});
  fit.Run(0.01, 0);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Vector: Falscher Index: 3"});
  // Targets (1, 2, 0): the least-squares fit of (p1, p2, p1 + p2) is (0, 1).
  EXPECT_NEAR(fit.params[1], 0.0, 1e-9);
  EXPECT_NEAR(fit.params[2], 1.0, 1e-9);
}

}  // namespace
}  // namespace vantrel
