// VantrelMatrixToPose names its tolerance when it refuses a matrix: 1e-5,
// where the rotation forms of VantrelConvertPoses take 1e-6.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/vantrel.h"
#include "platform/message_sink.h"
#include "tests/exports/received_reports.h"

namespace vantrel {
namespace {

using Received = testing::ReceivedReports;
using testing::RecordReport;

TEST(MatrixRefusal, NamesTheToleranceOfEachDoor) {
  const InstalledSink saved = SetMessageSink(nullptr, nullptr);
  Received received;
  VantrelSetReportHandler(&RecordReport, &received);
  VantrelSetMessageLanguage("en");
  struct Case {
    double first;   // element 0 of the rotation block
    int toPose;     // VantrelMatrixToPose
    int converted;  // VantrelConvertPoses from the matrix form
  };
  // Within 1e-6, between the two tolerances, beyond both.
  const Case cases[] = {{1.0000004, 0, 0}, {1.000005, 0, -1}, {1.00005, -2, -1}};
  for (const Case& c : cases) {
    const double matrix[16] = {c.first, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
    double pose[6] = {7, 7, 7, 7, 7, 7};
    received = Received();
    EXPECT_EQ(VantrelMatrixToPose(matrix, pose), c.toPose) << c.first;
    if (c.toPose == -2) {
      EXPECT_EQ(received.codes, std::vector<int>{614});
      EXPECT_EQ(received.texts, std::vector<std::string>{
                                    "VantrelMatrixToPose: not a rigid transformation (row 4 0, 0, 0, 1 and the rotation "
                                    "block orthonormal within 1e-5 with a positive determinant)"});
      for (double v : pose) EXPECT_EQ(v, 7.0);
    } else {
      EXPECT_TRUE(received.codes.empty()) << c.first;
    }
    received = Received();
    EXPECT_EQ(VantrelConvertPoses("matrix", "pose", 1, matrix, pose), c.converted) << c.first;
    if (c.converted == -1) {
      ASSERT_EQ(received.texts.size(), 1u);
      EXPECT_NE(received.texts[0].find("within 1e-6"), std::string::npos) << received.texts[0];
    }
  }
  VantrelSetReportHandler(nullptr, nullptr);
  VantrelSetMessageLanguage("de");
  SetMessageSink(saved.sink, saved.context);
}

}  // namespace
}  // namespace vantrel
