/*
 * Checks the group rules of Pose: products, inverses, and how the two combine. Results are
 * compared as six numbers, not as frames, so the chosen poses must have angles that survive the
 * conversion to a frame and back. The last two tests cover non-finite angles, where a product
 * reports a non-orthogonal matrix but an inverse stays silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseNear;

// Compared as a whole string, so any rewording of the report fails the test.
const char kOrthogonalReport[] = "Error [::Frame(Matrix)]: Matrix nicht orthogonal";

TEST(PoseAlgebra, LiteralInversesAndProducts) {
  struct Case {
    const char* name;
    Pose actual;
    Pose expected;
  };
  // The sink has to exist before the table, because the products and inverses are computed while
  // the table is initialised.
  testing::RecordingSink sink;
  // The first row is -Rᵀ·t: a quarter turn back takes (10, 0, 0) to (0, -10, 0), and negating
  // gives (0, 10, 0).
  const Case cases[] = {
      {"inverse of a turned, shifted pose", Pose(10, 0, 0, 90, 0, 0).Inverse(), Pose(0, 10, 0, -90, 0, 0)},
      {"inverse of a translation", Pose(1, -2, 3, 0, 0, 0).Inverse(), Pose(-1, 2, -3, 0, 0, 0)},
      {"shift then turn", Pose(10, 0, 0, 0, 0, 0) * Pose(0, 5, 0, 90, 0, 0), Pose(10, 5, 0, 90, 0, 0)},
      {"turn then shift", Pose(0, 5, 0, 90, 0, 0) * Pose(10, 0, 0, 0, 0, 0), Pose(0, 15, 0, 90, 0, 0)},
      {"two quarter turns about z", Pose(0, 0, 0, 45, 0, 0) * Pose(0, 0, 0, 45, 0, 0), Pose(0, 0, 0, 90, 0, 0)},
      {"turn about x carries y to z", Pose(0, 0, 0, 0, 0, 90) * Pose(0, 7, 0, 0, 0, 0), Pose(0, 0, 7, 0, 0, 90)},
  };
  for (const Case& c : cases) ExpectPoseNear(c.actual, c.expected, 1e-8, c.name);
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(PoseAlgebra, ProductWithTheInverseIsTheZeroPose) {
  const Pose poses[] = {Pose(1, 2, 3, 10, 20, 30), Pose(-250, 40, 900, -170, 80, 45), Pose(0, 0, 0, 30, 120, 40),
                        Pose(5, 5, 5, 180, 0, 180)};
  testing::RecordingSink sink;
  for (const Pose& p : poses) {
    // Both orders are tested, so an inverse that works only from one side fails.
    ExpectPoseNear(p * p.Inverse(), Pose(), 1e-9, "p * inv(p) " + p.ToString());
    ExpectPoseNear(p.Inverse() * p, Pose(), 1e-9, "inv(p) * p " + p.ToString());
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(PoseAlgebra, DoubleInverseAndAssociativity) {
  const Pose p(1, 2, 3, 10, 20, 30);
  const Pose q(-4, 0.5, 6, -60, 45, 170);
  const Pose r(9, -8, 7, 100, -10, -20);
  // This holds angle by angle because p lies within the ranges a frame gives back. A triple such
  // as (30, 120, 40) would return as (-150, 60, -140), the same rotation in other numbers.
  ExpectPoseNear(p.Inverse().Inverse(), p, 1e-9, "inv(inv(p))");
  ExpectPoseNear((p * q) * r, p * (q * r), 1e-9, "(p q) r = p (q r)");
  ExpectPoseNear((p * q).Inverse(), q.Inverse() * p.Inverse(), 1e-9, "inv(p q) = inv(q) inv(p)");
}

TEST(PoseAlgebra, NonFiniteAngleIsReportedOnceAndStillYieldsAPose) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  testing::RecordingSink sink;
  const Pose result = Pose(0, 0, 0, nan, 0, 0) * Pose(1, 2, 3, 0, 0, 0);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{kOrthogonalReport});
  // Rows 1 and 2 of the product are not a number, row 3 is exact; every angle
  // extraction sees a not-a-number beside a small value and gives 0.
  EXPECT_TRUE(std::isnan(result.X));
  EXPECT_TRUE(std::isnan(result.Y));
  // With B and C at 0, row 3 of the left factor is (0, 0, 1, 0), untouched by A, so Z is exactly
  // 3.
  EXPECT_EQ(result.Z, 3.0);
  EXPECT_EQ(result.A, 0.0);
  EXPECT_EQ(result.B, 0.0);
  EXPECT_EQ(result.C, 0.0);

  sink.Clear();
  const double inf = std::numeric_limits<double>::infinity();
  (void)(Pose(1, 2, 3, 10, 20, 30) * Pose(0, 0, 0, 0, inf, 0));
  // The sine and cosine of infinity are not-a-number, so a bad angle in the right factor is
  // reported just as one in the left.
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{kOrthogonalReport});
}

TEST(PoseAlgebra, InverseReportsNothingForANonFiniteAngle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  testing::RecordingSink sink;
  const Pose inverse = Pose(1, 2, 3, 0, nan, 0).Inverse();
  // X of the inverse is built from column 1 of the rotation, whose elements cA·cB, sA·cB and -sB
  // all depend on B.
  EXPECT_TRUE(std::isnan(inverse.X));
  EXPECT_TRUE(sink.Messages().empty());
}

}  // namespace
}  // namespace vantrel
