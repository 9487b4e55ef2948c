#include "frames/pose_output.h"

#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "frames/pose.h"
#include "tests/support/recording_stream.h"

namespace vantrel {
namespace {

// Six labelled values in printf's %g form (six significant digits), two
// empty lines, and a flush at every line end, on a fresh stream and on one
// that a host has set to fixed notation, two decimals, a width, a sign and a
// decimal comma alike; the host's settings are left in place.
TEST(PoseOutput, SixLabelledLinesInGFormWhateverTheStreamState) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Pose pose;
    const char* text;
  };
  const Case cases[] = {
      {"ordinary and exponent form", Pose(1.5, -2, 100000, 1234567, 0.000012345, 90),
       "X: 1.5\nY: -2\nZ: 100000\nA: 1.23457e+06\nB: 1.2345e-05\nC: 90\n\n\n"},
      {"rounding to six digits, negative zero, infinity", Pose(6.125, 0.1 + 0.2, -0.0, 999999.5, -inf, 1e-300),
       "X: 6.125\nY: 0.3\nZ: -0\nA: 1e+06\nB: -inf\nC: 1e-300\n\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingStreamBuffer fresh;
    std::ostream plain(&fresh);
    std::ostream& returned = plain << c.pose;
    EXPECT_EQ(&returned, &plain);
    EXPECT_EQ(fresh.Text(), c.text);
    EXPECT_EQ(fresh.Flushes(), testing::LineEnds(c.text));

    testing::HostModifiedStream host;
    host.stream << c.pose;
    EXPECT_EQ(host.buffer.Text(), c.text);
    EXPECT_EQ(host.buffer.Flushes(), testing::LineEnds(c.text));
    EXPECT_TRUE(host.StateKept());
  }
}

}  // namespace
}  // namespace vantrel
