#include "solvers/closed_form_fit.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "frames/pose.h"
#include "points/point_transform.h"
#include "solvers/best_fit.h"
#include "tests/solvers/rigid_optimum.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

// Reference points and measured points that `move` maps onto them exactly;
// element 0 of both arrays is poisoned, since it must never be read.
struct PairSet {
  std::vector<Point> first;
  std::vector<Point> second;
  unsigned Count() const { return static_cast<unsigned>(first.size() - 1); }
};

PairSet Moved(const std::vector<Point>& reference, const Pose& move) {
  PairSet set;
  set.first.push_back(Point(1e300, -1e300, 1e300));
  set.second.push_back(Point(-1e300, 1e300, -1e300));
  // The frame's rigid inverse, without a conversion back to a pose.
  const Frame back = Frame(move).Inverse();
  for (const Point& p : reference) {
    set.first.push_back(p);
    set.second.push_back(TransformPoint(back, p));
  }
  return set;
}

// Deterministic noise of up to `size` in each coordinate of the measured points.
void AddNoise(PairSet* set, double size) {
  for (unsigned k = 1; k <= set->Count(); ++k) {
    for (int i = 1; i <= 3; ++i) set->second[k][i] += size * std::sin(12.9898 * k + 78.233 * i);
  }
}

void ExpectPoseNear(const Pose& actual, const Pose& expected, double tolerance, const std::string& row) {
  EXPECT_NEAR(actual.X, expected.X, tolerance) << row;
  EXPECT_NEAR(actual.Y, expected.Y, tolerance) << row;
  EXPECT_NEAR(actual.Z, expected.Z, tolerance) << row;
  EXPECT_NEAR(actual.A, expected.A, tolerance) << row;
  EXPECT_NEAR(actual.B, expected.B, tolerance) << row;
  EXPECT_NEAR(actual.C, expected.C, tolerance) << row;
}

double LargestFrameDifference(const Pose& a, const Pose& b) {
  const Frame fa(a), fb(b);
  double largest = 0.0;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 4; ++j) largest = std::fmax(largest, std::fabs(fa[i][j] - fb[i][j]));
  }
  return largest;
}

const std::vector<Point> kSpread = {Point(0, 0, 0), Point(400, 0, 0), Point(0, 300, 0), Point(0, 0, 200),
                                    Point(380, 290, 150), Point(120, -80, 60)};

std::vector<Point> Shifted(const std::vector<Point>& points, double dx, double dy, double dz) {
  std::vector<Point> out;
  for (const Point& p : points) out.push_back(Point(p[1] + dx, p[2] + dy, p[3] + dz));
  return out;
}

// Points along x with sideways offsets of `width`: a line when width is 0.
std::vector<Point> NearLine(double width) {
  return {Point(0, 0, 0), Point(100, width, 0), Point(200, 0, width), Point(300, -width, 0), Point(400, 0, -width)};
}

