/*
 * Checks which arm descriptions are refused, with which report, and that the operations taking an
 * arm refuse them alike. One table of cases drives both tests: each case changes a few values of a
 * valid example arm and names the expected code and English text. The first test calls the check
 * directly, the second goes through the operations and looks at their status and reports. Code 611
 * stands for a value that is not finite, 612 for a negative length and 613 for crossed limits.
 */
#include "operations/arm_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "operations/arm_operations.h"
#include "operations/move_operations.h"

namespace vantrel {
namespace operations {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// examples/arm.json
const ArmValues kArm{150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350, -185, -155, -130, -350, -130, -350,
                     0,   0,   0,   0,   0,   0,   0,   0,  0,   0,   0,   0,   0,    0,    150,  0,    0,    0};

// Keeps order and duplicates, so comparing the lists also catches a fault reported twice.
std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

// The index counts through the flat arm values: 0 to 5 are the lengths, 6 to 11 the upper and 12
// to 17 the lower limits of axes 1 to 6, then the frames from 18 on. {13, 36} thus lifts the lower
// limit of axis 2 to 36, above its upper limit of 35.
struct Change {
  std::size_t index;
  double value;
};

struct Case {
  const char* what;
  std::vector<Change> changes;
  int code;             // 0: an arm
  const char* english;  // the report's English text
};

// The edges matter here: -0.0 passes because it is not less than 0, while -1e-300 is refused, so
// there is no tolerance. Where several values are wrong, a non-finite one is reported before a
// negative one, and of two negative lengths the one with the lower index is named, whatever order
// the changes have.
const Case kCases[] = {
    {"the example arm", {}, 0, ""},
    {"side offset and height of either sign", {{2, -115}, {5, -450}}, 0, ""},
    {"every length 0", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 0, ""},
    {"a negative zero length", {{1, -0.0}}, 0, ""},
    {"equal limits (a fixed axis)", {{11, 0}, {17, 0}}, 0, ""},
    {"negative upper arm", {{1, -600}}, 612, "Arm: the length upperArmLength is negative"},
    {"negative shoulder offset", {{0, -1e-300}}, 612, "Arm: the length shoulderOffset is negative"},
    {"negative forearm", {{3, -620}}, 612, "Arm: the length forearmLength is negative"},
    {"negative flange distance", {{4, -100}}, 612, "Arm: the length flangeDistance is negative"},
    {"the first negative length named", {{4, -1}, {1, -1}}, 612, "Arm: the length upperArmLength is negative"},
    {"lower limit above upper", {{13, 36}}, 613, "Arm: the lower limit of axis 2 is above its upper limit"},
    {"limits swapped on axis 6", {{11, -350}, {17, 350}}, 613,
     "Arm: the lower limit of axis 6 is above its upper limit"},
    {"a length not a number", {{2, kNaN}}, 611, "Arm: a value of forearmOffset is not finite"},
    {"an infinite limit", {{15, -kInf}}, 611, "Arm: a value of lowerLimits is not finite"},
    {"a tool value not finite", {{35, kInf}}, 611, "Arm: a value of tool is not finite"},
    {"not finite before negative", {{1, -600}, {20, kNaN}}, 611, "Arm: a value of root is not finite"},
};

ArmValues ArmOf(const Case& c) {
  // Works on a copy, so no case sees the changes of another.
  ArmValues arm = kArm;
  for (const Change& change : c.changes) arm[change.index] = change.value;
  return arm;
}

TEST(ArmCheck, RefusesWhatIsNoArmAndNamesTheValue) {
  for (const Case& c : kCases) {
    Reports reports;
    const bool refused = RefuseArm(ArmOf(c), &reports);
    EXPECT_EQ(refused, c.code != 0) << c.what;
    EXPECT_EQ(ArmFault(ArmOf(c)).empty(), c.code == 0) << c.what;
    if (c.code == 0) {
      EXPECT_TRUE(reports.empty()) << c.what;
      // An accepted arm has no report, so the checks on reports[0] must be skipped.
      continue;
    }
    ASSERT_EQ(reports.size(), 1u) << c.what;
    EXPECT_EQ(reports[0].code, c.code) << c.what;
    EXPECT_EQ(reports[0].english, c.english) << c.what;
    // ArmFault returns the German text itself, empty for a valid arm, and must match the report
    // word for word.
    EXPECT_EQ(reports[0].german, ArmFault(ArmOf(c))) << c.what;
  }
}

// Every operation on an arm refuses it alike: a bad argument with the one
// report, nothing computed; an admissible arm is computed as before.
TEST(ArmCheck, EveryArmOperationRefusesTheSameArms) {
  const PoseValues target{1000, 0, 800, 0, 90, 0};
  const AxisValues axes{0, 10, -10, 0, 20, 0};
  for (const Case& c : kCases) {
    const ArmValues arm = ArmOf(c);
    const std::vector<int> expected = c.code == 0 ? std::vector<int>{} : std::vector<int>{c.code};
    // The operations return different result types; this takes from each the two parts they share,
    // so that one loop can judge them all.
    struct Outcome {
      const char* operation;
      Status status;
      Reports reports;
    };
    const AxesResult one = AxisAngles(arm, target, 0);
    const AllAxesResult all = AllAxisAngles(arm, target);
    const NearestAxesResult nearest = NearestAxisAngles(arm, target, axes, 0);
    const ForwardResult forward = Forward(arm, axes);
    const JacobianResult jacobian = Jacobian(arm, axes, 0);
    const MoveCheckResult move = CheckMove(arm, MoveStart{axes, -1}, MoveTarget{1, true, {0, 12, -10, 0, 20, 0}},
                                           DefaultMoveOptions());
    // The program is empty, so the refusal must come from checking the arm itself and not from
    // checking a move.
    const ProgramCheckResult program = CheckProgram(arm, MoveStart{axes, -1}, {}, DefaultMoveOptions());
    const Outcome outcomes[] = {{"AxisAngles", one.status, one.reports},
                                {"AllAxisAngles", all.status, all.reports},
                                {"NearestAxisAngles", nearest.status, nearest.reports},
                                {"Forward", forward.status, forward.reports},
                                {"Jacobian", jacobian.status, jacobian.reports},
                                {"CheckMove", move.status, move.reports},
                                {"CheckProgram", program.status, program.reports}};
    for (const Outcome& o : outcomes) {
      if (c.code != 0) {
        EXPECT_EQ(o.status, Status::kBadArgument) << c.what << ", " << o.operation;
        EXPECT_EQ(Codes(o.reports), expected) << c.what << ", " << o.operation;
      } else {
        // An accepted arm may still fail for other reasons, such as a target out of reach when
        // every length is 0. Only the bad-argument status and the codes 611 to 613 are ruled out.
        EXPECT_NE(o.status, Status::kBadArgument) << c.what << ", " << o.operation;
        for (int code : Codes(o.reports)) {
          EXPECT_TRUE(code < 611 || code > 613) << c.what << ", " << o.operation;
        }
      }
    }
    // A refused arm must leave no computed axes in the move result.
    EXPECT_TRUE(c.code == 0 || move.move.axes.empty()) << c.what;
  }
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
