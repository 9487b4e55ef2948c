/*
 * Checks the two hand-eye solvers, HandEye and RobotWorldHandEye, on synthetic cells whose true
 * camera and target are known. A test typically builds a cell with MakeCell, spoils or rescales
 * its views where the case asks for it, runs a solver through the shared Solver signature, and
 * compares frames, status, caveats, sigmas or residuals with the truth. PredictedTarget and Cost
 * recompute the solver's objective independently of it, and CellSize turns position errors into
 * relative ones. Tests share no state: those that need random numbers seed their own generator,
 * and successive cells drawn from one generator differ, so adding a draw changes the cells after
 * it.
 */
#include "solvers/hand_eye.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numeric/vector.h"
#include "tests/solvers/hand_eye_cell.h"
#include "tests/support/recording_sink.h"

namespace vantrel {
namespace {

using testing::AngleBetweenDegrees;
using testing::CellRecipe;
using testing::DistanceBetween;
using testing::HandEyeCell;
using testing::MakeCell;
using testing::Product;

using Solver = HandEyeResult (*)(const std::vector<Pose>&, const std::vector<Frame>&, const HandEyeOptions&);

// Takes the largest distance of a flange origin from the base as the length that position errors
// are divided by. MakeCell keeps X at 500 or more and Z at 400 or more, so its cells give at least
// about 640; a cell without poses would give 0 and must not be used as a divisor.
double CellSize(const HandEyeCell& cell) {
  double size = 0.0;
  for (const Pose& p : cell.robotPoses) size = std::fmax(size, std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z));
  return size;
}

// The predicted target of pose i, through the camera.
Frame PredictedTarget(HandEyeMount mount, const Frame& camera, const Pose& flange, const Frame& observation) {
  const Frame flangeInBase(flange);
  // Undoes TargetInCamera: there the view is camera⁻¹ · flange⁻¹ · target, so flange · camera ·
  // view gives the target in base again. With exact data all poses predict the same frame.
  if (mount == HandEyeMount::kEyeInHand) return Product(Product(flangeInBase, camera), observation);
  // With a fixed camera the view is camera⁻¹ · flange · target, so the flange pose enters inverted
  // here and the result is the target in the flange.
  return Product(Product(flangeInBase.Inverse(), camera), observation);
}

// The documented cost, computed with the library's frame algebra.
double Cost(const HandEyeCell& cell, const Frame& camera, const Frame& target, double weight) {
  double cost = 0.0;
  for (size_t i = 0; i < cell.robotPoses.size(); ++i) {
    const Frame p = PredictedTarget(cell.mount, camera, cell.robotPoses[i], cell.observations[i]);
    const double d = DistanceBetween(p, target);
    // Back to radians, which makes the weight a length per radian: with weight 250 an angle of
    // 0.01 rad counts like an offset of 2.5.
    const double angle = AngleBetweenDegrees(p, target) / 57.29577950560105;
    // A plain sum over the poses, neither a mean nor a root. ResultIsTheMinimumOfTheStatedCost
    // compares it with r.cost to a relative 1e-9, so any other normalisation would fail there.
    cost += d * d + weight * weight * angle * angle;
  }
  return cost;
}

struct PerfectCase {
  const char* name;
  HandEyeMount mount;
  Solver solve;
};

// Runs both solvers on both mounts. The generator is seeded again for each table row, so the two
// solvers meet the same cells for a given mount.
TEST(HandEye, ExactOnPerfectDataWithOrientationsUpToAHalfTurn) {
  const PerfectCase cases[] = {
      {"AX = XB, eye in hand", HandEyeMount::kEyeInHand, &HandEye},
      {"AX = XB, eye to hand", HandEyeMount::kEyeToHand, &HandEye},
      {"AX = ZB, eye in hand", HandEyeMount::kEyeInHand, &RobotWorldHandEye},
      {"AX = ZB, eye to hand", HandEyeMount::kEyeToHand, &RobotWorldHandEye},
  };
  for (const PerfectCase& c : cases) {
    std::mt19937_64 random(29);
    for (int trial = 0; trial < 25; ++trial) {
      CellRecipe recipe;
      recipe.mount = c.mount;
      // Cycles through 3 to 20 poses: trial 0 has 3, trial 17 has 20, trial 18 starts again at 3.
      // Three is the smallest count tried here; two are refused in
      // InvalidInputIsReportedAndRefused.
      recipe.poses = 3 + trial % 18;
      const HandEyeCell cell = MakeCell(random, recipe);
      HandEyeOptions options;
      options.mount = c.mount;
      const HandEyeResult r = c.solve(cell.robotPoses, cell.observations, options);
      const double size = CellSize(cell);
      SCOPED_TRACE(std::string(c.name) + ", trial " + std::to_string(trial));
      // A few poses may determine the result only weakly; it is exact all the same.
      if (r.status != HandEyeStatus::kAnswered) {
        // Compares the whole list, so a second caveat beside the weak motion fails the test.
        EXPECT_EQ(r.caveats, std::vector<HandEyeCaveat>{HandEyeCaveat::kWeakMotion});
      }
      EXPECT_NE(r.status, HandEyeStatus::kNoAnswer);
      EXPECT_LT(AngleBetweenDegrees(r.cameraFrame, cell.camera), 1e-9);
      EXPECT_LT(AngleBetweenDegrees(r.targetFrame, cell.target), 1e-9);
      EXPECT_LT(DistanceBetween(r.cameraFrame, cell.camera) / size, 1e-9);
      EXPECT_LT(DistanceBetween(r.targetFrame, cell.target) / size, 1e-9);
      // The largest residual is checked as well as the frames: on undisturbed views the poses must
      // agree with each other to rounding.
      EXPECT_LT(r.maxLength / size, 1e-9);
      EXPECT_LT(r.maxDegrees, 1e-9);
      EXPECT_TRUE(r.undetermined.empty());
    }
  }
}

// Half turns are the delicate case for rotation vectors, because a half turn about an axis and one
// about its opposite are the same rotation, so the sign of the axis is ambiguous.
TEST(HandEye, ExactWithHalfTurnsInTheCameraAndTheMotions) {
  // The camera turned by exactly a half turn in the flange, flange poses that
  // differ from the first by (nearly) half turns about x, y and z.
  HandEyeCell cell;
  cell.camera = Frame();
  // Together with the next line this makes the rotation diag(1, -1, -1), a half turn about x. Both
  // signs must change, since one alone would give a mirror image.
  cell.camera[2][2] = -1.0;
  cell.camera[3][3] = -1.0;
  cell.camera[1][4] = 30.0;
  cell.camera[3][4] = 80.0;
  cell.target = Frame(Pose(900.0, -50.0, 20.0, 180.0, 0.0, 180.0));
  // The first pose has no rotation, so the motions from it to the others are their own
  // orientations. The last one, with C = -179.999, stops just short of a half turn.
  cell.robotPoses = {Pose(800, 0, 500, 0, 0, 0),    Pose(700, 100, 400, 180, 0, 0), Pose(900, -100, 600, 0, 0, 180),
                     Pose(750, 50, 550, 0, 90, 0),  Pose(820, 10, 450, 180, 0, 180), Pose(780, -40, 520, 90, 45, -179.999)};
  // The cell keeps its default mount, eye in hand, and the solvers below get default options, so
  // the two defaults have to agree.
  for (const Pose& p : cell.robotPoses)
    cell.observations.push_back(testing::TargetInCamera(cell.mount, cell.camera, cell.target, p));
  for (Solver solve : {&HandEye, &RobotWorldHandEye}) {
    const HandEyeResult r = solve(cell.robotPoses, cell.observations, HandEyeOptions());
    EXPECT_EQ(r.status, HandEyeStatus::kAnswered);
    EXPECT_LT(AngleBetweenDegrees(r.cameraFrame, cell.camera), 1e-9);
    EXPECT_LT(AngleBetweenDegrees(r.targetFrame, cell.target), 1e-9);
    // 1000 stands for the size of the cell; the farthest pose, (900, -100, 600), lies about 1086
    // from the base.
    EXPECT_LT(DistanceBetween(r.cameraFrame, cell.camera), 1e-9 * 1000.0);
    EXPECT_LT(DistanceBetween(r.targetFrame, cell.target), 1e-9 * 1000.0);
  }
}

TEST(HandEye, ObservationsInMetresWithALengthScale) {
  std::mt19937_64 random(7);
  CellRecipe recipe;
  HandEyeCell cell = MakeCell(random, recipe);
  // Only the translation column is divided, as a rotation has no unit. The robot poses keep their
  // unit, so a view distance of 900 becomes 0.9 and lengthScale brings it back to 900. The camera
  // is then expected in the unit of the poses.
  for (Frame& f : cell.observations)
    for (int k = 1; k <= 3; ++k) f[k][4] /= 1000.0;
  HandEyeOptions options;
  options.lengthScale = 1000.0;
  const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, options);
  EXPECT_EQ(r.status, HandEyeStatus::kAnswered);
  EXPECT_LT(DistanceBetween(r.cameraFrame, cell.camera), 1e-9 * CellSize(cell));
  EXPECT_LT(AngleBetweenDegrees(r.cameraFrame, cell.camera), 1e-9);
}