TEST(ClosedFormFit, RecoversExactTransformations) {
  struct Case {
    std::string name;
    std::vector<Point> reference;
    Pose move;
    double tolerance;  // on the frame elements and the distances
  };
  const std::vector<Case> cases = {
      // The pose conversion's 3.141592654 alone moves a frame by up to about 1e-10.
      {"identity", kSpread, Pose(), 1e-12},
      {"shift only", kSpread, Pose(10, -20, 30, 0, 0, 0), 1e-9},
      {"general move", kSpread, Pose(25, -12.5, 4, 8, -3, 5), 1e-9},
      {"half turn about z", kSpread, Pose(0, 0, 0, 180, 0, 0), 1e-9},
      {"half turn about x", kSpread, Pose(1, 2, 3, 0, 0, 180), 1e-9},
      {"B at +90", kSpread, Pose(5, 6, 7, 30, 90, -20), 1e-9},
      {"B at -90", kSpread, Pose(5, 6, 7, -45, -90, 60), 1e-9},
      {"B just outside the guard", kSpread, Pose(5, 6, 7, 10, 89.99, 15), 1e-9},
      // Within |cos B| < 0.00011 the pose conversion sets A to 0 and gives C
      // the whole turn about z, which moves the frame by about cos B.
      {"B inside the guard", kSpread, Pose(5, 6, 7, 10, -89.995, 15), 2e-4},
      {"far from the origin", Shifted(kSpread, 1e5, -2e5, 3e4), Pose(-1e5, 2e5, 500, 40, 20, -10), 1e-7},
      {"three points", {Point(0, 0, 0), Point(100, 0, 0), Point(0, 50, 0)}, Pose(3, 4, 5, 60, -30, 10), 1e-9},
      // Across the line the set is 400 times thinner than along it.
      {"near a line", NearLine(1.0), Pose(20, 10, -5, 35, 25, 15), 1e-8},
  };
  for (const Case& c : cases) {
    const PairSet set = Moved(c.reference, c.move);
    testing::RecordingSink sink;
    Pose fit(99, 99, 99, 99, 99, 99);
    EXPECT_EQ(ClosedFormFit(set.Count(), set.first.data(), set.second.data(), &fit), 0) << c.name;
    EXPECT_LE(LargestFrameDifference(fit, c.move), c.tolerance) << c.name;
    // The angles are those the library's own conversion gives for the true frame.
    ExpectPoseNear(fit, Pose(Frame(c.move)), std::fmax(1e-7, c.tolerance), c.name);
    EXPECT_TRUE(fit.B >= -90.0 && fit.B <= 90.0 && fit.A > -180.0 && fit.A <= 180.0) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(ClosedFormFit, ReachesTheOptimumOfNoisySets) {
  struct Case {
    std::string name;
    std::vector<Point> reference;
    Pose move;
    double noise;
  };
  const std::vector<Case> cases = {
      {"spread", kSpread, Pose(25, -12.5, 4, 8, -3, 5), 0.5},
      {"far from the origin", Shifted(kSpread, 5e4, 5e4, 5e4), Pose(-5e4, 1e3, 20, 170, 10, -175), 0.05},
      {"B at +90", kSpread, Pose(5, 6, 7, 0, 90, 40), 0.2},
      {"near a line", NearLine(2.0), Pose(20, 10, -5, 35, 25, 15), 0.01},
  };
  for (const Case& c : cases) {
    PairSet set = Moved(c.reference, c.move);
    AddNoise(&set, c.noise);
    const unsigned n = set.Count();
    Pose fit;
    EXPECT_EQ(ClosedFormFit(n, set.first.data(), set.second.data(), &fit), 0) << c.name;
    const double optimum = RootMeanSquareDistance(n, set.first.data(), set.second.data(), fit);
    EXPECT_GT(optimum, 0.0) << c.name;
    EXPECT_LE(optimum, RootMeanSquareDistance(n, set.first.data(), set.second.data(), c.move)) << c.name;
    // The test suite's own, independent optimum agrees.
    std::vector<testing::Vec3> first, second;
    for (unsigned k = 1; k <= n; ++k) {
      first.push_back({set.first[k][1], set.first[k][2], set.first[k][3]});
      second.push_back({set.second[k][1], set.second[k][2], set.second[k][3]});
    }
    const double independent = std::sqrt(testing::BestRigidTransformation(first, second).sumOfSquares / n);
    EXPECT_NEAR(optimum, independent, 1e-9 * (1.0 + independent)) << c.name;
    // No small change of any of the six values does better.
    for (int i = 0; i < 6; ++i) {
      for (double step : {-1e-3, 1e-3}) {
        Pose nearby = fit;
        double* values[6] = {&nearby.X, &nearby.Y, &nearby.Z, &nearby.A, &nearby.B, &nearby.C};
        *values[i] += step;
        EXPECT_LE(optimum, RootMeanSquareDistance(n, set.first.data(), set.second.data(), nearby))
            << c.name << ": value " << i << " moved by " << step;
      }
    }
    // Nor does the iterative fit, started from the true transformation.
    Pose iterative = c.move;
    int noPivoting = 0;
    {
      CapturedConsole console;
      BestFitWithReport(n, set.first.data(), set.second.data(), 1.0, &iterative, &noPivoting);
    }
    EXPECT_LE(optimum, RootMeanSquareDistance(n, set.first.data(), set.second.data(), iterative) + 1e-12) << c.name;
  }
}

TEST(ClosedFormFit, SaysWhenTheOptimumIsNotUnique) {
  struct Case {
    std::string name;
    std::vector<Point> reference;
  };
  const std::vector<Case> cases = {
      {"points on a line", NearLine(0.0)},
      {"two points", {Point(0, 0, 0), Point(10, 20, 30)}},
      {"one place", {Point(5, 5, 5), Point(5, 5, 5), Point(5, 5, 5)}},
  };
  const Pose move(20, 10, -5, 35, 25, 15);
  for (const Case& c : cases) {
    const PairSet set = Moved(c.reference, move);
    Pose fit;
    EXPECT_EQ(ClosedFormFit(set.Count(), set.first.data(), set.second.data(), &fit), 1) << c.name;
    // Still one of the optimal transformations: every pair lands.
    EXPECT_LE(RootMeanSquareDistance(set.Count(), set.first.data(), set.second.data(), fit), 1e-9) << c.name;
  }
  Pose fit(1, 2, 3, 4, 5, 6);
  const Point none[1];
  EXPECT_EQ(ClosedFormFit(0, none, none, &fit), 1);
  EXPECT_EQ(fit.X, 0.0);
  EXPECT_EQ(fit.C, 0.0);
}

TEST(SymmetricEigen4, GivesSortedOrthonormalEigenvectors) {
  const double a[4][4] = {{4, 1, -2, 2}, {1, 2, 0, 1}, {-2, 0, 3, -2}, {2, 1, -2, -1}};
  double values[4];
  double vectors[4][4];
  SymmetricEigen4(a, values, vectors);
  for (int i = 0; i < 3; ++i) EXPECT_GE(values[i], values[i + 1]);
  EXPECT_NEAR(values[0] + values[1] + values[2] + values[3], 4 + 2 + 3 - 1, 1e-12);  // the trace
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double av = 0.0;
      for (int k = 0; k < 4; ++k) av += a[row][k] * vectors[k][col];
      EXPECT_NEAR(av, values[col] * vectors[row][col], 1e-12) << "column " << col << " row " << row;
    }
    for (int other = 0; other < 4; ++other) {
      double dot = 0.0;
      for (int k = 0; k < 4; ++k) dot += vectors[k][col] * vectors[k][other];
      EXPECT_NEAR(dot, col == other ? 1.0 : 0.0, 1e-12);
    }
  }
}

}  // namespace
}  // namespace vantrel
