// The pose product and inverse compute finite frames in plain arrays; these
// checks hold them to the Frame and Matrix operations bit for bit, reports
// included, for ordinary, extreme and non-finite values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frames/detail/pose_frame.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "tests/golden/frame_route.h"
#include "tests/golden/golden_routines.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace testing {
namespace {

double& Field(Pose& p, int index) {
  double* fields[6] = {&p.X, &p.Y, &p.Z, &p.A, &p.B, &p.C};
  return *fields[index];
}

// Empty when the six values of a and b have the same bits.
std::string Difference(const Pose& a, const Pose& b) {
  static const char* const kNames[6] = {"X", "Y", "Z", "A", "B", "C"};
  Pose x = a, y = b;
  std::string text;
  for (int i = 0; i < 6; ++i) {
    if (!SameBits(Field(x, i), Field(y, i)))
      text += std::string(kNames[i]) + " " + ExactText(Field(x, i)) + " instead of " + ExactText(Field(y, i)) + "; ";
  }
  return text;
}

struct Outcome {
  Pose pose;
  std::vector<std::string> reports;
};

template <class Computation>
Outcome Run(Computation computation) {
  RecordingSink sink;
  const Pose pose = computation();
  return Outcome{pose, sink.Messages()};
}

void ExpectProductAsThroughFrames(const Pose& p, const Pose& q, const std::string& label) {
  const Outcome fast = Run([&] { return p * q; });
  const Outcome expected = Run([&] { return ProductThroughFrames(p, q); });
  EXPECT_EQ(Difference(fast.pose, expected.pose), "") << label;
  EXPECT_EQ(fast.reports, expected.reports) << label;
}

void ExpectInverseAsThroughFrames(const Pose& p, const std::string& label) {
  const Outcome fast = Run([&] { return p.Inverse(); });
  const Outcome expected = Run([&] { return InverseThroughFrames(p); });
  EXPECT_EQ(Difference(fast.pose, expected.pose), "") << label << ", inverse";
  EXPECT_EQ(fast.reports, expected.reports) << label;
}

TEST(PoseFastPath, RandomPosesMatchTheFrameOperations) {
  GoldenRandom random(11);
  for (int k = 0; k < 3000; ++k) {
    // Every third pair has B within 0.01 degrees of ±90, where the angle guard decides.
    const double tilt = k % 3 == 0 ? (k % 2 == 0 ? 90.0 : -90.0) + random.Uniform(-0.01, 0.01)
                                   : random.Uniform(-200.0, 200.0);
    const Pose p(random.Uniform(-2000, 2000), random.Uniform(-2000, 2000), random.Uniform(-2000, 2000),
                 random.Uniform(-400, 400), tilt, random.Uniform(-400, 400));
    const Pose q(random.Uniform(-2000, 2000), random.Uniform(-2000, 2000), random.Uniform(-2000, 2000),
                 random.Uniform(-400, 400), random.Uniform(-200, 200), random.Uniform(-400, 400));
    const std::string label = "pair " + std::to_string(k);
    ExpectProductAsThroughFrames(p, q, label);
    ExpectProductAsThroughFrames(q, p, label + " swapped");
    ExpectInverseAsThroughFrames(p, label);
  }
}

TEST(PoseFastPath, ExtremeAndNonFiniteValuesMatchTheFrameOperations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  // 1e308 degrees is finite but its radians are not; 1e300 lengths overflow the
  // products' translation sums. Up to 1e9 degrees the route is decided from
  // the pose values, beyond from the frame's elements.
  const struct {
    const char* name;
    double value;
  } kValues[] = {{"nan", nan},     {"-nan", -nan},      {"inf", inf},   {"-inf", -inf},
                 {"1e308", 1e308}, {"-1e308", -1e308},  {"1e300", 1e300}, {"tiny", tiny},
                 {"-0", -0.0},     {"0", 0.0},          {"90", 90.0},   {"180", 180.0},
                 {"1e9", 1e9},     {"-1e9", -1e9},      {"above 1e9", 1.0000000000000002e9},
                 {"4e15", 4e15},   {"1e20", 1e20}};
  const Pose base(1, 2, 3, 10, 20, 30);
  const Pose other(-40, 50, -60, -70, 80, -90);
  for (const auto& value : kValues) {
    for (int field = 0; field < 6; ++field) {
      Pose changed = base;
      Field(changed, field) = value.value;
      const std::string label = std::string(value.name) + " in field " + std::to_string(field);
      ExpectProductAsThroughFrames(changed, other, label + ", left");
      ExpectProductAsThroughFrames(other, changed, label + ", right");
      ExpectProductAsThroughFrames(changed, changed, label + ", both");
      ExpectInverseAsThroughFrames(changed, label);
    }
  }
  // Translations that overflow to infinities of both signs and their difference.
  const Pose huge(1e308, -1e308, 1e308, 30, 40, 50);
  ExpectProductAsThroughFrames(huge, huge, "huge squared");
  ExpectProductAsThroughFrames(huge, Pose(1e308, 1e308, -1e308, -150, -60, 170), "huge pair");
  ExpectInverseAsThroughFrames(huge, "huge inverse");
}

// Products of moderate poses (angles up to 1e9 degrees) skip the rotation
// check; it would pass there with a margin of many orders.
TEST(PoseFastPath, ModerateFramesPassTheRotationCheckByFar) {
  GoldenRandom random(23);
  double worst = 0.0;
  for (int k = 0; k < 2000; ++k) {
    const double range = k % 2 == 0 ? 1e9 : 400.0;
    const Pose p(random.Uniform(-2000, 2000), 0, 0, random.Uniform(-range, range), random.Uniform(-range, range),
                 random.Uniform(-range, range));
    const Pose q(0, random.Uniform(-2000, 2000), 0, random.Uniform(-range, range), random.Uniform(-range, range),
                 random.Uniform(-range, range));
    ASSERT_TRUE(detail::PoseIsModerate(p) && detail::PoseIsModerate(q));
    const Matrix product = Frame(p) * Frame(q);
    for (int i = 1; i <= 3; ++i) {
      double row = 0.0, column = 0.0;
      for (int j = 1; j <= 3; ++j) {
        row = row + product[i][j] * product[i][j];
        column = column + product[j][i] * product[j][i];
      }
      worst = std::max({worst, std::fabs(row - 1.0), std::fabs(column - 1.0)});
    }
    ExpectProductAsThroughFrames(p, q, "moderate pair " + std::to_string(k));
  }
  EXPECT_LT(worst, 1e-12);
  const Pose edge(0, 0, 0, 1e9, -1e9, 1e9);
  ExpectProductAsThroughFrames(edge, edge, "1e9 degrees in every angle");
}

// A factor beyond 1e9 degrees is finite but not moderate: its product keeps
// the check, on either side of a moderate factor. Its rotation is stretched
// here so that the check fails.
TEST(PoseFastPath, AFactorBeyondModerateKeepsTheRotationCheck) {
  detail::PoseFrame stretched(Pose(1, 2, 3, 2e9, 10, 20));
  ASSERT_TRUE(stretched.finite);
  ASSERT_FALSE(stretched.moderate);
  for (int j = 1; j <= 3; ++j) stretched.elements[1][j] *= 1.001;
  const detail::PoseFrame moderate(Pose(4, 5, 6, 30, 40, 50));
  ASSERT_TRUE(moderate.moderate);
  const std::string report = "Error [::Frame(Matrix)]: Matrix nicht orthogonal";
  RecordingSink sink;
  detail::MultiplyPoseFrames(stretched, moderate);
  detail::MultiplyPoseFrames(moderate, stretched);
  detail::MultiplyPoseFrames(moderate, moderate);
  EXPECT_EQ(sink.Messages(), (std::vector<std::string>{report, report}));
}

TEST(PoseFastPath, ProductWithANotANumberAngleReportsOnce) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RecordingSink sink;
  const Pose product = Pose(1, 2, 3, nan, 0, 0) * Pose(4, 5, 6, 10, 20, 30);
  EXPECT_EQ(sink.Messages(), std::vector<std::string>{"Error [::Frame(Matrix)]: Matrix nicht orthogonal"});
  // The guard turns the not-a-number angles into 0; the translation keeps them.
  EXPECT_TRUE(product.X != product.X);
}

}  // namespace
}  // namespace testing
}  // namespace vantrel