// The views are noisy on purpose: with exact data the cost at the solution would be practically
// zero, and a tolerance relative to it would mean nothing.
TEST(HandEye, ResultIsTheMinimumOfTheStatedCost) {
  std::mt19937_64 random(11);
  for (HandEyeMount mount : {HandEyeMount::kEyeInHand, HandEyeMount::kEyeToHand}) {
    CellRecipe recipe;
    recipe.mount = mount;
    recipe.noiseDegrees = 0.2;
    recipe.noiseLength = 1.0;
    const HandEyeCell cell = MakeCell(random, recipe);
    HandEyeOptions options;
    options.mount = mount;
    options.rotationWeight = 250.0;
    const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, options);
    const double best = Cost(cell, r.cameraFrame, r.targetFrame, 250.0);
    EXPECT_NEAR(best, r.cost, 1e-9 * best);
    // Moving either result a little along any of its six directions costs more.
    for (int which = 0; which < 2; ++which) {
      for (int k = 1; k <= 6; ++k) {
        // Both signs are needed. Away from a minimum the slope is not zero, and a small step one
        // way would lower the cost.
        for (double step : {-1e-4, 1e-4}) {
          Frame moved = which == 0 ? r.cameraFrame : r.targetFrame;
          if (k <= 3) {
            moved[k][4] += step;
          } else {
            Vector axis(3);
            // k = 4, 5, 6 select the x, y and z axis of the frame that is moved.
            axis[k - 3] = 1.0;
            // Frame takes the angle in degrees, so the step of 1e-4 rad is converted. Multiplying
            // by a pure rotation on the right leaves the translation as it was, so one direction
            // is tested at a time.
            moved = Product(moved, Frame(axis, step * 57.29577950560105));
          }
          const double cost = which == 0 ? Cost(cell, moved, r.targetFrame, 250.0)
                                         : Cost(cell, r.cameraFrame, moved, 250.0);
          // The rise is quadratic in the step and therefore small: shifting the target by 1e-4
          // over 20 poses adds 20 · 1e-8 = 2e-7. That is still far above the rounding of the sum,
          // but a much smaller step would not be.
          EXPECT_GT(cost, best) << "unknown " << which << ", direction " << k << ", step " << step;
        }
      }
    }
  }
}

