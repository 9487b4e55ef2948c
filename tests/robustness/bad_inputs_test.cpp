// A table of bad inputs for every export and the toolkit's main entry points:
// not-a-number, both infinities, -0.0, the smallest denormal, 1e308, angles of
// 1e20 degrees, coinciding and collinear points. Each row checks that the call
// completes, that every output is written, and which reports it makes and how
// often. The counts follow from the algorithms: only a validated pose product
// reports a non-finite rotation block, and it sees one whenever a rotation
// angle of either factor or a translation of the left factor is not finite
// (the left translation meets the zero row of the right frame). An angle of
// 1e308 degrees overflows to infinity on the way to radians; 1e20 does not.
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exports/vantrel.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "kinematics/arm_geometry.h"
#include "kinematics/axis_angles.h"
#include "kinematics/configured_pose.h"
#include "numeric/matrix.h"
#include "numeric/vector.h"
#include "platform/console.h"
#include "points/point.h"
#include "points/three_point_frame.h"
#include "solvers/best_fit.h"
#include "solvers/tool_point.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

const char* const kNotOrthogonal = "Error [::Frame(Matrix)]: Matrix nicht orthogonal";
const char* const kNotFourByFour = "Error [::Frame(Matrix)]: Matrixgroesse nicht 4 x 4";
const char* const kZeroLength = "Vektor hat numerisch Länge 0 !!";
const char* const kSingular = "Invertierung: Matrix ist numerisch singulär!";
const char* const kNotSquare = "Invertierung: Keine quadratische Matrix gegeben!!";

// Two outputs hold the same bits; a not-a-number matches itself.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<std::string> Repeated(const char* text, int count) {
  return std::vector<std::string>(static_cast<std::size_t>(count), std::string(text));
}

// Two sentinels an output cannot hold in both of two equal calls: a written
// output is the same after both calls, an unwritten one keeps its sentinel.
constexpr double kSentinels[2] = {-7.25e33, 3.5e-300};

// ---------------------------------------------------------------------------
// The shift exports. P = (100, 0, 0, 90, 0, 0), S = (10, 0, 0, 0, 0, 0) and
// W = (0, 0, 0, 90, 0, 0), with one value replaced.

enum class Shift { kBase, kTool, kWorld };
enum class Field { kS, kP, kW };

struct ShiftRow {
  const char* name;
  Shift shift;
  int mode;
  Field field;
  int index;  // 0..5 = X, Y, Z, A, B, C
  double value;
  int reports;  // "Matrix nicht orthogonal" reports of the call
};

