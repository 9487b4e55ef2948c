// The functions from ordinal 6 on inside the program: the same bits as the
// operations and the toolkit routines, reports only to a host's handler, the
// two handler types and the C++ sink in one place, the language switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "frames/pose.h"
#include "operations/pose_operations.h"
#include "platform/message_sink.h"
#include "tests/exports/received_reports.h"
#include "tests/support/double_bits.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::DoubleBits;

using Received = testing::ReceivedReports;
using testing::RecordReport;

// The older handler type passes no report number, so only texts grows here and codes stays as it
// was. The text is copied into a string, which lets the tests compare it after the call has
// returned.
void VANTREL_CALL RecordText(const char* utf8Text, void* context) {
  static_cast<Received*>(context)->texts.emplace_back(utf8Text);
}

class OperationExports : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = SetMessageSink(nullptr, nullptr); }
  // The order counts: the handlers and the C++ sink share one place, so clearing the handler after
  // SetMessageSink would throw out the saved sink again. The language goes back to German because
  // other tests here compare German texts.
  void TearDown() override {
    VantrelSetReportHandler(nullptr, nullptr);
    VantrelSetMessageLanguage("de");
    SetMessageSink(saved_.sink, saved_.context);
  }

 private:
  InstalledSink saved_{};
};

// Passing kOrigin as the third point too makes the vector from the origin to it zero, which gives
// report 117 for its length and then 601 for the missing plane. With kOnX one unit along X the X
// axis is still defined, so the result is a caveat.
const double kOrigin[3] = {1, 1, 1};
const double kOnX[3] = {2, 1, 1};

TEST_F(OperationExports, GiveTheBitsOfTheToolkit) {
  const double left[6] = {10, -20, 30, 45, 30, -60};
  const double right[6] = {0.5, 0.25, -0.125, -179, 89.9, 1};
  double product[6], inverse[6];
  ASSERT_EQ(VantrelComposePoses(left, right, product), VANTREL_ANSWERED);
  ASSERT_EQ(VantrelInvertPose(left, inverse), VANTREL_ANSWERED);
  const Pose l(left[0], left[1], left[2], left[3], left[4], left[5]);
  const Pose r(right[0], right[1], right[2], right[3], right[4], right[5]);
  const Pose expected[2] = {l * r, l.Inverse()};
  const double* written[2] = {product, inverse};
  for (int k = 0; k < 2; ++k) {
    const double e[6] = {expected[k].X, expected[k].Y, expected[k].Z, expected[k].A, expected[k].B, expected[k].C};
    // Comparing bit patterns is stricter than comparing doubles: 0.0 and -0.0 are told apart, and
    // a last-place difference in rounding fails. This holds the exports to the same arithmetic as
    // the Pose operators.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(written[k][i]), DoubleBits(e[i])) << k << " " << i;
  }
  // The result may be an input.
  double alias[6];
  std::memcpy(alias, left, sizeof alias);
  // With the left pose also the target, the export must have read what it needs of the left before
  // it writes over it. The product computed into separate storage above is the reference.
  ASSERT_EQ(VantrelComposePoses(alias, right, alias), VANTREL_ANSWERED);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(alias[i]), DoubleBits(product[i]));
}