TEST(HandEye, OneSigmaCoversTheTrueErrorAboutTwoTimesInThree) {
  // Observation noise of 0.05 degrees and 0.5 mm per component, the rotation
  // weighted by their ratio so that all residuals have one spread.
  std::mt19937_64 random(2029);
  // The count sets how tight the bounds below can be: a share near 0.683 over 300 trials has a
  // standard error of about 0.027. The seed is fixed, but the standard leaves the algorithm of its
  // distributions open, so another standard library may draw other cells.
  const int trials = 300;
  int covered[12] = {};
  HandEyeOptions options;
  // 0.05 degrees are about 0.000873 rad, so the weight is about 573 and a one-sigma rotation error
  // counts as 0.5, the same as a one-sigma translation error.
  options.rotationWeight = 0.5 / (0.05 / 57.29577950560105);
  for (int trial = 0; trial < trials; ++trial) {
    CellRecipe recipe;
    recipe.maxDegrees = 40.0;
    recipe.noiseDegrees = 0.05;
    recipe.noiseLength = 0.5;
    const HandEyeCell cell = MakeCell(random, recipe);
    const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, options);
    ASSERT_NE(r.status, HandEyeStatus::kNoAnswer);
    // The sigmas belong to the pose coordinates X, Y, Z, A, B, C, so the true frames are converted
    // to poses and compared coordinate by coordinate.
    const Pose trueCamera(cell.camera);
    const Pose trueTarget(cell.target);
    const double errors[12] = {r.camera.X - trueCamera.X, r.camera.Y - trueCamera.Y, r.camera.Z - trueCamera.Z,
                               r.camera.A - trueCamera.A, r.camera.B - trueCamera.B, r.camera.C - trueCamera.C,
                               r.target.X - trueTarget.X, r.target.Y - trueTarget.Y, r.target.Z - trueTarget.Z,
                               r.target.A - trueTarget.A, r.target.B - trueTarget.B, r.target.C - trueTarget.C};
    for (int k = 0; k < 12; ++k) {
      double e = std::fabs(errors[k]);
      // Indices 3 to 5 and 9 to 11 are angles, which wrap around: -179.99 against 179.99 differs
      // by 359.98 but is an error of only 0.02.
      if (k % 6 >= 3) e = std::fmin(e, 360.0 - e);
      // The first six entries belong to the camera and the last six to the target, so k = 7 reads
      // targetSigma[1], the sigma of Y.
      const double sigma = k < 6 ? r.cameraSigma[k] : r.targetSigma[k - 6];
      if (e <= sigma) ++covered[k];
    }
  }
  for (int k = 0; k < 12; ++k) {
    const double share = static_cast<double>(covered[k]) / trials;
    // A normal error lies within one sigma with probability 0.683. The bounds accept 180 to 225
    // hits out of 300, so sigmas that are clearly too small fail below and sigmas clearly too
    // large fail above.
    EXPECT_GE(share, 0.60) << "coordinate " << k;
    EXPECT_LE(share, 0.75) << "coordinate " << k;
  }
}

