/*
 * Drives pose, point, arm, fit and averaging operations with finite numbers so large that
 * converting, subtracting or squaring them would overflow. The first test runs a table of calls,
 * reduces each result to its status and reports, and expects one report with a given code and row;
 * the hand-eye call is checked apart because its code lies outside the 660 to 663 group. The
 * second test probes the limits from both sides, calling the range helpers directly as well as
 * through operations. The third shows that large values whose result still fits are answered
 * exactly, and that a wider spread is refused.
 */
#include "operations/value_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "operations/arm_operations.h"
#include "operations/base_fit.h"
#include "operations/base_from_points.h"
#include "operations/best_fit.h"
#include "operations/hand_eye.h"
#include "operations/move_operations.h"
#include "operations/pose_operations.h"
#include "operations/rotation_form_operations.h"
#include "operations/tool_point.h"

namespace vantrel {
namespace operations {
namespace {

// The values fill ArmValues by position, so inserting or dropping one shifts the meaning of those
// after it.
const ArmValues kArm{150, 600, 115, 620, 100, 450, 185, 35, 154, 350, 130, 350, -185, -155, -130, -350, -130, -350,
                     0,   0,   0,   0,   0,   0,   0,   0,  0,   0,   0,   0,   0,    0,    150,  0,    0,    0};

// Six flange poses turning about three axes around one tool point.
std::vector<PoseValues> FlangePoses() {
  // Each call builds a new vector, so toolPoses and farTool below can be spoiled independently.
  return {{500, 0, 200, 0, 180, 0},  {480, 20, 210, 20, 160, 10}, {520, -15, 205, -25, 170, 0},
          {505, 10, 190, 0, 150, 30}, {490, -5, 215, 40, 175, -20}, {510, 5, 200, -10, 165, 15}};
}

// The operations return different result types; this common part lets them share one table of
// std::function<Outcome()>.
struct Outcome {
  Status status;
  Reports reports;
};

// Works for any result type with status and reports members, and copies both, so the temporary
// result may die afterwards.
template <typename Result>
Outcome Of(const Result& r) {
  return Outcome{r.status, r.reports};
}

// The first report with a code from 660 to 663, 0 for none.
int RangeCode(const Reports& reports) {
  // Reports are searched in order and codes outside the range are skipped, so an unrelated report
  // in front does not hide the match.
  for (const Report& r : reports) {
    if (r.code >= 660 && r.code <= 663) return r.code;
  }
  return 0;
}

// Every door calls these operations; each hostile value is refused with its
// report, never answered with not-a-number or infinity.
TEST(ValueRange, HostileValuesAreRefusedWithTheirReason) {
  const PoseValues zero{0, 0, 0, 0, 0, 0};
  const PoseValues bigB{100, 0, 0, 0, 1e308, 0};
  // Just past the limit: 6e307 * 3.14159 is about 1.885e308, above the largest double of about
  // 1.798e308.
  const PoseValues bigA{0, 0, 0, 6e307, 0, 0};
  // Each position is finite; their difference of 2e308 is not.
  const double farApart[2][6] = {{-1e308, 0, 0, 0, 0, 0}, {1e308, 0, 0, 0, 0, 0}};
  std::vector<PoseValues> toolPoses = FlangePoses();
  // Index 2 is the third pose, so the table expects row 2 for it.
  toolPoses[2][4] = 1e308;
  std::vector<PoseValues> farTool = FlangePoses();
  // At this size the added 1e160 swallows the original X, so all six poses end with the same X,
  // far beyond 1e150.
  for (PoseValues& p : farTool) p[0] += 1e160;
  const std::vector<PoseValues> robot = {{500, 0, 200, 0, 180, 0}, {480, 20, 210, 1e308, 160, 10},
                                         {520, -15, 205, -25, 170, 0}};
  // Six values for each of the three robot poses.
  const std::vector<double> views(18, 0.1);
  // The first three pairs differ by 1 in X and are harmless; the fourth, index 3, carries the
  // 1e154 that must be refused.
  const std::vector<PointValues> reference{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {1e154, 0, 0}};
  const std::vector<PointValues> measured{{1, 0, 0}, {101, 0, 0}, {1, 100, 0}, {1e154, 1, 0}};

  struct Case {
    const char* name;
    std::function<Outcome()> run;
    Status status;
    int code;
    // Zero-based index of the offending input, or -1 where the report names no row.
    long row;
  };
  // The lambdas capture the locals above by reference and run later in the loop, so those locals
  // must stay alive and unchanged until then.
  const Case cases[] = {
      {"compose, left B 1e308", [&] { return Of(Compose(bigB, zero)); }, Status::kBadArgument, 660, -1},
      {"compose, right A 6e307", [&] { return Of(Compose(zero, bigA)); }, Status::kBadArgument, 660, -1},
      {"invert", [&] { return Of(Invert(bigB)); }, Status::kBadArgument, 660, -1},
      {"matrix", [&] { return Of(PoseToMatrix(bigA)); }, Status::kBadArgument, 660, -1},
      {"transform points", [&] { return Of(TransformPoints(bigB, {{1, 2, 3}})); }, Status::kBadArgument, 660, -1},
      {"axis angles", [&] { return Of(AxisAngles(kArm, {1000, 0, 800, 0, 1e308, 0}, 0)); }, Status::kBadArgument,
       660, -1},
      {"all axis angles", [&] { return Of(AllAxisAngles(kArm, {1000, 0, 800, 0, 90, 1e308})); },
       Status::kBadArgument, 660, -1},
      {"nearest axis angles", [&] { return Of(NearestAxisAngles(kArm, {1000, 0, 800, -1e308, 90, 0}, {}, 0)); },
       Status::kBadArgument, 660, -1},
      {"tool point, pose 3 B 1e308", [&] { return Of(ToolPoint(toolPoses)); }, Status::kBadArgument, 660, 2},
      {"tool point, X beyond 1e150", [&] { return Of(ToolPoint(farTool)); }, Status::kNoAnswer, 661, -1},
      {"pose distance, 2e308 apart", [&] { return Of(PoseDistance("pose", farApart[0], farApart[1])); },
       Status::kBadArgument, 663, -1},
      {"base, three points at 1e154",
       [&] { return Of(BaseFromPoints({0, 0, 0}, {1e154, 1e154, 0}, {-1e154, 1e154, 0})); }, Status::kNoAnswer, 662,
       -1},
      {"base, many points, one at 1e300",
       [&] { return Of(BaseFromManyPoints({0, 0, 0}, {{100, 0, 0}, {1e300, 0, 0}}, {{0, 100, 0}})); },
       Status::kNoAnswer, 662, 1},
      {"check move, target", [&] {
         // The start and the first target are ordinary; the second target holds bigB, hence row 1.
         return Of(CheckProgram(kArm, MoveStart{{1000, 0, 800, 0, 90, 0}, 0},
                                {MoveTarget{0, false, {1000, 0, 790, 0, 90, 0}}, MoveTarget{0, false, bigB}},
                                DefaultMoveOptions()));
       }, Status::kBadArgument, 660, 1},
      {"check move, start", [&] {
         return Of(CheckMove(kArm, MoveStart{{1000, 0, 800, 0, 1e308, 0}, 0}, MoveTarget{1, true, zero},
                             DefaultMoveOptions()));
       }, Status::kBadArgument, 660, -1},
      {"best fit, pair 4 at 1e154", [&] { return Of(BestFit(FitMethod::kClosedForm, reference, measured, 1.0)); },
       Status::kNoAnswer, 662, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = c.run();
    EXPECT_EQ(o.status, c.status);
    // Must be an ASSERT: the next lines read reports[0]. A failure here ends the whole test, so
    // later cases do not run.
    ASSERT_EQ(o.reports.size(), 1u) << (o.reports.empty() ? "" : o.reports[0].english);
    EXPECT_EQ(o.reports[0].code, c.code) << o.reports[0].english;
    EXPECT_EQ(o.reports[0].row, c.row);
  }

  // The hand-eye calibration names the robot pose with its own report.
  const HandEyeCalibration handEye =
      CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kRotationVector, HandEyeSettings{}, robot, views);
  EXPECT_EQ(handEye.status, Status::kBadArgument);
  ASSERT_FALSE(handEye.reports.empty());
  EXPECT_EQ(handEye.reports[0].code, 443);
  // The text counts poses from 1: the bad angle sits in robot[1].
  EXPECT_EQ(handEye.reports[0].english, "HandEye: pose 2 is not finite or too large");
}

TEST(ValueRange, TheLimitsLieWhereTheArithmeticOverflows) {
  // 5e307 degrees still has finite radians (5e307 * 3.141592654 < 1.8e308).
  const PoseValues large{100, 0, 0, 5e307, 0, 0};
  EXPECT_TRUE(PoseAnglesConvertible(large));
  EXPECT_EQ(Compose(large, large).status, Status::kAnswered);
  // The sign does not matter: 5.8e307 * 3.14159 is about 1.82e308 and overflows in either
  // direction.
  EXPECT_FALSE(PoseAnglesConvertible({0, 0, 0, 0, 0, -5.8e307}));
  // Values that are not finite are left to the callers' own checks.
  EXPECT_TRUE(PoseAnglesConvertible({0, 0, 0, std::nan(""), INFINITY, 0}));
  // The limit is inclusive: exactly 1e150 passes with either sign, and a slightly larger magnitude
  // in the last coordinate alone fails.
  const double edge[3] = {1e150, -1e150, 0};
  const double beyond[3] = {0, 0, -1.0000001e150};
  EXPECT_TRUE(CoordinatesModerate(edge, 3));
  EXPECT_FALSE(CoordinatesModerate(beyond, 3));
  // Three points at 1e150 still give the base of the plane they span.
  const BaseResult base = BaseFromPoints({0, 0, 0}, {1e150, 1e150, 0}, {-1e150, 1e150, 0});
  EXPECT_EQ(base.status, Status::kAnswered);
  // The X axis runs from the origin to (1e150, 1e150, 0), a turn of 45 degrees about z, which is
  // element 3 of the base.
  EXPECT_NEAR(base.base[3], 45.0, 1e-6);
  // The report texts name the argument, in English and German.
  EXPECT_EQ(PoseAngleTooLarge("left").english, "left: a pose angle too large to convert");
  EXPECT_EQ(PoseAngleTooLarge("left").german, "left: Ein Posenwinkel ist zu groß zum Umrechnen");
  EXPECT_EQ(PointCoordinateTooLarge("origin").code, 662);
  EXPECT_EQ(RangeCode({PositionsTooFarApart()}), 663);
}

TEST(ValueRange, SpreadsThatOverflowTheirSquaresStayExact) {
  // The RMS of two positions 1e308 from their mean is 1e308, not infinity.
  const double poses[12] = {1e308, 0, 0, 0, 0, 0, -1e308, 0, 0, 0, 0, 0};
  const MeanResult mean = MeanPose("pose", poses, 2, nullptr);
  EXPECT_EQ(mean.status, Status::kAnswered);
  EXPECT_EQ(mean.rmsLength, 1e308);
  EXPECT_EQ(mean.pose[0], 0.0);
  // Positions whose spread itself overflows are refused.
  const double wide[12] = {1.7e308, 0, 0, 0, 0, 0, -1.7e308, 0, 0, 0, 0, 0};
  // Equal weights would put the mean at 0 with finite deviations of 1.7e308. Weight 0 on the
  // second pose moves the mean onto the first, leaving the other 3.4e308 away.
  const double weights[2] = {1.0, 0.0};
  const MeanResult refused = MeanPose("pose", wide, 2, weights);
  EXPECT_EQ(refused.status, Status::kBadArgument);
  EXPECT_EQ(RangeCode(refused.reports), 663);
  // Within range the distance is what it always was.
  const double a[6] = {1e307, 0, 0, 0, 0, 0}, b[6] = {-1e307, 0, 0, 0, 0, 0};
  const DistanceResult d = PoseDistance("pose", a, b);
  EXPECT_EQ(d.status, Status::kAnswered);
  // Exact equality is asked for, although the square of 2e307 does not fit a double.
  EXPECT_EQ(d.length, 2e307);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
