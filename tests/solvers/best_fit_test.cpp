/*
 * Checks two iterative rigid fits: BestFitFromFourPoints, which finds its own start, and
 * BestFitWithReport, which begins at the caller's pose and prints each pair's distance after and
 * before. Exact sets from SeenFrom test recovery of a known motion, and noisy sets are held
 * against a closed-form optimum. Both fits return 0 when the distances stay within the threshold
 * and 1 otherwise. The four-point fit may shift its input arrays and the reporting fit overwrites
 * the pose, so tests hand in fresh copies before each call whose result they compare. The last
 * tests cover the report's text and the objective function under the fit.
 */
#include "solvers/best_fit.h"

#include <climits>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame.h"
#include "frames/pose.h"
#include "platform/console.h"
#include "points/point.h"
#include "points/point_transform.h"
#include "solvers/gauss_newton.h"
#include "tests/solvers/rigid_optimum.h"
#include "tests/support/pose_expect.h"
#include "tests/support/recording_sink.h"
#include "tests/support/recording_stream.h"

namespace vantrel {
namespace {

using testing::ExpectPoseNear;

using PointSet = std::vector<Point>;  // element 0 unused

// The same physical points seen from the frame `motion` describes: for
// these, TransformPoint(motion, result[k]) = set[k].
PointSet SeenFrom(const Pose& motion, const PointSet& set) {
  PointSet moved = set;
  const Pose back = motion.Inverse();
  // The inverse is applied so that the motion itself is the answer to the fit: for a shift of 10
  // in x, (50, 0, 0) becomes (40, 0, 0). Element 0 is left as copied.
  for (size_t k = 1; k < set.size(); ++k) moved[k] = TransformPoint(back, set[k]);
  return moved;
}

// The first three points span a plane and the fourth lies 30 above it, so the set fixes all six
// parameters and its start is not degenerate.
const PointSet kFourPoints = {Point(), Point(0, 0, 0), Point(50, 0, 0), Point(10, 40, 0), Point(20, 15, 30)};

// A NaN distance fails the comparison and is passed over, so this helper suits finite sets.
double LargestDistance(const PointSet& first, const PointSet& second, const Pose& pose) {
  double largest = 0.0;
  for (size_t k = 1; k < first.size(); ++k) {
    const double d = Distance(first[k], TransformPoint(pose, second[k]));
    if (d > largest) largest = d;
  }
  return largest;
}

TEST(BestFitFromFourPoints, RecoversAKnownTransformation) {
  // poseTolerance: how close the returned pose itself comes to the motion.
  struct Row {
    const char* name;
    Pose motion;
    double poseTolerance;
  };
  const Row cases[] = {
      {"identity", Pose(), 1e-9},
      {"shift by 10 in x", Pose(10, 0, 0, 0, 0, 0), 1e-9},
      {"turn and shift", Pose(120, -35, 48, 33, -21, 57), 1e-6},
      {"large turn", Pose(-300, 5, 1000, -150, 70, 160), 1e-6},
      {"near the B singularity", Pose(1, 2, 3, 10, 89.5, -20), 1e-4},
  };
  for (const Row& c : cases) {
    testing::RecordingSink sink;
    PointSet first = kFourPoints;
    PointSet second = SeenFrom(c.motion, kFourPoints);
    // Pose and indicator start with values that no case expects, which shows that the call sets
    // both.
    Pose pose(7, 7, 7, 7, 7, 7);
    int indicator = -1;
    const int result = BestFitFromFourPoints(first.data(), second.data(), 1e-6, &pose, &indicator);
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(indicator, 0) << c.name;
    EXPECT_LT(LargestDistance(first, second, pose), 1e-6) << c.name;
    // Same rotation and translation as the motion, compared as frames.
    const Frame fitted(pose), expected(c.motion);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 4; ++j) EXPECT_NEAR(fitted[i][j], expected[i][j], 1e-6) << c.name << " (" << i << j << ")";
    }
    ExpectPoseNear(pose, c.motion, c.poseTolerance, c.name);
    EXPECT_TRUE(sink.Messages().empty()) << c.name;
  }
}

