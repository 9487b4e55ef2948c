#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "frames/frame.h"
#include "frames/pose.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::ExpectPoseNear;

// Rz(A)·Ry(B)·Rx(C) built as three separate matrices and multiplied, with the
// library's degree conversion, as an independent check of the element formulas.
Matrix FactorRotation(const Pose& p) {
  const double a = p.A * 3.141592654 * 0.005555555555555556;
  const double b = p.B * 3.141592654 * 0.005555555555555556;
  const double c = p.C * 3.141592654 * 0.005555555555555556;
  Matrix rz(3, 3), ry(3, 3), rx(3, 3);
  rz[1][1] = std::cos(a);
  rz[1][2] = -std::sin(a);
  rz[2][1] = std::sin(a);
  rz[2][2] = std::cos(a);
  rz[3][3] = 1.0;
  ry[1][1] = std::cos(b);
  ry[1][3] = std::sin(b);
  ry[2][2] = 1.0;
  ry[3][1] = -std::sin(b);
  ry[3][3] = std::cos(b);
  rx[1][1] = 1.0;
  rx[2][2] = std::cos(c);
  rx[2][3] = -std::sin(c);
  rx[3][2] = std::sin(c);
  rx[3][3] = std::cos(c);
  return rz * ry * rx;
}

TEST(PoseToFrame, ZeroPoseIsTheIdentityAndComesBackExactly) {
  const Frame f{Pose()};
  ASSERT_EQ(f.Rows(), 4);
  ASSERT_EQ(f.Cols(), 4);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(f[i][j], i == j ? 1.0 : 0.0) << "M" << i << j;
  }
  testing::ExpectPoseEqual(Pose(f), Pose(0, 0, 0, 0, 0, 0), "zero pose");
}

TEST(PoseToFrame, ElementsMatchTheProductOfTheThreeAxisRotations) {
  const Pose poses[] = {Pose(1, 2, 3, 10, 20, 30), Pose(-4, 5, -6, -170, 75, 95), Pose(0, 0, 0, 33, -120, -15),
                        Pose(7, 8, 9, 250, 400, -720.5)};
  for (const Pose& p : poses) {
    const Frame f(p);
    const Matrix r = FactorRotation(p);
    const std::string label = p.ToString();
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) EXPECT_NEAR(f[i][j], r[i][j], 1e-15) << label << " M" << i << j;
    }
    EXPECT_EQ(f[1][4], p.X) << label;
    EXPECT_EQ(f[2][4], p.Y) << label;
    EXPECT_EQ(f[3][4], p.Z) << label;
    EXPECT_EQ(f[4][1], 0.0) << label;
    EXPECT_EQ(f[4][2], 0.0) << label;
    EXPECT_EQ(f[4][3], 0.0) << label;
    EXPECT_EQ(f[4][4], 1.0) << label;
    EXPECT_TRUE(f.IsRotationOrthogonal()) << label;
  }
}

// The sines and cosines of a pose's angles, each angle converted as the
// frames do it: degrees × 3.141592654, then × 0.005555555555555556.
struct Trig {
  Pose p;
  double cA, sA, cB, sB, cC, sC;
  explicit Trig(const Pose& pose) : p(pose) {
    const double a = p.A * 3.141592654 * 0.005555555555555556;
    const double b = p.B * 3.141592654 * 0.005555555555555556;
    const double c = p.C * 3.141592654 * 0.005555555555555556;
    cA = std::cos(a), sA = std::sin(a), cB = std::cos(b), sB = std::sin(b), cC = std::cos(c), sC = std::sin(c);
  }
};

struct ElementRow {
  const char* name;
  Pose pose;
  int i, j;
  double (*binding)(const Trig&);  // the element as the conversion defines it
  double (*other)(const Trig&);    // a regrouping that changes its bits for this pose
};

