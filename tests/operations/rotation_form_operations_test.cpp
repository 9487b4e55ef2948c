/*
 * Checks the conversion, interpolation, averaging and distance of poses given as flat lists of
 * doubles in named rotation forms. Rotations and MatrixList build the input, Convert runs one
 * conversion and checks its status, and RotationAt reads a rotation back out of a matrix list. The
 * expected values come from Eigen, from round trips, from the Pose class or from single calls
 * compared bit by bit. The remaining tests pin down the status, code and row of refusals and
 * caveats, and whether the output was touched. The random generators have fixed seeds, so each run
 * draws the same numbers.
 */
#include "operations/rotation_form_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/rotation_forms.h"
#include "numeric/matrix.h"
#include "tests/frames/rotation_reference.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace operations {
namespace {

using testing::AngleBetween;
using testing::DoubleBits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kPi = testing::kReferencePi;

// Rotations drawn at random and the cases that have bitten other libraries:
// pitch exactly ±90 with other angles, a turn of π − 1e-10 about z, the
// matrix with rows (0, −1, 0), (−1, 0, 0), (0, 0, −1), pitches 1e-12 from
// ±π/2, half turns (w = 0) and turns of either sign of w.
std::vector<Eigen::Matrix3d> Rotations() {
  // The list holds 150 random rotations, 4 pitches with 6 draws each, the turn just short of π,
  // the swap matrix, 3 half turns and the identity, 180 in all.
  std::vector<Eigen::Matrix3d> rotations;
  std::mt19937_64 random(27);
  for (int n = 0; n < 150; ++n) rotations.push_back(testing::RandomRotation(random));
  std::uniform_real_distribution<double> angle(-kPi, kPi);
  for (double pitch : {kPi / 2, -kPi / 2, kPi / 2 - 1e-12, -kPi / 2 + 1e-12}) {
    for (int n = 0; n < 6; ++n) {
      rotations.push_back(Eigen::Matrix3d(Eigen::AngleAxisd(angle(random), Eigen::Vector3d::UnitZ()) *
                                          Eigen::AngleAxisd(pitch, Eigen::Vector3d::UnitY()) *
                                          Eigen::AngleAxisd(angle(random), Eigen::Vector3d::UnitX())));
    }
  }
  rotations.push_back(Eigen::Matrix3d(Eigen::AngleAxisd(kPi - 1e-10, Eigen::Vector3d::UnitZ())));
  Eigen::Matrix3d swap;
  // The determinant is 1 and the trace -1, so this is a proper half turn, about the axis (1, -1,
  // 0), and not a mirror image.
  swap << 0, -1, 0, -1, 0, 0, 0, 0, -1;
  rotations.push_back(swap);
  // An angle-axis needs a unit axis, which (1, 1, 1) is not until it is normalized.
  for (const Eigen::Vector3d& axis : {Eigen::Vector3d(1, 0, 0), Eigen::Vector3d(0, -1, 0), Eigen::Vector3d(1, 1, 1)})
    rotations.push_back(Eigen::Matrix3d(Eigen::AngleAxisd(kPi, axis.normalized())));
  rotations.push_back(Eigen::Matrix3d::Identity());
  return rotations;
}

// The rotations as a list of poses in the matrix form, at positions of their own.
std::vector<double> MatrixList(const std::vector<Eigen::Matrix3d>& rotations) {
  std::vector<double> values;
  for (std::size_t n = 0; n < rotations.size(); ++n) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) values.push_back(rotations[n](i, j));
      // The position sits in the fourth column. Pose 3, for example, gets 1.5, -5.75 and -13.
      // These are multiples of 0.25, which a double holds exactly, so a round trip can be asked to
      // return them without any tolerance.
      values.push_back(static_cast<double>(n) * 0.5 - 7.25 * i);
    }
    // The fixed last row of a homogeneous transform. With it each pose takes 16 values, the stride
    // that RotationAt and the tests count on.
    for (double v : {0.0, 0.0, 0.0, 1.0}) values.push_back(v);
  }
  return values;
}

Eigen::Matrix3d RotationAt(const std::vector<double>& matrices, std::size_t n) {
  Eigen::Matrix3d m;
  // Matrices are stored row by row, so element (i, j) of pose n is at 16n + 4i + j. Column 3, the
  // position, is left out here.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m(i, j) = matrices[16 * n + 4 * i + j];
  return m;
}