TEST(BestFitFromFourPoints, CollinearStartShiftsBothArrays) {
  // The first three points lie on the x axis and leave the turn about it open. The fourth lies off
  // the axis, so dropping the first pair gives a usable start.
  const PointSet collinear = {Point(), Point(0, 0, 0), Point(10, 0, 0), Point(20, 0, 0), Point(5, 30, 12)};
  const Pose motion(4, -6, 9, 25, 10, -40);
  PointSet first = collinear;
  PointSet second = SeenFrom(motion, collinear);
  // Kept before the call, since the call changes the array in place.
  const PointSet originalSecond = second;
  Pose pose;
  int indicator = -1;
  EXPECT_EQ(BestFitFromFourPoints(first.data(), second.data(), 1e-6, &pose, &indicator), 0);
  EXPECT_EQ(indicator, 0);
  for (int k = 1; k <= 4; ++k) {
    // After the shift, elements 1, 2, 3, 4 hold the former 2, 3, 4, 4: the first pair is gone and
    // the last counts twice. Values are moved and not recomputed, so equality is exact.
    const int source = k < 4 ? k + 1 : 4;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(first[k][i], collinear[source][i]) << "first, element " << k;
      EXPECT_EQ(second[k][i], originalSecond[source][i]) << "second, element " << k;
    }
  }
  // The pairs 2, 3, 4, 4 still determine the motion.
  ExpectPoseNear(pose, motion, 1e-6, "collinear start");
}

// Noise of up to 0.1 in every coordinate, from a fixed sequence of the test's own.
struct NoisySets {
  PointSet first, second;
  Pose motion;
};

// Advances the caller's state and returns a value from −amplitude to +amplitude. The shift drops
// the low 8 bits, which repeat quickly in such a sequence. With 32-bit unsigned the 24 bits left
// are divided by 2^24 − 1, so 0 maps to −amplitude and the largest value to +amplitude.
double Scrambled(unsigned& state, double amplitude) {
  state = state * 1664525u + 1013904223u;
  return (static_cast<double>(state >> 8) / 16777215.0 * 2.0 - 1.0) * amplitude;
}

// The set is taken by value, so the caller's points stay exact, while the state goes by reference
// so that later draws continue the sequence.
PointSet WithNoise(PointSet set, unsigned& state) {
  for (size_t k = 1; k < set.size(); ++k) {
    for (int i = 1; i <= 3; ++i) set[k][i] += Scrambled(state, 0.1);
  }
  return set;
}

NoisySets MakeNoisySets(unsigned seed, int count) {
  unsigned state = seed;
  NoisySets sets;
  // B stays within ±80, away from the singularity, and A and C within ±170, away from the fold at
  // ±180, so these sets test the fit and not the angle form.
  sets.motion = Pose(Scrambled(state, 200), Scrambled(state, 200), Scrambled(state, 200), Scrambled(state, 170),
                     Scrambled(state, 80), Scrambled(state, 170));
  sets.first.push_back(Point());
  for (int k = 1; k <= count; ++k) {
    sets.first.push_back(Point(Scrambled(state, 100), Scrambled(state, 100), Scrambled(state, 100)));
  }
  sets.second = WithNoise(SeenFrom(sets.motion, sets.first), state);
  return sets;
}

TEST(BestFitFromFourPoints, AnglesComeBackInFrameForm) {
  // A turn of 200° about z is returned as -160°.
  PointSet first = kFourPoints;
  PointSet second = SeenFrom(Pose(0, 0, 0, 200, 0, 0), kFourPoints);
  Pose pose;
  int indicator = 0;
  BestFitFromFourPoints(first.data(), second.data(), 1e-6, &pose, &indicator);
  EXPECT_NEAR(pose.A, -160.0, 1e-6);
  // Turns of about 180°: the noisy optimum lies on either side of ±180, and
  // the result is folded back into range all the same.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    unsigned state = seed;
    // Fresh copies for each seed, because the fit may rearrange what it is given.
    PointSet noisyFirst = kFourPoints;
    PointSet noisySecond = WithNoise(SeenFrom(Pose(0, 0, 0, 180, 0, 180), kFourPoints), state);
    BestFitFromFourPoints(noisyFirst.data(), noisySecond.data(), 1.0, &pose, &indicator);
    const std::string row = "seed " + std::to_string(seed);
    // The range is half open: −180 itself is excluded and 180 allowed, so 180.1 has to come back
    // as −179.9.
    EXPECT_GT(pose.A, -180.0) << row;
    EXPECT_LE(pose.A, 180.0) << row;
    EXPECT_GT(pose.C, -180.0) << row;
    EXPECT_LE(pose.C, 180.0) << row;
    // The absolute value is used because noise decides which side of the fold the result falls on.
    EXPECT_NEAR(std::fabs(pose.A), 180.0, 0.5) << row;
  }
}

