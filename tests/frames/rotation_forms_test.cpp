/*
 * Converts rotations between the pose, matrix, quaternion, rotation-vector and Euler forms and
 * compares the results with references computed by Eigen. Most accuracy checks start from a matrix
 * or a set of angles, pass it through the conversions and measure the remaining error as an angle
 * between two rotations, so that different values for the same rotation still count as equal. In
 * the six- and seven-value forms the position takes indices 0 to 2 and the rotation starts at
 * index 3, while the matrix form is sixteen values row by row. The tests share no state: those
 * that draw random input seed their own generator, so a failure repeats. The tests of refused
 * input hold a recording sink, which collects the reports that the conversions send out.
 */
#include "frames/rotation_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "frames/shift.h"
#include "tests/frames/rotation_reference.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::AngleBetween;
using testing::FromEigen;
using testing::ToEigen;
using testing::kReferencePi;

// A name that does not parse fails the running test without stopping it, and the caller goes on
// with the form as the parser left it. Names used here must therefore be valid ones; tests of bad
// names call ParseRotationForm directly.
RotationForm Form(const std::string& name) {
  RotationForm form;
  EXPECT_TRUE(ParseRotationForm(name, form)) << name;
  return form;
}

// Builds the form from its fields and not from a name, so that loops over AllEulerConventions
// don't depend on the name parser.
RotationForm EulerForm(const EulerConvention& convention, bool radians) {
  RotationForm form;
  form.kind = RotationFormKind::kEuler;
  form.euler = convention;
  form.radians = radians;
  return form;
}

// Keeps the order of RotationFormNames. The random round-trip test takes entries 0 to 4 as the
// five forms that are not Euler forms, with the pose first, so a change of that order changes what
// it measures.
std::vector<RotationForm> AllForms() {
  std::vector<RotationForm> forms;
  for (const std::string& name : RotationFormNames()) forms.push_back(Form(name));
  return forms;
}

// The largest rotation lost on matrix → form → matrix → form → matrix, against
// the first matrix and between the two matrices read back.
double RoundTripLoss(const RotationForm& form, const Eigen::Matrix3d& start) {
  // Sixteen values hold the widest form, the matrix; the other forms use only the first six or
  // seven.
  double values[16], again[16];
  RigidTransform first, second;
  FormFromTransform(form, FromEigen(start), values);
  // Only a refusal counts as a failure here. An answer with a caveat passes, and its error then
  // shows in the returned angle.
  EXPECT_NE(TransformFromForm(form, values, first).status, FormStatus::kNoAnswer);
  // The second trip starts from the matrix that was read back, not from the start matrix, so a
  // conversion that drifts a little further on each pass is seen as well.
  FormFromTransform(form, first, again);
  EXPECT_NE(TransformFromForm(form, again, second).status, FormStatus::kNoAnswer);
  // A NaN in a matrix that was read back can't hide in this result: AngleBetween passes its chord
  // through fmin, which drops the NaN in favour of 1.0, so the loss comes out as π and exceeds
  // every bound used here.
  return std::fmax(AngleBetween(start, ToEigen(first.rotation)),
                   AngleBetween(ToEigen(first.rotation), ToEigen(second.rotation)));
}

// True where the library's pose extraction applies its guard (|M11| and
// |M21| below 0.00011), the zone in which it is not exact.
bool InPoseGuard(const Eigen::Matrix3d& m) { return std::fabs(m(0, 0)) < 0.00012 && std::fabs(m(1, 0)) < 0.00012; }

#if defined(__SANITIZE_ADDRESS__)
// A tenth of the usual number, because AddressSanitizer slows each conversion.
constexpr int kRandomRotations = 100000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test needs its own nested #if. A compiler without __has_feature could not parse the
// call if it stood in the same condition as the defined() test.
constexpr int kRandomRotations = 100000;
#else
constexpr int kRandomRotations = 1000000;
#endif
#else
constexpr int kRandomRotations = 1000000;
#endif

TEST(RotationForms, RoundTripOnRandomRotationsLosesAtMost1e13) {
  std::mt19937_64 random(27);
  const std::vector<RotationForm> forms = AllForms();
  // The Euler forms take turns by n: n % 24 picks the convention and (n / 24) % 2 the unit. For n
  // = 30 that is convention 6 in radians, since 30 / 24 is 1. Any 48 rotations in a row thus meet
  // each convention once in degrees and once in radians.
  const std::vector<EulerConvention> eulers = testing::AllEulerConventions();
  double worst[6] = {};
  for (int n = 0; n < kRandomRotations; ++n) {
    const Eigen::Matrix3d m = testing::RandomRotation(random);
    // Every rotation through each kind; the Euler forms take turns.
    const RotationForm tried[6] = {forms[0], forms[1], forms[2], forms[3], forms[4],
                                   EulerForm(eulers[n % 24], (n / 24) % 2 == 1)};
    for (int k = 0; k < 6; ++k) {
      // Index 0 is the pose form. In its guard zone it can lose about 1e-4 rad, which would swamp
      // the 1e-13 bound, so those rotations are left out here and measured in the test of the
      // guard zone.
      if (k == 0 && InPoseGuard(m)) continue;
      worst[k] = std::fmax(worst[k], RoundTripLoss(tried[k], m));
    }
  }
  std::printf("largest round-trip loss in rad: pose %.3g, matrix %.3g, quaternion %.3g, quaternion-xyzw %.3g, "
              "rotation-vector %.3g, Euler %.3g\n", worst[0], worst[1], worst[2], worst[3], worst[4], worst[5]);
  for (int k = 0; k < 6; ++k) EXPECT_LE(worst[k], 1e-13) << "kind " << k;
}

