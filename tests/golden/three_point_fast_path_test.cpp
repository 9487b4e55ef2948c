// The three-point frame computes finite positions on plain doubles; these
// checks hold it, through the Point and the array form and through the
// export, to the construction on Vector, Frame and Point operations bit for
// bit, with its return value and its reports, for random, degenerate,
// extreme and non-finite positions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "frames/angles.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/vector.h"
#include "points/point.h"
#include "points/three_point_frame.h"
#include "tests/golden/golden_routines.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

// The construction through the general operations, step by step.
int FrameThroughVectors(const Point* points, double tolerance, Pose* result) {
  // points is read from index 1: the origin, then the point that gives the direction of x, then
  // the one that fixes the side of y. points[0] is not used.
  Vector xAxis = points[2] - points[1];
  const Vector w = points[3] - points[1];
  xAxis.Normalize();
  const double alpha = Angle(xAxis, w);
  // A NaN angle makes the comparison false, so only isnan sends it to the degenerate branch. The
  // comparison is strict, so with a tolerance of 0 or below no angle counts as too small.
  const bool degenerate = std::fabs(alpha) < tolerance * kRadiansPerDegree || std::isnan(alpha);
  Vector yAxis(3);
  if (degenerate) {
    Vector e(3);
    for (int i = 1; i <= 3; ++i) {
      // A unit xAxis has at least one component below 0.6 in size, since three of 0.6 would give 3
      // * 0.36 = 1.08. The diagonal, with 0.577 each, takes e = (1, 0, 0), while the x direction
      // passes over i = 1 and takes (0, 1, 0). The cross product then has a length of at least
      // 0.8, far from zero.
      if (std::fabs(xAxis[i]) < 0.6) {
        e[i] = 1.0;
        break;
      }
    }
    yAxis = xAxis.Cross(e);
  } else {
    Frame projection;
    // Subtracting the product of xAxis with itself from the identity leaves a matrix that removes
    // the share along xAxis: with xAxis = (1, 0, 0), w = (3, 4, 0) becomes (0, 4, 0).
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) projection[i][j] = projection[i][j] - xAxis[i] * xAxis[j];
    yAxis = TransformPoint(projection, Point(w));
  }
  yAxis.Normalize();
  const Vector zAxis = xAxis.Cross(yAxis);
  Frame f;
  for (int i = 1; i <= 3; ++i) {
    f[i][1] = xAxis[i];
    f[i][2] = yAxis[i];
    f[i][3] = zAxis[i];
    f[i][4] = points[1][i];
  }
  *result = Pose(f);
  return degenerate ? 1 : 0;
}

struct Outcome {
  double values[6];
  int flag;
  std::vector<std::string> reports;
};

Outcome OutcomeOf(const Pose& p, int flag, const std::vector<std::string>& reports) {
  return Outcome{{p.X, p.Y, p.Z, p.A, p.B, p.C}, flag, reports};
}

// Empty when both outcomes agree bit for bit.
std::string Difference(const Outcome& got, const Outcome& expected) {
  static const char* const kNames[6] = {"X", "Y", "Z", "A", "B", "C"};
  std::string text;
  for (int i = 0; i < 6; ++i) {
    // A plain == would reject two equal NaN results and let 0.0 pass for -0.0.
    if (!SameBits(got.values[i], expected.values[i]))
      text += std::string(kNames[i]) + " " + ExactText(got.values[i]) + " instead of " +
              ExactText(expected.values[i]) + "; ";
  }
  if (got.flag != expected.flag) text += "flag " + std::to_string(got.flag) + "; ";
  // Reports are compared by text and order but only their number is printed, so a matching count
  // here means that the wording or the order differs.
  if (got.reports != expected.reports) text += std::to_string(got.reports.size()) + " reports; ";
  return text;
}

// The three positions o, p, q (x, y, z each) through every route.
void ExpectAsThroughVectors(const double* o, const double* p, const double* q, double tolerance,
                            const std::string& label) {
  const Point points[4] = {Point(), Point(o), Point(p), Point(q)};
  Outcome expected;
  {
    RecordingSink sink;
    Pose result;
    const int flag = FrameThroughVectors(points, tolerance, &result);
    expected = OutcomeOf(result, flag, sink.Messages());
  }
  {
    RecordingSink sink;
    Pose result;
    const int flag = FrameFromThreePoints(points, tolerance, &result);
    EXPECT_EQ(Difference(OutcomeOf(result, flag, sink.Messages()), expected), "") << label << ", points";
  }
  {
    RecordingSink sink;
    Pose result;
    const int flag = FrameFromThreePositions(o, p, q, tolerance, &result);
    EXPECT_EQ(Difference(OutcomeOf(result, flag, sink.Messages()), expected), "") << label << ", positions";
  }
  // VBInterface takes no tolerance, so it is compared only in the runs at 1.0 degree.
  if (tolerance == 1.0) {
    RecordingSink sink;
    // Preset to -1 so that an output the export leaves unwritten shows up as a difference.
    double r[6] = {-1, -1, -1, -1, -1, -1};
    VBInterface(o[0], o[1], o[2], 0, 0, 0, p[0], p[1], p[2], 0, 0, 0, q[0], q[1], q[2], 0, 0, 0, &r[0], &r[1],
                &r[2], &r[3], &r[4], &r[5]);
    // No flag is read from the export; the expected one is filled in, so only values and reports
    // can differ.
    Outcome got{{r[0], r[1], r[2], r[3], r[4], r[5]}, expected.flag, sink.Messages()};
    EXPECT_EQ(Difference(got, expected), "") << label << ", VBInterface";
  }
}