std::vector<double> Convert(const std::string& source, const std::string& target, const std::vector<double>& values,
                            Status expected = Status::kAnswered) {
  // The number of poses follows from the length: 32 values in the matrix form are 2 poses. The
  // source must be a known form, because FormValueCount gives 0 for an unknown name and this line
  // divides by it.
  const std::size_t count = values.size() / static_cast<std::size_t>(FormValueCount(source));
  std::vector<double> result(count * static_cast<std::size_t>(FormValueCount(target)), -1.0);
  const FormsOutcome outcome = ConvertPoses(source, target, values.data(), count, result.data());
  // EXPECT and not ASSERT, since a fatal assertion can stand only in a function that returns void,
  // and this one returns the list.
  EXPECT_EQ(outcome.status, expected) << source << " -> " << target;
  return result;
}

// Every form to every other: matrix -> source -> target -> matrix gives the
// rotation back within 1e-13 rad and the position exactly. The library's own
// pose keeps its degree constant and sets A to 0 where |cos B| < 0.00011,
// which moves the rotation by up to 1.1e-4 rad there.
TEST(RotationFormOperations, ConvertEveryFormToEveryOther) {
  const std::vector<Eigen::Matrix3d> rotations = Rotations();
  const std::vector<double> matrices = MatrixList(rotations);
  const std::vector<std::string> names = RotationFormNames();
  // Keeps the loops below from passing on a short or empty list of names. With 53 names they run
  // 53 * 53 = 2809 pairs, each over the full list of rotations.
  ASSERT_EQ(names.size(), 53u);
  for (const std::string& source : names) {
    const std::vector<double> in = Convert("matrix", source, matrices);
    for (const std::string& target : names) {
      const std::vector<double> back = Convert(target, "matrix", Convert(source, target, in));
      // A trip that touches the pose form at either end gets a limit just above the 1.1e-4 rad
      // named above; the other pairs must hold to rounding level.
      const double bound = source == "pose" || target == "pose" ? 1.2e-4 : 1e-13;
      double worst = 0.0;
      for (std::size_t n = 0; n < rotations.size(); ++n) {
        worst = std::fmax(worst, AngleBetween(RotationAt(back, n), rotations[n]));
        // Offset 4i + 3 is the position column. The comparison has no tolerance, so a form that
        // did arithmetic on positions would show up here.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(back[16 * n + 4 * i + 3], matrices[16 * n + 4 * i + 3]);
      }
      EXPECT_LE(worst, bound) << source << " -> " << target;
    }
  }
}

TEST(RotationFormOperations, PoseFormIsThePoseConversionBitForBit) {
  const std::vector<double> matrices = MatrixList(Rotations());
  const std::vector<double> poses = Convert("matrix", "pose", matrices);
  for (std::size_t n = 0; n < poses.size() / 6; ++n) {
    Matrix m(4, 4);
    // Matrix counts rows and columns from 1, while the flat list counts from 0.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m[i + 1][j + 1] = matrices[16 * n + 4 * i + j];
    const Pose p{Frame(m)};
    const double expected[6] = {p.X, p.Y, p.Z, p.A, p.B, p.C};
    // Comparing bits also tells -0.0 from 0.0, which a comparison of the doubles would let pass.
    for (int k = 0; k < 6; ++k) ASSERT_EQ(DoubleBits(poses[6 * n + k]), DoubleBits(expected[k])) << n;
  }
}