// The quantity that the fits minimize, so a pose can be compared with the optimum by its value
// even where the parameters differ slightly.
double SumOfSquares(const PointSet& first, const PointSet& second, const Pose& pose) {
  double sum = 0.0;
  for (size_t k = 1; k < first.size(); ++k) {
    const double d = Distance(first[k], TransformPoint(pose, second[k]));
    sum += d * d;
  }
  return sum;
}

// Drops the unused element 0 and hands the solver zero-based coordinates.
testing::RigidOptimum Optimum(const PointSet& first, const PointSet& second) {
  std::vector<testing::Vec3> f, s;
  for (size_t k = 1; k < first.size(); ++k) {
    f.push_back({first[k][1], first[k][2], first[k][3]});
    s.push_back({second[k][1], second[k][2], second[k][3]});
  }
  return testing::BestRigidTransformation(f, s);
}

// The reference solver is itself checked on exact data, since the noisy tests below take its sum
// of squares as the yardstick.
TEST(RigidOptimum, ReproducesAnExactMotion) {
  const PointSet second = SeenFrom(Pose(12, -3, 40, 70, -30, 110), kFourPoints);
  const testing::RigidOptimum optimum = Optimum(kFourPoints, second);
  EXPECT_LT(optimum.sumOfSquares, 1e-18);
  const Frame expected(Pose(12, -3, 40, 70, -30, 110));
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(optimum.rotation[i][j], expected[i + 1][j + 1], 1e-9);
    EXPECT_NEAR(optimum.translation[i], expected[i + 1][4], 1e-7);
  }
}

// The fitted transformation comes within a small gap of the closed-form
// least-squares optimum on noisy sets.
TEST(BestFitOnNoisySets, ResidualComesCloseToTheClosedFormOptimum) {
  double largestGap = 0.0;
  for (int count = 4; count <= 20; ++count) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
      const std::string row = std::to_string(count) + " points, seed " + std::to_string(seed);
      // Each pair of count and seed gets a state of its own: seed 1 with 4 points starts at 7923,
      // seed 2 with 4 points at 15842.
      NoisySets sets = MakeNoisySets(seed * 7919u + static_cast<unsigned>(count), count);
      const double optimum = Optimum(sets.first, sets.second).sumOfSquares;

      // The start is computed on copies, so the sets used for the fit and for measuring keep their
      // order whatever the start routine does to its arrays.
      PointSet first = sets.first, second = sets.second;
      Pose start;
      const int indicator = ThreePointTransformation(first.data(), second.data(), 2.5, &start);
      ASSERT_EQ(indicator, 0) << row;
      Pose pose = start;
      CapturedConsole console;
      // The indicator was asserted to be 0, and passing it on as the pivoting choice selects the
      // plain step.
      BestFitWithReport(static_cast<unsigned>(count), sets.first.data(), sets.second.data(), 1.0, &pose, &indicator);
      const double fitted = SumOfSquares(sets.first, sets.second, pose);
      // No rigid transformation can beat the optimum, so a smaller sum would point to a fault in
      // the yardstick or the measurement. The factor leaves room for rounding.
      EXPECT_GE(fitted, optimum * (1.0 - 1e-9)) << row;
      EXPECT_LT(fitted - optimum, 1e-6) << row << ": optimum " << optimum << ", fitted " << fitted;
      if (fitted - optimum > largestGap) largestGap = fitted - optimum;

      if (count == 4) {
        PointSet first4 = sets.first, second4 = sets.second;
        Pose pose4;
        int indicator4 = -1;
        BestFitFromFourPoints(first4.data(), second4.data(), 1.0, &pose4, &indicator4);
        const double fitted4 = SumOfSquares(sets.first, sets.second, pose4);
        EXPECT_LT(fitted4 - optimum, 1e-6) << row << ", four-point fit";
        if (fitted4 - optimum > largestGap) largestGap = fitted4 - optimum;
      }
    }
  }
  // The largest gap is recorded for the reader and decides nothing; the bounds above do.
  RecordProperty("largest_gap", std::to_string(largestGap));
  std::cout << "largest gap to the optimum sum of squares: " << largestGap << std::endl;
}

