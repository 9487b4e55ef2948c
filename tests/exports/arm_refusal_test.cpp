// The C functions on an arm refuse what is no arm alike: -2, one report that
// names the value or the axis, and no output written.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "platform/message_sink.h"
#include "tests/exports/received_reports.h"

namespace vantrel {
namespace {

using Received = testing::ReceivedReports;
using testing::RecordReport;

// Collects the reports of the C functions while one test runs. The fixture routes each report into
// received_, so a test can compare statuses, report codes and texts with what it expects, and it
// puts the handler and the sink back afterwards.
class ArmRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The returned sink is kept because TearDown has to reinstall it for the tests that follow.
    saved_ = SetMessageSink(nullptr, nullptr);
    VantrelSetReportHandler(&RecordReport, &received_);
    // The expected texts below are English, so the language has to be set before the first call.
    VantrelSetMessageLanguage("en");
  }
  void TearDown() override {
    // The handler holds a pointer to received_, which dies with the fixture, so it is removed
    // here.
    VantrelSetReportHandler(nullptr, nullptr);
    VantrelSetMessageLanguage("de");
    SetMessageSink(saved_.sink, saved_.context);
  }
  Received received_;

 private:
  InstalledSink saved_{};
};

// examples/arm.json
const double kArm[36] = {150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350, -185, -155, -130, -350, -130, -350,
                         0,   0,   0,   0,   0,   0,   0,   0,  0,   0,   0,   0,   0,    0,    150,  0,    0,    0};
// Exactly representable, so an untouched output compares equal without a tolerance.
constexpr double kUnwritten = -12345.0;

TEST_F(ArmRefusal, EveryArmFunctionRefusesTheSameArmsWithOneReport) {
  struct Case {
    const char* what;
    std::size_t index;
    double value;
    int code;
    const char* text;
  };
  // Each case spoils one value of an otherwise accepted arm. Index 16 is the lower limit of axis
  // 5: 131 lies just above the upper limit of 130 at index 10.
  const Case cases[] = {
      {"negative upper arm", 1, -600, 612, "Arm: the length upperArmLength is negative"},
      {"negative flange distance", 4, -0.5, 612, "Arm: the length flangeDistance is negative"},
      {"lower limit of A5 above its upper", 16, 131, 613, "Arm: the lower limit of axis 5 is above its upper limit"},
      {"base not finite", 24, std::numeric_limits<double>::quiet_NaN(), 611, "Arm: a value of base is not finite"},
  };
  const double target[6] = {1000, 0, 800, 0, 90, 0};
  const double axes[6] = {0, 10, -10, 0, 20, 0};
  const double moves[8] = {1, 1, 0, 12, -10, 0, 20, 0};
  for (const Case& c : cases) {
    double arm[36];
    for (int i = 0; i < 36; ++i) arm[i] = kArm[i];
    arm[c.index] = c.value;
    // The calls share these buffers, which works because a refused call writes nothing; one stray
    // write by any of them fails the checks below.
    std::vector<double> out(64, kUnwritten);
    int integers[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    received_ = Received();
    // A braced list is evaluated left to right, so the calls run in the order of their index k.
    const int statuses[] = {
        VantrelAxisAngles(arm, target, 0, out.data()),
        VantrelAllAxisAngles(arm, target, out.data(), integers),
        VantrelNearestAxisAngles(arm, target, axes, 0, out.data(), integers),
        VantrelForward(arm, axes, out.data()),
        VantrelJacobian(arm, axes, 0, out.data(), out.data() + 36, out.data() + 37),
        VantrelCheckMove(arm, axes, -1, 1, 1, moves + 2, nullptr, out.data(), nullptr, 0, integers),
        VantrelCheckProgram(arm, axes, -1, moves, 1, nullptr, out.data(), integers),
    };
    const std::size_t calls = sizeof statuses / sizeof statuses[0];
    for (std::size_t k = 0; k < calls; ++k) EXPECT_EQ(statuses[k], VANTREL_BAD_ARGUMENT) << c.what << ", call " << k;
    // One code per call, seven in all: a missing or a second report changes the length and fails.
    EXPECT_EQ(received_.codes, std::vector<int>(calls, c.code)) << c.what;
    EXPECT_EQ(received_.texts, std::vector<std::string>(calls, c.text)) << c.what;
    for (double v : out) EXPECT_EQ(v, kUnwritten) << c.what;
    for (int v : integers) EXPECT_EQ(v, 7) << c.what;
  }
  // The side offset and the shoulder height may be negative: an arm.
  double arm[36];
  for (int i = 0; i < 36; ++i) arm[i] = kArm[i];
  arm[2] = -115;
  arm[5] = -450;
  double pose[6];
  // Drops the reports of the last refused case, so that the final check sees only the two calls
  // below.
  received_ = Received();
  EXPECT_EQ(VantrelForward(arm, axes, pose), VANTREL_ANSWERED);
  double back[6];
  EXPECT_EQ(VantrelAxisAngles(arm, pose, 0, back), VANTREL_ANSWERED);
  // The pose computed forward leads back to the axes it came from, so the negative lengths are
  // used in the calculation and not merely accepted.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], axes[i], 1e-9) << i;
  EXPECT_TRUE(received_.codes.empty());
}

}  // namespace
}  // namespace vantrel