// A long list runs on several threads; each row has the bits of its own call.
TEST(RotationFormOperations, LongListsGiveTheBitsOfSingleCalls) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> angle(-180, 180);
  std::vector<double> euler(6 * 100003);
  for (double& v : euler) v = angle(random);
  // Refused rows in later chunks than the first refused one, which the
  // threads may reach first.
  for (std::size_t row : {100002, 77777, 20001}) euler[6 * row + 3] = kNaN;
  std::vector<double> list(7 * 100003);
  const FormsOutcome outcome = ConvertPoses("euler-zxz", "quaternion", euler.data(), 100003, list.data());
  // One refused row is enough to turn the status of the whole call to kNoAnswer, though the other
  // rows are still converted, as the loop below checks.
  EXPECT_EQ(outcome.status, Status::kNoAnswer);
  EXPECT_EQ(outcome.refused, 3u);
  // Three refused rows give two reports and not three: the refusals are not reported row by row.
  // The first report names the lowest refused row, whichever chunk finished first.
  ASSERT_EQ(outcome.reports.size(), 2u);
  EXPECT_EQ(outcome.reports[0].row, 20001);
  // Every seventh row keeps the number of single calls down to 14287. The sample still meets
  // refused rows, since 77777 = 7 * 11111 and 100002 = 7 * 14286.
  for (std::size_t n = 0; n < 100003; n += 7) {
    double one[7];
    ConvertPoses("euler-zxz", "quaternion", euler.data() + 6 * n, 1, one);
    for (int k = 0; k < 7; ++k) ASSERT_EQ(DoubleBits(list[7 * n + k]), DoubleBits(one[k])) << n;
  }
  // A refused row is filled with NaN throughout, its position included, so it cannot be taken for
  // a result.
  for (std::size_t row : {100002, 77777, 20001})
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(std::isnan(list[7 * row + k]));
}

TEST(RotationFormOperations, RefusalsAndCaveatsAreReportedWithTheirCodes) {
  // codes and rows run in parallel, one entry for each expected report in order. Row -1 marks a
  // report that names no row, as with a list of one pose.
  struct Case {
    std::string source;
    std::vector<double> values;
    Status status;
    std::vector<int> codes;
    std::vector<long> rows;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The first case has a good pose and then a quaternion of zeros, so row 1 is named and a second
  // report without a row follows. Quaternions of length 2 or 3 are still answered, with a caveat:
  // 626 for one pose, 628 for a list. The matrices each break one condition: a -1 on the diagonal
  // makes the determinant -1, 1.1 spoils the unit length of a row, and 1e-3 spoils the last row
  // (0, 0, 0, 1).
  const std::vector<Case> cases = {
      {"quaternion", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Status::kNoAnswer, {622, 627}, {1, -1}},
      {"quaternion", {0, 0, 0, 0, 0, 0, 0}, Status::kNoAnswer, {622}, {-1}},
      {"quaternion-xyzw", {0, 0, 0, 0, 0, 0, 2}, Status::kCaveat, {626}, {-1}},
      {"quaternion", {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0}, Status::kCaveat, {628}, {-1}},
      {"rotation-vector", {0, 0, 0, inf, 0, 0}, Status::kNoAnswer, {621}, {-1}},
      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}, Status::kNoAnswer, {624}, {-1}},
      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1, 0, 0, 0, 0, 1}, Status::kNoAnswer, {623}, {-1}},
      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1e-3, 1}, Status::kNoAnswer, {625}, {-1}},
      {"pose", {0, 0, 0, 0, kNaN, 0}, Status::kNoAnswer, {621}, {-1}},
  };
  for (const Case& c : cases) {
    const std::size_t count = c.values.size() / static_cast<std::size_t>(FormValueCount(c.source));
    // The target form euler-ZYX takes 6 values a pose: three for the position and three angles.
    std::vector<double> result(count * 6, -1.0);
    const FormsOutcome outcome = ConvertPoses(c.source, "euler-ZYX", c.values.data(), count, result.data());
    EXPECT_EQ(outcome.status, c.status) << c.source;
    ASSERT_EQ(outcome.reports.size(), c.codes.size()) << c.source;
    for (std::size_t k = 0; k < c.codes.size(); ++k) {
      EXPECT_EQ(outcome.reports[k].code, c.codes[k]) << outcome.reports[k].german;
      EXPECT_EQ(outcome.reports[k].row, c.rows[k]) << outcome.reports[k].german;
      // rfind with start 0 can match only at the beginning, so this tests for the prefix and does
      // not search the rest of the text.
      EXPECT_EQ(outcome.reports[k].english.rfind("Rotation form " + c.source + ": ", 0), 0u);
    }
  }
}