// In the "TCP" form of ShiftInBase and ShiftInWorld the pose is inverted
// first; a non-finite angle of P then leaves only a non-finite translation
// with zero angles (the guarded extraction turns not-a-number pairs into 0),
// and that inverse is a right factor: no report. In ShiftInTool it is the
// left factor, whose non-finite translation is reported. ShiftInWorld's W
// enters two products, W * P and, inverted with a non-finite translation,
// inv(W) * U.
const ShiftRow kShiftRows[] = {
    {"base, offset A not a number", Shift::kBase, 0, Field::kS, 3, kNaN, 1},
    {"base, offset B +inf", Shift::kBase, 0, Field::kS, 4, kInf, 1},
    {"base, offset C -inf", Shift::kBase, 0, Field::kS, 5, -kInf, 1},
    {"base, offset A 1e308", Shift::kBase, 0, Field::kS, 3, 1e308, 1},
    {"base, offset A 1e20", Shift::kBase, 0, Field::kS, 3, 1e20, 0},
    {"base, offset X not a number (left translation)", Shift::kBase, 0, Field::kS, 0, kNaN, 1},
    {"base, offset X 1e308", Shift::kBase, 0, Field::kS, 0, 1e308, 0},
    {"base, pose X +inf (right translation)", Shift::kBase, 0, Field::kP, 0, kInf, 0},
    {"base, pose B -0.0", Shift::kBase, 0, Field::kP, 4, -0.0, 0},
    {"base, pose C denormal", Shift::kBase, 0, Field::kP, 5, kDenormal, 0},
    {"base, pose A not a number", Shift::kBase, 0, Field::kP, 3, kNaN, 1},
    {"base TCP, pose A not a number", Shift::kBase, 1, Field::kP, 3, kNaN, 0},
    {"base TCP, pose B +inf", Shift::kBase, 1, Field::kP, 4, kInf, 0},
    {"base TCP, offset C not a number", Shift::kBase, 1, Field::kS, 5, kNaN, 1},
    {"base TCP, offset Y -inf", Shift::kBase, 1, Field::kS, 1, -kInf, 1},

    {"tool, offset X not a number (right translation)", Shift::kTool, 0, Field::kS, 0, kNaN, 0},
    {"tool, offset A +inf", Shift::kTool, 0, Field::kS, 3, kInf, 1},
    {"tool, offset B 1e20", Shift::kTool, 0, Field::kS, 4, 1e20, 0},
    {"tool, pose X -inf (left translation)", Shift::kTool, 0, Field::kP, 0, -kInf, 1},
    {"tool, pose Y 1e308", Shift::kTool, 0, Field::kP, 1, 1e308, 0},
    {"tool, pose C 1e308", Shift::kTool, 0, Field::kP, 5, 1e308, 1},
    {"tool, pose A -0.0", Shift::kTool, 0, Field::kP, 3, -0.0, 0},
    {"tool, offset Z denormal", Shift::kTool, 0, Field::kS, 2, kDenormal, 0},
    {"tool TCP, pose A not a number", Shift::kTool, 1, Field::kP, 3, kNaN, 1},
    {"tool TCP, pose X not a number", Shift::kTool, 1, Field::kP, 0, kNaN, 1},
    {"tool TCP, offset X +inf", Shift::kTool, 1, Field::kS, 0, kInf, 0},
    {"tool TCP, offset B -inf", Shift::kTool, 1, Field::kS, 4, -kInf, 1},

    {"world, base A not a number", Shift::kWorld, 0, Field::kW, 3, kNaN, 2},
    {"world, base X +inf", Shift::kWorld, 0, Field::kW, 0, kInf, 2},
    {"world, base B 1e308", Shift::kWorld, 0, Field::kW, 4, 1e308, 2},
    {"world, base X 1e308", Shift::kWorld, 0, Field::kW, 0, 1e308, 0},
    {"world, base C 1e20", Shift::kWorld, 0, Field::kW, 5, 1e20, 0},
    {"world, offset A -inf", Shift::kWorld, 0, Field::kS, 3, -kInf, 1},
    {"world, offset X not a number", Shift::kWorld, 0, Field::kS, 0, kNaN, 1},
    {"world, pose A not a number", Shift::kWorld, 0, Field::kP, 3, kNaN, 1},
    {"world, pose X not a number", Shift::kWorld, 0, Field::kP, 0, kNaN, 0},
    {"world, pose Z denormal", Shift::kWorld, 0, Field::kP, 2, kDenormal, 0},
    {"world, base A -0.0", Shift::kWorld, 0, Field::kW, 3, -0.0, 0},
    {"world TCP, pose C +inf", Shift::kWorld, 1, Field::kP, 5, kInf, 0},
    {"world TCP, base A not a number", Shift::kWorld, 1, Field::kW, 3, kNaN, 2},
    {"world TCP, offset B not a number", Shift::kWorld, 1, Field::kS, 4, kNaN, 1},
};

Pose FromValues(const double* v) { return Pose(v[0], v[1], v[2], v[3], v[4], v[5]); }

