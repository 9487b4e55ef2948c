/*
 * Checks BaseFromPoints, which derives a base from a taught origin, points on the X axis and
 * points in the XY plane, against known geometry and separate calculations. Teach makes noisy
 * points from a known pose, and FitWithEigen repeats the fit by singular value decomposition, so
 * axes, residuals and quality figures are compared with values that owe nothing to the solver. The
 * smallest input, one point per list, is held to FrameFromThreePoints instead. The later cases
 * feed points that cannot settle the answer and check status, caveats and the side of each point.
 * Residuals and sides come in one order throughout: the X points first, then the XY points.
 */
#include "solvers/base_from_points.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "points/three_point_frame.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

bool Has(const std::vector<FitCaveat>& caveats, FitCaveat caveat) {
  return std::find(caveats.begin(), caveats.end(), caveat) != caveats.end();
}

// The allowed error scales with the expected value, so an expected value of exactly zero demands
// an exact match. A NaN on either side fails, because a comparison with NaN is false.
void ExpectRelative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected)) << what << ": " << actual << " vs "
                                                                            << expected;
}

// Point counts its coordinates from 1, Eigen from 0.
Eigen::Vector3d E(const Point& p) { return Eigen::Vector3d(p[1], p[2], p[3]); }

// The axes are the columns of the rotation, and its indices start at 0: column 0 is X, 1 is Y, 2
// is Z.
Eigen::Vector3d Axis(const BaseFromPointsResult& base, int column) {
  return Eigen::Vector3d(base.rotation[0][column], base.rotation[1][column], base.rotation[2][column]);
}