// Each row: a rotation that has bitten conversions elsewhere, as a matrix.
struct EdgeMatrix {
  const char* label;
  Eigen::Matrix3d matrix;
};

// The order of the rows is part of the contract: the half-turn test picks rows 0, 1, 3, 6, 7 and 8
// by index. New rows belong at the end.
std::vector<EdgeMatrix> EdgeMatrices() {
  std::vector<EdgeMatrix> rows;
  Eigen::Matrix3d swapNegated;
  // The half turn about (1, -1, 0)/√2. Its trace is -1, so the quaternion's w is 0, and it is
  // symmetric, so the differences of opposite elements say nothing about the axis. The axis has to
  // come from the diagonal and the signs of the sums.
  swapNegated << 0, -1, 0, -1, 0, 0, 0, 0, -1;
  rows.push_back({"rows (0,-1,0), (-1,0,0), (0,0,-1)", swapNegated});
  Eigen::Matrix3d swap;
  // The half turn about (1, 1, 0)/√2, which differs from the previous row only in the relative
  // sign of the axis's x and y.
  swap << 0, 1, 0, 1, 0, 0, 0, 0, -1;
  rows.push_back({"rows (0,1,0), (1,0,0), (0,0,-1)", swap});
  rows.push_back({"half turn about x", Eigen::Vector3d(1, -1, -1).asDiagonal().toDenseMatrix()});
  rows.push_back({"half turn about y", Eigen::Vector3d(-1, 1, -1).asDiagonal().toDenseMatrix()});
  rows.push_back({"half turn about z", Eigen::Vector3d(-1, -1, 1).asDiagonal().toDenseMatrix()});
  rows.push_back({"identity", Eigen::Matrix3d::Identity()});
  // Just short of a half turn, the sign of the axis rests on elements of about 1e-10. This row and
  // the next differ only in that sign and must not be read as the same rotation.
  rows.push_back({"pi - 1e-10 about z", Eigen::AngleAxisd(kReferencePi - 1e-10, Eigen::Vector3d::UnitZ()).toRotationMatrix()});
  rows.push_back({"pi - 1e-10 about -z", Eigen::AngleAxisd(kReferencePi - 1e-10, -Eigen::Vector3d::UnitZ()).toRotationMatrix()});
  // The cosine of 1e-12 differs from 1 by 5e-25 and rounds to exactly 1, so the diagonal is that
  // of the identity. Only the off-diagonal elements still hold the rotation, and an angle taken
  // from the trace would be 0.
  rows.push_back({"1e-12 about (1,2,3)",
                  Eigen::AngleAxisd(1e-12, Eigen::Vector3d(1, 2, 3).normalized()).toRotationMatrix()});
  Eigen::Matrix3d quarter;
  quarter << 0, -1, 0, 1, 0, 0, 0, 0, 1;
  rows.push_back({"quarter turn about z", quarter});
  Eigen::Matrix3d pitch;
  // A turn of +90 about y, which makes M11 and M21 exactly 0. The arc tangent that normally gives
  // the first angle of a ZYX reading then has no direction to work from.
  pitch << 0, 0, 1, 0, 1, 0, -1, 0, 0;
  rows.push_back({"pitch exactly +90", pitch});
  rows.push_back({"pitch exactly -90", Eigen::Matrix3d(pitch.transpose())});
  // Next to the lock by less than any square can hold.
  Eigen::Matrix3d denormal = pitch;
  // The square of 1e-300 underflows to 0, and -4e-310 is already subnormal. A test on the sum of
  // squares would see an exact lock here, although the two elements themselves are not 0.
  denormal(0, 0) = 1e-300;
  denormal(1, 0) = -4e-310;
  rows.push_back({"pitch +90 with tiny M11, M21", denormal});
  return rows;
}

TEST(RotationForms, EdgeMatricesRoundTripInEveryForm) {
  for (const EdgeMatrix& row : EdgeMatrices()) {
    for (const RotationForm& form : AllForms()) {
      // The looser bound holds for the pose form alone, and only for the three pitch rows, where
      // M11 and M21 are both close to 0. The quarter turn about z also has M11 = 0, but its M21 is
      // 1, so it must meet 1e-13.
      const double bound = form.kind == RotationFormKind::kPose && InPoseGuard(row.matrix) ? 1.2e-4 : 1e-13;
      EXPECT_LE(RoundTripLoss(form, row.matrix), bound) << row.label << " in " << RotationFormName(form);
    }
  }
}

// A half turn has two equally good axes, v and -v. The expected rows fix the choice: the first
// component that is not 0 is positive, as in (h, -h, 0). Just below π the sign is no longer free,
// so the row about -z keeps its negative z.
TEST(RotationForms, HalfTurnsAndNearHalfTurnsGiveTheExpectedVectorAndQuaternion) {
  const double h = std::sqrt(0.5);
  struct Row {
    const char* label;
    Eigen::Matrix3d matrix;
    Eigen::Vector3d rotationVector;  // independent: axis times angle, with the π rule
  } rows[] = {
      {"swap negated", EdgeMatrices()[0].matrix, Eigen::Vector3d(h, -h, 0) * kReferencePi},
      {"swap", EdgeMatrices()[1].matrix, Eigen::Vector3d(h, h, 0) * kReferencePi},
      {"half turn about y", EdgeMatrices()[3].matrix, Eigen::Vector3d(0, kReferencePi, 0)},
      {"pi - 1e-10 about z", EdgeMatrices()[6].matrix, Eigen::Vector3d(0, 0, kReferencePi - 1e-10)},
      {"pi - 1e-10 about -z", EdgeMatrices()[7].matrix, Eigen::Vector3d(0, 0, -(kReferencePi - 1e-10))},
      {"1e-12 about (1,2,3)", EdgeMatrices()[8].matrix, Eigen::Vector3d(1, 2, 3).normalized() * 1e-12},
  };
  for (const Row& row : rows) {
    // Seven values fit the quaternion, the larger of the two forms read into this array. The
    // rotation vector fills six of them.
    double v[7];
    FormFromTransform(Form("rotation-vector"), FromEigen(row.matrix), v);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[3 + i], row.rotationVector(i), 1e-15) << row.label << " r" << i;
    FormFromTransform(Form("quaternion"), FromEigen(row.matrix), v);
    const double angle = row.rotationVector.norm();
    EXPECT_GE(v[3], 0.0) << row.label;
    // For an exact half turn the computed cosine of π/2 is about 6e-17 and not 0, because π itself
    // is rounded. The tolerance of 1e-16 just admits a w of exactly 0. For π - 1e-10 the expected
    // w is about 5e-11 and has to be met as closely.
    EXPECT_NEAR(v[3], std::cos(angle / 2), 1e-16) << row.label;
    if (angle > 0) {
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v[4 + i], row.rotationVector(i) / angle * std::sin(angle / 2), 1e-15) << row.label;
    }
  }
}