TEST(BadInputsTest, ShiftExportsCompleteWriteTheShiftAndReportEachNonFiniteProduct) {
  for (const ShiftRow& row : kShiftRows) {
    double s[6] = {10, 0, 0, 0, 0, 0};
    double p[6] = {100, 0, 0, 90, 0, 0};
    double w[6] = {0, 0, 0, 90, 0, 0};
    (row.field == Field::kS ? s : row.field == Field::kP ? p : w)[row.index] = row.value;

    // The result of the shift operations the exports stand for.
    Pose expected;
    {
      testing::RecordingSink quiet;
      const char* system = row.mode == 1 ? "TCP" : "BAS";
      if (row.shift == Shift::kBase) {
        expected = ShiftPoseInBase(FromValues(p), FromValues(s), system);
      } else if (row.shift == Shift::kTool) {
        expected = ShiftPoseInTool(FromValues(p), FromValues(s), system);
      } else {
        Pose pose = FromValues(p);
        if (row.mode == 1) pose = pose.Inverse();
        Pose inWorld;
        ToReference(FromValues(w), pose, inWorld);
        FromReference(FromValues(w), FromValues(s) * inWorld, pose);
        expected = row.mode == 1 ? pose.Inverse() : pose;
      }
    }

    testing::RecordingSink sink;
    double r[6];
    std::memcpy(r, p, sizeof r);
    if (row.shift == Shift::kBase) {
      ShiftInBase(row.mode, s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    } else if (row.shift == Shift::kTool) {
      ShiftInTool(row.mode, s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    } else {
      ShiftInWorld(row.mode, w[0], w[1], w[2], w[3], w[4], w[5], s[0], s[1], s[2], s[3], s[4], s[5], &r[0], &r[1],
                   &r[2], &r[3], &r[4], &r[5]);
    }
    EXPECT_EQ(sink.Messages(), Repeated(kNotOrthogonal, row.reports)) << row.name;
    const double e[6] = {expected.X, expected.Y, expected.Z, expected.A, expected.B, expected.C};
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(SameBits(r[i], e[i])) << row.name << ": value " << "XYZABC"[i] << " is " << r[i] << ", not "
                                        << e[i];
    }
  }
}

// ---------------------------------------------------------------------------
// Three taught points: O = (0, 0, 0), PX = (1, 0, 0), PXY = (0, 1, 0) with one
// coordinate replaced, or a whole position moved. The one angle test reports
// a direction or a difference whose length is not at least 1e-30 (a
// not-a-number length included); a point at 1e308 or a denormal one
// normalises to such a direction, since its squared length leaves the range.

struct TripleRow {
  const char* name;
  double points[9];  // O, PX, PXY
  int reports;        // "Vektor hat numerisch Länge 0 !!"
  int indicator;      // FrameFromThreePoints' result
};

const TripleRow kTripleRows[] = {
    {"regular", {0, 0, 0, 1, 0, 0, 0, 1, 0}, 0, 0},
    {"origin X not a number", {kNaN, 0, 0, 1, 0, 0, 0, 1, 0}, 1, 1},
    {"X point X +inf", {0, 0, 0, kInf, 0, 0, 0, 1, 0}, 1, 1},
    {"X point Y -inf", {0, 0, 0, 1, -kInf, 0, 0, 1, 0}, 1, 1},
    {"plane point Y not a number", {0, 0, 0, 1, 0, 0, 0, kNaN, 0}, 1, 1},
    {"plane point Y +inf (the angle is not a number)", {0, 0, 0, 1, 0, 0, 0, kInf, 0}, 0, 1},
    {"plane point Y 1e308", {0, 0, 0, 1, 0, 0, 0, 1e308, 0}, 0, 0},
    {"X point at 1e308", {0, 0, 0, 1e308, 0, 0, 0, 1, 0}, 1, 1},
    {"X point denormal", {0, 0, 0, kDenormal, 0, 0, 0, 1, 0}, 1, 1},
    {"plane point denormal", {0, 0, 0, 1, 0, 0, 0, kDenormal, 0}, 1, 1},
    {"origin -0.0", {-0.0, -0.0, -0.0, 1, 0, 0, 0, 1, 0}, 0, 0},
    {"plane point on the origin", {5, 5, 5, 6, 5, 5, 5, 5, 5}, 1, 1},
    {"X point on the origin", {5, 5, 5, 5, 5, 5, 5, 6, 5}, 1, 1},
    {"all three coinciding", {2, 2, 2, 2, 2, 2, 2, 2, 2}, 1, 1},
    {"collinear along z", {0, 0, 0, 0, 0, 1, 0, 0, 2}, 0, 1},
    {"collinear diagonal", {0, 0, 0, 1, 1, 1, 2, 2, 2}, 0, 1},
};

TEST(BadInputsTest, ThreePointFrameWritesEveryValueAndReportsOnlyZeroLengths) {
  for (const TripleRow& row : kTripleRows) {
    const double* v = row.points;
    Point points[4] = {Point(), Point(v[0], v[1], v[2]), Point(v[3], v[4], v[5]), Point(v[6], v[7], v[8])};
    Pose results[2];
    for (int run = 0; run < 2; ++run) {
      const double s = kSentinels[run];
      results[run] = Pose(s, s, s, s, s, s);
      testing::RecordingSink sink;
      EXPECT_EQ(FrameFromThreePoints(points, 1.0, &results[run]), row.indicator) << row.name;
      EXPECT_EQ(sink.Messages(), Repeated(kZeroLength, row.reports)) << row.name;
    }
    const double* first = &results[0].X;
    const double* second = &results[1].X;
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(SameBits(first[i], second[i])) << row.name << ": value " << "XYZABC"[i] << " not written";
    }
  }
}