// One element per row, bit for bit as written in the definition: the
// products sB·sC and sB·cC formed first, the angles converted left to right.
// Each pose is one where the regrouping beside it gives other bits, so a
// regrouped formula fails its row.
const ElementRow kElementRows[] = {
    {"M12 = cA·(sB·sC) - sA·cC", Pose(0, 0, 0, 10, 20, 30), 1, 2,
     [](const Trig& t) { return t.cA * (t.sB * t.sC) - t.sA * t.cC; },
     [](const Trig& t) { return (t.cA * t.sB) * t.sC - t.sA * t.cC; }},
    {"M13 = cA·(sB·cC) + sA·sC", Pose(0, 0, 0, 45, 60, 30), 1, 3,
     [](const Trig& t) { return t.cA * (t.sB * t.cC) + t.sA * t.sC; },
     [](const Trig& t) { return (t.cA * t.sB) * t.cC + t.sA * t.sC; }},
    {"M22 = sA·(sB·sC) + cA·cC", Pose(0, 0, 0, 45, 60, 30), 2, 2,
     [](const Trig& t) { return t.sA * (t.sB * t.sC) + t.cA * t.cC; },
     [](const Trig& t) { return (t.sA * t.sB) * t.sC + t.cA * t.cC; }},
    {"M23 = sA·(sB·cC) - cA·sC", Pose(0, 0, 0, 250, 400, -720.5), 2, 3,
     [](const Trig& t) { return t.sA * (t.sB * t.cC) - t.cA * t.sC; },
     [](const Trig& t) { return (t.sA * t.sB) * t.cC - t.cA * t.sC; }},
    {"M31 = -sB, B × 3.141592654 × 0.005555555555555556", Pose(0, 0, 0, 10, 20, 30), 3, 1,
     [](const Trig& t) { return -t.sB; },
     [](const Trig& t) { return -std::sin(t.p.B * (3.141592654 * 0.005555555555555556)); }},
    {"M11 = cA·cB at A 90, with 3.141592654 for pi", Pose(0, 0, 0, 90, 0, 0), 1, 1,
     [](const Trig& t) { return t.cA * t.cB; },
     [](const Trig& t) { return std::cos(t.p.A * std::acos(-1.0) / 180.0) * t.cB; }},
};

TEST(PoseToFrame, ElementsBitForBitAsDefined) {
  for (const ElementRow& row : kElementRows) {
    const Trig t(row.pose);
    ASSERT_NE(row.binding(t), row.other(t)) << row.name << ": the pose does not tell the groupings apart";
    EXPECT_EQ(Frame(row.pose)[row.i][row.j], row.binding(t)) << row.name;
  }
  // 90 × 3.141592654 / 180 lies just beyond π/2, so the cosine is not 0.
  EXPECT_NEAR(Frame(Pose(0, 0, 0, 90, 0, 0))[1][1], -2.05e-10, 1e-12);
}

struct AngleCase {
  const char* name;
  double a, b, c;              // in
  double backA, backB, backC;  // expected back
  double tol;
};

const AngleCase kAngleCases[] = {
    {"general", 10, 20, 30, 10, 20, 30, 1e-9},
    {"all negative", -45, -30, -60, -45, -30, -60, 1e-9},
    {"A 180", 180, 0, 0, -179.99999995, 0, 0, 1e-8},
    {"C 180", 0, 0, 180, 0, 0, -179.99999995, 1e-8},
    {"A -180 comes back positive", -180, 0, 0, 179.99999995, 0, 0, 1e-8},
    {"A 190 wraps at true pi", 190, 0, 0, -169.99999995, 0, 0, 1e-8},
    {"C -270 wraps at true pi", 0, 0, -270, 0, 0, 89.99999995, 1e-8},
    {"B beyond 90", 30, 120, 40, -150, 60, -140, 1e-7},
    {"B beyond -90", 30, -120, 40, -150, -60, -140, 1e-7},
    {"B 90: C becomes C - A", 30, 90, 40, 0, 90, 10, 1e-6},
    {"B -90: C becomes A + C", 30, -90, 40, 0, -90, 70, 1e-6},
    {"B 90 with A 0", 0, 90, 40, 0, 90, 40, 1e-6},
    {"B -90 with A 0", 0, -90, -40, 0, -90, -40, 1e-6},
    {"guard at B 89.995", 90, 89.995, 0, 0, 90, -90, 1e-6},
    {"guard at B -89.995", -90, -89.995, 0, 0, -90, -90, 1e-6},
    {"cos B 1.05e-4, inside the guard", 90, 89.994, 0, 0, 90, -90, 1e-6},
    {"cos B 1.13e-4, outside the guard", 90, 89.9935, 0, 90, 89.9935, 0, 1e-6},
    {"guard with cos B < 0: B passes 90", 0, 90.005, 0, 0, 90.005, 0, 1e-9},
    {"guard with cos A < 0: B passes 90", 180, 89.995, 30, 0, 90.005, -150, 1e-6},
    {"guard: B passes -90", 0, -90.005, 0, 0, -90.005, 0, 1e-9},
};

TEST(FrameToPose, AngleTable) {
  testing::RecordingSink sink;
  for (const AngleCase& row : kAngleCases) {
    const Pose back{Frame(Pose(1, -2, 3, row.a, row.b, row.c))};
    ExpectPoseNear(back, Pose(1, -2, 3, row.backA, row.backB, row.backC), row.tol, row.name);
  }
  EXPECT_TRUE(sink.Messages().empty());
}