TEST(RotationFormOperations, UnknownFormsAreBadArgumentsAndWriteNothing) {
  const double values[6] = {0, 0, 0, 0, 0, 0};
  // Names must match exactly: "Pose" fails on its capital letter alone, and "euler-xYz" on its
  // mixed case.
  for (const char* name : {"", "Pose", "euler-ZZY", "euler-XYZ-deg", "euler-xYz", "quaternion-wxyz"}) {
    // The initializer sets the first element to -1 and the rest to 0, so the first element is the
    // one that shows a write.
    double result[16] = {-1};
    const FormsOutcome outcome = ConvertPoses("pose", name, values, 1, result);
    EXPECT_EQ(outcome.status, Status::kBadArgument) << name;
    EXPECT_EQ(result[0], -1.0);
    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(outcome.reports[0].code, 620);
    EXPECT_EQ(FormValueCount(name), 0) << name;
  }
  // Null pointers are refused as soon as there is a pose to read, but an empty list is answered
  // without needing any storage.
  EXPECT_EQ(ConvertPoses("pose", "matrix", nullptr, 1, nullptr).status, Status::kBadArgument);
  EXPECT_EQ(ConvertPoses("pose", "matrix", nullptr, 0, nullptr).status, Status::kAnswered);
}

// An independent interpolation: Eigen's slerp of the two rotations and the
// linear mix of the positions.
TEST(RotationFormOperations, InterpolationAgreesWithAnIndependentOne) {
  std::mt19937_64 random(11);
  // The last two fractions lie outside 0 to 1 and carry the motion on past its ends. The positions
  // 0 and 5 of the fractions 0 and 1 are used again further down.
  const std::vector<double> fractions = {0, 0.1, 0.25, 0.5, 0.75, 1, -0.5, 1.5};
  for (int n = 0; n < 40; ++n) {
    const Eigen::Quaterniond a(testing::RandomRotation(random));
    // The first pair has equal ends, which leaves a turn of angle zero whose axis means nothing.
    const Eigen::Quaterniond b = n == 0 ? a : Eigen::Quaterniond(testing::RandomRotation(random));
    const double start[7] = {1, 2, 3, a.w(), a.x(), a.y(), a.z()};
    const double end[7] = {-4, 8, 0.5, b.w(), b.x(), b.y(), b.z()};
    std::vector<double> poses(7 * fractions.size());
    const FormsOutcome outcome =
        InterpolatePoses("quaternion", start, end, fractions.data(), fractions.size(), poses.data());
    ASSERT_EQ(outcome.status, Status::kAnswered);
    // q and -q are the same rotation, but a turn built from ends with a negative dot product would
    // go the long way round. Flipping b keeps it at 180 degrees or less.
    const Eigen::Quaterniond shortest = a.dot(b) < 0 ? Eigen::Quaterniond(-b.coeffs()) : b;
    // For unit quaternions the conjugate is the inverse, so this is the turn that carries a to b.
    // It is taken in the fixed axes, which is why the scaled turn stands to the left of a below.
    const Eigen::AngleAxisd turn(shortest * a.conjugate());
    for (std::size_t k = 0; k < fractions.size(); ++k) {
      const double f = fractions[k];
      const Eigen::Matrix3d expected =
          Eigen::AngleAxisd(turn.angle() * f, turn.axis()).toRotationMatrix() * a.toRotationMatrix();
      const double* p = poses.data() + 7 * k;
      const Eigen::Quaterniond got(p[3], p[4], p[5], p[6]);
      EXPECT_LE(AngleBetween(got.toRotationMatrix(), expected), 1e-12) << n << " at " << f;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], (1 - f) * start[i] + f * end[i], 1e-12);
    }
    // Fractions 0 and 1 give the ends, bit for bit as the form writes their
    // transforms (through the matrix).
    double first[7], last[7], matrix[16];
    ConvertPoses("quaternion", "matrix", start, 1, matrix);
    ConvertPoses("matrix", "quaternion", matrix, 1, first);
    ConvertPoses("quaternion", "matrix", end, 1, matrix);
    ConvertPoses("matrix", "quaternion", matrix, 1, last);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(DoubleBits(poses[i]), DoubleBits(first[i]));
      // Row 5 belongs to fraction 1.
      EXPECT_EQ(DoubleBits(poses[7 * 5 + i]), DoubleBits(last[i]));
    }
  }
}

