#include "frames/pose_output.h"

#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include <gtest/gtest.h>

#include "frames/pose.h"
#include "tests/support/recording_stream.h"

namespace vantrel {
namespace {

// Six labelled values in the stream's own number format, two empty lines and
// a flush at every line end: six significant digits on a fresh stream, the
// host's notation, precision and decimal comma where the host has set them.
TEST(PoseOutput, SixLabelledLinesInTheStreamsFormat) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Pose pose;
    void (*setUp)(std::ostream&);
    const char* text;
  };
  const Case cases[] = {
      {"fresh stream", Pose(1.5, -2, 100000, 1234567, 0.000012345, 90), [](std::ostream&) {},
       "X: 1.5\nY: -2\nZ: 100000\nA: 1.23457e+06\nB: 1.2345e-05\nC: 90\n\n\n"},
      {"fresh stream, rounding, negative zero, infinity", Pose(6.125, 0.1 + 0.2, -0.0, 999999.5, -inf, 1e-300),
       [](std::ostream&) {}, "X: 6.125\nY: 0.3\nZ: -0\nA: 1e+06\nB: -inf\nC: 1e-300\n\n\n"},
      {"fixed, two decimals", Pose(1.5, -2, 100000, 1234567, 0.000012345, 90),
       [](std::ostream& out) { out << std::fixed << std::setprecision(2); },
       "X: 1.50\nY: -2.00\nZ: 100000.00\nA: 1234567.00\nB: 0.00\nC: 90.00\n\n\n"},
      {"scientific, a decimal comma", Pose(1.5, -2, 0, 0, 0, 90),
       [](std::ostream& out) {
         out.imbue(std::locale(std::locale::classic(), new testing::CommaDecimal));
         out << std::scientific << std::setprecision(1);
       },
       "X: 1,5e+00\nY: -2,0e+00\nZ: 0,0e+00\nA: 0,0e+00\nB: 0,0e+00\nC: 9,0e+01\n\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingStreamBuffer buffer;
    std::ostream out(&buffer);
    c.setUp(out);
    const std::ios::fmtflags flags = out.flags();
    std::ostream& returned = out << c.pose;
    EXPECT_EQ(&returned, &out);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_EQ(buffer.Flushes(), testing::LineEnds(c.text));
    EXPECT_EQ(out.flags(), flags);
  }
}

}  // namespace
}  // namespace vantrel
