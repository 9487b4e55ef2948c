#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/vector.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

const char kSizeReport[] = "Error [::Frame(Matrix)]: Matrixgroesse nicht 4 x 4";
const char kOrthogonalReport[] = "Error [::Frame(Matrix)]: Matrix nicht orthogonal";

Vector Vec3(double x, double y, double z) {
  Vector v(3);
  v[1] = x;
  v[2] = y;
  v[3] = z;
  return v;
}

// A 4×4 matrix with the given rotation block (row by row) and translation.
Matrix WithBlock(const double block[3][3], double tx = 0.0, double ty = 0.0, double tz = 0.0) {
  Matrix m(4, 4);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) m[i][j] = block[i - 1][j - 1];
  }
  m[1][4] = tx;
  m[2][4] = ty;
  m[3][4] = tz;
  m[4][4] = 1.0;
  return m;
}

// A Frame holding m's elements, set one by one so no check is made.
Frame Unchecked(const Matrix& m) {
  Frame f;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) f[i][j] = m[i][j];
  }
  return f;
}

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, double tol, const std::string& label) {
  ASSERT_EQ(actual.Rows(), expected.Rows()) << label;
  ASSERT_EQ(actual.Cols(), expected.Cols()) << label;
  for (int i = 1; i <= expected.Rows(); ++i) {
    for (int j = 1; j <= expected.Cols(); ++j) {
      EXPECT_NEAR(actual[i][j], expected[i][j], tol) << label << " M" << i << j;
    }
  }
}