TEST(HandEye, SmallRotationsAreFlaggedWeakAndTheirSigmaSaysHowWeak) {
  struct Case {
    double maxDegrees;
    bool weak;
  };
  // The order matters: the 40 degree case stores the sigma that the 5 degree case is compared
  // with. Swapped, the comparison would be against 0 and prove nothing.
  const Case cases[] = {{40.0, false}, {5.0, true}};
  double sigmaAt40 = 0.0;
  for (const Case& c : cases) {
    // The same seed for both cases gives the same positions and noise, with orientation angles
    // that differ only by the factor 40 / 5 = 8. The difference in sigma therefore comes from the
    // narrower rotations.
    std::mt19937_64 random(23);
    CellRecipe recipe;
    recipe.maxDegrees = c.maxDegrees;
    recipe.noiseDegrees = 0.05;
    recipe.noiseLength = 0.5;
    const HandEyeCell cell = MakeCell(random, recipe);
    const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, HandEyeOptions());
    const bool weak = std::find(r.caveats.begin(), r.caveats.end(), HandEyeCaveat::kWeakMotion) != r.caveats.end();
    EXPECT_EQ(weak, c.weak) << c.maxDegrees << " degrees, condition " << r.condition;
    EXPECT_EQ(r.status, c.weak ? HandEyeStatus::kAnsweredWithCaveat : HandEyeStatus::kAnswered);
    if (c.weak) {
      EXPECT_GT(r.cameraSigma[0], 3.0 * sigmaAt40);
    } else {
      sigmaAt40 = r.cameraSigma[0];
    }
  }
}

struct OneAxisCase {
  const char* name;
  HandEyeMount mount;
  Solver solve;
};