// One X point gives two equations and one XY point gives one, just enough for the three unknown
// turns. The fit therefore has to reproduce the three-point frame with no residual, and has
// nothing left over to judge the points by.
TEST(BaseFromPoints, ThreePointsGiveTheThreePointFrame) {
  struct Case {
    const char* name;
    Point origin, onX, inXY;
  } cases[] = {
      {"identity", Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)},
      {"turned and moved", Point(10, 20, 30), Point(10, 25, 30), Point(0, 20, 30)},
      {"plane point not square", Point(0, 0, 0), Point(2, 0, 0), Point(5, 3, 0)},
      {"general", Point(812.5, -340.25, 97.0), Point(1300.0, -100.0, 120.0), Point(700.0, 200.0, 400.0)},
      {"upside down", Point(100, 100, 100), Point(100, 100, -500), Point(-300, 100, 80)},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    // FrameFromThreePoints takes its points from index 1, so the first slot is only filler.
    Point points[4] = {Point(), c.origin, c.onX, c.inXY};
    Pose expected;
    ASSERT_EQ(FrameFromThreePoints(points, 1.0, &expected), 0) << c.name;
    const BaseFromPointsResult base = BaseFromPoints(c.origin, {c.onX}, {c.inXY});
    EXPECT_EQ(base.status, FitStatus::kAnsweredWithCaveat) << c.name;
    EXPECT_TRUE(Has(base.caveats, FitCaveat::kNoRedundancy)) << c.name;
    // A near gimbal lock is the one further caveat allowed here; the count makes any other one
    // fail the case.
    EXPECT_EQ(base.caveats.size(), Has(base.caveats, FitCaveat::kAnglesNearGimbalLock) ? 2u : 1u) << c.name;
    const double got[6] = {base.pose.X, base.pose.Y, base.pose.Z, base.pose.A, base.pose.B, base.pose.C};
    const double want[6] = {expected.X, expected.Y, expected.Z, expected.A, expected.B, expected.C};
    // The raw angles are compared, so both functions must also choose the same notation for a
    // turn: 180 against -180 would fail.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << c.name << ", value " << i;
    EXPECT_LT(base.figures.max, 1e-9) << c.name;
    // A single XY point and the origin do not fix a plane by themselves, so there is nothing to
    // measure squareness against.
    EXPECT_TRUE(std::isnan(base.squarenessDegrees)) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

// The points carry the noise, while `truth` holds the axes before it, so a fit can be compared
// with what was really there.
struct Taught {
  Point origin;
  std::vector<Point> onX, inXY;
  Eigen::Matrix3d truth;  // columns: the true axes
};

// A base turned by `mount`, taught with noise of `noise` on every point; the
// XY points lie in the true plane turned by `skew` degrees about the true Y.
Taught Teach(std::mt19937_64& random, const Pose& mount, int nx, int nxy, double noise, double skew = 0.0) {
  // The generator comes in by reference and moves on with each call, so repeated calls with the
  // same pose still give different points.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  const Frame frame(mount);
  Taught t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.truth(i, j) = frame[i + 1][j + 1];
  // The noise is added after the transformation, along the outer coordinates and with the same
  // spread in each. With `noise` at 0 the points are exact up to rounding.
  auto place = [&](double x, double y, double z) {
    const Point p = TransformPoint(frame, Point(x, y, z));
    return Point(p[1] + noise * normal(random), p[2] + noise * normal(random), p[3] + noise * normal(random));
  };
  // The origin is disturbed like the other points although the fit takes it as exact. Its error
  // therefore shows up as an extra turn, which the sigma test includes.
  t.origin = place(0, 0, 0);
  // The X points lie 200 to 800 ahead of the origin, far more than the noise, so the sense of the
  // axis is never in doubt.
  for (int k = 0; k < nx; ++k) t.onX.push_back(place(200.0 + 600.0 * unit(random), 0, 0));
  const double s = skew * 0.017453292519943295;
  for (int k = 0; k < nxy; ++k) {
    const double x = -200.0 + 800.0 * unit(random), y = 100.0 + 500.0 * unit(random);
    // Turning (x, y, 0) about Y leaves y alone, so the points keep their distance of 100 to 600 on
    // the positive side. With a skew of 5 degrees, x = 600 becomes about 597.7 and the height
    // about -52.3.
    t.inXY.push_back(place(x * std::cos(s), y, -x * std::sin(s)));
  }
  return t;
}

// The same fit with Eigen: the line's direction is the first right singular
// vector of the X points; the Y axis minimises the XY points' heights over
// the unit vectors across that line.
struct ReferenceBase {
  Eigen::Vector3d x, y, z;
};

// An index leaves that one point out of its list, for the leave-one-out figures; -1 keeps them
// all.
ReferenceBase FitWithEigen(const Taught& t, int skipX = -1, int skipXY = -1) {
  const Eigen::Vector3d o = E(t.origin);
  Eigen::MatrixXd X(t.onX.size() - (skipX >= 0 ? 1 : 0), 3);
  // `k` runs over all points but `row` advances only for those kept, so the matrix has no gap
  // where a point was skipped.
  for (size_t k = 0, row = 0; k < t.onX.size(); ++k)
    if (static_cast<int>(k) != skipX) X.row(row++) = (E(t.onX[k]) - o).transpose();
  ReferenceBase ref;
  ref.x = Eigen::JacobiSVD<Eigen::MatrixXd>(X, Eigen::ComputeFullV).matrixV().col(0);
  // A singular vector is fixed only up to its sign. A negative sum of the projections reverses it,
  // so that the points lie ahead of the origin on balance.
  if (X.rowwise().sum().sum() * 0.0 != 0.0 || (X * ref.x).sum() < 0) ref.x = -ref.x;
  // A basis across the line, and the plane's in-plane direction in it.
  const Eigen::Vector3d u = ref.x.unitOrthogonal(), v = ref.x.cross(u);
  // The part along the line is dropped, since it has no effect on a point's height over a plane
  // that contains the line.
  Eigen::MatrixXd W(t.inXY.size() - (skipXY >= 0 ? 1 : 0), 2);
  for (size_t k = 0, row = 0; k < t.inXY.size(); ++k)
    if (static_cast<int>(k) != skipXY) {
      const Eigen::Vector3d d = E(t.inXY[k]) - o;
      W.row(row++) << d.dot(u), d.dot(v);
    }
  // In two dimensions the squares along a direction and across it add up to a constant. The
  // direction with the largest spread is therefore also the one that leaves the smallest heights.
  const Eigen::Vector2d inPlane = Eigen::JacobiSVD<Eigen::MatrixXd>(W, Eigen::ComputeFullV).matrixV().col(0);
  ref.y = inPlane(0) * u + inPlane(1) * v;
  if ((W * inPlane).sum() < 0) ref.y = -ref.y;
  ref.z = ref.x.cross(ref.y);
  return ref;
}

TEST(BaseFromPoints, ManyPointsAgreeWithAnIndependentFit) {
  std::mt19937_64 random(77);
  // The last mount has B at 90 degrees, where A and C are not unique. The comparison below
  // therefore uses the axes and not the angles.
  const Pose mounts[] = {{1000, 200, 50, 30, 10, -5}, {-400, 900, 700, 120, -60, 170}, {0, 0, 0, 0, 90, 0}};
  for (const Pose& mount : mounts) {
    for (int nx : {1, 3, 8}) {
      const int nxy = 5;
      const Taught t = Teach(random, mount, nx, nxy, 0.05);
      const BaseFromPointsResult base = BaseFromPoints(t.origin, t.onX, t.inXY);
      const ReferenceBase ref = FitWithEigen(t);
      const std::string row = "B " + std::to_string(mount.B) + ", " + std::to_string(nx) + " X points";
      ASSERT_NE(base.status, FitStatus::kNoAnswer) << row;
      // Comparing the vectors themselves checks the sense too: a reversed axis would differ by 2.
      EXPECT_LT((Axis(base, 0) - ref.x).norm(), 1e-12) << row;
      EXPECT_LT((Axis(base, 1) - ref.y).norm(), 1e-12) << row;
      EXPECT_LT((Axis(base, 2) - ref.z).norm(), 1e-12) << row;
      const Eigen::Vector3d o = E(t.origin);
      double sum = 0.0, largest = 0.0;
      for (size_t k = 0; k < base.figures.residuals.size(); ++k) {
        const bool isX = k < t.onX.size();
        const Eigen::Vector3d d = E(isX ? t.onX[k] : t.inXY[k - t.onX.size()]) - o;
        // An X point may be off in both directions across its line, an XY point only in height
        // over the plane.
        const Eigen::Vector3d r = isX ? Eigen::Vector3d(d - d.dot(ref.x) * ref.x) : Eigen::Vector3d(d.dot(ref.z) * ref.z);
        const FitResidual& got = base.figures.residuals[k];
        // A lone X point lies on its line: its residual is rounding.
        const double floor = 1e-14 * d.norm();
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::fabs(got.vector[c] - r(c)), 1e-9 * r.norm() + floor) << row << ", " << k;
        EXPECT_LE(std::fabs(got.length - r.norm()), 1e-9 * r.norm() + floor) << row << ", " << k;
        sum += r.squaredNorm();
        largest = std::max(largest, r.norm());
        const size_t index = isX ? k : k - t.onX.size();
        // Without its only X point the line has no direction left, so no prediction exists.
        if (isX && t.onX.size() < 2) {
          EXPECT_TRUE(std::isnan(got.leaveOneOut)) << row;
          continue;
        }
        // The point is measured against a fit that has not seen it. `index` counts within the
        // point's own list, and the other list stays complete.
        const ReferenceBase others = FitWithEigen(t, isX ? static_cast<int>(index) : -1, isX ? -1 : static_cast<int>(index));
        const double predicted = isX ? (d - d.dot(others.x) * others.x).norm() : std::fabs(d.dot(others.z));
        ExpectRelative(got.leaveOneOut, predicted, 1e-9, row + " leave-one-out");
      }
      const size_t count = base.figures.residuals.size();
      ExpectRelative(base.figures.rms, std::sqrt(sum / count), 1e-9, row + " rms");
      ExpectRelative(base.figures.max, largest, 1e-9, row + " max");
      // Two equations per X point and one per XY point, less the three turns. For 1, 3 and 8 X
      // points that is 4, 8 and 18, against 6, 8 and 13 points in the rms; only with 3 X points do
      // both divisors agree.
      const int dof = static_cast<int>(2 * t.onX.size() + t.inXY.size()) - 3;
      EXPECT_EQ(base.figures.degreesOfFreedom, dof);
      ExpectRelative(base.figures.noise, std::sqrt(sum / dof), 1e-9, row + " noise");
      // Squareness: the plane through the origin fitted to the XY points alone.
      Eigen::MatrixXd Y(t.inXY.size(), 3);
      for (size_t k = 0; k < t.inXY.size(); ++k) Y.row(k) = (E(t.inXY[k]) - o).transpose();
      // The last singular vector has the least spread, which makes it the plane's normal. Its sign
      // is arbitrary, hence the absolute value below.
      const Eigen::Vector3d normal = Eigen::JacobiSVD<Eigen::MatrixXd>(Y, Eigen::ComputeFullV).matrixV().col(2);
      const double square = std::asin(std::fabs(normal.dot(ref.x))) * 57.29577950560105;
      ExpectRelative(base.squarenessDegrees, square, 1e-9, row + " squareness");
      // Condition of the small turn's equations.
      Eigen::MatrixXd J(dof + 3, 3);
      int r = 0;
      for (const Point& p : t.onX) {
        // A small turn about Z moves a point on the line sideways by q1 times the turn, one about
        // Y moves it in height, and one about X not at all. Only the XY points can fix the turn
        // about X.
        const double q1 = (E(p) - o).dot(ref.x);
        J.row(r++) << 0, 0, -q1;
        J.row(r++) << 0, q1, 0;
      }
      for (const Point& p : t.inXY) J.row(r++) << -(E(p) - o).dot(ref.y), (E(p) - o).dot(ref.x), 0;
      // Eigen sorts singular values in falling order, so this divides the largest by the smallest.
      const Eigen::VectorXd singular = Eigen::JacobiSVD<Eigen::MatrixXd>(J).singularValues();
      ExpectRelative(base.figures.condition, singular(0) / singular(2), 1e-9, row + " condition");
    }
  }
}