TEST(BestFitThreshold, ADistanceEqualToTheThresholdPasses) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const std::string row = "seed " + std::to_string(seed);
    NoisySets sets = MakeNoisySets(seed, 4);
    PointSet first = sets.first, second = sets.second;
    Pose pose;
    int indicator = 0;
    // This run uses a threshold far beyond the noise just to learn the largest distance. The runs
    // below repeat it from the same input, so they reach the same distances bit for bit.
    BestFitFromFourPoints(first.data(), second.data(), 1e9, &pose, &indicator);
    const double largest = LargestDistance(first, second, pose);
    ASSERT_GT(largest, 0.0) << row;

    first = sets.first;
    second = sets.second;
    EXPECT_EQ(BestFitFromFourPoints(first.data(), second.data(), largest, &pose, &indicator), 0) << row;
    first = sets.first;
    second = sets.second;
    // nextafter towards 0 gives the next smaller double. Equal passes and one step less fails,
    // which pins the comparison as less than or equal.
    EXPECT_EQ(BestFitFromFourPoints(first.data(), second.data(), std::nextafter(largest, 0.0), &pose, &indicator), 1)
        << row;

    // The same from a start near the motion, with the report.
    const int pivoting = 0;
    const Pose start(sets.motion.X + 0.5, sets.motion.Y - 0.5, sets.motion.Z, sets.motion.A + 0.2, sets.motion.B,
                     sets.motion.C - 0.2);
    CapturedConsole console;
    Pose reported = start;
    BestFitWithReport(4, sets.first.data(), sets.second.data(), 1e9, &reported, &pivoting);
    const double largestReported = LargestDistance(sets.first, sets.second, reported);
    // The pose is both start and result. Without this reset the next fit would begin at the
    // optimum and could end on slightly different bits, which this exact test would not forgive.
    reported = start;
    EXPECT_EQ(BestFitWithReport(4, sets.first.data(), sets.second.data(), largestReported, &reported, &pivoting), 0)
        << row;
    reported = start;
    EXPECT_EQ(BestFitWithReport(4, sets.first.data(), sets.second.data(), std::nextafter(largestReported, 0.0),
                                &reported, &pivoting),
              1)
        << row;
  }
}

// A distance that is not a number never counts as within the threshold.
TEST(BestFitThreshold, ANotANumberDistanceFails) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double measuredX;  // x of the fourth measured point
    double threshold;
  } cases[] = {{"measured point not a number", nan, 1e9}, {"threshold not a number", 20.0, nan}};
  for (const Case& c : cases) {
    testing::RecordingSink sink;
    PointSet first = kFourPoints;
    PointSet second = kFourPoints;
    second[4] = Point(c.measuredX, 15, 30);
    Pose pose;
    int indicator = 0;
    EXPECT_EQ(BestFitFromFourPoints(first.data(), second.data(), c.threshold, &pose, &indicator), 1) << c.name;
    CapturedConsole console;
    Pose reported;
    const int pivoting = 0;
    EXPECT_EQ(BestFitWithReport(4, kFourPoints.data(), second.data(), c.threshold, &reported, &pivoting), 1)
        << c.name;
  }
}