// When the flange turns only about z, shifting camera and target together along that axis leaves
// the predictions in agreement. The data cannot fix this shift, so the solver has to name it, and
// a value supplied from outside has to settle it.
TEST(HandEye, RotationsAboutOneAxisNameTheFreeTranslationAndTheGivenValueFixesIt) {
  const OneAxisCase cases[] = {
      {"eye to hand, AX = XB", HandEyeMount::kEyeToHand, &HandEye},
      {"eye in hand, AX = XB", HandEyeMount::kEyeInHand, &HandEye},
      {"eye to hand, AX = ZB", HandEyeMount::kEyeToHand, &RobotWorldHandEye},
  };
  for (const OneAxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937_64 random(5);
    CellRecipe recipe;
    recipe.mount = c.mount;
    recipe.aboutOneAxis = true;
    const HandEyeCell cell = MakeCell(random, recipe);
    HandEyeOptions options;
    options.mount = c.mount;
    const HandEyeResult free = c.solve(cell.robotPoses, cell.observations, options);
    EXPECT_EQ(free.status, HandEyeStatus::kAnsweredWithCaveat);
    EXPECT_NE(std::find(free.caveats.begin(), free.caveats.end(), HandEyeCaveat::kParallelAxes), free.caveats.end());
    // Stops the test here if the list is empty, because the following lines read its first entry.
    ASSERT_EQ(free.undetermined.size(), 1u);
    EXPECT_EQ(free.undetermined[0].name, "the translation along the common axis is undetermined");
    // The flange turns about the base's z axis, which is also its own z axis.
    EXPECT_NEAR(free.undetermined[0].cameraAxis[2], 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(free.undetermined[0].targetAxis[2]), 1.0, 1e-9);
    // Index 2 is Z, the coordinate along the free axis, so its uncertainty is infinite. X lies
    // across the axis and stays determined.
    EXPECT_TRUE(std::isinf(free.cameraSigma[2]));
    EXPECT_FALSE(std::isinf(free.cameraSigma[0]));
    EXPECT_LT(AngleBetweenDegrees(free.cameraFrame, cell.camera), 1e-9);
    // Without a given value the free coordinate comes back as 0, although the true Z is at least
    // 70 in these cells. The residuals checked next are still tiny, because the target is shifted
    // to match.
    EXPECT_NEAR(free.camera.Z, 0.0, 1e-9);
    EXPECT_LT(free.maxLength, 1e-9 * CellSize(cell));

    options.hasAxisValue = true;
    // The common axis is z, so the true value along it is the camera's Z translation.
    options.axisValue = cell.camera[3][4];
    const HandEyeResult fixed = c.solve(cell.robotPoses, cell.observations, options);
    EXPECT_EQ(fixed.status, HandEyeStatus::kAnsweredWithCaveat);
    ASSERT_EQ(fixed.undetermined.size(), 1u);
    // The direction stays listed and the status keeps its caveat, now marked as fixed by the given
    // value rather than by the data.
    EXPECT_TRUE(fixed.undetermined[0].fixedByValue);
    EXPECT_FALSE(std::isinf(fixed.cameraSigma[2]));
    EXPECT_LT(AngleBetweenDegrees(fixed.cameraFrame, cell.camera), 1e-9);
    EXPECT_LT(AngleBetweenDegrees(fixed.targetFrame, cell.target), 1e-9);
    // Now the full position can be compared, Z included, and the target must fall into place with
    // the camera.
    EXPECT_LT(DistanceBetween(fixed.cameraFrame, cell.camera) / CellSize(cell), 1e-9);
    EXPECT_LT(DistanceBetween(fixed.targetFrame, cell.target) / CellSize(cell), 1e-9);
  }
}

TEST(HandEye, PureTranslationsAreRefused) {
  std::mt19937_64 random(3);
  CellRecipe recipe;
  // A limit of 0 makes A, B and C zero in every pose, so the flange only translates between poses.
  recipe.maxDegrees = 0.0;
  const HandEyeCell cell = MakeCell(random, recipe);
  testing::RecordingSink sink;
  const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, HandEyeOptions());
  EXPECT_EQ(r.status, HandEyeStatus::kNoAnswer);
  EXPECT_EQ(r.caveats, std::vector<HandEyeCaveat>{HandEyeCaveat::kPureTranslations});
  EXPECT_EQ(HandEyeCaveatText(r.caveats[0]), "The motions are pure translations: the rotation is undetermined.");
  // The refusal is expressed by status and caveat alone. Invalid input, by contrast, also produces
  // a message.
  EXPECT_TRUE(sink.Messages().empty());
}

TEST(HandEye, OutlierPosesAreRejectedAndListed) {
  std::mt19937_64 random(13);
  CellRecipe recipe;
  recipe.poses = 12;
  HandEyeCell cell = MakeCell(random, recipe);
  // The two damaged views are of different kinds, so both thresholds are exercised: view 4 is
  // moved by 40 against a limit of 1.0.
  cell.observations[4][1][4] += 40.0;
  // View 9 is turned by 3 degrees against a limit of 0.5. The factor on the right has no
  // translation, so the position of the view is unchanged.
  cell.observations[9] = Product(cell.observations[9], Frame(Pose(0, 0, 0, 3, 0, 0)));
  HandEyeOptions options;
  options.outlierLength = 1.0;
  options.outlierDegrees = 0.5;
  const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, options);
  EXPECT_EQ(r.status, HandEyeStatus::kAnsweredWithCaveat);
  EXPECT_EQ(r.caveats, std::vector<HandEyeCaveat>{HandEyeCaveat::kOutliersRejected});
  // Rejected poses keep their entries, so the index of a residual is the index of its pose.
  for (size_t i = 0; i < r.residuals.size(); ++i) EXPECT_EQ(r.residuals[i].rejected, i == 4 || i == 9) << i;
  // The residual of a rejected pose is taken against the solution from the others. As those ten
  // are exact, it should be close to the full 40.
  EXPECT_GT(r.residuals[4].length, 30.0);
  EXPECT_LT(AngleBetweenDegrees(r.cameraFrame, cell.camera), 1e-9);
  EXPECT_LT(DistanceBetween(r.cameraFrame, cell.camera) / CellSize(cell), 1e-9);
  // Without rejection the same data give a visibly worse camera.
  const HandEyeResult plain = HandEye(cell.robotPoses, cell.observations, HandEyeOptions());
  EXPECT_GT(DistanceBetween(plain.cameraFrame, cell.camera), 0.1);
}