TEST(BadInputsTest, VBInterfaceWritesEveryValueAndReportsOnlyZeroLengths) {
  for (const TripleRow& row : kTripleRows) {
    const double* v = row.points;
    // Angles of 1e20 and not-a-number angles are ignored by the construction.
    const double a = 1e20;
    double r[2][6];
    for (int run = 0; run < 2; ++run) {
      for (double& value : r[run]) value = kSentinels[run];
      double* o = r[run];
      testing::RecordingSink sink;
      VBInterface(v[0], v[1], v[2], a, kNaN, -kInf, v[3], v[4], v[5], kInf, a, -0.0, v[6], v[7], v[8], kDenormal,
                  1e308, a, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
      EXPECT_EQ(sink.Messages(), Repeated(kZeroLength, row.reports)) << row.name;
    }
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(SameBits(r[0][i], r[1][i])) << row.name << ": value " << "XYZABC"[i] << " not written";
    }
  }
}

// ---------------------------------------------------------------------------
// Pose algebra and the validating Frame constructor.

struct PoseProductRow {
  const char* name;
  Pose left;
  Pose right;
  int reports;
};

const PoseProductRow kProductRows[] = {
    {"regular", Pose(1, 2, 3, 10, 20, 30), Pose(4, 5, 6, 40, 50, 60), 0},
    {"left A not a number", Pose(1, 2, 3, kNaN, 20, 30), Pose(4, 5, 6, 40, 50, 60), 1},
    {"right B +inf", Pose(1, 2, 3, 10, 20, 30), Pose(4, 5, 6, 40, kInf, 60), 1},
    {"right C 1e308", Pose(1, 2, 3, 10, 20, 30), Pose(4, 5, 6, 40, 50, 1e308), 1},
    {"left X -inf", Pose(-kInf, 2, 3, 10, 20, 30), Pose(4, 5, 6, 40, 50, 60), 1},
    {"right X -inf", Pose(1, 2, 3, 10, 20, 30), Pose(-kInf, 5, 6, 40, 50, 60), 0},
    {"left Y 1e308", Pose(1, 1e308, 3, 10, 20, 30), Pose(4, 5, 6, 40, 50, 60), 0},
    {"angles 1e20", Pose(1, 2, 3, 1e20, -1e20, 1e20), Pose(4, 5, 6, -1e20, 1e20, 1e20), 0},
    {"-0.0 and denormals", Pose(-0.0, kDenormal, -0.0, kDenormal, -0.0, kDenormal),
     Pose(kDenormal, -0.0, kDenormal, -0.0, kDenormal, -0.0), 0},
};

bool Moderate(const Pose& p) {
  const double* v = &p.X;
  for (int i = 0; i < 6; ++i)
    if (!(std::fabs(v[i]) < 1e6)) return false;
  return true;
}

TEST(BadInputsTest, PoseProductReportsOnceForANonFiniteRotationBlockAndInverseNever) {
  for (const PoseProductRow& row : kProductRows) {
    testing::RecordingSink sink;
    const Pose product = row.left * row.right;
    EXPECT_EQ(sink.Messages(), Repeated(kNotOrthogonal, row.reports)) << row.name;
    sink.Clear();
    const Pose inverse = row.left.Inverse();
    const Pose rightInverse = row.right.Inverse();
    EXPECT_TRUE(sink.Messages().empty()) << row.name << ": the inverse reported";
    // Where all values are of moderate size the product still undoes itself.
    if (Moderate(row.left) && Moderate(row.right)) {
      const Pose back = (inverse * product) * rightInverse;
      EXPECT_NEAR(back.X, 0.0, 1e-6) << row.name;
      EXPECT_NEAR(back.Y, 0.0, 1e-6) << row.name;
      EXPECT_NEAR(back.Z, 0.0, 1e-6) << row.name;
    }
  }
}

struct FrameMatrixRow {
  const char* name;
  int rows, cols;
  int row, col;  // element replaced in the identity (0: none)
  double value;
  std::vector<std::string> reports;
};

