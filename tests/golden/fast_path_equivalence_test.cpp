// The pose path computes some results directly instead of through the
// general Matrix operations; these checks hold the direct forms to the general
// ones bit for bit, near the tolerances and with non-finite elements.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/matrix.h"
#include "tests/golden/golden_routines.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

// A pose's frame with row `row` (0 for none) and column `column` (0 for
// none) of the rotation block scaled.
Matrix ScaledRotation(const Pose& pose, int row, int column, double scale) {
  const Frame f(pose);
  Matrix m(4, 4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) m[i][j] = f[i][j];
  for (int k = 1; k <= 3; ++k) {
    if (row != 0) m[row][k] = m[row][k] * scale;
    if (column != 0) m[k][column] = m[k][column] * scale;
  }
  return m;
}

TEST(FastPathEquivalence, RotationCheckMatchesSubMatrixIsOrthogonalAroundTheTolerance) {
  const Pose poses[] = {Pose(0, 0, 0, 0, 0, 0), Pose(1, 2, 3, 10, 20, 30), Pose(0, 0, 0, 90, 89.995, 0)};
  int passed = 0, failed = 0;
  for (const Pose& pose : poses) {
    for (int line = 1; line <= 3; ++line) {
      for (double side : {-1.0, 1.0}) {
        // Scales whose squared length sweeps across 1 ± 2e-5, where the
        // direct check switches from its shortcut to the root.
        for (int step = 0; step <= 400; ++step) {
          const double scale = 1.0 + side * (0.9e-5 + step * 0.0005e-5);
          for (bool byRow : {true, false}) {
            const Matrix m = ScaledRotation(pose, byRow ? line : 0, byRow ? 0 : line, scale);
            const bool expected = m.SubMatrix(1, 3, 1, 3).IsOrthogonal();
            RecordingSink sink;
            const Frame f(m);
            const std::vector<std::string> expectedReports =
                expected ? std::vector<std::string>{}
                         : std::vector<std::string>{"Error [::Frame(Matrix)]: Matrix nicht orthogonal"};
            ASSERT_EQ(sink.Messages(), expectedReports) << (byRow ? "row " : "column ") << line << ", scale "
                                                        << ExactText(scale) << ", pose " << pose.ToString();
            ASSERT_EQ(f.IsRotationOrthogonal(), expected) << (byRow ? "row " : "column ") << line << ", scale "
                                                          << ExactText(scale);
            (expected ? passed : failed) += 1;
          }
        }
      }
    }
  }
  // The sweep reaches both sides of the tolerance.
  EXPECT_GT(passed, 0);
  EXPECT_GT(failed, 0);
}

TEST(FastPathEquivalence, RotationCheckRejectsNonFiniteElements) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, -nan, inf}) {
    Matrix m = ScaledRotation(Pose(1, 2, 3, 10, 20, 30), 0, 0, 1.0);
    m[2][3] = bad;
    RecordingSink sink;
    const Frame f(m);
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Error [::Frame(Matrix)]: Matrix nicht orthogonal"})
        << ExactText(bad);
    EXPECT_FALSE(f.IsRotationOrthogonal()) << ExactText(bad);
  }
}

// [Rᵀ, Rᵀ·(-t)] through SubMatrix, Transpose, unary minus and the product.
Matrix InverseThroughBlocks(const Frame& f) {
  Matrix R = f.SubMatrix(1, 3, 1, 3);
  Matrix t = f.SubMatrix(1, 3, 4, 4);
  R = R.Transpose();
  t = R * (-t);
  Matrix result(4, 4);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) result[i][j] = R[i][j];
    result[i][4] = t[i][1];
  }
  result[4][4] = 1.0;
  return result;
}

TEST(FastPathEquivalence, RigidInverseMatchesTheBlockOperations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  GoldenRandom random(7);
  std::vector<Frame> frames;
  for (int k = 0; k < 200; ++k) {
    Matrix m(4, 4);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 4; ++j) m[i][j] = random.Uniform(-2.0, 2.0);
    m[4][4] = 1.0;
    RecordingSink quiet;
    frames.push_back(Frame(m));
  }
  frames.push_back(Frame(Pose(5, 6, 7, nan, 0, 0)));
  frames.push_back(Frame(Pose(nan, 6, -nan, 10, 20, 30)));
  frames.push_back(Frame(Pose(0, -0.0, 0, 0, -0.0, 0)));
  const double inf = std::numeric_limits<double>::infinity();
  for (int at = 1; at <= 4; ++at) {
    Frame f(Pose(0, 0, 0, 10, 20, 30));
    f[1][at] = inf;  // inf times a zero element makes a not-a-number
    frames.push_back(f);
  }
  for (size_t k = 0; k < frames.size(); ++k) {
    const Frame inverse = frames[k].Inverse();
    const Matrix expected = InverseThroughBlocks(frames[k]);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        ASSERT_TRUE(SameBits(inverse[i][j], expected[i][j]))
            << "frame " << k << ", element " << i << j << ": " << ExactText(inverse[i][j]) << " instead of "
            << ExactText(expected[i][j]);
  }
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
