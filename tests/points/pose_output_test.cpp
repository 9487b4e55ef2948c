/*
 * Checks the text written for a pose, that the stream is returned, and that the caller's number
 * format is respected.
 */
#include "points/pose_output.h"

#include <sstream>

#include <gtest/gtest.h>

#include "frames/pose.h"

namespace vantrel {
namespace {

TEST(PoseOutput, SixLabelledLinesAndTwoEmptyOnes) {
  std::ostringstream out;
  std::ostream& returned = out << Pose(1.5, -2, 100000, 1234567, 0.000012345, 90);
  EXPECT_EQ(&returned, &out);
  EXPECT_EQ(out.str(), "X: 1.5\nY: -2\nZ: 100000\nA: 1.23457e+06\nB: 1.2345e-05\nC: 90\n\n\n");

  std::ostringstream fixed;
  fixed.setf(std::ios::fixed);
  fixed.precision(2);
  fixed << Pose(1, 2, 3, 4, 5, 6.125) << "end";
  // 6.125 is exact in binary and lies halfway; the expected 6.12 is the even neighbour.
  EXPECT_EQ(fixed.str(), "X: 1.00\nY: 2.00\nZ: 3.00\nA: 4.00\nB: 5.00\nC: 6.12\n\n\nend");
}

}  // namespace
}  // namespace vantrel