TEST(BadInputsTest, FrameFromMatrixKeepsTheCopyAndMakesAtMostOneReport) {
  const FrameMatrixRow rows[] = {
      {"rotation element not a number", 4, 4, 2, 3, kNaN, {kNotOrthogonal}},
      {"rotation element +inf", 4, 4, 1, 1, kInf, {kNotOrthogonal}},
      {"rotation element 1e308", 4, 4, 3, 2, 1e308, {kNotOrthogonal}},
      {"rotation element -0.0", 4, 4, 1, 2, -0.0, {}},
      {"rotation element denormal", 4, 4, 2, 1, kDenormal, {}},
      {"translation -inf (not examined)", 4, 4, 1, 4, -kInf, {}},
      {"row 4 not a number (not examined)", 4, 4, 4, 1, kNaN, {}},
      {"3 x 3 with a not-a-number", 3, 3, 1, 1, kNaN, {kNotFourByFour}},
      {"4 x 5", 4, 5, 0, 0, 0.0, {kNotFourByFour}},
      {"0 x 0", 0, 0, 0, 0, 0.0, {kNotFourByFour}},
  };
  for (const FrameMatrixRow& row : rows) {
    Matrix m(row.rows, row.cols);
    for (int i = 1; i <= row.rows && i <= row.cols; ++i) m[i][i] = 1.0;
    if (row.row > 0) m[row.row][row.col] = row.value;
    testing::RecordingSink sink;
    const Frame frame(m);
    EXPECT_EQ(sink.Messages(), row.reports) << row.name;
    ASSERT_EQ(frame.Rows(), row.rows) << row.name;
    ASSERT_EQ(frame.Cols(), row.cols) << row.name;
    for (int i = 1; i <= row.rows; ++i) {
      for (int j = 1; j <= row.cols; ++j) {
        EXPECT_TRUE(SameBits(frame[i][j], m[i][j])) << row.name << ": element " << i << ", " << j;
      }
    }
    EXPECT_EQ(sink.Messages(), row.reports) << row.name << ": reading the copy reported";
  }
}

// ---------------------------------------------------------------------------
// Matrix inversion: one singular-pivot report per column whose pivot is not
// at least 1e-30 (a not-a-number pivot included); the result is always
// Rows() × Rows() and the operand unchanged.

struct InverseRow {
  const char* name;
  int rows, cols;
  std::vector<double> elements;  // row by row
  std::vector<std::string> reports;
};

TEST(BadInputsTest, InverseReportsEachTooSmallPivotAndAlwaysDeliversItsSize) {
  const std::string singular = kSingular;
  const InverseRow rows[] = {
      {"not a number on the first pivot", 2, 2, {kNaN, 0, 0, 1}, {singular, singular}},
      {"not a number on the last pivot", 2, 2, {1, 0, 0, kNaN}, {singular}},
      {"+inf pivot", 2, 2, {kInf, 0, 0, 1}, {}},
      {"denormal pivot", 2, 2, {kDenormal, 0, 0, 1}, {singular}},
      {"-0.0 pivot, exchanged away", 2, 2, {-0.0, 1, 1, 0}, {}},
      {"1e308 elements", 2, 2, {1e308, 1, 1, 1}, {}},
      {"coinciding rows", 3, 3, {1, 2, 3, 1, 2, 3, 4, 5, 7}, {singular}},
      {"2 x 3", 2, 3, {1, 0, 0, 0, 1, 0}, {kNotSquare}},
  };
  for (const InverseRow& row : rows) {
    Matrix m(row.rows, row.cols);
    for (int i = 1; i <= row.rows; ++i)
      for (int j = 1; j <= row.cols; ++j) m[i][j] = row.elements[static_cast<std::size_t>((i - 1) * row.cols + j - 1)];
    const Matrix original(m);
    testing::RecordingSink sink;
    const Matrix inverse = m.Inverse();
    EXPECT_EQ(sink.Messages(), row.reports) << row.name;
    EXPECT_EQ(inverse.Rows(), row.rows) << row.name;
    EXPECT_EQ(inverse.Cols(), row.rows) << row.name;
    for (int i = 1; i <= row.rows; ++i)
      for (int j = 1; j <= row.cols; ++j) EXPECT_TRUE(SameBits(m[i][j], original[i][j])) << row.name;
  }
}

// ---------------------------------------------------------------------------
// The least-squares solvers on bad numbers and broken size limits. Missing
// rows of A, missing entries of b and outputs too short for the solution are
// reported index by index; the entries that exist are written.

struct SolverRow {
  const char* name;
  int m, n;
  std::vector<double> a;  // row by row
  std::vector<double> b;
  int xDim, flagsDim;
  std::vector<std::string> reports;  // per solver call
  std::vector<std::string> pivotedExtra;  // further reports of the pivoted call (flags)
};