TEST(RotationForms, EulerMatricesAgreeWithProductsOfAxisRotations) {
  std::mt19937_64 random(5);
  // The draws go past a full turn in both directions, so the sine and cosine also have to reduce
  // large angles. In the radian runs they are scaled by π/180 and cover the same range.
  std::uniform_real_distribution<double> angle(-400.0, 400.0);
  for (const EulerConvention& c : testing::AllEulerConventions()) {
    for (int n = 0; n < 200; ++n) {
      const bool degrees = n % 2 == 0;
      const double f = degrees ? 1.0 : kReferencePi / 180.0;
      const double angles[3] = {angle(random) * f, angle(random) * f, angle(random) * f};
      double r[3][3];
      RotationOfEulerAngles(c, angles, degrees, r);
      const Eigen::Matrix3d expected = testing::EulerReference(c, angles, degrees);
      EXPECT_LE((ToEigen(r) - expected).cwiseAbs().maxCoeff(), 1e-15);
      // Back to angles: within their ranges, and the same rotation.
      double back[3];
      EulerAnglesOfRotation(c, r, degrees, back);
      const double half = degrees ? 180.0 : kReferencePi;
      const bool proper = c.axes[0] == c.axes[2];
      // The outer angles lie in the half-open range from -180 to 180 with only the upper end
      // included, so a half turn has a single spelling, +180.
      EXPECT_GT(back[0], -half);
      EXPECT_LE(back[0], half);
      EXPECT_GT(back[2], -half);
      EXPECT_LE(back[2], half);
      // The middle angle runs from 0 to 180 where the first and third axes are the same, and from
      // -90 to 90 where all three differ.
      EXPECT_GE(back[1], proper ? 0.0 : -half / 2);
      EXPECT_LE(back[1], proper ? half : half / 2);
      // The angles are not compared with those drawn, which may be out of range: 400 degrees comes
      // back as 40 at best, and another triple can describe the same rotation. The reference
      // rebuilds the matrix from the returned angles instead.
      EXPECT_LE(AngleBetween(testing::EulerReference(c, back, degrees), expected), 1e-13);
    }
  }
}

// The middle angles where a convention locks.
std::vector<double> LockAngles(const EulerConvention& c) {
  // At these middle angles the first and third axes become parallel, so only the sum or the
  // difference of the outer angles is determined. With equal outer axes this happens at 0 and 180,
  // with three different axes at 90 and -90.
  if (c.axes[0] == c.axes[2]) return {0.0, 180.0};
  return {90.0, -90.0};
}

TEST(RotationForms, ExactLockSetsTheFirstAngleToZeroAndKeepsTheRotation) {
  std::mt19937_64 random(90);
  std::uniform_real_distribution<double> angle(-180.0, 180.0);
  for (const EulerConvention& c : testing::AllEulerConventions()) {
    for (double middle : LockAngles(c)) {
      for (int n = 0; n < 100; ++n) {
        const double angles[3] = {angle(random), middle, angle(random)};
        double r[3][3], back[3];
        RotationOfEulerAngles(c, angles, true, r);
        EulerAnglesOfRotation(c, r, true, back);
        const Eigen::Matrix3d expected = testing::EulerReference(c, angles, true);
        // The whole turn goes into the third angle. With moving ZYX axes at a pitch of +90 only
        // the third angle minus the first counts, so (10, 90, 30) comes back as (0, 90, 20).
        EXPECT_EQ(back[0], 0.0);
        // The comparison above takes -0.0 for 0.0, so the sign needs its own check.
        EXPECT_FALSE(std::signbit(back[0]));
        EXPECT_EQ(back[1], middle == -90.0 ? -90.0 : middle);
        EXPECT_LE(AngleBetween(testing::EulerReference(c, back, true), expected), 1e-13);
      }
    }
  }
}

TEST(RotationForms, RadianAnglesAtAndNextToALockRoundTrip) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> angle(-kReferencePi, kReferencePi);
  // In radians π/2 has no exact double, so even offset 0 leaves a cosine of about 6e-17. The other
  // offsets step out from a few representable values, 1e-15, to 1e-9. At lock 0 a negative offset
  // also gives a middle angle below the range, which has to come back as an equivalent triple.
  const double offsets[] = {0.0, 1e-12, -1e-12, 1e-9, -1e-9, 1e-15};
  for (const EulerConvention& c : testing::AllEulerConventions()) {
    const bool proper = c.axes[0] == c.axes[2];
    const double locks[] = {proper ? 0.0 : kReferencePi / 2, proper ? kReferencePi : -kReferencePi / 2};
    for (double lock : locks) {
      for (double offset : offsets) {
        for (int n = 0; n < 20; ++n) {
          const double angles[3] = {angle(random), lock + offset, angle(random)};
          const Eigen::Matrix3d expected = testing::EulerReference(c, angles, false);
          const RotationForm form = EulerForm(c, true);
          EXPECT_LE(RoundTripLoss(form, expected), 1e-13) << RotationFormName(form) << " at " << offset;
          EXPECT_LE(RoundTripLoss(EulerForm(c, false), expected), 1e-13) << RotationFormName(form);
        }
      }
    }
  }
}