// Opposite ends: a half turn about z from the identity goes through +90
// about +z whichever sign the axis was given with.
TEST(RotationFormOperations, InterpolationAtAHalfTurnFollowsTheStatedAxis) {
  const double start[6] = {0, 0, 0, 0, 0, 0};
  for (double sign : {1.0, -1.0}) {
    // A rotation vector has the axis as its direction and the angle in radians as its length, so
    // both signs of π describe the same end rotation, and halfway must be +π/2 for both.
    const double end[6] = {0, 0, 0, 0, 0, sign * kPi};
    const double half = 0.5;
    double pose[6];
    ASSERT_EQ(InterpolatePoses("rotation-vector", start, end, &half, 1, pose).status, Status::kAnswered);
    EXPECT_NEAR(pose[5], kPi / 2, 1e-15);
    EXPECT_EQ(pose[3], 0.0);
    EXPECT_EQ(pose[4], 0.0);
  }
}

TEST(RotationFormOperations, InterpolationRefusesAndWritesNothing) {
  const double good[6] = {0, 0, 0, 0, 0, 0};
  const double broken[6] = {0, 0, 0, kNaN, 0, 0};
  const double fractions[3] = {0, kNaN, 1};
  double poses[18] = {-1};
  // The NaN is at index 1, which the report gives as its row. The good fraction 0 before it must
  // not have been written either, as the last line checks.
  FormsOutcome outcome = InterpolatePoses("euler-ZYX", good, good, fractions, 3, poses);
  EXPECT_EQ(outcome.status, Status::kBadArgument);
  ASSERT_EQ(outcome.reports.size(), 1u);
  EXPECT_EQ(outcome.reports[0].code, 629);
  EXPECT_EQ(outcome.reports[0].row, 1);
  // With a count of 1 only the good fraction is read, so what gets refused is the end pose. The
  // code is 621 as in a conversion, but the status here is kBadArgument and not kNoAnswer.
  outcome = InterpolatePoses("euler-ZYX", good, broken, fractions, 1, poses);
  EXPECT_EQ(outcome.status, Status::kBadArgument);
  ASSERT_EQ(outcome.reports.size(), 1u);
  EXPECT_EQ(outcome.reports[0].code, 621);
  EXPECT_EQ(poses[0], -1.0);
}

// The chordal mean against Eigen: the eigenvector of the largest eigenvalue
// of the weighted sum of q·qᵀ, the weighted mean of the positions, and the
// spreads from Eigen's own angles.
TEST(RotationFormOperations, MeanAgreesWithAnIndependentOne) {
  std::mt19937_64 random(3);
  std::normal_distribution<double> small(0.0, 0.2);
  std::uniform_real_distribution<double> weight(0.1, 3.0);
  for (int trial = 0; trial < 20; ++trial) {
    const Eigen::Quaterniond centre(testing::RandomRotation(random));
    const int count = 2 + trial;
    std::vector<double> poses, weights;
    Eigen::Matrix4d sum = Eigen::Matrix4d::Zero();
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    double total = 0;
    std::vector<Eigen::Quaterniond> rotations;
    std::vector<Eigen::Vector3d> positions;
    for (int n = 0; n < count; ++n) {
      // Each rotation is a small turn away from a common centre, so the largest eigenvalue stands
      // well clear of the others and the mean is well defined.
      Eigen::Quaterniond q = centre * Eigen::Quaterniond(Eigen::AngleAxisd(
                                          std::fabs(small(random)), Eigen::Vector3d(small(random), small(random), 1).normalized()));
      if (n % 2 == 1) q.coeffs() = -q.coeffs();  // either sign of w
      const Eigen::Vector3d t(small(random) * 100, small(random), 5 + small(random));
      const double w = weight(random);
      // Eigen keeps coeffs in the order x, y, z, w, which is also the order of the quaternion-xyzw
      // form.
      for (double v : {t.x(), t.y(), t.z(), q.x(), q.y(), q.z(), q.w()}) poses.push_back(v);
      weights.push_back(w);
      // The product q·qᵀ is the same for q and -q, so the flipped signs above have no effect on
      // the expected mean.
      sum += w * q.coeffs() * q.coeffs().transpose();
      position += w * t;
      total += w;
      rotations.push_back(q);
      positions.push_back(t);
    }
    position /= total;
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix4d> solver(sum);
    Eigen::Quaterniond mean;
    // The solver sorts eigenvalues in increasing order, so column 3 belongs to the largest.
    mean.coeffs() = solver.eigenvectors().col(3);
    double lengths = 0, angles = 0;
    for (int n = 0; n < count; ++n) {
      lengths += weights[n] * (positions[n] - position).squaredNorm();
      const double angle = AngleBetween(rotations[n].toRotationMatrix(), mean.toRotationMatrix());
      angles += weights[n] * angle * angle;
    }
    const MeanResult result = MeanPose("quaternion-xyzw", poses.data(), count, weights.data());
    ASSERT_EQ(result.status, Status::kAnswered);
    // The constructor takes w first, whereas the form stores it last, at index 6.
    const Eigen::Quaterniond got(result.pose[6], result.pose[3], result.pose[4], result.pose[5]);
    EXPECT_LE(AngleBetween(got.toRotationMatrix(), mean.toRotationMatrix()), 1e-12);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(result.pose[i], position(i), 1e-12 * (1 + std::fabs(position(i))));
    // Both spreads are weighted: the root of the sum of weight times squared deviation, divided by
    // the total weight.
    EXPECT_NEAR(result.rmsLength, std::sqrt(lengths / total), 1e-12);
    EXPECT_NEAR(result.rmsDegrees, std::sqrt(angles / total) * 180 / kPi, 1e-10);
  }
}