TEST(BadInputsTest, SolversWriteEveryExistingOutputAndReportBrokenSizes) {
  const SolverRow rows[] = {
      {"not a number in A", 3, 2, {1, kNaN, 0, 1, 1, 1}, {1, 2, 3}, 2, 2, {}, {}},
      {"+inf in b", 3, 2, {1, 0, 0, 1, 1, 1}, {1, kInf, 3}, 2, 2, {}, {}},
      {"-inf and 1e308 in A", 3, 2, {-kInf, 1e308, 0, 1, 1, 1}, {1, 2, 3}, 2, 2, {}, {}},
      {"-0.0 and denormals", 2, 2, {-0.0, kDenormal, kDenormal, -0.0}, {kDenormal, -0.0}, 2, 2, {}, {}},
      {"coinciding columns", 3, 2, {1, 1, 2, 2, 3, 3}, {1, 2, 3}, 2, 2, {}, {}},
      {"x too short", 3, 2, {1, 0, 0, 1, 1, 1}, {1, 2, 3}, 1, 2, {"Vector: Falscher Index: 2"}, {}},
      {"flags too short", 3, 2, {1, 0, 0, 1, 1, 1}, {1, 2, 3}, 2, 0, {}, {"Vector: Falscher Index: 1", "Vector: Falscher Index: 2"}},
      {"b too short", 3, 2, {1, 0, 0, 1, 1, 1}, {1}, 2, 2, {"Vector: Falscher Index: 2", "Vector: Falscher Index: 3"}, {}},
      {"fewer rows than columns", 1, 3, {1, 2, 3}, {1}, 3, 3, {"Matrix: Falscher Index: 2", "Matrix: Falscher Index: 3"}, {}},
  };
  for (const SolverRow& row : rows) {
    Matrix A(row.m, row.n);
    for (int i = 1; i <= row.m; ++i)
      for (int j = 1; j <= row.n; ++j) A[i][j] = row.a[static_cast<std::size_t>((i - 1) * row.n + j - 1)];
    Vector b(static_cast<int>(row.b.size()));
    for (int i = 1; i <= b.Dim(); ++i) b[i] = row.b[static_cast<std::size_t>(i - 1)];

    std::vector<Vector> x, px, flags;
    double det[2];
    for (int run = 0; run < 2; ++run) {
      x.emplace_back(row.xDim);
      px.emplace_back(row.xDim);
      flags.emplace_back(row.flagsDim);
      for (int i = 1; i <= row.xDim; ++i) x[run][i] = px[run][i] = kSentinels[run];
      for (int i = 1; i <= row.flagsDim; ++i) flags[run][i] = kSentinels[run];
      det[run] = kSentinels[run];
      testing::RecordingSink sink;
      A.SolveLeastSquares(x[run], b, &det[run]);
      EXPECT_EQ(sink.Messages(), row.reports) << row.name << ": plain";
      sink.Clear();
      A.SolveLeastSquaresPivoted(px[run], b, 0.05, flags[run]);
      std::vector<std::string> pivoted = row.reports;
      pivoted.insert(pivoted.end(), row.pivotedExtra.begin(), row.pivotedExtra.end());
      EXPECT_EQ(sink.Messages(), pivoted) << row.name << ": pivoted";
    }
    EXPECT_TRUE(SameBits(det[0], det[1])) << row.name << ": det not written";
    for (int i = 1; i <= row.xDim; ++i) {
      EXPECT_TRUE(SameBits(x[0][i], x[1][i])) << row.name << ": x[" << i << "] not written";
      EXPECT_TRUE(SameBits(px[0][i], px[1][i])) << row.name << ": pivoted x[" << i << "] not written";
    }
    for (int i = 1; i <= row.flagsDim; ++i) {
      EXPECT_TRUE(flags[0][i] == 0.0 || flags[0][i] == 1.0) << row.name << ": flag " << i << " is " << flags[0][i];
      EXPECT_TRUE(SameBits(flags[0][i], flags[1][i])) << row.name << ": flag " << i << " not written";
    }
  }
}

// ---------------------------------------------------------------------------
// Best fit from four points. The first set is a tetrahedron, the second the
// same moved by (-1, 0, 0), with one coordinate replaced. Only the three-point
// start makes reports: one for each of its constructions whose triple holds a
// zero-length or non-finite direction. A bad first point is shifted out by
// the start's single retry; a bad fourth point reaches only the fit, which
// then cannot lower a not-a-number residual and keeps the start.