TEST(RotationForms, PitchExactly90InTheDegreeFormsWithRandomOtherAngles) {
  std::mt19937_64 random(91);
  std::uniform_real_distribution<double> angle(-180.0, 180.0);
  for (const EulerConvention& c : testing::AllEulerConventions()) {
    // With equal outer axes a middle angle of 90 is far from a lock, so only the conventions with
    // three different axes are of interest.
    if (c.axes[0] == c.axes[2]) continue;
    for (double pitch : {90.0, -90.0}) {
      for (int n = 0; n < 50; ++n) {
        const double values[6] = {1, 2, 3, angle(random), pitch, angle(random)};
        const double angles[3] = {values[3], values[4], values[5]};
        const Eigen::Matrix3d expected = testing::EulerReference(c, angles, true);
        for (const RotationForm& target : AllForms()) {
          double out[16];
          // A full answer is required, without a caveat: a lock loses no part of the rotation and
          // is not something to warn about.
          ASSERT_EQ(ConvertForm(EulerForm(c, false), values, target, out).status, FormStatus::kAnswered);
          RigidTransform back;
          TransformFromForm(target, out, back);
          // The bound follows from the matrix and not from the source convention. A pitch of 90 in
          // another axis order need not bring M11 and M21 near 0, and then the pose form has to be
          // exact as well.
          const double bound = target.kind == RotationFormKind::kPose && InPoseGuard(expected) ? 1.2e-4 : 1e-13;
          EXPECT_LE(AngleBetween(ToEigen(back.rotation), expected), bound) << RotationFormName(target);
        }
      }
    }
  }
}

// Negating all four values gives the same rotation, so the output picks one sign: w is positive,
// or, where w is 0, the first of x, y and z that is not 0. Thus (0, 0, -0.6, 0.8) becomes (0, 0,
// 0.6, -0.8).
TEST(RotationForms, QuaternionsOfEitherSignAndWithWZero) {
  struct Row {
    double w, x, y, z;          // input
    double ow, ox, oy, oz;      // canonical output
  } rows[] = {
      {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
      {-0.5, -0.5, -0.5, -0.5, 0.5, 0.5, 0.5, 0.5},
      {-0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5, -0.5},
      {0.0, -1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0},
      {-0.0, 0.0, -0.6, 0.8, 0.0, 0.0, 0.6, -0.8},
      {0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0},
      {0.0, 0.6, -0.8, 0.0, 0.0, 0.6, -0.8, 0.0},
      {-1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0},
  };
  for (const Row& row : rows) {
    const double in[7] = {0, 0, 0, row.w, row.x, row.y, row.z};
    double out[7], rv[6];
    ASSERT_EQ(ConvertForm(Form("quaternion"), in, Form("quaternion"), out).status, FormStatus::kAnswered);
    const double expected[4] = {row.ow, row.ox, row.oy, row.oz};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[3 + i], expected[i], 4e-16) << row.w << " " << row.x << " " << i;
    // One row has w = -0.0 as input, and the numeric comparison would accept it unchanged. A
    // canonical w carries no minus sign even when it is 0.
    EXPECT_FALSE(std::signbit(out[3]));
    // Independent: Eigen's matrix of the input as given, of either sign.
    const Eigen::Matrix3d reference = Eigen::Quaterniond(row.w, row.x, row.y, row.z).toRotationMatrix();
    RigidTransform t;
    TransformFromForm(Form("quaternion"), in, t);
    EXPECT_LE((ToEigen(t.rotation) - reference).cwiseAbs().maxCoeff(), 1e-15);
    ConvertForm(Form("quaternion"), in, Form("rotation-vector"), rv);
    const Eigen::AngleAxisd aa(reference);
    EXPECT_LE(AngleBetween(Eigen::AngleAxisd(Eigen::Vector3d(rv[3], rv[4], rv[5]).norm(),
                                             Eigen::Vector3d(rv[3], rv[4], rv[5]).normalized())
                               .toRotationMatrix(),
                           reference),
              1e-15);
    // The same rotation with w last, so w is read back at index 6 and x at index 3.
    const double xyzw[7] = {0, 0, 0, row.x, row.y, row.z, row.w};
    ConvertForm(Form("quaternion-xyzw"), xyzw, Form("quaternion-xyzw"), out);
    EXPECT_NEAR(out[6], row.ow, 4e-16);
    EXPECT_NEAR(out[3], row.ox, 4e-16);
  }
}