TEST_F(OperationExports, ReportOnlyToAHandlerNeverToTheDefault) {
  double base[6];
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(VantrelBaseFromPoints(kOrigin, kOnX, kOrigin, base), VANTREL_CAVEAT);
  EXPECT_EQ(VantrelComposePoses(nullptr, kOrigin, base), VANTREL_BAD_ARGUMENT);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The four exports keep their default.
  double x, y, z, a, b, c;
  ::testing::internal::CaptureStderr();
  // The same degenerate points in the older interface: the third equals the first, so the vector
  // has length 0. No handler is installed, yet this export writes its text and a line feed to
  // stderr.
  VBInterface(1, 1, 1, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Vektor hat numerisch L\xc3\xa4nge 0 !!\n");
}

TEST_F(OperationExports, BothHandlerTypesShareOnePlaceWithTheSink) {
  Received withCodes, textsOnly;
  double base[6];
  VantrelSetReportHandler(&RecordReport, &withCodes);
  VantrelBaseFromPoints(kOrigin, kOnX, kOrigin, base);
  EXPECT_EQ(withCodes.codes, (std::vector<int>{117, 601}));
  EXPECT_EQ(withCodes.texts, (std::vector<std::string>{"Vektor hat numerisch L\xc3\xa4nge 0 !!",
                                                       "Die Punkte spannen keine Ebene auf"}));
  // The older handler replaces it and receives the new functions' reports too.
  VantrelSetMessageHandler(&RecordText, &textsOnly);
  VantrelBaseFromPoints(kOrigin, kOnX, kOrigin, base);
  EXPECT_EQ(textsOnly.texts.size(), 2u);
  EXPECT_EQ(withCodes.codes.size(), 2u);
  // A C++ sink replaces both.
  {
    // The sink takes the place over for the length of this block, so textsOnly stays at 2 texts
    // and gains two more, to 4, from the call after the block.
    testing::RecordingSink sink;
    VantrelBaseFromPoints(kOrigin, kOnX, kOrigin, base);
    EXPECT_EQ(sink.Messages().size(), 2u);
  }
  EXPECT_EQ(textsOnly.texts.size(), 2u);
  VantrelBaseFromPoints(kOrigin, kOnX, kOrigin, base);
  EXPECT_EQ(textsOnly.texts.size(), 4u) << "the handler is back when the sink is removed";
}

TEST_F(OperationExports, LanguageSwitchesEveryDeliveredText) {
  Received received;
  VantrelSetReportHandler(&RecordReport, &received);
  ASSERT_EQ(VantrelSetMessageLanguage("en"), 0);
  double x, y, z, a, b, c;
  VBInterface(1, 1, 1, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, &x, &y, &z, &a, &b, &c);
  ShiftInBase(0, 10, 0, 0, std::nan(""), 0, 0, &x, &y, &z, &a, &b, &c);
  EXPECT_EQ(received.codes, (std::vector<int>{117, 201}));
  EXPECT_EQ(received.texts, (std::vector<std::string>{"The vector has length 0 numerically",
                                                      "Error [::Frame(Matrix)]: the matrix is not orthogonal"}));
  // Only exact names count: a capital letter or a trailing space is enough for -2. English was set
  // before the loop, so a refused value that fell back to German would show in the check below.
  for (const char* bad : {"", "english", "En", "de "}) EXPECT_EQ(VantrelSetMessageLanguage(bad), -2) << bad;
  EXPECT_EQ(VantrelSetMessageLanguage(nullptr), -2);
  EXPECT_EQ(CurrentMessageLanguage(), MessageLanguage::kEnglish) << "a refused value changes nothing";
}

// Every refusal names the function and, for a count, mode or flag out of its
// range, the argument; nothing is written.
TEST_F(OperationExports, RefusalsNameTheFunctionAndTheArgument) {
  Received received;
  VantrelSetReportHandler(&RecordReport, &received);
  std::vector<double> values(6 * 16, 0.0), out(6 * 16, 7.0);
  double rms = 7.0;
  int count = 0;
  const double kArm[36] = {};
  struct Case {
    const char* text;
    int (*call)(std::vector<double>&, std::vector<double>&, double&, int&, const double*);
  };
  // Lambdas without captures convert to plain function pointers, so calls with different
  // signatures fit one table. Each entry breaks the argument its text names, such as method 2
  // where 0 and 1 are the methods, or 3 poses for a tool point, which needs four.
  const Case cases[] = {
      {"VantrelConvertPoses: Ungueltiges Argument count",
       [](std::vector<double>& v, std::vector<double>& o, double&, int&, const double*) {
         return VantrelConvertPoses("pose", "quaternion", -1, v.data(), o.data());
       }},
      {"VantrelTransformPoints: Ungueltiges Argument count",
       [](std::vector<double>& v, std::vector<double>& o, double&, int&, const double*) {
         return VantrelTransformPoints(v.data(), -3, v.data(), o.data());
       }},
      {"VantrelBestFit: Ungueltiges Argument method",
       [](std::vector<double>& v, std::vector<double>& o, double& r, int&, const double*) {
         return VantrelBestFit(2, 4, v.data(), v.data(), o.data(), nullptr, &r);
       }},
      {"VantrelToolPoint: Ungueltiges Argument count",
       [](std::vector<double>& v, std::vector<double>& o, double& r, int&, const double*) {
         return VantrelToolPoint(3, v.data(), o.data(), o.data() + 3, &r);
       }},
      {"VantrelCheckMove: Ungueltiges Argument kind",
       [](std::vector<double>& v, std::vector<double>& o, double&, int& c, const double* arm) {
         return VantrelCheckMove(arm, v.data(), 0, 2, 0, v.data(), nullptr, o.data(), nullptr, 0, &c);
       }},
      {"VantrelCheckProgram: Ungueltiges Argument moveCount",
       [](std::vector<double>& v, std::vector<double>& o, double&, int& c, const double* arm) {
         return VantrelCheckProgram(arm, v.data(), 0, v.data(), 2147483647, nullptr, o.data(), &c);
       }},
  };
  for (const Case& c : cases) {
    received.texts.clear();
    received.codes.clear();
    EXPECT_EQ(c.call(values, out, rms, count, kArm), VANTREL_BAD_ARGUMENT) << c.text;
    EXPECT_EQ(received.texts, std::vector<std::string>{c.text});
    EXPECT_EQ(received.codes, std::vector<int>{503}) << c.text;
    EXPECT_EQ(out, std::vector<double>(6 * 16, 7.0)) << c.text << ": nothing written";
    EXPECT_EQ(rms, 7.0) << c.text;
  }
  // An operation that refuses without a report of its own: the function named.
  const double notFinite[6] = {0, std::nan(""), 0, 0, 0, 0};
  // Only 18 of the 36 values are listed; the rest are zero by aggregate initialisation. The two
  // calls that use this arm are spoiled by configuration 8, where 7 is the last, and by a NaN axis
  // value.
  const double exampleArm[36] = {150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350, -185, -155, -130, -350,
                                 -130, -350};
  received.texts.clear();
  struct Refusal {
    const char* function;
    int status;
  };
  // Elements of a braced list are evaluated in order, so the k-th report belongs to the k-th
  // entry. The texts must be cleared before this line, because the calls run while the array is
  // built.
  const Refusal refusals[] = {
      {"VantrelJacobian", VantrelJacobian(kArm, values.data(), 2, out.data(), &rms, out.data())},
      {"VantrelComposePoses", VantrelComposePoses(notFinite, values.data(), out.data())},
      {"VantrelAxisAngles", VantrelAxisAngles(exampleArm, values.data(), 8, out.data())},
      {"VantrelForward", VantrelForward(exampleArm, notFinite, out.data())},
  };
  ASSERT_EQ(received.texts.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(refusals[k].status, VANTREL_BAD_ARGUMENT) << refusals[k].function;
    EXPECT_EQ(received.texts[k].rfind(refusals[k].function, 0), 0u) << received.texts[k];
  }
}

}  // namespace
}  // namespace vantrel