struct BestFitRow {
  const char* name;
  bool inFirst;
  int point;  // 1..4
  int coordinate;  // 1..3
  double value;
  int reports;  // "Vektor hat numerisch Länge 0 !!"
  int indicator;
};

TEST(BadInputsTest, BestFitFromFourPointsWritesPoseAndIndicatorAndReportsOnlyTheStart) {
  const BestFitRow rows[] = {
      {"regular", true, 1, 1, 0.0, 0, 0},
      {"first[1] X not a number", true, 1, 1, kNaN, 1, 0},
      {"first[1] Z -inf", true, 1, 3, -kInf, 1, 0},
      {"first[4] X not a number", true, 4, 1, kNaN, 0, 0},
      {"second[4] Y +inf", false, 4, 2, kInf, 0, 0},
      {"first[2] on first[1]", true, 2, 1, 0.0, 1, 0},
      {"second[3] Z -0.0", false, 3, 3, -0.0, 0, 0},
      {"first[3] Y denormal", true, 3, 2, kDenormal, 1, 0},
  };
  for (const BestFitRow& row : rows) {
    int indicators[2];
    Pose poses[2];
    for (int run = 0; run < 2; ++run) {
      Point first[5] = {Point(), Point(0, 0, 0), Point(10, 0, 0), Point(0, 10, 0), Point(0, 0, 10)};
      Point second[5];
      for (int k = 1; k <= 4; ++k) second[k] = Point(first[k][1] - 1.0, first[k][2], first[k][3]);
      (row.inFirst ? first : second)[row.point][row.coordinate] = row.value;
      const double s = kSentinels[run];
      poses[run] = Pose(s, s, s, s, s, s);
      indicators[run] = -12345 - run;
      testing::RecordingSink sink;
      const int result = BestFitFromFourPoints(first, second, 0.5, &poses[run], &indicators[run]);
      EXPECT_TRUE(result == 0 || result == 1) << row.name << ": result " << result;
      EXPECT_EQ(sink.Messages(), Repeated(kZeroLength, row.reports)) << row.name;
      EXPECT_EQ(indicators[run], row.indicator) << row.name;
    }
    const double* a = &poses[0].X;
    const double* b = &poses[1].X;
    for (int i = 0; i < 6; ++i) {
      EXPECT_TRUE(SameBits(a[i], b[i])) << row.name << ": value " << "XYZABC"[i] << " not written";
    }
  }
}

// ---------------------------------------------------------------------------
// Tool point from four poses: no pose product is validated, so nothing is
// reported; x is written in every case. A not-a-number row of a rotation block
// leaves no usable column, so all three coordinates are dropped; a rotation
// whose first column stays finite keeps that one coordinate.

struct ToolPointRow {
  const char* name;
  int pose;   // 1..4
  int field;  // 0..5 = X..C
  double value;
  const char* dropped;  // coordinates set to 0 (the result is then exactly -1.0)
};

TEST(BadInputsTest, ToolPointWritesAllThreeCoordinatesWithoutReports) {
  const ToolPointRow rows[] = {
      {"regular", 1, 0, 500.0, ""},
      {"pose 2 B not a number", 2, 4, kNaN, "123"},
      {"pose 3 A +inf", 3, 3, kInf, "123"},
      {"pose 4 C 1e308 (its first column stays finite)", 4, 5, 1e308, "23"},
      {"pose 3 X not a number", 3, 0, kNaN, ""},
      {"pose 2 A 1e20", 2, 3, 1e20, ""},
      {"pose 4 Y -0.0", 4, 1, -0.0, ""},
      {"pose 1 Z denormal", 1, 2, kDenormal, ""},
  };
  for (const ToolPointRow& row : rows) {
    // Tool tip (0, 0, 100) on the fixed point (500, 0, 300) from four
    // orientations; the translations are only roughly consistent.
    Pose poses[5] = {Pose(), Pose(500, 0, 200, 0, 0, 0), Pose(500, 50, 213.4, 0, 0, 30),
                     Pose(450, 0, 213.4, 0, 30, 0), Pose(470, -20, 206, 30, 20, 0)};
    double* fields = &poses[row.pose].X;
    fields[row.field] = row.value;
    Vector x[2] = {Vector(3), Vector(3)};
    double results[2];
    for (int run = 0; run < 2; ++run) {
      for (int i = 1; i <= 3; ++i) x[run][i] = kSentinels[run];
      testing::RecordingSink sink;
      results[run] = ToolPointFromFourPoses(poses, x[run]);
      EXPECT_TRUE(sink.Messages().empty()) << row.name;
    }
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(SameBits(x[0][i], x[1][i])) << row.name << ": x[" << i << "] not written";
    if (*row.dropped != '\0') {
      EXPECT_EQ(results[0], -1.0) << row.name;
      for (const char* c = row.dropped; *c != '\0'; ++c) {
        EXPECT_EQ(x[0][*c - '0'], 0.0) << row.name << ": dropped x[" << *c << "]";
      }
    } else {
      EXPECT_NE(results[0], -1.0) << row.name;
    }
  }
}