TEST(RotationForms, TheDirectQuaternionRouteAgreesWithTheMatrixRoute) {
  std::mt19937_64 random(44);
  const char* names[] = {"quaternion", "quaternion-xyzw", "rotation-vector"};
  for (int n = 0; n < 20000; ++n) {
    const RigidTransform t = FromEigen(testing::RandomRotation(random), Eigen::Vector3d(n, 1, 2));
    // The two indices run through all nine pairs of source and target in nine steps. For n = 5 the
    // source is names[2], the rotation vector, and the target names[1], quaternion-xyzw.
    const RotationForm source = Form(names[n % 3]), target = Form(names[(n / 3) % 3]);
    double in[7], direct[7], viaMatrix[7];
    FormFromTransform(source, t, in);
    ASSERT_EQ(ConvertForm(source, in, target, direct).status, FormStatus::kAnswered);
    // The reference route goes through an explicit matrix in two calls, whereas ConvertForm got
    // the source values directly. Values are compared one by one, so both routes must also choose
    // the same sign, and positions get a tolerance of 0.
    RigidTransform read;
    TransformFromForm(source, in, read);
    FormFromTransform(target, read, viaMatrix);
    for (int k = 0; k < RotationFormValueCount(target); ++k)
      EXPECT_NEAR(direct[k], viaMatrix[k], k < 3 ? 0.0 : 4e-15) << names[n % 3] << " to " << names[(n / 3) % 3];
  }
}

TEST(RotationForms, PositionsPassUnchanged) {
  const double pose[6] = {1.5, -2.25, 1e9, 10, 20, 30};
  double matrix[16], quaternion[7], back[6];
  ConvertForm(Form("euler-ZYX"), pose, Form("matrix"), matrix);
  // In the row-by-row matrix the position sits at 3, 7 and 11. It is compared exactly, as it is
  // only moved and never computed with; the angles after the three conversions get 1e-12.
  EXPECT_EQ(matrix[3], 1.5);
  EXPECT_EQ(matrix[7], -2.25);
  EXPECT_EQ(matrix[11], 1e9);
  EXPECT_EQ(matrix[12], 0.0);
  EXPECT_EQ(matrix[15], 1.0);
  ConvertForm(Form("matrix"), matrix, Form("quaternion"), quaternion);
  ConvertForm(Form("quaternion"), quaternion, Form("euler-ZYX"), back);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], pose[i]);
  for (int i = 3; i < 6; ++i) EXPECT_NEAR(back[i], pose[i], 1e-12);
}

TEST(RotationForms, PoseFormIsTheLibrarysConversionBitForBit) {
  std::mt19937_64 random(33);
  std::uniform_real_distribution<double> angle(-360.0, 360.0);
  const RotationForm pose = Form("pose");
  for (int n = 0; n < 2000; ++n) {
    // A quarter of the draw keeps B within ±90, while A and C go up to a full turn and so have to
    // be wrapped on the way back.
    const Pose p(n, -n, 0.5 * n, angle(random), angle(random) / 4, angle(random));
    const double values[6] = {p.X, p.Y, p.Z, p.A, p.B, p.C};
    double matrix[16], back[6], again[6];
    ConvertForm(pose, values, Form("matrix"), matrix);
    const Frame f(p);
    // The library's Frame counts rows and columns from 1, the matrix form from 0. Only the first
    // three rows are compared, with the position as the fourth column.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(matrix[4 * i + j], f[i + 1][j + 1]);
    ConvertForm(pose, values, pose, back);
    // The shifts' own result for a zero shift.
    const Pose shifted = ShiftPoseInBase(p, Pose(), "BAS");
    const double expected[6] = {shifted.X, shifted.Y, shifted.Z, shifted.A, shifted.B, shifted.C};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(back[k], expected[k]);
    // Reading the pose from the finished matrix has to give the same bits as the direct
    // conversion, so the two routes can't differ even in rounding.
    ConvertForm(Form("matrix"), matrix, pose, again);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(again[k], expected[k]);
  }
  // The library's π: a pose angle of 90 is 90 × 3.141592654 / 180 radians.
  const double quarter[6] = {0, 0, 0, 0, 0, 90};
  double rv[6];
  ConvertForm(pose, quarter, Form("rotation-vector"), rv);
  // The library's π is about 4e-10 too large, which moves this angle by 2e-10 rad and would fail
  // with the true π. Doubles near 1.57 are 2.2e-16 apart, so the tolerance of 1e-16 in effect
  // demands equal bits. C turns about x, hence index 3.
  EXPECT_NEAR(rv[3], 90 * 3.141592654 / 180, 1e-16);
}

// Near ±90 the library's extraction sets A to 0 where |M11| and |M21| are
// below 0.00011; this measures how far its pose then is from the rotation.
TEST(RotationForms, PoseGuardZoneIsTheOnlyPlaceThePoseFormIsInexact) {
  const RotationForm exact = Form("euler-ZYX");
  const RotationForm pose = Form("pose");
  double worst = 0.0, widest = 0.0, worstOutside = 0.0;
  // Sweeps the last 0.02 degrees before the lock in about 400 steps, each with 48 values of A and
  // both signs of the pitch.
  for (double pitch = 89.98; pitch <= 90.0; pitch += 0.00005) {
    for (double a = 0.0; a < 360.0; a += 7.5) {
      for (double sign : {1.0, -1.0}) {
        const double values[6] = {0, 0, 0, a, sign * pitch, 20};
        const double angles[3] = {a, sign * pitch, 20};
        const Eigen::Matrix3d expected = testing::EulerReference(exact.euler, angles, true);
        double p[6];
        ConvertForm(exact, values, pose, p);
        RigidTransform back;
        TransformFromForm(pose, p, back);
        const double loss = AngleBetween(ToEigen(back.rotation), expected);
        // Records how far from 90 the pose form still loses anything, as opposed to how much it
        // loses.
        if (loss > 1e-13) widest = std::fmax(widest, 90.0 - pitch);
        if (90.0 - pitch > 0.009) worstOutside = std::fmax(worstOutside, loss);
        worst = std::fmax(worst, loss);
      }
    }
  }
  std::printf("pose guard: largest loss %.3g rad, up to %.5f degrees from +-90\n", worst, widest);
  EXPECT_LE(worst, 1.2e-4);
  // The lower bound shows that the sweep really reached the guard. Without it the test would also
  // pass if no sample fell into the zone.
  EXPECT_GT(worst, 1e-4);
  // The guard needs both |M11| and |M21| below 0.00011, and they are cos B times |cos A| and |sin
  // A|. At A = 45 both reach the limit when cos B is 0.000156, which is 0.0089 degrees from the
  // lock; at A = 0 it is only 0.0063.
  EXPECT_LE(widest, 0.009);
  EXPECT_LE(worstOutside, 1e-13);
}