TEST(BaseFromPoints, SigmaCoversTheTrueTurnAsOneSigmaShould) {
  std::mt19937_64 random(2027);
  for (int n : {2, 6}) {
    const int trials = 2000;
    int covered[3] = {0, 0, 0};
    for (int trial = 0; trial < trials; ++trial) {
      const Taught t = Teach(random, Pose(500, 300, 0, 20, 10, 5), n, n, 0.05);
      const BaseFromPointsResult base = BaseFromPoints(t.origin, t.onX, t.inXY);
      Eigen::Matrix3d fitted;
      for (int c = 0; c < 3; ++c) fitted.col(c) = Axis(base, c);
      // Multiplying from the left by the transposed fit expresses the remaining turn in the fitted
      // base's own axes, so component c belongs to turnSigma[c].
      const Eigen::AngleAxisd turn(fitted.transpose() * t.truth);
      const Eigen::Vector3d phi = turn.angle() * turn.axis() * 57.29577950560105;
      for (int c = 0; c < 3; ++c)
        if (std::fabs(phi(c)) <= base.turnSigma[c]) ++covered[c];
    }
    for (int c = 0; c < 3; ++c) {
      // One sigma of a normal distribution covers about 68 percent. The band has two ends, so a
      // sigma that is too generous fails as well as one that is too small.
      const double share = static_cast<double>(covered[c]) / trials;
      EXPECT_GE(share, 0.60) << n << " points per list, turn " << c;
      EXPECT_LE(share, 0.75) << n << " points per list, turn " << c;
    }
  }
}