TEST(RotationFormOperations, MeanRefusalsAndCaveats) {
  // Two poses half a turn apart. Their quaternions are perpendicular, so with equal weights the
  // largest eigenvalue occurs twice and no single mean stands out; that is the 633 case, which
  // still returns a pose.
  const double two[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 180, 0, 0};
  struct Case {
    std::size_t count;
    std::vector<double> weights;
    Status status;
    int code;
  };
  // The weights 1e308 and 1e308 are finite one by one, but their sum overflows to infinity, so a
  // check of the single values would not catch them.
  const std::vector<Case> cases = {
      {0, {}, Status::kBadArgument, 630},
      {2, {1, -1}, Status::kBadArgument, 631},
      {2, {1, kNaN}, Status::kBadArgument, 631},
      {2, {1e308, 1e308}, Status::kBadArgument, 631},
      {2, {0, 0}, Status::kBadArgument, 632},
      {2, {1, 1}, Status::kCaveat, 633},
  };
  for (const Case& c : cases) {
    // No weights are passed as a null pointer; among these cases that happens just for the count
    // of 0.
    const MeanResult result = MeanPose("euler-ZYX", two, c.count, c.weights.empty() ? nullptr : c.weights.data());
    EXPECT_EQ(result.status, c.status) << c.code;
    ASSERT_EQ(result.reports.size(), 1u) << c.code;
    EXPECT_EQ(result.reports[0].code, c.code);
    EXPECT_EQ(result.pose.empty(), c.status == Status::kBadArgument);
  }
}

TEST(RotationFormOperations, DistanceAgreesWithAnIndependentOne) {
  std::mt19937_64 random(8);
  for (int n = 0; n < 100; ++n) {
    const Eigen::Matrix3d a = testing::RandomRotation(random);
    // Every tenth pair is a half turn or just short of one, for example π - 1e-8 at n = 10. An
    // angle taken from the arc cosine of the trace loses about half its digits there.
    const Eigen::Matrix3d b = n % 10 == 0 ? Eigen::Matrix3d(a * Eigen::AngleAxisd(kPi - 1e-9 * n, Eigen::Vector3d::UnitY()))
                                          : testing::RandomRotation(random);
    std::vector<double> pair = MatrixList({a, b});
    const DistanceResult d = PoseDistance("matrix", pair.data(), pair.data() + 16);
    ASSERT_EQ(d.status, Status::kAnswered);
    const double expected = Eigen::AngleAxisd(Eigen::Matrix3d(a.transpose() * b)).angle();
    EXPECT_NEAR(d.degrees * kPi / 180, expected, 1e-12) << n;
    // MatrixList puts its poses 0 and 1 apart by 0.5 on each axis, so the length is the root of
    // 0.75 for every pair and can be compared exactly.
    EXPECT_EQ(d.length, std::sqrt(0.25 + 0.25 + 0.25));
  }
  const double broken[6] = {0, 0, 0, kNaN, 0, 0};
  EXPECT_EQ(PoseDistance("pose", broken, broken).status, Status::kBadArgument);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