TEST(RotationForms, NamesParseAndPrintBack) {
  const std::vector<std::string> names = RotationFormNames();
  // Five forms without angles of a convention, plus 24 Euler conventions in degrees and in
  // radians: 5 + 48 = 53.
  EXPECT_EQ(names.size(), 53u);
  for (const std::string& name : names) EXPECT_EQ(RotationFormName(Form(name)), name);
  const RotationForm zyx = Form("euler-zyx-rad");
  EXPECT_EQ(zyx.kind, RotationFormKind::kEuler);
  // Lower-case letters mean fixed axes. The axes keep the order in which they are written, so the
  // first one in zyx is 2, the z axis.
  EXPECT_FALSE(zyx.euler.movingAxes);
  EXPECT_TRUE(zyx.radians);
  EXPECT_EQ(zyx.euler.axes[0], 2);
  EXPECT_EQ(RotationFormValueCount(Form("matrix")), 16);
  EXPECT_EQ(RotationFormValueCount(Form("quaternion-xyzw")), 7);
  EXPECT_EQ(RotationFormValueCount(zyx), 6);

  testing::RecordingSink sink;
  for (const char* bad : {"", "Pose", "euler-XYY", "euler-XyZ", "euler-XYZ-deg", "euler-XY", "euler-ABC",
                          "quaternion-wxyz", "euler-xyz-rad "}) {
    // Starts from a form that differs from a plain default, so that the check below shows a failed
    // parse leaves the caller's kind alone.
    RotationForm form = Form("matrix");
    sink.Clear();
    EXPECT_FALSE(ParseRotationForm(bad, form)) << bad;
    EXPECT_EQ(form.kind, RotationFormKind::kMatrix) << bad;
    ASSERT_EQ(sink.Messages().size(), 1u) << bad;
    // With a start position of 0, rfind matches only at the beginning of the message. The rest of
    // the text is left open.
    EXPECT_EQ(sink.Messages()[0].rfind("Unknown rotation form '" + std::string(bad) + "'", 0), 0u);
  }
}

TEST(RotationForms, NonRotationsAreRefusedWithAReportAndNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Just beyond what is accepted: 2e-6 has to be refused here, and 4e-7 has to pass in the next
  // test, so the two tests hold the limits from both sides.
  const double e = 2e-6;
  struct Row {
    const char* form;
    // ConvertForm gets only a pointer to these values, so each row must hold the full count of its
    // form, or the conversion would read past the end.
    std::vector<double> values;
    // The rows also tell issues apart that lie close together: diag(1, 1, -1) is orthonormal and
    // fails only as a reflection, and the pose row is refused as not finite although 1e308 itself
    // is.
    FormIssue issue;
  } rows[] = {
      {"quaternion", {0, 0, 0, 0, 0, 0, 0}, FormIssue::kQuaternionZero},
      {"quaternion-xyzw", {0, 0, 0, 0, -0.0, 0, 0}, FormIssue::kQuaternionZero},
      {"quaternion", {0, 0, 0, nan, 0, 0, 0}, FormIssue::kNotFinite},
      {"quaternion", {inf, 0, 0, 1, 0, 0, 0}, FormIssue::kNotFinite},
      {"rotation-vector", {0, 0, 0, 1, inf, 0}, FormIssue::kNotFinite},
      {"euler-XYZ", {0, 0, 0, 1, nan, 0}, FormIssue::kNotFinite},
      {"pose", {0, 0, 0, 1e308, 0, 0}, FormIssue::kNotFinite},
      {"matrix", {1 + e, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, FormIssue::kNotOrthonormal},
      {"matrix", {1, 0, 0, 0, 0, 1, e, 0, 0, 0, 1, 0, 0, 0, 0, 1}, FormIssue::kNotOrthonormal},
      {"matrix", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, FormIssue::kNotOrthonormal},
      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}, FormIssue::kReflection},
      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1}, FormIssue::kLastRow},
      {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 + e}, FormIssue::kLastRow},
      {"matrix", {1, 0, 0, nan, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, FormIssue::kNotFinite},
  };
  testing::RecordingSink sink;
  for (const Row& row : rows) {
    const RotationForm source = Form(row.form);
    for (const RotationForm& target : {Form("matrix"), Form("euler-ZYX")}) {
      sink.Clear();
      // One element more than the widest form, and all filled with 7.0. After a refusal the
      // target's own values must be NaN, and the element right behind them must still be 7.0.
      double out[17];
      for (double& v : out) v = 7.0;
      const FormOutcome outcome = ConvertForm(source, row.values.data(), target, out);
      EXPECT_EQ(outcome.status, FormStatus::kNoAnswer) << row.form << " " << FormIssueName(row.issue);
      EXPECT_EQ(outcome.issue, row.issue) << row.form << " " << FormIssueName(row.issue);
      for (int k = 0; k < RotationFormValueCount(target); ++k) EXPECT_TRUE(std::isnan(out[k]));
      EXPECT_EQ(out[RotationFormValueCount(target)], 7.0) << "wrote past the target";
      ASSERT_EQ(sink.Messages().size(), 1u);
      EXPECT_EQ(sink.Messages()[0], "Rotation form " + std::string(row.form) + ": " + FormIssueText(row.issue));
    }
  }
}