// Away from the guard band every triple comes back as one that describes the
// same frame, within the ranges; a triple already within them comes back itself.
TEST(FrameToPose, SweepComesBackEquivalentAndWithinTheRanges) {
  for (double a = -350; a <= 350; a += 35) {
    for (double b = -170; b <= 170; b += 17) {
      for (double c = -300; c <= 300; c += 37.5) {
        const Pose p(5, 6, 7, a, b, c);
        const Frame f(p);
        const Pose back(f);
        const Frame again(back);
        const std::string label = p.ToString();
        for (int i = 1; i <= 4; ++i) {
          for (int j = 1; j <= 4; ++j) ASSERT_NEAR(again[i][j], f[i][j], 1e-9) << label << " M" << i << j;
        }
        ASSERT_GT(back.A, -180.0) << label;
        ASSERT_LE(back.A, 180.0) << label;
        ASSERT_GE(back.B, -90.0) << label;
        ASSERT_LE(back.B, 90.0) << label;
        ASSERT_GT(back.C, -180.0) << label;
        ASSERT_LE(back.C, 180.0) << label;
        if (std::fabs(a) < 180 && std::fabs(b) < 90 && std::fabs(c) < 180) ExpectPoseNear(back, p, 1e-9, label);
      }
    }
  }
}

// Exactly at the guard of 0.00011 the arc tangent is taken; just below it, in
// both magnitudes, the angle is 0. The frames hold the identity but for M11
// and M21, so B and C follow from the same steps.
TEST(FrameToPose, GuardOfTheArcTangent) {
  const double kDegrees = 57.29577950560105;
  const double guard = 0.00011;
  const double below = std::nextafter(guard, 0.0);
  struct Row {
    const char* name;
    double m11, m21;
    double a, b, c;
  };
  const Row rows[] = {
      {"both at the guard", guard, guard, std::atan2(guard, guard) * kDegrees, 0, 0},
      {"M11 at the guard, M21 0", -guard, 0, std::atan2(0.0, -guard) * kDegrees, 0, std::atan2(0.0, -1.0) * kDegrees},
      {"M21 at the guard, M11 0", 0, guard, std::atan2(guard, 0.0) * kDegrees, 0, 0},
      {"both just below the guard", below, below, 0, 0, 0},
      {"both just below the guard, M11 negative", -below, below, 0, 0, 0},
  };
  for (const Row& row : rows) {
    Frame f;
    f[1][1] = row.m11;
    f[2][1] = row.m21;
    testing::ExpectPoseEqual(Pose(f), Pose(0, 0, 0, row.a, row.b, row.c), row.name);
  }
}

TEST(FrameToPose, NotANumberCountsAsBelowTheGuard) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Both arguments of the first arc tangent not a number: A is 0, and so are
  // B and C, whose arc tangents see a not-a-number beside a small value.
  Frame bothNan;
  bothNan[1][1] = nan;
  bothNan[2][1] = nan;
  const Pose fromBoth(bothNan);
  EXPECT_EQ(fromBoth.A, 0.0);
  EXPECT_EQ(fromBoth.B, 0.0);
  EXPECT_EQ(fromBoth.C, 0.0);
  // Beside a large value the arc tangent is taken and yields not a number.
  Frame oneNan;
  oneNan[2][1] = nan;
  EXPECT_TRUE(std::isnan(Pose(oneNan).A));
}

TEST(FrameToPose, ReadsOnlyRowsOneToThree) {
  Frame f(Pose(1, 2, 3, 10, 20, 30));
  f[4][1] = 5.0;
  f[4][2] = -7.0;
  f[4][4] = 3.0;
  ExpectPoseNear(Pose(f), Pose(1, 2, 3, 10, 20, 30), 1e-9, "row 4 changed");
}

TEST(PoseText, SixFixedDecimalsAndOneColon) {
  EXPECT_EQ(Pose().ToString(), "X: 0.000000, Y 0.000000, Z 0.000000, A 0.000000, B 0.000000, C 0.000000");
  EXPECT_EQ(Pose(1.5, -2, 3.25, 10, -20, 30.125).ToString(),
            "X: 1.500000, Y -2.000000, Z 3.250000, A 10.000000, B -20.000000, C 30.125000");
}

TEST(PoseText, SignOfZeroFollowsTheArcTangent) {
  // B is the arc tangent of -M31: the identity's +0 gives -0, while the zero
  // pose's frame holds -sin 0 = -0 there and gives +0 back.
  EXPECT_EQ(Pose(Frame()).ToString(), "X: 0.000000, Y 0.000000, Z 0.000000, A 0.000000, B -0.000000, C 0.000000");
  EXPECT_EQ(Pose(Frame(Pose())).ToString(),
            "X: 0.000000, Y 0.000000, Z 0.000000, A 0.000000, B 0.000000, C 0.000000");
}

TEST(PoseLayout, SixContiguousDoublesInFieldOrder) {
  static_assert(sizeof(Pose) == 6 * sizeof(double), "a Pose is exactly six doubles");
  const Pose p(1, 2, 3, 4, 5, 6);
  const double* values = &p.X;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], i + 1.0) << "field " << i;
}

}  // namespace
}  // namespace vantrel
