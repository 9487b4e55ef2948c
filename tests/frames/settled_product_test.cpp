// The paired product of settled poses against the plain frame arrays it
// replaces, bit for bit. Also built with the portable pair (tests/portable).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frames/frame_elements.h"
#include "frames/pose.h"
#include "frames/pose_frame.h"
#include "frames/settled_product.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace {

using testing::DoubleBits;

// The product as the plain arrays form it: both frames filled, multiplied,
// and the pose extracted.
Pose ThroughFilledFrames(const Pose& left, const Pose& right) {
  FrameElements l, r, product;
  FillFrameElements(l, left);
  FillFrameElements(r, right);
  MultiplyFilledFrames(l, r, product);
  return PoseFromElements(product);
}

// The six values, exactly; written here so that this test needs no library.
std::string Text(const Pose& p) {
  char text[200];
  std::snprintf(text, sizeof text, "%a %a %a %a %a %a", p.X, p.Y, p.Z, p.A, p.B, p.C);
  return text;
}

void ExpectSameBits(const Pose& left, const Pose& right) {
  const Pose paired = MultiplySettledPoses(left, right);
  const Pose expected = ThroughFilledFrames(left, right);
  const double got[6] = {paired.X, paired.Y, paired.Z, paired.A, paired.B, paired.C};
  const double want[6] = {expected.X, expected.Y, expected.Z, expected.A, expected.B, expected.C};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(DoubleBits(got[i]), DoubleBits(want[i]))
        << "field " << i << " of (" << Text(left) << ") * (" << Text(right) << ")";
}

TEST(SettledProduct, GivesTheBitsOfTheFilledFramesOnRandomPoses) {
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> length(-1500.0, 1500.0), turn(-180.0, 180.0);
  // Signed zeros, angles whose elements come near 0 and 1, and the largest
  // settled angles, put into one field of the pair in turn.
  const double angles[] = {0.0, -0.0, 90.0, -90.0, 180.0, 30.0, 89.99, -90.005, 1e9, -1e9, 123456789.5};
  const double lengths[] = {0.0, -0.0, 1e308, -1e308, DBL_MAX, 4.9e-324};
  const auto pick = [&](const double* table, size_t size) { return table[random() % size]; };
  for (int k = 0; k < 4000; ++k) {
    double v[12];
    for (int i = 0; i < 12; ++i) v[i] = (i % 6) < 3 ? length(random) : turn(random);
    if (k % 2 == 1) v[3 + 6 * (random() % 2) + random() % 3] = pick(angles, sizeof angles / sizeof *angles);
    if (k % 3 == 1) v[6 * (random() % 2) + random() % 3] = pick(lengths, sizeof lengths / sizeof *lengths);
    ExpectSameBits(Pose(v[0], v[1], v[2], v[3], v[4], v[5]), Pose(v[6], v[7], v[8], v[9], v[10], v[11]));
    if (HasFailure()) return;
  }
}

// Zero angles of every sign with zero and unit translations: the signs of
// zero elements and sums, which the sums' start at +0.0 decides.
TEST(SettledProduct, GivesTheBitsOfTheFilledFramesForSignedZeros) {
  const Pose translations[] = {Pose(0.0, 0.0, 0.0, 0, 0, 0), Pose(-0.0, -0.0, -0.0, 0, 0, 0),
                               Pose(1.0, -1.0, -0.0, 0, 0, 0), Pose(-0.0, 2.0, -3.0, 0, 0, 0)};
  for (int signs = 0; signs < 64; ++signs) {
    double angle[6];
    for (int i = 0; i < 6; ++i) angle[i] = (signs >> i) & 1 ? -0.0 : 0.0;
    for (const Pose& l : translations) {
      for (const Pose& r : translations) {
        ExpectSameBits(Pose(l.X, l.Y, l.Z, angle[0], angle[1], angle[2]),
                       Pose(r.X, r.Y, r.Z, angle[3], angle[4], angle[5]));
        if (HasFailure()) return;
      }
    }
  }
}

// B at and near ±90, where the extraction's guard sets A to 0; translations
// whose sums overflow to an infinity of either sign; subnormal angles.
TEST(SettledProduct, GivesTheBitsOfTheFilledFramesOnTheEdges) {
  std::vector<Pose> poses = {Pose(), Pose(1, 2, 3, 0, 0, 0)};
  for (double tilt : {90.0, -90.0, 90.005, -90.005, 89.995, 89.9937, -89.9999})
    for (double turn : {0.0, -0.0, 30.0, -150.0, 180.0}) poses.push_back(Pose(10, -20, 30, turn, tilt, -turn));
  for (double huge : {DBL_MAX, -DBL_MAX, 1e308})
    poses.push_back(Pose(huge, DBL_MAX, -huge, 10, 20, 30)), poses.push_back(Pose(huge, 0.0, 0.0, 0, 0, 0));
  for (double tiny : {4.9e-324, -1e-310, 2.2e-308}) poses.push_back(Pose(1, 2, 3, tiny, -tiny, tiny));
  for (const Pose& l : poses) {
    for (const Pose& r : poses) {
      ExpectSameBits(l, r);
      if (HasFailure()) return;
    }
  }
  // The table does reach the guard and the overflow.
  EXPECT_EQ(MultiplySettledPoses(Pose(), Pose(0, 0, 0, 30, 90.005, 0)).A, 0.0);
  EXPECT_TRUE(std::isinf(MultiplySettledPoses(Pose(DBL_MAX, 0, 0, 0, 0, 0), Pose(DBL_MAX, 0, 0, 0, 0, 0)).X));
}

TEST(SettledProduct, SettledTestOfTwoPosesIsThatOfEach) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0, -0.0, 1e9, -1e9, std::nextafter(1e9, 2e9), DBL_MAX, -DBL_MAX, inf, -inf, nan, -nan};
  for (double value : values) {
    for (int field = 0; field < 12; ++field) {
      double v[12] = {1, 2, 3, 40, 50, 60, -1, -2, -3, -40, -50, -60};
      v[field] = value;
      const Pose left(v[0], v[1], v[2], v[3], v[4], v[5]), right(v[6], v[7], v[8], v[9], v[10], v[11]);
      EXPECT_EQ(PosesSettleFrames(left, right), PoseValuesSettleFrame(left) && PoseValuesSettleFrame(right))
          << value << " as field " << field;
    }
  }
}

}  // namespace
}  // namespace vantrel
