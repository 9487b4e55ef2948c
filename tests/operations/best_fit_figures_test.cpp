/*
 * Checks the figures that the closed-form fit reports in two hard situations: a transformation
 * with B at or near ±90 degrees, and point sets that no rotation can bring together or that leave
 * the rotation open. Both tests build their pairs from exact points, so the expected distances and
 * report codes follow from the geometry alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "operations/best_fit.h"
#include "points/point_transform.h"

namespace vantrel {
namespace operations {
namespace {

std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

TEST(BestFitFigures, TheClosedFormsRmsIsItsOptimumAtBNinetyToo) {
  // Exact pairs 2 to 3.7 m from the origin, the transformation at B = ±90:
  // the optimum's distances are zero to rounding, as its rotation gives them.
  for (double b : {90.0, -90.0, 89.995, 89.999, -89.996}) {
    SCOPED_TRACE(b);
    const Pose move(250, -120, 80, 35, b, -20);
    std::vector<PointValues> reference, measured;
    const double points[6][3] = {{2000, 300, 100}, {2600, -400, 900}, {3100, 800, -300},
                                 {2200, 1500, 1200}, {3500, -900, 600}, {2800, 200, 1700}};
    for (const auto& p : points) {
      measured.push_back({p[0], p[1], p[2]});
      reference.push_back(FromPoint(TransformPoint(move, Point(p[0], p[1], p[2]))));
    }
    const BestFitResult fit = BestFit(FitMethod::kClosedForm, reference, measured, 0.1);
    EXPECT_EQ(fit.status, Status::kAnswered);
    EXPECT_LT(fit.rms, 1e-9);
    EXPECT_LT(fit.optimumRms, 1e-9);
    for (double d : fit.after) EXPECT_LT(d, 1e-9);
    EXPECT_TRUE(fit.withinThreshold);
  }
}

TEST(BestFitFigures, AMirroredSetIsNamedAsSuch) {
  const std::vector<PointValues> tetrahedron = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
  std::vector<PointValues> mirrored;
  // Negating only X makes a mirror image, which no rotation undoes. The tetrahedron is equally
  // spread in all directions, so no best rotation stands out either, and 604 comes along with 676.
  for (const PointValues& p : tetrahedron) mirrored.push_back({-p[0], p[1], p[2]});
  const BestFitResult fit = BestFit(FitMethod::kClosedForm, tetrahedron, mirrored, 10.0);
  EXPECT_TRUE(fit.mirroredSets);
  EXPECT_EQ(Codes(fit.reports), (std::vector<int>{604, 676}));
  // Points on a line leave the turn about it free, but they match themselves without mirroring, so
  // 604 must come alone.
  const std::vector<PointValues> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const BestFitResult onALine = BestFit(FitMethod::kClosedForm, line, line, 0.1);
  EXPECT_FALSE(onALine.mirroredSets);
  EXPECT_EQ(Codes(onALine.reports), std::vector<int>{604});
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