// Looks for the caveat anywhere in the list, so others, such as weak motion, may stand beside it.
bool Flagged(const HandEyeResult& r) {
  return std::find(r.caveats.begin(), r.caveats.end(), HandEyeCaveat::kImplausibleResiduals) != r.caveats.end();
}

// The views a pose file gives when read as rotation vectors (x, y, z, rx, ry,
// rz with the angles taken for radians), at a scale.
std::vector<Frame> PosesReadAsViews(const std::vector<Pose>& poses, double scale) {
  std::vector<Frame> views;
  for (const Pose& p : poses) {
    Vector axis(3);
    axis[1] = p.A;
    axis[2] = p.B;
    axis[3] = p.C;
    // The angles are degrees taken for radians: A = 30 alone becomes a turn of 30 rad, about 1719
    // degrees or 279 after whole turns. A zero vector has no axis and gives the unrotated frame.
    Frame f = axis.Norm() > 0.0 ? Frame(axis, axis.Norm() * 57.29577950560105) : Frame();
    f[1][4] = p.X / scale;
    f[2][4] = p.Y / scale;
    f[3][4] = p.Z / scale;
    views.push_back(f);
  }
  return views;
}

TEST(HandEye, ResidualsNoRealCalibrationHasAreFlagged) {
  struct Case {
    const char* name;
    HandEyeMount dataMount;   // the cell the data come from
    HandEyeMount solvedMount; // the mount the calibration is told
    double viewScale;         // views divided by this...
    double lengthScale;       // ...and multiplied by this
    int damage;               // 0 none, 1 the robot file read as views, 2 one view turned a half turn
  };
  // In the first two rows only the ratio of the two scales is wrong, leaving lengths a thousand
  // times too small or too large. In the other rows the scales cancel, so the mix-up, the mount or
  // the damaged views must raise the flag alone.
  const Case cases[] = {
      {"views in metres, no scale", HandEyeMount::kEyeInHand, HandEyeMount::kEyeInHand, 1000.0, 1.0, 0},
      {"views in millimetres, scale 1000", HandEyeMount::kEyeInHand, HandEyeMount::kEyeInHand, 1.0, 1000.0, 0},
      {"the robot poses read as views", HandEyeMount::kEyeInHand, HandEyeMount::kEyeInHand, 1000.0, 1000.0, 1},
      {"the wrong mount", HandEyeMount::kEyeInHand, HandEyeMount::kEyeToHand, 1.0, 1.0, 0},
      {"the wrong mount, fixed camera", HandEyeMount::kEyeToHand, HandEyeMount::kEyeInHand, 1.0, 1.0, 0},
      {"two views turned a half turn", HandEyeMount::kEyeToHand, HandEyeMount::kEyeToHand, 1.0, 1.0, 2},
  };
  for (const Case& c : cases) {
    std::mt19937_64 random(41);
    for (int trial = 0; trial < 10; ++trial) {
      SCOPED_TRACE(std::string(c.name) + ", trial " + std::to_string(trial));
      CellRecipe recipe;
      recipe.mount = c.dataMount;
      recipe.maxDegrees = 40.0;
      recipe.noiseDegrees = 0.05;
      recipe.noiseLength = 0.5;
      HandEyeCell cell = MakeCell(random, recipe);
      for (Frame& f : cell.observations)
        for (int k = 1; k <= 3; ++k) f[k][4] /= c.viewScale;
      // Replaces the views altogether, including the scaling just done, which is why the function
      // divides by the scale itself.
      if (c.damage == 1) cell.observations = PosesReadAsViews(cell.robotPoses, c.viewScale);
      if (c.damage == 2) {
        // Turns 2 of the 20 views by a half turn about an axis of the target, leaving their
        // positions alone.
        for (int i : {3, 11}) cell.observations[i] = Product(cell.observations[i], Frame(Pose(0, 0, 0, 0, 0, 180)));
      }
      HandEyeOptions options;
      options.mount = c.solvedMount;
      options.lengthScale = c.lengthScale;
      for (Solver solve : {&HandEye, &RobotWorldHandEye}) {
        const HandEyeResult r = solve(cell.robotPoses, cell.observations, options);
        // Implausible residuals do not withhold the answer: a result is still returned, with the
        // caveat beside it.
        EXPECT_EQ(r.status, HandEyeStatus::kAnsweredWithCaveat);
        EXPECT_TRUE(Flagged(r)) << r.rmsDegrees << " degrees, " << r.rmsLength;
      }
    }
  }
  EXPECT_EQ(HandEyeCaveatText(HandEyeCaveat::kImplausibleResiduals),
            "The residuals are too large for a real calibration: check the length unit and scale of the views, "
            "whether robot poses and views are swapped, the mount and the form of the views.");
}