TEST(ThreePointFastPath, RandomPositionsMatchTheVectorOperations) {
  GoldenRandom random(19);
  // The remainders of k vary the cases independently: one in five draws its scale from 1e-150 to
  // 1e150, the others from 1e-3 to 1e3, and one in three uses the tolerance 2.5, which leaves out
  // the export.
  for (int k = 0; k < 4000; ++k) {
    // Scales from tiny to huge, and every fourth third point close to the X
    // line, where the plane test and its tolerance decide.
    const double scale = std::pow(10.0, random.Uniform(-150.0, 150.0) * (k % 5 == 0 ? 1.0 : 0.02));
    double o[3], p[3], q[3];
    for (int i = 0; i < 3; ++i) {
      o[i] = scale * random.Uniform(-1000, 1000);
      p[i] = scale * random.Uniform(-1000, 1000);
    }
    for (int i = 0; i < 3; ++i) {
      q[i] = k % 4 == 0 ? o[i] + (p[i] - o[i]) * random.Uniform(-3, 3) + scale * random.Uniform(-30, 30)
                        : scale * random.Uniform(-1000, 1000);
    }
    const double tolerance = k % 3 == 0 ? 2.5 : 1.0;
    ExpectAsThroughVectors(o, p, q, tolerance, "case " + std::to_string(k));
  }
}

TEST(ThreePointFastPath, DegenerateExtremeAndNonFinitePositionsMatchTheVectorOperations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double half = 0.5 * kRadiansPerDegree;
  // The extreme rows fail at different steps: 1e200 fits a double but its square does not, 1e308 -
  // (-1e308) overflows in the subtraction already, and the square of 1e-200 underflows to zero.
  const struct {
    const char* name;
    double o[3], p[3], q[3];
  } kRows[] = {
      {"regular", {1, 2, 3}, {4, 6, 3}, {0, 5, 3}},
      {"second on the origin", {1, 2, 3}, {1, 2, 3}, {0, 5, 3}},
      {"third on the origin", {1, 2, 3}, {4, 6, 3}, {1, 2, 3}},
      {"all on the origin", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {"collinear on z", {0, 0, 0}, {0, 0, 1}, {0, 0, 2}},
      {"collinear on the diagonal", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}},
      {"collinear on x", {0, 0, 0}, {1, 0, 0}, {5, 0, 0}},
      {"collinear on y", {0, 0, 0}, {0, 1, 0}, {0, 7, 0}},
      {"beyond the origin", {0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
      {"half a degree", {0, 0, 0}, {1, 0, 0}, {std::cos(half), std::sin(half), 0}},
      {"one degree", {0, 0, 0}, {1, 0, 0}, {std::cos(2 * half), std::sin(2 * half), 0}},
      {"negative zeros", {-0.0, -0.0, -0.0}, {1, -0.0, -0.0}, {-0.0, 1, -0.0}},
      {"squares overflow", {0, 0, 0}, {1e200, 1e200, 0}, {0, 1e200, 1e200}},
      {"differences overflow", {-1e308, 0, 0}, {1e308, 0, 0}, {0, 1e308, 0}},
      {"squares underflow", {0, 0, 0}, {1e-200, 0, 0}, {0, 1e-200, 0}},
      {"denormal", {0, 0, 0}, {tiny, 0, 0}, {0, tiny, 0}},
      {"largest", {0, 0, 0}, {1.7e308, 1.7e308, 1.7e308}, {-1.7e308, 1.7e308, 0}},
      {"not a number", {nan, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {"negative not a number", {0, 0, 0}, {1, -nan, 0}, {0, 1, 0}},
      {"third not a number", {0, 0, 0}, {1, 0, 0}, {0, nan, 0}},
      {"infinite", {0, 0, 0}, {inf, 0, 0}, {0, 1, 0}},
      {"infinite third", {0, 0, 0}, {1, 0, 0}, {0, -inf, 0}},
  };
  for (const auto& row : kRows) {
    // 1.0 and 2.5 put the half degree row in the degenerate branch; 0, -1 and NaN leave that
    // branch to NaN angles alone.
    for (double tolerance : {1.0, 2.5, 0.0, -1.0, nan}) {
      ExpectAsThroughVectors(row.o, row.p, row.q, tolerance,
                             std::string(row.name) + ", tolerance " + ExactText(tolerance));
    }
  }
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
