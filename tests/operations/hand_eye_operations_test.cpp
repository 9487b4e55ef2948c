/*
 * Checks the hand-eye calibration operation on simulated cells whose camera and target poses are
 * known. A cell supplies robot poses and observed frames; helpers turn these into the plain pose
 * values and the flat list of numbers that the operation takes, in one of three rotation forms.
 * The results are then compared with the known poses, with the solver called directly, or with the
 * expected status, caveats and report codes. Each test seeds its own random generator, so the
 * tests do not depend on one another, but the draws within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frames/rotation_forms.h"
#include "operations/hand_eye.h"
#include "solvers/hand_eye.h"
#include "tests/solvers/hand_eye_cell.h"
#include "tests/support/double_bits.h"

namespace vantrel {
namespace operations {
namespace {

using testing::DoubleBits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Keeps order and repetitions, so a comparison with a whole list also proves that no further
// report was made.
std::vector<int> Codes(const Reports& reports) {
  std::vector<int> codes;
  for (const Report& r : reports) codes.push_back(r.code);
  return codes;
}

// Any form other than quaternion and matrix is taken as a rotation vector. The same mapping writes
// the views and reads them back for the direct solver call, so both directions agree.
RotationForm FormFor(ObservationForm form) {
  RotationForm f;
  f.kind = form == ObservationForm::kQuaternion ? RotationFormKind::kQuaternion
           : form == ObservationForm::kMatrix   ? RotationFormKind::kMatrix
                                                : RotationFormKind::kRotationVector;
  return f;
}

// Frame counts rows and columns from 1 and holds the translation in column 4, while RigidTransform
// counts from 0 and keeps the translation apart.
RigidTransform RigidOf(const Frame& f) {
  RigidTransform t;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t.rotation[i][j] = f[i + 1][j + 1];
    t.translation[i] = f[i + 1][4];
  }
  return t;
}

// The observations of a cell in a form, translations divided by scale.
std::vector<double> ViewsIn(ObservationForm form, const std::vector<Frame>& frames, double scale = 1.0) {
  std::vector<double> values;
  const RotationForm f = FormFor(form);
  for (const Frame& frame : frames) {
    RigidTransform t = RigidOf(frame);
    // Only the translation has a length unit, so the rotation stays as it is whatever the scale.
    for (double& x : t.translation) x /= scale;
    // The number of values per view depends on the form: 6 for a rotation vector, 7 for a
    // quaternion and 16 for a matrix. The buffer must have that size before the conversion writes
    // into it.
    std::vector<double> one(static_cast<std::size_t>(RotationFormValueCount(f)));
    FormFromTransform(f, t, one.data());
    values.insert(values.end(), one.begin(), one.end());
  }
  return values;
}

std::vector<PoseValues> PosesOf(const std::vector<Pose>& poses) {
  std::vector<PoseValues> values;
  for (const Pose& p : poses) values.push_back(FromPose(p));
  return values;
}

// The result goes through a Frame before it is compared, so two sets of angles that describe the
// same rotation count as equal.
double Distance(const PoseValues& pose, const Frame& truth) {
  return testing::DistanceBetween(Frame(ToPose(pose)), truth);
}
double Degrees(const PoseValues& pose, const Frame& truth) {
  return testing::AngleBetweenDegrees(Frame(ToPose(pose)), truth);
}

// Covers both camera mounts, three forms and two equations, twelve combinations in all. Each is
// checked twice: against the known poses for accuracy, and against the solver for identical bits.
TEST(HandEyeOperation, EveryFormAndEquationIsTheToolkitsResultOnTheConvertedViews) {
  const ObservationForm forms[] = {ObservationForm::kRotationVector, ObservationForm::kQuaternion,
                                   ObservationForm::kMatrix};
  std::mt19937_64 random(29);
  for (bool fixed : {false, true}) {
    testing::CellRecipe recipe;
    recipe.mount = fixed ? HandEyeMount::kEyeToHand : HandEyeMount::kEyeInHand;
    const testing::HandEyeCell cell = testing::MakeCell(random, recipe);
    for (ObservationForm form : forms) {
      for (HandEyeEquation equation : {HandEyeEquation::kHandEye, HandEyeEquation::kRobotWorld}) {
        SCOPED_TRACE(std::string(ObservationFormName(form)) + (fixed ? " fixed" : " hand") +
                     (equation == HandEyeEquation::kRobotWorld ? " AX = ZB" : " AX = XB"));
        HandEyeSettings settings;
        settings.fixedCamera = fixed;
        // The views are written divided by 1000 and the setting multiplies them back, so the
        // results come out in the unit of the robot poses. A scale that was ignored or applied
        // twice would miss the bounds below by far.
        settings.lengthScale = 1000.0;
        const std::vector<double> views = ViewsIn(form, cell.observations, 1000.0);
        const HandEyeCalibration r = CalibrateHandEye(equation, form, settings, PosesOf(cell.robotPoses), views);
        EXPECT_EQ(r.status, Status::kAnswered);
        EXPECT_TRUE(r.reports.empty());
        EXPECT_LT(Distance(r.camera, cell.camera), 1e-9 * 1000.0);
        EXPECT_LT(Degrees(r.camera, cell.camera), 1e-9);
        EXPECT_LT(Distance(r.target, cell.target), 1e-9 * 1000.0);
        EXPECT_LT(Degrees(r.target, cell.target), 1e-9);
        EXPECT_STREQ(HandEyeCameraName(fixed), fixed ? "camera in base" : "camera in flange");

        // The same views through the toolkit directly: the same bits.
        std::vector<Frame> frames;
        const int per = ObservationValueCount(form);
        for (std::size_t i = 0; i < cell.observations.size(); ++i) {
          // The frames are rebuilt from the numbers handed to the operation and not taken from the
          // cell, because the division by 1000 and the change of form both round. Starting from
          // the cell's own frames could differ in the last bits.
          RigidTransform t;
          TransformFromForm(FormFor(form), &views[i * static_cast<std::size_t>(per)], t);
          Frame f;
          for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) f[a + 1][b + 1] = t.rotation[a][b];
            f[a + 1][4] = t.translation[a];
          }
          frames.push_back(f);
        }
        HandEyeOptions options;
        options.mount = recipe.mount;
        // The rebuilt translations are still divided by 1000, so the solver needs the same scale
        // as the operation.
        options.lengthScale = 1000.0;
        const HandEyeResult direct = equation == HandEyeEquation::kRobotWorld
                                         ? RobotWorldHandEye(cell.robotPoses, frames, options)
                                         : HandEye(cell.robotPoses, frames, options);
        const PoseValues camera = FromPose(direct.camera), target = FromPose(direct.target);
        for (int k = 0; k < 6; ++k) {
          EXPECT_EQ(DoubleBits(r.camera[k]), DoubleBits(camera[k]));
          EXPECT_EQ(DoubleBits(r.target[k]), DoubleBits(target[k]));
          // The operation joins both sets of deviations in one list: entries 0 to 5 belong to the
          // camera and 6 to 11 to the target.
          EXPECT_EQ(DoubleBits(r.sigma[k]), DoubleBits(direct.cameraSigma[k]));
          EXPECT_EQ(DoubleBits(r.sigma[k + 6]), DoubleBits(direct.targetSigma[k]));
        }
        // One residual per view; the size is asserted first because the next line reads entry 3.
        // The first value of a residual is its length.
        ASSERT_EQ(r.residuals.size(), cell.observations.size());
        EXPECT_EQ(DoubleBits(r.residuals[3][0]), DoubleBits(direct.residuals[3].length));
        EXPECT_EQ(DoubleBits(r.rmsDegrees), DoubleBits(direct.rmsDegrees));
      }
    }
  }
}

TEST(HandEyeOperation, NamesParallelAxesAndIsExactGivenTheAxisValue) {
  std::mt19937_64 random(7);
  testing::CellRecipe recipe;
  // With all rotations about one direction, moving the camera along that direction changes nothing
  // the equations can see, so one coordinate of its position stays open.
  recipe.aboutOneAxis = true;
  recipe.poses = 8;
  const testing::HandEyeCell cell = testing::MakeCell(random, recipe);
  HandEyeSettings settings;
  const std::vector<double> views = ViewsIn(ObservationForm::kRotationVector, cell.observations);
  HandEyeCalibration r = CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kRotationVector, settings,
                                          PosesOf(cell.robotPoses), views);
  EXPECT_EQ(r.status, Status::kCaveat);
  EXPECT_EQ(r.caveats.front(), "parallel-axes");
  EXPECT_EQ(Codes(r.reports).front(), 641);
  ASSERT_EQ(r.undetermined.size(), 1u);
  EXPECT_FALSE(r.undetermined[0].fixedByValue);
  // The free direction need not follow a coordinate axis, so the test accepts an infinite
  // deviation in any of the three translation components.
  EXPECT_TRUE(std::isinf(r.sigma[0]) || std::isinf(r.sigma[1]) || std::isinf(r.sigma[2]));
  // The camera's coordinate along the free axis, from the truth.
  const PointValues axis = r.undetermined[0].cameraAxis;
  settings.hasAxisValue = true;
  // The value is the camera's position projected on the free axis, a dot product of the axis with
  // column 4 of the frame. For an axis of (0, 0, 1) it would simply be the camera's Z.
  settings.axisValue = axis[0] * cell.camera[1][4] + axis[1] * cell.camera[2][4] + axis[2] * cell.camera[3][4];
  r = CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kRotationVector, settings, PosesOf(cell.robotPoses),
                       views);
  ASSERT_EQ(r.undetermined.size(), 1u);
  // The direction is still listed once its value is given; the flag tells that the value closed
  // it. With it, camera and target must match the truth again.
  EXPECT_TRUE(r.undetermined[0].fixedByValue);
  EXPECT_LT(Distance(r.camera, cell.camera), 1e-9 * 1000.0);
  EXPECT_LT(Distance(r.target, cell.target), 1e-9 * 1000.0);
}

TEST(HandEyeOperation, PureTranslationsGiveNoAnswerAllNotANumber) {
  const Frame camera(Pose(40, -30, 90, 0, 5, 170)), target(Pose(900, 100, 0, 90, 0, 10));
  std::vector<Pose> poses;
  std::vector<Frame> frames;
  for (int i = 0; i < 5; ++i) {
    // The angles 10, 20, 30 are the same in all five poses, so no motion between them contains a
    // rotation, and without one the camera's position cannot be found. The positions do vary, pose
    // 2 being at (820, 20, 486), so the poses are no mere repeats.
    poses.push_back(Pose(800 + 10 * i, 5 * i * i, 500 - 7 * i, 10, 20, 30));
    frames.push_back(testing::TargetInCamera(HandEyeMount::kEyeInHand, camera, target, poses.back()));
  }
  const HandEyeCalibration r = CalibrateHandEye(HandEyeEquation::kRobotWorld, ObservationForm::kMatrix,
                                                HandEyeSettings(), PosesOf(poses), ViewsIn(ObservationForm::kMatrix, frames));
  EXPECT_EQ(r.status, Status::kNoAnswer);
  EXPECT_EQ(Codes(r.reports), std::vector<int>{640});
  // Without an answer the values must be NaN, so that they cannot pass for a pose at zero.
  for (double v : r.camera) EXPECT_TRUE(std::isnan(v));
  for (double v : r.sigma) EXPECT_TRUE(std::isnan(v));
  // The residual list keeps its entries even without an answer, which is why entry 2 can be read
  // here.
  EXPECT_TRUE(std::isnan(r.residuals[2][1]) && std::isnan(r.rmsLength));
}

TEST(HandEyeOperation, RejectsTheDisturbedPoseAndListsIt) {
  std::mt19937_64 random(11);
  testing::CellRecipe recipe;
  recipe.poses = 12;
  recipe.maxDegrees = 60;
  testing::HandEyeCell cell = testing::MakeCell(random, recipe);
  // Moves the target seen from pose 5 by 40 along the camera's X, eight times the outlier length
  // of 5 set below.
  cell.observations[5][1][4] += 40.0;
  HandEyeSettings settings;
  settings.outlierLength = 5.0;
  const HandEyeCalibration r = CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kQuaternion, settings,
                                                PosesOf(cell.robotPoses),
                                                ViewsIn(ObservationForm::kQuaternion, cell.observations));
  EXPECT_EQ(r.status, Status::kCaveat);
  EXPECT_EQ(Codes(r.reports), std::vector<int>{643});
  EXPECT_EQ(r.reports[0].english, "Poses rejected as outliers: 1");
  // The flags run parallel to the poses: only entry 5 may be set, so a good pose rejected along
  // with it fails the test.
  for (std::size_t i = 0; i < r.rejected.size(); ++i) EXPECT_EQ(r.rejected[i], i == 5);
  // A rejected pose still gets its residual, measured against the fit made without it.
  EXPECT_GT(r.residuals[5][0], 5.0);
  // So tight a bound holds only if the rejected pose has no weight left; even a small share of its
  // shift of 40 would exceed it.
  EXPECT_LT(Distance(r.camera, cell.camera), 1e-6);
}

TEST(HandEyeOperation, RefusesBadArgumentsNamingThePose) {
  std::mt19937_64 random(3);
  const testing::HandEyeCell cell = testing::MakeCell(random, testing::CellRecipe());
  const std::vector<PoseValues> poses = PosesOf(cell.robotPoses);
  const std::vector<double> matrices = ViewsIn(ObservationForm::kMatrix, cell.observations);
  const std::vector<double> quaternions = ViewsIn(ObservationForm::kQuaternion, cell.observations);
  struct Case {
    const char* name;
    ObservationForm form;
    std::vector<PoseValues> poses;
    std::vector<double> views;
    HandEyeSettings settings;
    int code;
    // Index of the pose or view at fault, counted from 0, or -1 when the report names no single
    // one.
    long row;
  };
  // Takes the values by copy, so calls can be nested to change several entries while the shared
  // list stays intact for the other rows.
  auto with = [](std::vector<double> v, std::size_t i, double x) {
    v[i] = x;
    return v;
  };
  auto posesWith = [&](std::size_t row, std::size_t k, double x) {
    std::vector<PoseValues> p = poses;
    p[row][k] = x;
    return p;
  };
  HandEyeSettings zeroScale, negativeWeight, infiniteOutlier, nanAxis;
  zeroScale.lengthScale = 0.0;
  negativeWeight.rotationWeight = -1.0;
  infiniteOutlier.outlierDegrees = std::numeric_limits<double>::infinity();
  // Only the value is set here and not hasAxisValue: a NaN is refused even when the test does not
  // ask for the value to be used.
  nanAxis.axisValue = kNaN;
  HandEyeSettings metres, hugeScale;
  metres.lengthScale = 1000.0;
  hugeScale.lengthScale = 1e308;
  // Views lie one after another, so 16 * 7 + 1 is the second entry of matrix 7 and 16 * 3 + 12 the
  // first entry of the last row of matrix 3. A quaternion view holds three translation values and
  // then four of rotation, so 7 * 2 + 1 is the Y of view 2. The translation limit applies after
  // scaling: -1e10 times 1000 has the size 1e13 and is refused just like 1e13 unscaled.
  const std::vector<Case> cases = {
      {"one view short", ObservationForm::kMatrix, poses, std::vector<double>(matrices.begin(), matrices.end() - 16),
       HandEyeSettings(), 440, -1},
      {"a partial view", ObservationForm::kMatrix, poses, std::vector<double>(matrices.begin(), matrices.end() - 1),
       HandEyeSettings(), 440, -1},
      {"two poses", ObservationForm::kMatrix, std::vector<PoseValues>(poses.begin(), poses.begin() + 2),
       std::vector<double>(matrices.begin(), matrices.begin() + 32), HandEyeSettings(), 441, -1},
      {"scale 0", ObservationForm::kMatrix, poses, matrices, zeroScale, 442, -1},
      {"negative weight", ObservationForm::kMatrix, poses, matrices, negativeWeight, 442, -1},
      {"infinite threshold", ObservationForm::kMatrix, poses, matrices, infiniteOutlier, 442, -1},
      {"axis value NaN", ObservationForm::kMatrix, poses, matrices, nanAxis, 442, -1},
      {"pose angle NaN", ObservationForm::kMatrix, posesWith(4, 4, kNaN), matrices, HandEyeSettings(), 443, 4},
      {"pose X 1e13", ObservationForm::kMatrix, posesWith(2, 0, 1e13), matrices, HandEyeSettings(), 443, -1},
      {"view not orthonormal", ObservationForm::kMatrix, poses, with(matrices, 16 * 7 + 1, 0.5), HandEyeSettings(),
       445, 7},
      {"view with last row", ObservationForm::kMatrix, poses, with(matrices, 16 * 3 + 12, 1.0), HandEyeSettings(),
       445, 3},
      {"view infinite", ObservationForm::kQuaternion, poses,
       with(quaternions, 7 * 9 + 0, std::numeric_limits<double>::infinity()), HandEyeSettings(), 445, 9},
      {"quaternion zero", ObservationForm::kQuaternion, poses,
       with(with(with(with(quaternions, 7 * 1 + 3, 0.0), 7 * 1 + 4, 0.0), 7 * 1 + 5, 0.0), 7 * 1 + 6, 0.0),
       HandEyeSettings(), 445, 1},
      {"view translation 1e13", ObservationForm::kQuaternion, poses, with(quaternions, 7 * 2 + 1, 1e13),
       HandEyeSettings(), 678, 2},
      {"view translation 1e10 scaled 1000", ObservationForm::kMatrix, poses, with(matrices, 16 * 6 + 7, -1e10),
       metres, 678, 6},
      {"scale 1e308", ObservationForm::kMatrix, poses, matrices, hugeScale, 442, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HandEyeCalibration r = CalibrateHandEye(HandEyeEquation::kHandEye, c.form, c.settings, c.poses, c.views);
    EXPECT_EQ(r.status, Status::kBadArgument);
    // Expects exactly one report, so a bad input must not set off further reports. The assertion
    // also protects the read of reports[0] that follows.
    ASSERT_EQ(Codes(r.reports), std::vector<int>{c.code});
    EXPECT_EQ(r.reports[0].row, c.row);
    EXPECT_TRUE(r.caveats.empty() || r.caveats[0] == "invalid-input");
  }
}

TEST(HandEyeOperation, NamesTheFirstSettingOutOfRange) {
  struct Case {
    const char* name;
    // A pointer to the member lets each row change one setting and leave the others at their
    // defaults, so a fault can only come from that setting.
    double HandEyeSettings::*setting;
    double value;
    const char* fault;  // null: in range
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The size limit of 1e12 is itself still allowed. The scale must also be above 0, whereas the
  // weight and the outlier length accept 0. The outlier angle has no such size limit: 1e300
  // passes, and infinity does not.
  const Case cases[] = {
      {"scale 1e12", &HandEyeSettings::lengthScale, 1e12, nullptr},
      {"scale above 1e12", &HandEyeSettings::lengthScale, 1.0000001e12, "lengthScale"},
      {"scale 1e308", &HandEyeSettings::lengthScale, 1e308, "lengthScale"},
      {"scale 0", &HandEyeSettings::lengthScale, 0.0, "lengthScale"},
      {"axis value -1e12", &HandEyeSettings::axisValue, -1e12, nullptr},
      {"axis value 2e12", &HandEyeSettings::axisValue, 2e12, "axisValue"},
      {"weight 0", &HandEyeSettings::rotationWeight, 0.0, nullptr},
      {"weight 1e13", &HandEyeSettings::rotationWeight, 1e13, "rotationWeight"},
      {"weight negative", &HandEyeSettings::rotationWeight, -1.0, "rotationWeight"},
      {"outlier length 0", &HandEyeSettings::outlierLength, 0.0, nullptr},
      {"outlier length NaN", &HandEyeSettings::outlierLength, kNaN, "outlierLength"},
      {"outlier degrees 1e300", &HandEyeSettings::outlierDegrees, 1e300, nullptr},
      {"outlier degrees infinite", &HandEyeSettings::outlierDegrees, inf, "outlierDegrees"},
  };
  std::mt19937_64 random(19);
  const testing::HandEyeCell cell = testing::MakeCell(random, testing::CellRecipe());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandEyeSettings settings;
    settings.*c.setting = c.value;
    const HandEyeSettingFault fault = HandEyeSettingOutOfRange(settings);
    // Rows in range end here; only the check is tested for them, not a calibration with such
    // extreme values.
    if (c.fault == nullptr) {
      EXPECT_EQ(fault.name, nullptr);
      continue;
    }
    ASSERT_NE(fault.name, nullptr);
    EXPECT_STREQ(fault.name, c.fault);
    EXPECT_NE(fault.range, nullptr);
    // The operation refuses what the check names, with its one report.
    const HandEyeCalibration r = CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kMatrix, settings,
                                                  PosesOf(cell.robotPoses), ViewsIn(ObservationForm::kMatrix,
                                                                                    cell.observations));
    EXPECT_EQ(r.status, Status::kBadArgument);
    EXPECT_EQ(Codes(r.reports), std::vector<int>{442});
  }
}

TEST(HandEyeOperation, ImplausibleResidualsAndAnUnusedAxisValueAreReported) {
  std::mt19937_64 random(31);
  testing::CellRecipe recipe;
  recipe.maxDegrees = 40.0;
  // Noise of 0.05 degrees and 0.5 in length stands for ordinary measurements, which must pass
  // without a caveat. That keeps the plausibility check from firing on good data.
  recipe.noiseDegrees = 0.05;
  recipe.noiseLength = 0.5;
  const testing::HandEyeCell cell = testing::MakeCell(random, recipe);
  const std::vector<PoseValues> poses = PosesOf(cell.robotPoses);
  const std::vector<double> views = ViewsIn(ObservationForm::kRotationVector, cell.observations, 1000.0);
  HandEyeSettings metres;
  metres.lengthScale = 1000.0;
  const HandEyeCalibration good =
      CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kRotationVector, metres, poses, views);
  EXPECT_EQ(good.status, Status::kAnswered);
  EXPECT_TRUE(good.reports.empty());

  // The views in metres taken for millimetres.
  const HandEyeCalibration unscaled =
      CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kRotationVector, HandEyeSettings(), poses, views);
  EXPECT_EQ(unscaled.status, Status::kCaveat);
  // Looks for the caveat anywhere in the list, because other caveats may come with it.
  EXPECT_NE(std::find(unscaled.caveats.begin(), unscaled.caveats.end(), "implausible-residuals"),
            unscaled.caveats.end());
  const std::vector<int> codes = Codes(unscaled.reports);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 677), codes.end());

  // The robot poses as views: the angles in degrees read as radians.
  std::vector<double> posesAsViews;
  // A pose has six values, as many as a view in rotation vector form, so the count of values
  // cannot reveal the mix-up. Only the residuals of the fit can.
  for (const PoseValues& p : poses) posesAsViews.insert(posesAsViews.end(), p.begin(), p.end());
  const HandEyeCalibration swapped = CalibrateHandEye(HandEyeEquation::kRobotWorld, ObservationForm::kRotationVector,
                                                      metres, poses, posesAsViews);
  EXPECT_EQ(swapped.status, Status::kCaveat);
  EXPECT_EQ(swapped.caveats.back(), "implausible-residuals");
  EXPECT_EQ(Codes(swapped.reports).back(), 677);
  EXPECT_GT(swapped.rmsDegrees, 5.0);

  // An axis value for well-spread axes: not used, and said so; the same bits.
  HandEyeSettings given = metres;
  given.hasAxisValue = true;
  given.axisValue = 5.0;
  const HandEyeCalibration unused =
      CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kRotationVector, given, poses, views);
  EXPECT_EQ(unused.status, Status::kAnswered);
  EXPECT_TRUE(unused.caveats.empty());
  ASSERT_EQ(Codes(unused.reports), std::vector<int>{679});
  EXPECT_EQ(unused.reports[0].english, "The axis value was not used: the rotation axes are not parallel");
  // Equal bits prove that the unused value did not enter the calculation at all.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(DoubleBits(unused.camera[k]), DoubleBits(good.camera[k]));
}

TEST(HandEyeOperation, NormalisesAQuaternionWithACaveat) {
  std::mt19937_64 random(5);
  const testing::HandEyeCell cell = testing::MakeCell(random, testing::CellRecipe());
  std::vector<double> views = ViewsIn(ObservationForm::kQuaternion, cell.observations);
  // Doubles the four rotation values of view 6 and leaves its three translation values alone. All
  // four grow by the same factor, so after normalising they describe the same rotation as before.
  for (int k = 3; k < 7; ++k) views[7 * 6 + k] *= 2.0;
  const HandEyeCalibration r = CalibrateHandEye(HandEyeEquation::kHandEye, ObservationForm::kQuaternion,
                                                HandEyeSettings(), PosesOf(cell.robotPoses), views);
  EXPECT_EQ(r.status, Status::kCaveat);
  EXPECT_EQ(Codes(r.reports), std::vector<int>{646});
  EXPECT_EQ(r.reports[0].row, 6);
  EXPECT_EQ(r.caveats, std::vector<std::string>{"quaternion-normalised"});
  // Normalising restores the original rotation, so the caveat costs no accuracy and the bound is
  // the same as for untouched views.
  EXPECT_LT(Distance(r.camera, cell.camera), 1e-9 * 1000.0);
}

}  // namespace
}  // namespace operations
}  // namespace vantrel
