/*
 * Pins how turns about z convert: 90 leaves about -2e-10 on the diagonal, 180 returns just short
 * of -180, and nothing is reported.
 */
#include <gtest/gtest.h>

#include "frames/frame.h"
#include "frames/pose.h"
#include "tests/support/recording_sink.h"

namespace vantrel {

TEST(PoseFrameSmoke, QuarterTurnAboutZ) {
  testing::RecordingSink sink;
  const Frame f(Pose(0, 0, 0, 90, 0, 0));
  EXPECT_NEAR(f[1][1], -2.05e-10, 1e-12);
  EXPECT_EQ(f[2][1], 1.0);
  const Pose back(Frame(Pose(0, 0, 0, 180, 0, 0)));
  EXPECT_NEAR(back.A, -179.99999995, 1e-8);
  EXPECT_TRUE(sink.Messages().empty());
}

}  // namespace vantrel