TEST(RotationForms, InputsWithinTheTolerancesAreAnswered) {
  const double d = 4e-7;
  testing::RecordingSink sink;
  // The quaternions show where the caveat starts. 1 + 4e-7 is taken as a unit length, but 0.7071
  // twice gives a squared length of 0.99998 and is reported as normalised. The squares of 1e300
  // overflow and those of 1e-300 underflow to 0, yet both rows must still give a unit result.
  struct Row {
    const char* form;
    std::vector<double> values;
    FormStatus status;
  } rows[] = {
      {"matrix", {1 + d, 0, 0, 0, 0, 1, d, 0, 0, 0, 1 - d, 0, d, -d, d, 1 + d}, FormStatus::kAnswered},
      {"quaternion", {0, 0, 0, 1 + d, 0, 0, 0}, FormStatus::kAnswered},
      {"quaternion", {0, 0, 0, 0.7071, 0, 0, 0.7071}, FormStatus::kAnsweredWithCaveat},
      {"quaternion-xyzw", {0, 0, 0, 0, 2, 0, 0}, FormStatus::kAnsweredWithCaveat},
      {"quaternion", {0, 0, 0, 1e300, 1e300, 0, 0}, FormStatus::kAnsweredWithCaveat},
      {"quaternion", {0, 0, 0, 1e-300, 0, 0, -1e-300}, FormStatus::kAnsweredWithCaveat},
  };
  for (const Row& row : rows) {
    double out[7];
    const FormOutcome outcome = ConvertForm(Form(row.form), row.values.data(), Form("quaternion"), out);
    EXPECT_EQ(outcome.status, row.status) << row.form << " " << row.values[3];
    EXPECT_EQ(outcome.issue, row.status == FormStatus::kAnswered ? FormIssue::kNone : FormIssue::kQuaternionNormalised);
    EXPECT_NEAR(out[3] * out[3] + out[4] * out[4] + out[5] * out[5] + out[6] * out[6], 1.0, 1e-15);
  }
  // A caveat is told only through the outcome; the sink gets reports for refusals.
  EXPECT_TRUE(sink.Messages().empty());
  // A scaled quaternion is the rotation of its direction.
  const double scaled[7] = {0, 0, 0, 0, 0, 0, 3};
  double rv[6];
  ConvertForm(Form("quaternion"), scaled, Form("rotation-vector"), rv);
  EXPECT_NEAR(rv[5], kReferencePi, 1e-15);
}