// The counterpart of the test above: the threshold must not be so strict that ordinary noise trips
// it. Only this one caveat is checked, so the 5 degree row may still be reported as weak motion.
TEST(HandEye, NoisyCellsOfRealCalibrationsAreNotFlagged) {
  // The benchmark's noise over wide and narrow orientations, ten times its
  // rotation noise, and a cell at the length scale of metres.
  struct Case {
    const char* name;
    HandEyeMount mount;
    double maxDegrees;
    double noiseDegrees;
    double noiseLength;
    double viewScale;
  };
  const Case cases[] = {
      {"benchmark noise, 40 degrees", HandEyeMount::kEyeInHand, 40.0, 0.05, 0.5, 1.0},
      {"benchmark noise, 5 degrees", HandEyeMount::kEyeInHand, 5.0, 0.05, 0.5, 1.0},
      {"benchmark noise, half turns", HandEyeMount::kEyeToHand, 180.0, 0.05, 0.5, 1.0},
      {"0.5 degrees, 3 mm", HandEyeMount::kEyeInHand, 40.0, 0.5, 3.0, 1.0},
      {"0.5 degrees, 3 mm, fixed camera", HandEyeMount::kEyeToHand, 40.0, 0.5, 3.0, 1.0},
      {"views in metres", HandEyeMount::kEyeInHand, 40.0, 0.05, 0.5, 1000.0},
  };
  for (const Case& c : cases) {
    std::mt19937_64 random(43);
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(std::string(c.name) + ", trial " + std::to_string(trial));
      CellRecipe recipe;
      recipe.mount = c.mount;
      recipe.maxDegrees = c.maxDegrees;
      recipe.noiseDegrees = c.noiseDegrees;
      recipe.noiseLength = c.noiseLength;
      HandEyeCell cell = MakeCell(random, recipe);
      for (Frame& f : cell.observations)
        for (int k = 1; k <= 3; ++k) f[k][4] /= c.viewScale;
      HandEyeOptions options;
      options.mount = c.mount;
      // The same factor divides the views and is given as the scale, so the solver gets back the
      // original lengths, noise included.
      options.lengthScale = c.viewScale;
      const HandEyeResult r = HandEye(cell.robotPoses, cell.observations, options);
      EXPECT_FALSE(Flagged(r)) << r.rmsDegrees << " degrees, " << r.rmsLength;
    }
  }
}

