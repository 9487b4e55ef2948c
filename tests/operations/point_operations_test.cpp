/*
 * Checks three calculations on measured points: a base from three points, the best fit between two
 * point lists, and the tool point from several flange poses. Base and fit results are compared
 * with direct calls to the point and solver routines, while the tool point is checked against
 * poses built from a known tip. Point and the solver arrays count from 1 and the operations' value
 * arrays from 0, so the tests convert between them. Other cases separate results with a caveat,
 * results without an answer and refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "operations/base_from_points.h"
#include "operations/best_fit.h"
#include "operations/tool_point.h"
#include "points/point_transform.h"
#include "points/three_point_frame.h"
#include "solvers/best_fit_report.h"
#include "solvers/closed_form_fit.h"
#include "solvers/pair_fit.h"
#include "tests/support/double_bits.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace operations {
namespace {

using testing::DoubleBits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns the codes in report order, so {117, 602} also requires that 117 comes first.
std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

TEST(BaseFromPoints, GivesTheThreePointFrameAndNamesItsCaveats) {
  struct Case {
    PointValues origin, onX, inXY;
    Status status;
    std::vector<int> codes;
  };
  // In the first case X points along (0, 5, 0) and the third point lies at (-10, 0, 0) from the
  // origin, so the base is turned 90 degrees about Z with no caveat.
  const Case cases[] = {
      {{10, 20, 30}, {10, 25, 30}, {0, 20, 30}, Status::kAnswered, {}},
      // On one line: the Y axis from a coordinate axis.
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, Status::kCaveat, {601}},
      // The third point at the origin: the library's own report, too.
      {{1, 1, 1}, {2, 1, 1}, {1, 1, 1}, Status::kCaveat, {117, 601}},
  };
  testing::RecordingSink sink;
  for (const Case& c : cases) {
    const BaseResult result = BaseFromPoints(c.origin, c.onX, c.inXY);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(Codes(result.reports), c.codes);
    Pose expected;
    // A nonzero return means the three points span no plane. The pose is still filled in, so it is
    // compared for the degenerate cases too.
    const int degenerate = FrameFromThreePositions(c.origin.data(), c.onX.data(), c.inXY.data(), 1.0, &expected);
    EXPECT_EQ(result.spansNoPlane, degenerate != 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(result.base[i]), DoubleBits(FromPose(expected)[i]));
  }
}

TEST(BaseFromPoints, NoAnswerWhenTheXAxisHasNoDirectionAndRefusesNonFinite) {
  // The origin and the point on X coincide, so no X direction exists. That is worse than points on
  // one line, which still give a base with a caveat.
  const BaseResult coincident = BaseFromPoints({1, 2, 3}, {1, 2, 3}, {0, 5, 3});
  EXPECT_EQ(coincident.status, Status::kNoAnswer);
  EXPECT_EQ(Codes(coincident.reports), (std::vector<int>{117, 602}));
  // The toolkit's values: the origin, angles 0.
  EXPECT_EQ(coincident.base, (PoseValues{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(BaseFromPoints({1, 2, kNaN}, {4, 5, 6}, {7, 8, 9}).status, Status::kBadArgument);
  // HUGE_VAL is infinity, so this covers the other kind of non-finite value, in the last point.
  EXPECT_EQ(BaseFromPoints({1, 2, 3}, {4, 5, 6}, {7, HUGE_VAL, 9}).status, Status::kBadArgument);
}

// Moves the points by the pose and shifts X and Y by the noise in opposite directions, swapping
// the signs from point to point so that the shifts are not one common translation. Each point ends
// up noise times the square root of 2 away: 0.0141 for 0.01 and 0.707 for 0.5, below and above the
// threshold of 0.1 used in the tests.
std::vector<PointValues> Moved(const std::vector<PointValues>& points, const Pose& pose, double noise) {
  std::vector<PointValues> moved;
  double sign = 1.0;
  for (const PointValues& p : points) {
    const Point q = TransformPoint(pose, ToPoint(p));
    moved.push_back({q[1] + sign * noise, q[2] - sign * noise, q[3]});
    sign = -sign;
  }
  return moved;
}

// The six points do not share a plane, so they determine the rotation fully.
const std::vector<PointValues> kReference = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {50, 60, 70}, {-30, 20, 10}};

TEST(BestFit, EitherMethodGivesTheSolversBitsAndEvaluatesEveryPair) {
  const std::vector<PointValues> measured = Moved(kReference, Pose(1, 2, 3, 10, -5, 20), 0.01);
  // The solvers read elements 1 to count, so the arrays have one extra element at the front that
  // stays unused.
  std::vector<Point> reference(kReference.size() + 1), measuredPoints(kReference.size() + 1);
  for (std::size_t k = 0; k < kReference.size(); ++k) {
    reference[k + 1] = ToPoint(kReference[k]);
    measuredPoints[k + 1] = ToPoint(measured[k]);
  }
  const unsigned count = static_cast<unsigned>(kReference.size());
  Pose optimum;
  ClosedFormFit(count, reference.data(), measuredPoints.data(), &optimum);
  const PairFit library = FitPointPairs(count, reference.data(), measuredPoints.data(), 0.1);
  // The closed form's distances come from its rotation and translation.
  const vantrel::BestFitResult closed =
      ClosedFormBestFit(std::vector<Point>(reference.begin() + 1, reference.end()),
                        std::vector<Point>(measuredPoints.begin() + 1, measuredPoints.end()));
  for (FitMethod method : {FitMethod::kLibrary, FitMethod::kClosedForm}) {
    const BestFitResult fit = BestFit(method, kReference, measured, 0.1);
    const Pose expected = method == FitMethod::kLibrary ? library.pose : optimum;
    EXPECT_EQ(fit.status, Status::kAnswered) << FitMethodName(method);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(DoubleBits(fit.pose[i]), DoubleBits(FromPose(expected)[i]));
    ASSERT_EQ(fit.after.size(), kReference.size());
    for (std::size_t k = 0; k < kReference.size(); ++k) {
      // The library's distances are recomputed from its pose. For the closed form the expected
      // values are the solver's own residuals, since going through the pose's angles could change
      // the last bits.
      EXPECT_EQ(fit.after[k], method == FitMethod::kLibrary
                                  ? Distance(reference[k + 1], TransformPoint(expected, measuredPoints[k + 1]))
                                  : closed.figures.residuals[k].length);
      // The distances before the fit use the points as given, without any pose.
      EXPECT_EQ(fit.before[k], Distance(reference[k + 1], measuredPoints[k + 1]));
    }
    EXPECT_TRUE(fit.withinThreshold);
    // The optimum comes from the closed form whichever method was asked for, so a library fit can
    // be judged against it.
    EXPECT_EQ(fit.optimumRms, closed.figures.rms);
    EXPECT_NEAR(fit.optimumRms, RootMeanSquareDistance(count, reference.data(), measuredPoints.data(), optimum),
                1e-12);
    EXPECT_TRUE(fit.reports.empty());
  }
  // The last argument asks for the library's text; without it the text stays empty.
  EXPECT_FALSE(BestFit(FitMethod::kLibrary, kReference, measured, 0.1, true).libraryText.empty());
  EXPECT_TRUE(BestFit(FitMethod::kLibrary, kReference, measured, 0.1).libraryText.empty());
}

TEST(BestFit, NamesPairsBeyondTheThresholdAndPairsOnALine) {
  const std::vector<PointValues> measured = Moved(kReference, Pose(1, 2, 3, 10, -5, 20), 0.5);
  const BestFitResult beyond = BestFit(FitMethod::kClosedForm, kReference, measured, 0.1);
  EXPECT_EQ(beyond.status, Status::kCaveat);
  EXPECT_FALSE(beyond.withinThreshold);
  EXPECT_EQ(Codes(beyond.reports), std::vector<int>{605});
  // The line is fitted to itself, so no distance can exceed the threshold and 604 is the only
  // caveat. The rotation about the line remains open.
  const std::vector<PointValues> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const BestFitResult onALine = BestFit(FitMethod::kClosedForm, line, line, 0.1);
  EXPECT_EQ(onALine.status, Status::kCaveat);
  EXPECT_TRUE(onALine.spansNoPlane);
  EXPECT_EQ(Codes(onALine.reports), std::vector<int>{604});
}

TEST(BestFit, RefusesBadArguments) {
  // Three points are too few for the library method but enough for the closed form.
  const std::vector<PointValues> three(kReference.begin(), kReference.begin() + 3);
  std::vector<PointValues> withNaN = kReference;
  withNaN[4][1] = kNaN;
  EXPECT_EQ(BestFit(FitMethod::kLibrary, three, three, 0.1).status, Status::kBadArgument);
  EXPECT_EQ(BestFit(FitMethod::kClosedForm, three, three, 0.1).status, Status::kAnswered);
  EXPECT_EQ(BestFit(FitMethod::kClosedForm, kReference, three, 0.1).status, Status::kBadArgument);
  const BestFitResult notFinite = BestFit(FitMethod::kLibrary, kReference, withNaN, 0.1);
  EXPECT_EQ(notFinite.status, Status::kBadArgument);
  // A refusal over a NaN does not empty the result, so callers must look at the status before
  // using the distances.
  EXPECT_EQ(notFinite.after.size(), kReference.size()) << "the solvers' values are still given";
  EXPECT_EQ(BestFit(FitMethod::kLibrary, kReference, kReference, -0.1).status, Status::kBadArgument);
  EXPECT_EQ(BestFit(FitMethod::kLibrary, kReference, kReference, kNaN).status, Status::kBadArgument);
}

TEST(FitMethod, OneNameEachAndTheOldSpellingAccepted) {
  // Starts at the other value, so the first parse passes only if it really writes the method.
  FitMethod method = FitMethod::kClosedForm;
  EXPECT_TRUE(ParseFitMethod("library", &method));
  EXPECT_EQ(method, FitMethod::kLibrary);
  EXPECT_TRUE(ParseFitMethod("closed-form", &method));
  EXPECT_EQ(method, FitMethod::kClosedForm);
  // The old spelling is only read; the name given back for this method is "library".
  EXPECT_TRUE(ParseFitMethod("gauss-newton", &method));
  EXPECT_EQ(method, FitMethod::kLibrary);
  // Names must match exactly, including case, hyphen and the absence of spaces.
  for (const char* bad : {"", "Library", "closed_form", "library "}) EXPECT_FALSE(ParseFitMethod(bad, &method));
  EXPECT_STREQ(FitMethodName(FitMethod::kLibrary), "library");
  EXPECT_STREQ(FitMethodName(FitMethod::kClosedForm), "closed-form");
}

TEST(ToolPoint, FindsThePointThatStaysAndRefusesWhatDoesNotFixIt) {
  // A tip at (0, 0, 100) in the flange, kept at (500, 0, 0) in four orientations.
  const Point tip(0, 0, 100);
  std::vector<PoseValues> poses;
  const double angles[4][3] = {{0, 0, 180}, {30, 10, 170}, {-40, -15, 160}, {90, 20, -170}};
  for (const auto& a : angles) {
    const Pose turn(0, 0, 0, a[0], a[1], a[2]);
    const Point offset = TransformPoint(turn, tip);
    // The offset is the tip turned but not moved. Placing the flange at (500, 0, 0) minus the
    // offset brings the tip back to (500, 0, 0) in every orientation.
    poses.push_back({500 - offset[1], -offset[2], -offset[3], a[0], a[1], a[2]});
  }
  const ToolPointResult result = ToolPoint(poses);
  EXPECT_EQ(result.status, Status::kAnswered);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(result.tool[i], FromPoint(tip)[i], 1e-6);
  EXPECT_NEAR(result.fixedPoint[0], 500.0, 1e-6);
  EXPECT_NEAR(result.rms, 0.0, 1e-6);
  // With four equal poses every point of the flange stays in place, so none can be singled out.
  // The quality is then -1.
  const std::vector<PoseValues> same(4, PoseValues{1, 2, 3, 0, 0, 0});
  const ToolPointResult undetermined = ToolPoint(same);
  EXPECT_EQ(undetermined.status, Status::kNoAnswer);
  EXPECT_EQ(Codes(undetermined.reports), std::vector<int>{606});
  EXPECT_EQ(undetermined.quality, -1.0);
  EXPECT_EQ(ToolPoint(std::vector<PoseValues>(poses.begin(), poses.begin() + 3)).status, Status::kBadArgument);
  // This changes poses, so it has to come after the checks that need them intact.
  poses[2][3] = kNaN;
  EXPECT_EQ(ToolPoint(poses).status, Status::kBadArgument);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