TEST(RotationForms, ExtremeFiniteValuesAreAnsweredWithUnitResults) {
  // The smallest positive double. Its square is 0, so a length computed without scaling would make
  // this quaternion look like the zero one, which is refused.
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Row {
    const char* form;
    std::vector<double> values;
    Eigen::Matrix3d expected;  // independent: Eigen's rotation of the same value
  } rows[] = {
      {"rotation-vector", {0, 0, 0, 1e-200, 0, 0}, Eigen::Matrix3d::Identity()},
      {"rotation-vector", {0, 0, 0, 0, 0, 1e200},
       Eigen::AngleAxisd(std::fmod(1e200, 2 * kReferencePi), Eigen::Vector3d::UnitZ()).toRotationMatrix()},
      {"rotation-vector", {0, 0, 0, 1e-160, 1e-160, 0}, Eigen::Matrix3d::Identity()},
      {"quaternion", {0, 0, 0, tiny, 0, 0, 0}, Eigen::Matrix3d::Identity()},
      {"quaternion", {0, 0, 0, -0.0, -0.0, tiny, 0}, Eigen::AngleAxisd(kReferencePi, Eigen::Vector3d::UnitY()).toRotationMatrix()},
      {"euler-XYZ", {0, 0, 0, 3.6e21 + 0, 360 * 7, -720}, Eigen::Matrix3d::Identity()},
      {"euler-ZXZ-rad", {0, 0, 0, 0, -0.0, 0}, Eigen::Matrix3d::Identity()},
  };
  for (const Row& row : rows) {
    RigidTransform t;
    ASSERT_NE(TransformFromForm(Form(row.form), row.values.data(), t).status, FormStatus::kNoAnswer) << row.form;
    // Neighbouring doubles near 1e200 are far more than a turn apart, and the reduction depends on
    // every digit of π used. The reference angle is therefore not comparable, and this row is
    // checked only for being a rotation.
    if (row.values[5] != 1e200) {
      EXPECT_LE(AngleBetween(ToEigen(t.rotation), row.expected), 1e-15) << row.form << " " << row.values[3];
    } else {
      // 1e200 radians: only its orthonormal, finite result is meaningful.
      const Eigen::Matrix3d m = ToEigen(t.rotation);
      EXPECT_LE((m.transpose() * m - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-15);
    }
    // The unusual transforms are then written in each form, since a division by a vanishing length
    // would show as a NaN or an infinity there.
    for (const RotationForm& target : AllForms()) {
      double out[16];
      FormFromTransform(target, t, out);
      for (int k = 0; k < RotationFormValueCount(target); ++k)
        EXPECT_TRUE(std::isfinite(out[k])) << row.form << " to " << RotationFormName(target);
    }
  }
}

TEST(RotationForms, BatchesReportOnceAndKeepEveryPose) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double in[4][7] = {{1, 2, 3, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {4, 5, 6, 0, 0, 0, 2}, {0, 0, 0, nan, 1, 0, 0}};
  double out[4][6];
  FormOutcome outcomes[4];
  testing::RecordingSink sink;
  const FormBatchOutcome batch = ConvertForms(Form("quaternion"), &in[0][0], Form("euler-xyz"), &out[0][0], 4, outcomes);
  // The scaled quaternion, pose 2, counts both as answered and as answered with a caveat. Answered
  // and refused therefore add up to the four poses, and the caveat count is a part of the first.
  EXPECT_EQ(batch.answered, 2u);
  EXPECT_EQ(batch.withCaveat, 1u);
  EXPECT_EQ(batch.refused, 2u);
  EXPECT_EQ(batch.firstRefused, 1u);
  EXPECT_EQ(batch.firstIssue, FormIssue::kQuaternionZero);
  EXPECT_EQ(outcomes[0].status, FormStatus::kAnswered);
  EXPECT_EQ(outcomes[2].issue, FormIssue::kQuaternionNormalised);
  EXPECT_EQ(outcomes[3].issue, FormIssue::kNotFinite);
  EXPECT_EQ(out[0][0], 1.0);
  EXPECT_EQ(out[2][2], 6.0);
  EXPECT_NEAR(out[2][5], 180.0, 0.0);
  // A refused pose is filled with NaN in its own place, so the poses after it keep their index.
  EXPECT_TRUE(std::isnan(out[1][0]) && std::isnan(out[3][5]));
  // The whole batch sends a single report with the count and the first refused pose, not one for
  // each refusal.
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_EQ(sink.Messages()[0], "Rotation form quaternion: 2 of 4 poses refused; the first, pose 1 (from 0): " +
                                    FormIssueText(FormIssue::kQuaternionZero));
  // In place, where both forms take the same number of values.
  double inPlace[2][6] = {{1, 2, 3, 10, 20, 30}, {4, 5, 6, 0, 90, 45}};
  double copy[2][6];
  // The separate output has to be made first, because the call in place overwrites its own input.
  // Both forms take six values, so each result covers exactly the pose it came from.
  ConvertForms(Form("euler-ZYX"), &inPlace[0][0], Form("rotation-vector"), &copy[0][0], 2);
  ConvertForms(Form("euler-ZYX"), &inPlace[0][0], Form("rotation-vector"), &inPlace[0][0], 2);
  for (int n = 0; n < 2; ++n)
    for (int k = 0; k < 6; ++k) EXPECT_EQ(inPlace[n][k], copy[n][k]);
  // Each pose as ConvertForm gives it, bit for bit.
  double single[6];
  ConvertForm(Form("quaternion"), in[2], Form("euler-xyz"), single);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(single[k], out[2][k]);
}

TEST(RotationForms, InvalidConventionsAreRefused) {
  RotationForm broken;
  broken.kind = RotationFormKind::kEuler;
  // Two turns in a row about the same axis are really one turn, so this convention can't reach
  // every rotation and counts as invalid.
  broken.euler = EulerConvention{{0, 0, 1}, true};
  EXPECT_EQ(RotationFormName(broken), "euler-???");
  testing::RecordingSink sink;
  const double in[6] = {0, 0, 0, 1, 2, 3};
  double out[6];
  // The broken form is refused both as a target and as a source, and each call sends its own
  // report. The first one names the broken form even though the source was a valid pose.
  EXPECT_EQ(ConvertForm(Form("pose"), in, broken, out).issue, FormIssue::kUnknownForm);
  EXPECT_EQ(ConvertForm(broken, in, Form("pose"), out).issue, FormIssue::kUnknownForm);
  EXPECT_TRUE(std::isnan(out[0]));
  ASSERT_EQ(sink.Messages().size(), 2u);
  EXPECT_EQ(sink.Messages()[0], "Rotation form euler-???: " + FormIssueText(FormIssue::kUnknownForm));
}

TEST(RotationForms, DegreeHelpersAreExactOnTheAxes) {
  struct Row {
    // The large angles test exact reduction: 3.6e21 is a whole number of turns, and 1e20 leaves
    // 280 degrees, whose sine is -sin 80 and whose cosine is cos 80.
    double degrees, sine, cosine;
  } rows[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}, {270, -1, 0}, {-270, 1, 0}, {450, 1, 0},
              {720, 0, 1}, {30, 0.5, std::sqrt(3.0) / 2}, {3.6e21, 0, 1},
              {1e20, -std::sin(80 * kReferencePi / 180), std::cos(80 * kReferencePi / 180)}};
  for (const Row& row : rows) {
    double s, c;
    SineCosineOfDegrees(row.degrees, s, c);
    EXPECT_NEAR(s, row.sine, 2e-16) << row.degrees;
    EXPECT_NEAR(c, row.cosine, 2e-16) << row.degrees;
    // At multiples of 90 the results must be exactly 0, 1 or -1. The rounded cosine of π/2, about
    // 6e-17, would pass the tolerance above but not this check.
    if (row.sine == 0.0 || row.cosine == 0.0) {
      EXPECT_TRUE(s == row.sine && c == row.cosine) << row.degrees;
    }
  }
  double s, c;
  SineCosineOfDegrees(std::numeric_limits<double>::infinity(), s, c);
  EXPECT_TRUE(std::isnan(s) && std::isnan(c));
  EXPECT_EQ(ArcTangentDegrees(1, 0), 90.0);
  EXPECT_EQ(ArcTangentDegrees(-1, 0), -90.0);
  EXPECT_EQ(ArcTangentDegrees(0, -1), 180.0);
  // std::atan2 gives -π for a negative zero over a negative number. Here the answer is +180, which
  // keeps -180 out of the range of the angles.
  EXPECT_EQ(ArcTangentDegrees(-0.0, -1), 180.0);
  EXPECT_EQ(ArcTangentDegrees(1, 1), 45.0);
  EXPECT_NEAR(ArcTangentDegrees(-1, -std::sqrt(3.0)), -150.0, 1e-13);
  EXPECT_NEAR(ArcTangentDegrees(std::sqrt(3.0), -1), 120.0, 1e-13);
}

}  // namespace
}  // namespace vantrel