TEST(HandEye, InvalidInputIsReportedAndRefused) {
  std::mt19937_64 random(17);
  const HandEyeCell cell = MakeCell(random, CellRecipe());
  struct Case {
    // Each case owns copies of the poses and views, so damaging one leaves the others intact.
    const char* name;
    std::vector<Pose> poses;
    std::vector<Frame> observations;
    HandEyeOptions options;
    HandEyeCaveat caveat;
    const char* message;
  };
  std::vector<Case> cases;
  cases.push_back({"lengths differ", cell.robotPoses,
                   std::vector<Frame>(cell.observations.begin(), cell.observations.end() - 1), HandEyeOptions(),
                   HandEyeCaveat::kInvalidInput, "HandEye: Verschiedene Anzahl von Posen und Beobachtungen: 20, 19"});
  cases.push_back({"two poses", std::vector<Pose>(cell.robotPoses.begin(), cell.robotPoses.begin() + 2),
                   std::vector<Frame>(cell.observations.begin(), cell.observations.begin() + 2), HandEyeOptions(),
                   HandEyeCaveat::kTooFewPoses, "HandEye: Zu wenige Posen: 2"});
  Case nan{"not a number", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
           "HandEye: Pose 3 nicht endlich oder zu gross"};
  // Messages count from 1, so index 2 is reported as pose 3.
  nan.poses[2].B = std::nan("");
  cases.push_back(nan);
  Case scaled{"scaled rotation", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
              "HandEye: Beobachtung 5 keine starre 4 x 4 Transformation"};
  // The columns stay perpendicular but get length 1.01, so a check of the right angles alone would
  // miss this.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) scaled.observations[4][i][j] *= 1.01;
  cases.push_back(scaled);
  Case mirrored{"mirror image", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
                "HandEye: Beobachtung 1 keine starre 4 x 4 Transformation"};
  // Negating one column keeps all columns perpendicular and of unit length. Only the determinant,
  // now -1, tells the mirror image from a rotation.
  for (int i = 1; i <= 3; ++i) mirrored.observations[0][i][1] = -mirrored.observations[0][i][1];
  cases.push_back(mirrored);
  Case small{"3 x 4 matrix", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
             "HandEye: Beobachtung 2 keine starre 4 x 4 Transformation"};
  {
    // Takes up anything reported while a frame is built from a 3 x 4 matrix. The loop below opens
    // its own sink for the call under test.
    testing::RecordingSink quiet;
    small.observations[1] = Frame(Matrix(3, 4));
  }
  cases.push_back(small);
  Case huge{"huge translation", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
            "HandEye: Pose 7 nicht endlich oder zu gross"};
  // Finite, but its square would overflow a double, so a check for finite values alone would not
  // be enough.
  huge.poses[6].Y = 1e300;
  cases.push_back(huge);
  Case farView{"view translation beyond 1e12 once scaled", cell.robotPoses, cell.observations, HandEyeOptions(),
               HandEyeCaveat::kInvalidInput, "HandEye: Beobachtung 4: Verschiebung mal Massstab ueber 1e12"};
  // 2e9 is below the limit by itself; only 2e9 · 1000 = 2e12 exceeds 1e12, so the check has to
  // apply to the scaled value.
  farView.observations[3][2][4] = 2e9;
  farView.options.lengthScale = 1000.0;
  cases.push_back(farView);
  Case implausible{"no implausible threshold", cell.robotPoses, cell.observations, HandEyeOptions(),
                   HandEyeCaveat::kInvalidInput, "HandEye: Ungueltige Einstellung"};
  implausible.options.implausibleDegrees = 0.0;
  cases.push_back(implausible);
  Case mount{"no such mount", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
             "HandEye: Ungueltige Einstellung"};
  // The cast yields a value that is neither of the two mounts, which an ordinary initialiser could
  // not express.
  mount.options.mount = static_cast<HandEyeMount>(7);
  cases.push_back(mount);
  Case scale{"zero length scale", cell.robotPoses, cell.observations, HandEyeOptions(), HandEyeCaveat::kInvalidInput,
             "HandEye: Ungueltige Einstellung"};
  scale.options.lengthScale = 0.0;
  cases.push_back(scale);
  for (const Case& c : cases) {
    // A new sink per case, compared as a whole list, demands exactly one message for each refusal.
    testing::RecordingSink sink;
    const HandEyeResult r = HandEye(c.poses, c.observations, c.options);
    EXPECT_EQ(r.status, HandEyeStatus::kNoAnswer) << c.name;
    EXPECT_EQ(r.caveats, std::vector<HandEyeCaveat>{c.caveat}) << c.name;
    EXPECT_EQ(sink.Messages(), std::vector<std::string>{c.message}) << c.name;
    // A refused call must return the unrotated camera frame. The bound is so small that it
    // practically demands equality.
    EXPECT_LT(AngleBetweenDegrees(r.cameraFrame, Frame()), 1e-300) << c.name;
  }
}

// Pins wording that callers may display. The texts for pure translations and implausible residuals
// are checked in the tests that provoke them.
TEST(HandEye, DirectionsAndCaveatsHaveTheirNames) {
  EXPECT_EQ(HandEyeCameraDirection(HandEyeMount::kEyeInHand), "camera in flange");
  EXPECT_EQ(HandEyeTargetDirection(HandEyeMount::kEyeInHand), "target in base");
  EXPECT_EQ(HandEyeCameraDirection(HandEyeMount::kEyeToHand), "camera in base");
  EXPECT_EQ(HandEyeTargetDirection(HandEyeMount::kEyeToHand), "target in flange");
  EXPECT_EQ(HandEyeCaveatText(HandEyeCaveat::kParallelAxes),
            "All rotations are about parallel axes: the translation along the common axis is undetermined.");
}

}  // namespace
}  // namespace vantrel