// ---------------------------------------------------------------------------
// Axis angles. The reports are those of the five validated products that
// lead to the wrist point: a non-finite target angle reaches one of them, a
// non-finite target position or tool angle two, a non-finite base translation
// three. A non-finite input (or a tool angle whose radians overflow, which
// makes the reach not a number) then gives the result 0 at the reach test.

struct AxisRow {
  const char* name;
  ArmGeometry geometry;
  Pose frames[3];
  Pose target;
  int result;
  int reports;  // "Matrix nicht orthogonal"
};

ArmGeometry Arm(double d1, double d2) {
  ArmGeometry g{};
  g.shoulderOffset = 150;
  g.upperArmLength = d1;
  g.forearmOffset = d2;
  g.forearmLength = 640;
  g.flangeDistance = 100;
  g.shoulderHeight = 450;
  for (int i = 0; i < 7; ++i) {
    g.upperLimits[i] = 180;
    g.lowerLimits[i] = -180;
  }
  return g;
}

TEST(BadInputsTest, AxisAnglesRefuseNonFiniteInputsAndReportEachNonFiniteProduct) {
  const Pose zero;
  const Pose target(800, 100, 900, 0, 90, 0);
  const AxisRow rows[] = {
      {"regular", Arm(600, 120), {zero, zero, zero}, target, 1, 0},
      {"target A not a number", Arm(600, 120), {zero, zero, zero}, Pose(800, 100, 900, kNaN, 90, 0), 0, 1},
      {"target B +inf", Arm(600, 120), {zero, zero, zero}, Pose(800, 100, 900, 0, kInf, 0), 0, 1},
      {"target X not a number", Arm(600, 120), {zero, zero, zero}, Pose(kNaN, 100, 900, 0, 90, 0), 0, 2},
      {"tool C 1e308", Arm(600, 120), {zero, zero, Pose(0, 0, 0, 0, 0, 1e308)}, target, 0, 2},
      {"base X -inf", Arm(600, 120), {zero, Pose(-kInf, 0, 0, 0, 0, 0), zero}, target, 0, 3},
      {"upper arm +inf", Arm(kInf, 120), {zero, zero, zero}, target, 0, 0},
      {"root A 1e20", Arm(600, 120), {Pose(0, 0, 0, 1e20, 0, 0), zero, zero}, target, 1, 0},
      {"target angles -0.0", Arm(600, 120), {zero, zero, zero}, Pose(800, 100, 900, -0.0, 90, -0.0), 1, 0},
      {"forearm offset denormal", Arm(600, kDenormal), {zero, zero, zero}, target, 1, 0},
      {"out of reach", Arm(600, 120), {zero, zero, zero}, Pose(1e5, 0, 0, 0, 0, 0), 0, 0},
  };
  std::ostringstream discarded;
  std::ostream* console = SetConsole(&discarded);
  for (const AxisRow& row : rows) {
    const ConfiguredPose configured(row.target, 0, 0);
    double axes[2][7];
    for (int run = 0; run < 2; ++run) {
      for (double& value : axes[run]) value = kSentinels[run];
      testing::RecordingSink sink;
      EXPECT_EQ(AxisAnglesFromPose(&row.geometry, row.frames, &configured, axes[run]), row.result) << row.name;
      EXPECT_EQ(sink.Messages(), Repeated(kNotOrthogonal, row.reports)) << row.name;
      EXPECT_TRUE(SameBits(axes[run][0], kSentinels[run])) << row.name << ": axes[0] written";
    }
    if (row.result == 1) {
      for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(SameBits(axes[0][i], axes[1][i])) << row.name << ": axis " << i << " not written";
      }
    }
  }
  SetConsole(console);
}

}  // namespace
}  // namespace vantrel