// Four collinear pairs stay degenerate after the retry; the fit then drops
// the turn about the line (pivoting) and still finds the best shift along it.
TEST(BestFitFromFourPoints, DegenerateStartFitsWithPivoting) {
  testing::RecordingSink sink;
  PointSet first = {Point(), Point(0, 0, 0), Point(10, 0, 0), Point(20, 0, 0), Point(30, 0, 0)};
  PointSet second = {Point(), Point(-1, 0, 0), Point(9, 0, 0), Point(19, 0, 0), Point(30, 0, 0)};
  Pose pose;
  int indicator = 0;
  BestFitFromFourPoints(first.data(), second.data(), 1.0, &pose, &indicator);
  // The indicator tells that the start was degenerate, though a pose is still returned.
  EXPECT_EQ(indicator, 1);
  // Pairs 2, 3, 4, 4 differ by 1, 1, 0, 0 along x: the best shift is 0.5,
  // reached up to the fit's stopping tolerance. The start shift is 1.
  ExpectPoseNear(pose, Pose(0.5, 0, 0, 0, 0, 0), 2e-3, "collinear pairs");
  // At a shift of 0.5 the four pairs leave 4 · 0.25 = 1, while the start shift of 1 leaves 0 + 0 +
  // 1 + 1 = 2, so the bound shows that the fit moved off its start.
  EXPECT_LT(SumOfSquares(first, second, pose), 1.0 + 1e-4);
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(BestFitWithReport, PivotingFollowsTheCallersChoice) {
  // These are the collinear pairs of the test above as they stand after the shift, with the last
  // one doubled, now given directly with the start shift of 1.
  const PointSet first = {Point(), Point(10, 0, 0), Point(20, 0, 0), Point(30, 0, 0), Point(30, 0, 0)};
  const PointSet second = {Point(), Point(9, 0, 0), Point(19, 0, 0), Point(30, 0, 0), Point(30, 0, 0)};
  const Pose start(1, 0, 0, 0, 0, 0);
  CapturedConsole console;
  const int pivoting = 1;
  Pose pose = start;
  BestFitWithReport(4, first.data(), second.data(), 1.0, &pose, &pivoting);
  EXPECT_NEAR(pose.X, 0.5, 2e-3);
  EXPECT_LT(SumOfSquares(first, second, pose), 1.0 + 1e-4);
  // Without pivoting the turn about the line has a zero Jacobian column: the
  // step is not finite, no trial is accepted and the start stays.
  const int plain = 0;
  pose = start;
  BestFitWithReport(4, first.data(), second.data(), 1.0, &pose, &plain);
  // Tolerance 0 demands the start pose unchanged, not merely close to it.
  ExpectPoseNear(pose, start, 0.0, "plain step");
}

// A final line end adds no entry, but an empty line does: "a\n\n" gives "a" and "". A report of
// three pairs therefore has five lines: heading, three pairs and the closing blank.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

TEST(BestFitWithReport, ReportsEachPairAfterAndBefore) {
  testing::RecordingSink sink;
  const PointSet first = {Point(), Point(0, 0, 0), Point(10, 0, 0), Point(0, 10, 5)};
  PointSet second = first;
  // Each pair is exactly 1 apart before the fit, so the bracketed value prints as a plain 1, while
  // a shift by 1 in x closes every gap.
  for (int k = 1; k <= 3; ++k) second[k] = Point(first[k] - Point(1, 0, 0));
  Pose pose;
  const int pivoting = 0;
  CapturedConsole console;
  const int result = BestFitWithReport(3, first.data(), second.data(), 0.001, &pose, &pivoting);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(pose.X, 1.0, 1e-6);
  const std::vector<std::string> lines = Lines(console.Text());
  ASSERT_EQ(lines.size(), 5u) << console.Text();
  EXPECT_EQ(lines[0], "Distanz nach Ausgleichs-Transformation (In Klammer ohne Trafo):");
  for (int k = 1; k <= 3; ++k) {
    const std::string& line = lines[static_cast<size_t>(k)];
    const std::string prefix = "Punkt " + std::to_string(k) + ": ";
    ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0) << line;
    const std::string suffix = "   ( 1 )";
    // Stops the test before the substring lengths below could wrap around on a line that is too
    // short.
    ASSERT_GT(line.size(), prefix.size() + suffix.size()) << line;
    EXPECT_EQ(line.substr(line.size() - suffix.size()), suffix) << line;
    // The distance after the fit is a rounding remainder with no fixed text, so it is parsed and
    // bounded instead of compared as a string.
    const double after = std::stod(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
    EXPECT_LT(std::fabs(after), 1e-6) << line;
  }
  EXPECT_EQ(lines[4], "");
  // Splitting into lines hides whether the last line was ended, so the final character is checked
  // on its own.
  EXPECT_EQ(console.Text().back(), '\n');
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(BestFitWithReport, KeepsAnglesAsTheFitLeavesThem) {
  // A = 370 lies outside the usual range and the start already fits. The result has to stay at 370
  // and not become 10, unlike the four-point fit, which folds its angles.
  const Pose start(3, -2, 1, 370, 5, -4);
  const PointSet second = SeenFrom(start, kFourPoints);
  Pose pose = start;
  const int pivoting = 0;
  CapturedConsole console;
  EXPECT_EQ(BestFitWithReport(4, kFourPoints.data(), second.data(), 1e-6, &pose, &pivoting), 0);
  EXPECT_NEAR(pose.A, 370.0, 1e-6);
}

struct FewPairsCase {
  const char* name;
  unsigned count;
  double threshold;
  int result;
  std::vector<std::string> lines;
};

// One pair (or none) cannot fix six parameters: the fit reports that once and
// leaves the start pose, and the report still shows every pair under it.
TEST(BestFitWithReport, FewerThanTwoPairs) {
  const std::string heading = "Distanz nach Ausgleichs-Transformation (In Klammer ohne Trafo):";
  const FewPairsCase cases[] = {
      {"no pair", 0, 0.0, 0, {heading, ""}},
      {"one pair within", 1, 0.1, 0, {heading, "Punkt 1: 0.0123457   ( 10.5 )", ""}},
      {"one pair beyond", 1, 0.01, 1, {heading, "Punkt 1: 0.0123457   ( 10.5 )", ""}},
  };
  for (const FewPairsCase& c : cases) {
    testing::RecordingSink sink;
    const PointSet first = {Point(), Point(0, 0, 0)};
    const PointSet second = {Point(), Point(10.5, 0, 0)};
    // The start moves the measured point from 10.5 to 0.0123456789, which six significant digits
    // show as 0.0123457. That lies within the threshold 0.1 and beyond 0.01; with no pair there is
    // nothing to exceed even a threshold of 0.
    const Pose start(-10.5 + 0.0123456789, 0, 0, 0, 0, 0);
    Pose pose = start;
    const int pivoting = 1;
    CapturedConsole console;
    EXPECT_EQ(BestFitWithReport(c.count, first.data(), second.data(), c.threshold, &pose, &pivoting), c.result)
        << c.name;
    EXPECT_EQ(Lines(console.Text()), c.lines) << c.name;
    // The whole message list is compared, so the complaint must come exactly once, for no pair as
    // well as for one.
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{"GaussNewton: Zu wenige Punkte fuer die Parameter"}) << c.name;
    ExpectPoseNear(pose, start, 0.0, c.name);
  }
}

// Sends the console stream to `stream` while alive.
class ConsoleTo {
 public:
  // Swaps the stream in and keeps the one it replaces. The given stream has to outlive this
  // object, and nested objects have to end in reverse order, as scopes ensure.
  explicit ConsoleTo(std::ostream& stream) : previous_(SetConsole(&stream)) {}
  ~ConsoleTo() { SetConsole(previous_); }
  // A copy would put the previous stream back a second time, possibly over one set in the
  // meantime.
  ConsoleTo(const ConsoleTo&) = delete;
  ConsoleTo& operator=(const ConsoleTo&) = delete;

 private:
  std::ostream* previous_;
};

// The distances in printf's %g form with six significant digits and the pair
// numbers in decimal, each line flushed at its end, whether the console stream
// is fresh or a host has set it to fixed notation with two decimals, a sign,
// hexadecimal integers, a field width and a decimal comma; the host's settings
// stay in place.
TEST(BestFitWithReport, GFormAndAFlushPerLineWhateverTheStreamState) {
  const std::string heading = "Distanz nach Ausgleichs-Transformation (In Klammer ohne Trafo):\n";
  // One pair: nothing is fitted, so the distances are those of the start pose.
  const PointSet onePair = {Point(), Point(0, 0, 0)};
  const PointSet onePairMoved = {Point(), Point(10.5, 0, 0)};
  // Twelve pairs that already agree: the fit keeps the zero start, every
  // distance is exactly 0, and the pair numbers pass 9.
  PointSet twelve = {Point()};
  // Small whole coordinates map onto themselves without rounding under the zero pose, so the
  // distances are exactly 0. For k = 3 the point is (3, 2, 4).
  for (int k = 1; k <= 12; ++k) twelve.push_back(Point(k, (k * k) % 7, (3 * k) % 5));
  std::string twelveText = heading;
  for (int k = 1; k <= 12; ++k) twelveText += "Punkt " + std::to_string(k) + ": 0   ( 0 )\n";
  twelveText += "\n";
  struct Case {
    const char* name;
    unsigned count;
    // References to the sets above, which live longer than the table.
    const PointSet& first;
    const PointSet& second;
    Pose start;
    std::string text;
  };
  const Case cases[] = {
      {"one pair", 1, onePair, onePairMoved, Pose(-10.5 + 0.0123456789, 0, 0, 0, 0, 0),
       heading + "Punkt 1: 0.0123457   ( 10.5 )\n\n"},
      {"twelve agreeing pairs", 12, twelve, twelve, Pose(), twelveText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingSink sink;
    const int pivoting = 0;
    testing::RecordingStreamBuffer fresh;
    std::ostream plain(&fresh);
    Pose pose = c.start;
    {
      // The inner scope returns the console to its former stream before the checks run and before
      // the local stream ends.
      const ConsoleTo console(plain);
      BestFitWithReport(c.count, c.first.data(), c.second.data(), 1.0, &pose, &pivoting);
    }
    EXPECT_EQ(fresh.Text(), c.text);
    // One flush for each line end, the closing blank line included: the one-pair text has three.
    EXPECT_EQ(fresh.Flushes(), testing::LineEnds(c.text));

    testing::HostModifiedStream host;
    // The first run may have changed the pose, so the second starts again from the case's own.
    pose = c.start;
    {
      const ConsoleTo console(host.stream);
      BestFitWithReport(c.count, c.first.data(), c.second.data(), 1.0, &pose, &pivoting);
    }
    EXPECT_EQ(host.buffer.Text(), c.text);
    EXPECT_EQ(host.buffer.Flushes(), testing::LineEnds(c.text));
    EXPECT_TRUE(host.StateKept());
  }
}

TEST(BestFitObjective, StacksTheMappedPoints) {
  testing::RecordingSink sink;
  const PointSet second = {Point(), Point(1, 0, 0), Point(0, 2, 0)};
  // Entries 1 to 6 are X, Y, Z, A, B, C. With X = 10 and A = 90, (1, 0, 0) turns to (0, 1, 0) and
  // lands at (10, 1, 0), while (0, 2, 0) turns to (−2, 0, 0) and lands at (8, 0, 0).
  Vector params(6);
  params[1] = 10;
  params[4] = 90;
  const Vector m = BestFitObjective(params, const_cast<Point*>(second.data()), 2);
  ASSERT_EQ(m.Dim(), 6);
  const double expected[6] = {10, 1, 0, 8, 0, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(m[i], expected[i - 1], 1e-8) << "entry " << i;
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(BestFitObjective, ShortParametersAreReportedFromSixDown) {
  testing::RecordingSink sink;
  const PointSet second = {Point(), Point(1, 0, 0)};
  // B and C are missing. Each is reported once, index 6 before 5, and the mapped point is still
  // the one that B = C = 0 would give.
  Vector params(4);
  params[1] = 10;
  params[4] = 90;
  const Vector m = BestFitObjective(params, const_cast<Point*>(second.data()), 1);
  EXPECT_EQ(sink.Messages(), (std::vector<std::string>{"Vector: Falscher Index: 6", "Vector: Falscher Index: 5"}));
  EXPECT_NEAR(m[1], 10.0, 1e-8);
  EXPECT_NEAR(m[2], 1.0, 1e-8);
}

// Counts whose 3·count coordinates fit no Vector: reported, no point read.
TEST(BestFitObjective, CountOutsideZeroToTheFitsLargestIsReported) {
  // The values just outside the range test the limits; INT_MIN and INT_MAX are counts for which 3
  // · count would overflow an int, so the check has to come before the multiplication.
  for (int count : {-1, INT_MIN, kMaxFitPoints + 1, INT_MAX}) {
    testing::RecordingSink sink;
    const Vector m = BestFitObjective(Vector(6), nullptr, count);
    EXPECT_EQ(m.Dim(), 0) << count;
    EXPECT_EQ(sink.Messages(),
              std::vector<std::string>{"BestFitObjective: Falsche Punktzahl: " + std::to_string(count)});
  }
  testing::RecordingSink sink;
  // Zero is a valid count: the result is empty and, unlike for −1, nothing is reported.
  EXPECT_EQ(BestFitObjective(Vector(6), nullptr, 0).Dim(), 0);
  EXPECT_TRUE(sink.Messages().empty());
}

}  // namespace
}  // namespace vantrel