TEST(BaseFromPoints, SaysHowSquareTheTaughtDirectionsWere) {
  std::mt19937_64 random(5);
  // Without noise the measured squareness must equal the skew put in. The values pin the caveat's
  // limit only to somewhere between 0.5 and 2 degrees.
  for (double skew : {0.0, 0.5, 2.0, 5.0}) {
    const Taught t = Teach(random, Pose(100, 0, 0, 10, 0, 0), 3, 6, 0.0, skew);
    const BaseFromPointsResult base = BaseFromPoints(t.origin, t.onX, t.inXY);
    EXPECT_NEAR(base.squarenessDegrees, skew, 1e-9) << skew;
    EXPECT_EQ(Has(base.caveats, FitCaveat::kNotSquare), skew > 1.0) << skew;
  }
}

TEST(BaseFromPoints, RefusesOrFlagsWhatThePointsCannotFix) {
  const Point o(100, 100, 0);
  const std::vector<Point> onX = {Point(400, 100, 0), Point(700, 100, 0)};
  struct Case {
    const char* name;
    Point origin;
    std::vector<Point> onX, inXY;
    FitStatus status;
    FitCaveat caveat;
    // The number of axes about which the base could still turn: one when all points lie on the X
    // line, three when the X points give no direction.
    size_t undetermined;
  } cases[] = {
      {"plane points on the X line", o, onX, {Point(500, 100, 0), Point(900, 100, 0)}, FitStatus::kNoAnswer,
       FitCaveat::kUndetermined, 1},
      {"X points at the origin", o, {o, o}, {Point(100, 400, 0), Point(300, 500, 0)}, FitStatus::kNoAnswer,
       FitCaveat::kUndetermined, 3},
      {"plane points 5 degrees off the line", o, onX,
       {Point(100 + 300 * std::cos(0.0872665), 100 + 300 * std::sin(0.0872665), 0)},
       FitStatus::kAnsweredWithCaveat, FitCaveat::kPoorlyDetermined, 0},
      {"no X points", o, {}, {Point(100, 400, 0)}, FitStatus::kNoAnswer, FitCaveat::kTooFewMeasurements, 0},
      {"no plane points", o, onX, {}, FitStatus::kNoAnswer, FitCaveat::kTooFewMeasurements, 0},
      {"not a number", Point(std::nan(""), 0, 0), onX, {Point(100, 400, 0)}, FitStatus::kNoAnswer,
       FitCaveat::kNonFiniteInput, 0},
      {"infinite", o, {Point(HUGE_VAL, 0, 0)}, {Point(100, 400, 0)}, FitStatus::kNoAnswer,
       FitCaveat::kNonFiniteInput, 0},
      {"squares beyond the largest double", o, {Point(1e200, 0, 0), Point(2e200, 0, 0)}, {Point(0, 1e200, 0)},
       FitStatus::kNoAnswer, FitCaveat::kNonFiniteResult, 0},
      {"sums beyond the largest double", o, {Point(1e154, 1, 0), Point(2e154, 0, 1)}, {Point(0, 1e154, 1)},
       FitStatus::kNoAnswer, FitCaveat::kNonFiniteResult, 0},
  };
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    const BaseFromPointsResult base = BaseFromPoints(c.origin, c.onX, c.inXY);
    EXPECT_EQ(base.status, c.status) << c.name;
    // The named caveat must be among those given; others may come with it. The 1e200 case has
    // finite input, but its squares of about 1e400 exceed a double, so it must be refused for its
    // result and not for its input.
    EXPECT_TRUE(Has(base.caveats, c.caveat)) << c.name;
    EXPECT_EQ(base.undeterminedAxes.size(), c.undetermined) << c.name;
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
  const BaseFromPointsResult online = BaseFromPoints(o, onX, {Point(500, 100, 0), Point(900, 100, 0)});
  ASSERT_EQ(online.undeterminedAxes.size(), 1u);
  // The points lie along the outer X direction, so that is the free axis; the check fixes its sign
  // as well.
  EXPECT_NEAR(online.undeterminedAxes[0][0], 1.0, 1e-12);
}

