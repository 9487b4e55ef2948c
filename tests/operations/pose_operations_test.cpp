/*
 * Checks composing, inverting and converting poses and moving points with them. One test compares
 * bits with the toolkit's Pose and Frame, which shows that the operations add no rounding of their
 * own; another compares with values worked out by hand, which would also expose an error shared
 * with the toolkit. The remaining tests cover input that is not finite and matrices that are no
 * rigid transform.
 */
#include "operations/pose_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frames/frame.h"
#include "points/point_set.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace operations {
namespace {

using testing::DoubleBits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The set mixes the identity, ordinary angles, positions as far apart as 1e4 and 2e-3, and angles
// at or just short of 90 and 180.
const std::vector<PoseValues> kPoses = {
    {0, 0, 0, 0, 0, 0},           {10, -20, 30, 45, 30, -60}, {1e4, 2e-3, -7, 180, -90, 179.5},
    {0.5, 0.25, -0.125, -179, 89.9999, 1}, {-3, 4, 5, 90, 0, -90},
};

// Allows no tolerance and names the element that differs.
template <std::size_t N>
void ExpectSameBits(const std::array<double, N>& actual, const std::array<double, N>& expected) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(DoubleBits(actual[i]), DoubleBits(expected[i])) << "element " << i;
}

TEST(PoseOperations, GiveTheBitsOfTheToolkitRoutines) {
  for (const PoseValues& left : kPoses) {
    const PoseResult inverse = Invert(left);
    EXPECT_EQ(inverse.status, Status::kAnswered);
    ExpectSameBits(inverse.pose, FromPose(ToPose(left).Inverse()));
    // All 25 ordered pairs are tried, because swapping the two poses generally changes the
    // product.
    for (const PoseValues& right : kPoses) {
      const PoseResult product = Compose(left, right);
      EXPECT_EQ(product.status, Status::kAnswered);
      ExpectSameBits(product.pose, FromPose(ToPose(left) * ToPose(right)));
    }
    const PointsResult moved = TransformPoints(left, {{1, 2, 3}, {-4, 0.5, 1e3}});
    ASSERT_EQ(moved.points.size(), 2u);
    ExpectSameBits(moved.points[1], FromPoint(TransformPoint(ToPose(left), Point(-4, 0.5, 1e3))));
    const MatrixResult matrix = PoseToMatrix(left);
    const Frame frame(ToPose(left));
    // The matrix is stored row by row from 0, while Frame counts rows and columns from 1: i = 7 is
    // compared with frame[2][4].
    for (int i = 0; i < 16; ++i) EXPECT_EQ(DoubleBits(matrix.matrix[i]), DoubleBits(frame[i / 4 + 1][i % 4 + 1]));
    const PoseResult back = MatrixToPose(matrix.matrix);
    EXPECT_EQ(back.status, Status::kAnswered);
    // Compared with the pose taken from the frame, not with left, since the same rotation can come
    // back as different angles.
    ExpectSameBits(back.pose, FromPose(Pose(frame)));
  }
}

TEST(PoseOperations, AgreeWithAnIndependentComputation) {
  // Rz(90): the point (1, 0, 0) of the frame lies at (10, 21, 30).
  const PointsResult moved = TransformPoints({10, 20, 30, 90, 0, 0}, {{1, 0, 0}});
  ASSERT_EQ(moved.status, Status::kAnswered);
  EXPECT_NEAR(moved.points[0][0], 10.0, 1e-9);
  EXPECT_NEAR(moved.points[0][1], 21.0, 1e-9);
  EXPECT_NEAR(moved.points[0][2], 30.0, 1e-9);
  // The second pose's offset of 4 is turned by 30 degrees before it is added, giving about (4.464,
  // 4), and the angles add up to 90.
  const PoseResult product = Compose({1, 2, 3, 30, 0, 0}, {4, 0, 0, 60, 0, 0});
  EXPECT_NEAR(product.pose[0], 1 + 4 * std::cos(30 * 3.141592653589793 / 180), 1e-9);
  EXPECT_NEAR(product.pose[1], 2 + 4 * std::sin(30 * 3.141592653589793 / 180), 1e-9);
  EXPECT_NEAR(product.pose[3], 90.0, 1e-6);
  const PoseResult identity = Compose({5, 6, 7, 10, 20, 30}, Invert({5, 6, 7, 10, 20, 30}).pose);
  for (double v : identity.pose) EXPECT_NEAR(v, 0.0, 1e-9);
}

TEST(PoseOperations, RefuseBadArgumentsWithoutAnswering) {
  const PoseValues good{1, 2, 3, 4, 5, 6};
  for (double bad : {kNaN, kInf, -kInf}) {
    PoseValues pose = good;
    pose[4] = bad;
    EXPECT_EQ(Compose(pose, good).status, Status::kBadArgument);
    EXPECT_EQ(Compose(good, pose).status, Status::kBadArgument);
    EXPECT_EQ(Invert(pose).status, Status::kBadArgument);
    EXPECT_EQ(PoseToMatrix(pose).status, Status::kBadArgument);
    // Only the second point is bad, yet no points come back: the list is answered whole or not at
    // all.
    const PointsResult moved = TransformPoints(good, {{1, 2, 3}, {1, bad, 3}});
    EXPECT_EQ(moved.status, Status::kBadArgument);
    EXPECT_TRUE(moved.points.empty());
  }
  // An empty list is valid input, not a bad argument.
  EXPECT_EQ(TransformPoints(good, {}).status, Status::kAnswered);
}

TEST(MatrixToPose, RefusesWhatIsNoRigidTransform) {
  const MatrixValues identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  struct Case {
    int index;
    double value;
  };
  // A reflection, a scaled axis, a sheared block, a bottom row that is not
  // 0 0 0 1, values that are not finite.
  const Case cases[] = {{0, -1.0}, {5, 1.001}, {1, 0.1}, {12, 1e-300}, {15, 2.0}, {3, kNaN}, {10, kInf}};
  for (const Case& c : cases) {
    // Each case starts from the identity again, so only one element is wrong at a time.
    MatrixValues m = identity;
    m[c.index] = c.value;
    const PoseResult result = MatrixToPose(m);
    EXPECT_EQ(result.status, Status::kBadArgument) << c.index << " " << c.value;
    EXPECT_TRUE(result.reports.empty());
  }
  MatrixValues almost = identity;
  // Together with the refused 1.001 above, this shows that small rounding is accepted but a real
  // scale is not.
  almost[0] = 1.0 + 4e-6;  // within the orthogonality tolerance
  EXPECT_EQ(MatrixToPose(almost).status, Status::kAnswered);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