TEST(FrameFromMatrix, WrongSizeIsReportedOnceAndTheCopyKept) {
  struct Case {
    const char* name;
    int rows, cols;
  };
  const Case cases[] = {{"3x3", 3, 3}, {"4x3", 4, 3}, {"3x4", 3, 4}, {"5x5", 5, 5}, {"0x0", 0, 0}};
  for (const Case& c : cases) {
    Matrix m(c.rows, c.cols);
    // A scaled diagonal: the orthogonality report must not follow the size report.
    for (int i = 1; i <= c.rows && i <= c.cols; ++i) m[i][i] = 2.0 + i;
    testing::RecordingSink sink;
    const Frame f(m);
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{kSizeReport}) << c.name;
    sink.Clear();
    ExpectMatrixNear(f, m, 0.0, c.name);
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(FrameFromMatrix, WronglySizedFrameReadsMissingElementsAsZero) {
  Matrix m(3, 3);
  for (int i = 1; i <= 3; ++i) m[i][i] = 1.0;
  testing::RecordingSink sink;
  const Frame f(m);
  sink.Clear();
  // The translation column is missing: each of its three reads reports.
  testing::ExpectPoseEqual(Pose(f), Pose(0, 0, 0, 0, 0, 0), "3x3 identity");
  EXPECT_EQ(sink.Messages(), std::vector<std::string>(3, "Vector: Falscher Index: 4"));

  sink.Clear();
  const Frame empty{Matrix(0, 0)};
  testing::ExpectPoseEqual(Pose(empty), Pose(0, 0, 0, 0, 0, 0), "0x0");
  const Frame inverse = empty.Inverse();
  EXPECT_EQ(inverse.Rows(), 4);
  EXPECT_EQ(inverse.Cols(), 4);
  EXPECT_FALSE(sink.Messages().empty());
}

TEST(FrameFromMatrix, RotationBlockLengthsAreChecked) {
  const double s = 1.0 / std::sqrt(2.0);
  struct Case {
    const char* name;
    double block[3][3];
    bool reports;
  };
  const Case cases[] = {
      {"identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false},
      {"2 times identity", {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, true},
      {"unit rows and columns, not perpendicular", {{s, s, 0}, {s, s, 0}, {0, 0, 1}}, false},
      {"left-handed", {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, false},
      {"one element off by 2e-5", {{1, 0, 0}, {0, 1.00002, 0}, {0, 0, 1}}, true},
      {"one element off by 5e-6", {{1, 0, 0}, {0, 1.000005, 0}, {0, 0, 1}}, false},
      {"zero block", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, true},
  };
  for (const Case& c : cases) {
    const Matrix m = WithBlock(c.block, 7, 8, 9);
    testing::RecordingSink sink;
    const Frame f(m);
    const std::vector<std::string> expected =
        c.reports ? std::vector<std::string>{kOrthogonalReport} : std::vector<std::string>{};
    EXPECT_EQ(sink.Messages(), expected) << c.name;
    ExpectMatrixNear(f, m, 0.0, c.name);
    EXPECT_EQ(f.IsRotationOrthogonal(), !c.reports) << c.name;
  }
}

TEST(FrameFromMatrix, RowFourAndTranslationAreNotExamined) {
  const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Matrix m = WithBlock(identity, 1e6, -1e6, 3);
  m[4][1] = 5.0;
  m[4][4] = 0.0;
  testing::RecordingSink sink;
  const Frame f(m);
  EXPECT_TRUE(sink.Messages().empty());
  EXPECT_EQ(f[4][1], 5.0);
}

TEST(FrameFromMatrix, ShortRowIsReportedOncePerMissingElement) {
  // A 4×4 identity whose row 2 was assigned the 2-vector (0, 1): elements 3 and
  // 4 of that row are missing and read as 0 with one report per read.
  const std::string missing3 = "Vector: Falscher Index: 3";
  const std::string missing4 = "Vector: Falscher Index: 4";
  Matrix m(4, 4);
  for (int i = 1; i <= 4; ++i) m[i][i] = 1.0;
  m[1][4] = 5.0;
  Vector shortRow(2);
  shortRow[2] = 1.0;
  m[2] = shortRow;

  testing::RecordingSink sink;
  const Frame f(m);
  // The rotation block is read once; it is the identity, so no orthogonality report.
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{missing3});

  sink.Clear();
  EXPECT_TRUE(f.IsRotationOrthogonal());
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{missing3});

  // The inverse reads the block, then the translation column, once each.
  sink.Clear();
  const Frame inverse = f.Inverse();
  EXPECT_EQ(sink.Messages(), (std::vector<std::string>{missing3, missing4}));
  Matrix expected(4, 4);
  for (int i = 1; i <= 4; ++i) expected[i][i] = 1.0;
  expected[1][4] = -5.0;
  ExpectMatrixNear(inverse, expected, 0.0, "inverse of the short-row frame");
}

// A rotation about a coordinate axis, of any length, is the frame of the
// single-angle pose about that axis.
TEST(RotationFrame, CoordinateAxesMatchTheSingleAnglePoses) {
  testing::RecordingSink sink;
  struct Row {
    const char* name;
    Vector axis;
    double angle;
    Pose pose;
  };
  std::vector<Row> rows = {
      {"z, axis of length 2", Vec3(0, 0, 2), 90, Pose(0, 0, 0, 90, 0, 0)},
      {"x, axis of length 0.5", Vec3(0.5, 0, 0), -45, Pose(0, 0, 0, 0, 0, -45)},
  };
  for (double angle : {-170.0, -45.0, 0.0, 12.5, 90.0, 135.0}) {
    rows.push_back({"z", Vec3(0, 0, 1), angle, Pose(0, 0, 0, angle, 0, 0)});
    rows.push_back({"y", Vec3(0, 1, 0), angle, Pose(0, 0, 0, 0, angle, 0)});
    rows.push_back({"x", Vec3(1, 0, 0), angle, Pose(0, 0, 0, 0, 0, angle)});
  }
  for (const Row& row : rows) {
    const std::string label = std::string(row.name) + " angle " + std::to_string(row.angle);
    ExpectMatrixNear(Frame(row.axis, row.angle), Frame(row.pose), 1e-15, label);
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(RotationFrame, ThirdOfATurnAboutTheDiagonalCyclesTheAxes) {
  const Frame f(Vec3(1, 1, 1), 120);
  // Column j is the image of axis j: x to y, y to z, z to x.
  Matrix expected(4, 4);
  expected[2][1] = 1.0;
  expected[3][2] = 1.0;
  expected[1][3] = 1.0;
  expected[4][4] = 1.0;
  ExpectMatrixNear(f, expected, 1e-9, "120 about (1,1,1)");
  testing::ExpectPoseNear(Pose(f), Pose(0, 0, 0, 90, 0, 90), 1e-7, "pose of 120 about (1,1,1)");
}

TEST(RotationFrame, GeneralAxisStaysFixedAndOppositeAnglesCancel) {
  const Vector axis = Vec3(1, -2, 3);
  const Vector axisCopy = axis;
  const Frame turn(axis, 37);
  EXPECT_EQ(axis, axisCopy);  // the caller's axis is not normalised in place
  EXPECT_TRUE(turn.IsRotationOrthogonal());
  for (int i = 1; i <= 3; ++i) {
    double image = 0.0;
    for (int j = 1; j <= 3; ++j) image += turn[i][j] * axis[j];
    EXPECT_NEAR(image, axis[i], 1e-14) << "axis component " << i;
  }
  Matrix identity(4, 4);
  for (int i = 1; i <= 4; ++i) identity[i][i] = 1.0;
  ExpectMatrixNear(turn * Frame(axis, -37), identity, 1e-15, "37 then -37");
  EXPECT_EQ(turn[1][4], 0.0);
  EXPECT_EQ(turn[4][4], 1.0);
}

TEST(RotationFrame, ShortAxisReportsEachMissingElement) {
  Vector planar(2);
  planar[1] = 0.0;
  planar[2] = 1.0;
  testing::RecordingSink sink;
  const Frame f(planar, 90);
  // u3 occurs twice on the diagonal and once in each of the six other elements.
  EXPECT_EQ(sink.Messages(), std::vector<std::string>(8, "Vector: Falscher Index: 3"));
  // The missing element reads as 0: a rotation about y.
  ExpectMatrixNear(f, Frame(Pose(0, 0, 0, 0, 90, 0)), 1e-15, "axis (0,1)");
}

TEST(FrameInverse, InverseTimesFrameIsTheIdentity) {
  const Pose poses[] = {Pose(1, 2, 3, 10, 20, 30), Pose(-100, 50, 7, 170, -85, -95), Pose(0, 0, 0, 0, 0, 0),
                        Pose(12, -3, 40, 30, 120, 40)};
  Matrix identity(4, 4);
  for (int i = 1; i <= 4; ++i) identity[i][i] = 1.0;
  testing::RecordingSink sink;
  for (const Pose& p : poses) {
    const Frame f(p);
    const Frame inverse = f.Inverse();
    ExpectMatrixNear(inverse * f, identity, 1e-13, "inverse * frame " + p.ToString());
    ExpectMatrixNear(f * inverse, identity, 1e-13, "frame * inverse " + p.ToString());
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(FrameInverse, IsTheTransposeFormEvenForANonRigidBlock) {
  // The general matrix inverse would give 0.5 on the diagonal; the rigid form
  // transposes the block and maps the origin through it.
  const double doubled[3][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  testing::RecordingSink sink;
  const Frame inverse = Unchecked(WithBlock(doubled, 1, 2, 3)).Inverse();
  ExpectMatrixNear(inverse, WithBlock(doubled, -2, -4, -6), 0.0, "2 I block");
  const double sheared[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}};
  const Frame shearedFrame = Unchecked(WithBlock(sheared, 1, 1, 0));
  const double transposed[3][3] = {{1, 0, 0}, {2, 1, 0}, {0, 0, 1}};
  ExpectMatrixNear(shearedFrame.Inverse(), WithBlock(transposed, -1, -3, 0), 0.0, "sheared block");
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(Orthonormalize, RebuildsAUnitRightHandedBlockFromColumnsOneAndTwo) {
  struct Case {
    const char* name;
    double block[3][3];  // rows
    double expected[3][3];
  };
  const double s = 1.0 / std::sqrt(2.0);
  const Case cases[] = {
      // columns (2,0,0), (1,3,0), (5,5,5)
      {"scaled and sheared", {{2, 1, 5}, {0, 3, 5}, {0, 0, 5}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {"left-handed", {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      // columns (1,1,0), (0,1,0), anything: column 1 keeps its direction
      {"column 1 diagonal", {{1, 0, 9}, {1, 1, 9}, {0, 0, 9}}, {{s, -s, 0}, {s, s, 0}, {0, 0, 1}}},
  };
  testing::RecordingSink sink;
  for (const Case& c : cases) {
    Frame f = Unchecked(WithBlock(c.block, 7, 8, 9));
    f[4][2] = 0.5;  // row 4 is left alone
    f.Orthonormalize();
    Matrix expected = WithBlock(c.expected, 7, 8, 9);
    expected[4][2] = 0.5;
    ExpectMatrixNear(f, expected, 1e-15, c.name);
    EXPECT_TRUE(f.IsRotationOrthogonal()) << c.name;
  }
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(Orthonormalize, LeavesAProperRotationAlmostUnchanged) {
  Frame f(Pose(4, 5, 6, 25, -40, 110));
  const Frame original = f;
  f[1][1] += 1e-4;
  f[3][2] -= 2e-4;
  f.Orthonormalize();
  ExpectMatrixNear(f, original, 5e-4, "perturbed rotation");
  EXPECT_TRUE(f.IsRotationOrthogonal());
  // Columns 1 and 2 end up perpendicular, column 3 is their cross product.
  double dot12 = 0.0;
  for (int i = 1; i <= 3; ++i) dot12 += f[i][1] * f[i][2];
  EXPECT_NEAR(dot12, 0.0, 1e-15);
  EXPECT_NEAR(f[1][3], f[2][1] * f[3][2] - f[3][1] * f[2][2], 1e-15);
}

}  // namespace
}  // namespace vantrel