// A point taught on the wrong side leaves no residual (it lies on the line
// or in the plane); only its coordinate along its axis shows it.
TEST(BaseFromPoints, NamesPointsOnTheWrongSideAndRefusesAnAmbiguousSense) {
  const Point o(10, 20, 30);
  const std::vector<Point> onX = {Point(110, 20, 30), Point(210, 20, 30), Point(310, 20, 30)};
  const std::vector<Point> inXY = {Point(10, 120, 30), Point(60, 120, 30), Point(200, 90, 30)};
  struct Case {
    const char* name;
    std::vector<Point> onX, inXY;
    FitStatus status;
    // One entry per point, X points first: 1 on the positive side, -1 on the negative, 0 on
    // neither. In "two ahead, one far behind" the projections 100, 200 and -350 add up to -50, so
    // the axis points backwards and the two points ahead get -1.
    std::vector<int> sides;
    bool xAmbiguous, yAmbiguous;
  } cases[] = {
      {"all on their sides", onX, inXY, FitStatus::kAnswered, {1, 1, 1, 1, 1, 1}, false, false},
      {"one X point behind the origin", {onX[0], onX[1], onX[2], Point(-40, 20, 30)}, inXY,
       FitStatus::kAnsweredWithCaveat, {1, 1, 1, -1, 1, 1, 1}, false, false},
      {"one XY point on the negative Y side", onX, {inXY[0], Point(50, -10, 30), inXY[2]},
       FitStatus::kAnsweredWithCaveat, {1, 1, 1, 1, -1, 1}, false, false},
      // The sum of the projections points backwards: two of three points
      // would be on the wrong side, so the sense is not settled.
      {"two ahead, one far behind", {Point(110, 20, 30), Point(210, 20, 30), Point(-340, 20, 30)}, inXY,
       FitStatus::kNoAnswer, {-1, -1, 1, 1, 1, 1}, true, false},
      {"one ahead, one behind", {Point(110, 20, 30), Point(-90, 20.1, 30)}, inXY, FitStatus::kNoAnswer,
       {-1, 1, 1, 1, 1}, true, false},
      {"XY points on both sides of the X line", onX, {Point(10, 120, 30), Point(10, -80, 30)},
       FitStatus::kNoAnswer, {1, 1, 1, 1, -1}, false, true},
      // An XY point on the X line itself is on neither side.
      {"an XY point on the X line", onX, {inXY[0], inXY[1], Point(400, 20, 30)}, FitStatus::kAnswered,
       {1, 1, 1, 1, 1, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BaseFromPointsResult base = BaseFromPoints(o, c.onX, c.inXY);
    EXPECT_EQ(base.status, c.status);
    EXPECT_EQ(base.sides, c.sides);
    EXPECT_EQ(base.xSenseAmbiguous, c.xAmbiguous);
    EXPECT_EQ(base.ySenseAmbiguous, c.yAmbiguous);
    // Status and caveat are tied together: in this table an answer with a caveat means a point on
    // the wrong side, and no answer means an ambiguous sense. A case with another caveat would
    // need a column of its own.
    EXPECT_EQ(Has(base.caveats, FitCaveat::kPointOnWrongSide), c.status == FitStatus::kAnsweredWithCaveat);
    EXPECT_EQ(Has(base.caveats, FitCaveat::kAmbiguousSense), c.status == FitStatus::kNoAnswer);
    // The residuals stay zero: the sign error is invisible in them.
    EXPECT_LT(base.figures.max, 0.2);
    if (c.status != FitStatus::kNoAnswer) {
      EXPECT_NEAR(base.pose.A, 0.0, 1e-9);
    }
  }
}

TEST(BaseFromPoints, AWrongSideWithinTheNoiseIsNoSide) {
  // Taught with noise of 0.05: an XY point 0.04 below the X line is on the
  // line within the noise, one 20 below it on the wrong side.
  std::mt19937_64 random(11);
  Taught t = Teach(random, Pose(100, 50, 0, 25, 0, 0), 4, 5, 0.05);
  // Same pose as the one given to Teach, so the added point sits at an exact distance from the
  // true X line.
  const Frame frame(Pose(100, 50, 0, 25, 0, 0));
  for (double below : {0.04, 20.0}) {
    SCOPED_TRACE(below);
    std::vector<Point> inXY = t.inXY;
    inXY.push_back(TransformPoint(frame, Point(300, -below, 0)));
    const BaseFromPointsResult base = BaseFromPoints(t.origin, t.onX, inXY);
    ASSERT_EQ(base.sides.size(), 10u);
    EXPECT_EQ(base.sides.back(), below > 1.0 ? -1 : 0);
    // The four X points and the five original XY points keep their side: one point 20 below cannot
    // outweigh five that lie about 100 or more above.
    EXPECT_EQ(std::count(base.sides.begin(), base.sides.end(), 1), 9);
    EXPECT_EQ(Has(base.caveats, FitCaveat::kPointOnWrongSide), below > 1.0);
  }
  // One point in each list: the three-point frame, whose sense the points
  // themselves define, never has a point on the wrong side.
  const BaseFromPointsResult three = BaseFromPoints(Point(0, 0, 0), {Point(-100, 0, 0)}, {Point(50, -100, 0)});
  EXPECT_EQ(three.sides, (std::vector<int>{1, 1}));
  // Both lists point to the negative side, which turns the base by half a turn about Z. As 180 and
  // -180 are the same turn, only the size is checked.
  EXPECT_NEAR(std::fabs(three.pose.A), 180.0, 1e-7);
}

}  // namespace
}  // namespace vantrel
