/*
 * Finds two fixed transforms, x (the camera) and y (the target), from robot poses and the target
 * views taken at them, so that a·x·b agrees with y for every pair. Both public entry points run
 * Solve and differ in the starting estimate alone. Solve checks the input, brings both mounts into
 * the same form, then repeats motion analysis, start, refinement and residuals while it drops
 * outliers one at a time. Sigmas, undetermined directions and caveats are formed after that loop,
 * from the last fit. Failures come back as a status with caveats; faulty input is also sent to
 * ReportError.
 */
#include "solvers/hand_eye.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/report_error.h"
#include "platform/text_format.h"
#include "solvers/detail/hand_eye_refine.h"
#include "solvers/detail/hand_eye_rigid.h"
#include "solvers/detail/hand_eye_start.h"

namespace vantrel {
namespace {

using detail::HandEyeProblem;
using detail::Mat3;
using detail::Rigid;
using detail::Vec3;

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Selects the starting estimate before refinement; with parallel rotation axes Solve uses the
// motion start for both values.
enum class Start { kMotions, kSimultaneous };

// Frame counts from 1 and Rigid from 0, hence the shifted indices. The last row is dropped, so the
// caller must know that it is 0, 0, 0, 1.
Rigid RigidFromFrame(const Frame& f) {
  Rigid r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.rotation[i][j] = f[i + 1][j + 1];
    r.translation[i] = f[i + 1][4];
  }
  return r;
}

// Writes the top three rows; the last row stays as the default Frame has it.
Frame FrameFromRigid(const Rigid& r) {
  Frame f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) f[i + 1][j + 1] = r.rotation[i][j];
    f[i + 1][4] = r.translation[i];
  }
  return f;
}

constexpr double kLargestLength = kHandEyeLargestLength;

// The comparisons with the cap also reject NaN and infinite positions, so only the angles need
// isfinite.
bool Finite(const Pose& p) {
  return std::isfinite(p.A) && std::isfinite(p.B) && std::isfinite(p.C) && std::fabs(p.X) <= kLargestLength &&
         std::fabs(p.Y) <= kLargestLength && std::fabs(p.Z) <= kLargestLength;
}

// A 4×4 matrix of finite values, rotation block orthonormal within 1e-6 and
// right-handed, last row 0, 0, 0, 1.
bool IsRigid(const Frame& f) {
  // The size comes first because everything below indexes rows and columns 1 to 4. Finiteness
  // comes next: a NaN would pass the tolerance tests, since a comparison with NaN is false.
  if (f.Rows() != 4 || f.Cols() != 4) return false;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (!std::isfinite(f[i][j])) return false;
  for (int j = 1; j <= 4; ++j)
    if (std::fabs(f[4][j] - (j == 4 ? 1.0 : 0.0)) > 1e-9) return false;
  const Rigid r = RigidFromFrame(f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Dot product of columns i and j, 1 on the diagonal and 0 elsewhere for a rotation. A block
      // scaled by 1.001 gives 1.002001 on the diagonal and is refused.
      const double dot = r.rotation[0][i] * r.rotation[0][j] + r.rotation[1][i] * r.rotation[1][j] +
                         r.rotation[2][i] * r.rotation[2][j];
      if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > 1e-6) return false;
    }
  // Orthonormal rows have a determinant of +1 or -1; the sign of this triple product tells a
  // rotation from a mirror image.
  return detail::Dot(r.rotation[0], detail::Cross(r.rotation[1], r.rotation[2])) > 0.0;
}

// The translation of a rigid 4×4 matrix within the length cap once scaled.
bool TranslationWithinCap(const Frame& f, double lengthScale) {
  // The negated comparison also refuses a product that overflowed to infinity. The size must have
  // been checked by IsRigid before.
  for (int i = 1; i <= 3; ++i)
    if (!(std::fabs(f[i][4] * lengthScale) <= kLargestLength)) return false;
  return true;
}

// Infinity would pass several of the range tests, so finiteness is tested for each floating-point
// option. A rotationWeight of zero or below is valid and selects the automatic weight; an outlier
// threshold of zero switches that threshold off.
bool ValidOptions(const HandEyeOptions& o) {
  const bool finite = std::isfinite(o.lengthScale) && std::isfinite(o.rotationWeight) &&
                      std::isfinite(o.minRotationDegrees) && std::isfinite(o.minAxisSpreadDegrees) &&
                      std::isfinite(o.axisValue) && std::isfinite(o.weakCondition) && std::isfinite(o.outlierLength) &&
                      std::isfinite(o.outlierDegrees) && std::isfinite(o.implausibleDegrees) &&
                      std::isfinite(o.implausibleFraction);
  const bool mount = o.mount == HandEyeMount::kEyeInHand || o.mount == HandEyeMount::kEyeToHand;
  return finite && mount && o.lengthScale > 0.0 && o.lengthScale <= kLargestLength && o.minRotationDegrees >= 0.0 &&
         o.minAxisSpreadDegrees >= 0.0 && o.weakCondition > 0.0 && o.outlierLength >= 0.0 &&
         o.outlierDegrees >= 0.0 && o.maxIterations >= 1 && std::fabs(o.rotationWeight) <= kLargestLength &&
         std::fabs(o.axisValue) <= kLargestLength && o.implausibleDegrees > 0.0 && o.implausibleFraction > 0.0;
}

// A count for a "%d" text, which every platform's formatting reads alike.
int Count(size_t n) { return n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n); }

// Checks the input; reports the first fault and returns false.
bool CheckInput(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                const HandEyeOptions& options, HandEyeResult& result) {
  // Every fault except too few poses is reported under this caveat.
  HandEyeCaveat caveat = HandEyeCaveat::kInvalidInput;
  std::string text;
  // Equal lengths are established first, since the loop below indexes both lists with the same i.
  if (robotPoses.size() != observations.size()) {
    text = FormatText("HandEye: Verschiedene Anzahl von Posen und Beobachtungen: %d, %d", Count(robotPoses.size()),
                      Count(observations.size()));
  } else if (robotPoses.size() < 3) {
    caveat = HandEyeCaveat::kTooFewPoses;
    text = FormatText("HandEye: Zu wenige Posen: %d", Count(robotPoses.size()));
  } else if (!ValidOptions(options)) {
    text = "HandEye: Ungueltige Einstellung";
  } else {
    // Ends at the first pose with a fault. The order within the chain matters: IsRigid confirms
    // the 4×4 size that TranslationWithinCap relies on. Poses are numbered from 1 in the messages.
    for (size_t i = 0; i < robotPoses.size() && text.empty(); ++i) {
      if (!Finite(robotPoses[i])) text = FormatText("HandEye: Pose %d nicht endlich oder zu gross", Count(i + 1));
      else if (!IsRigid(observations[i]))
        text = FormatText("HandEye: Beobachtung %d keine starre 4 x 4 Transformation", Count(i + 1));
      else if (!TranslationWithinCap(observations[i], options.lengthScale))
        text = FormatText("HandEye: Beobachtung %d: Verschiebung mal Massstab ueber 1e12", Count(i + 1));
    }
  }
  // An empty text is the sign that no check failed.
  if (text.empty()) return true;
  ReportError(text);
  result.status = HandEyeStatus::kNoAnswer;
  result.caveats.push_back(caveat);
  return false;
}

bool FiniteRigid(const Rigid& r) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(r.translation[i])) return false;
    for (int j = 0; j < 3; ++j)
      if (!std::isfinite(r.rotation[i][j])) return false;
  }
  return true;
}

// Builds the pairs a, b for Solve; entry i of both belongs to input pose i. The input must have
// passed CheckInput.
HandEyeProblem ProblemFrom(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                           const HandEyeOptions& options) {
  HandEyeProblem problem;
  for (size_t i = 0; i < robotPoses.size(); ++i) {
    const Rigid flangeInBase = RigidFromFrame(Frame(robotPoses[i]));
    // For a camera fixed beside the robot the inverse, base in flange, takes the place of flange
    // in base. The same equation then holds for both mounts, with x as camera in base and y as
    // target in flange.
    problem.a.push_back(options.mount == HandEyeMount::kEyeInHand ? flangeInBase : detail::Inverted(flangeInBase));
    Rigid targetInCamera = RigidFromFrame(observations[i]);
    // IsRigid tolerates deviations up to 1e-6; this replaces the block by a rotation before the
    // solver sees it.
    targetInCamera.rotation = detail::NearestRotation(targetInCamera.rotation);
    // Brings the views to the length unit of the robot poses: with a scale of 1000, a translation
    // of 0.5 becomes 500.
    targetInCamera.translation = detail::Scale(options.lengthScale, targetInCamera.translation);
    problem.b.push_back(targetInCamera);
  }
  return problem;
}

// The root mean square camera-to-target distance of the scaled observations.
double ViewDistance(const HandEyeProblem& problem) {
  // The division below is defined because CheckInput demands at least 3 poses.
  double sum = 0.0;
  for (const Rigid& b : problem.b) sum += detail::Dot(b.translation, b.translation);
  return std::sqrt(sum / static_cast<double>(problem.b.size()));
}

// A positive option wins. Otherwise the view distance serves, which makes angles comparable with
// lengths: 0.002 rad at a distance of 500 corresponds to 1. If all views have zero translation, 1
// is used so that the weight stays positive.
double RotationWeight(double viewDistance, const HandEyeOptions& options) {
  if (options.rotationWeight > 0.0) return options.rotationWeight;
  return viewDistance > 0.0 ? viewDistance : 1.0;
}

// Residuals no real calibration has (the thresholds are far beyond what
// camera pose estimates and robots err by).
bool Implausible(const HandEyeResult& result, double viewDistance, const HandEyeOptions& options) {
  // Needs the rms values already set. The length limit grows with the view distance: at 500 and a
  // fraction of 0.1 it is 50. Without a view distance the angle alone decides.
  if (result.rmsDegrees > options.implausibleDegrees) return true;
  return viewDistance > 0.0 && result.rmsLength > options.implausibleFraction * viewDistance;
}

// Position k of the subset is input pose used[k]; callers need that mapping to get back to the
// residuals.
HandEyeProblem Subset(const HandEyeProblem& problem, const std::vector<size_t>& used) {
  HandEyeProblem subset;
  for (size_t i : used) {
    subset.a.push_back(problem.a[i]);
    subset.b.push_back(problem.b[i]);
  }
  return subset;
}

// Brings an angle difference into (-180, 180], so that a jump of the angle does not spoil a
// derivative: 179.9999 - (-179.9999) = 359.9998 becomes -0.0002. The argument must be finite, or
// the loops would not end.
double WrapDegrees(double d) {
  while (d > 180.0) d -= 360.0;
  while (d <= -180.0) d += 360.0;
  return d;
}

// 1σ of X, Y, Z and A, B, C of r from the covariance of its translation
// (offset) and right-hand rotation vector (offset + ...) blocks: the angles
// through their derivatives by central differences.
std::array<double, 6> Sigmas(const Rigid& r, const std::vector<double>& covariance, int rotationOffset,
                             int translationOffset) {
  std::array<double, 6> sigma{};
  for (int k = 0; k < 3; ++k) {
    const int i = translationOffset + k;
    // The covariance is 12×12, stored row by row, so i * 12 + i is a diagonal element. The clamp
    // at zero keeps a slightly negative rounding result out of the square root.
    sigma[k] = std::sqrt(std::fmax(covariance[i * 12 + i], 0.0));
  }
  const double step = 1e-6;
  double g[3][3];
  for (int k = 0; k < 3; ++k) {
    Vec3 d{0.0, 0.0, 0.0};
    d[k] = step;
    // The small turn is multiplied from the right because the covariance describes a right-hand
    // rotation vector; from the left, the derivatives would belong to other axes.
    const Pose plus(FrameFromRigid(Rigid{detail::Mul(r.rotation, detail::ExpRotation(d)), r.translation}));
    d[k] = -step;
    const Pose minus(FrameFromRigid(Rigid{detail::Mul(r.rotation, detail::ExpRotation(d)), r.translation}));
    // Degrees per radian: a difference of 1.2e-4 degrees over 2e-6 rad gives 60, so a sigma of
    // 0.001 rad about this axis alone contributes 0.06 degrees.
    g[0][k] = WrapDegrees(plus.A - minus.A) / (2.0 * step);
    g[1][k] = WrapDegrees(plus.B - minus.B) / (2.0 * step);
    g[2][k] = WrapDegrees(plus.C - minus.C) / (2.0 * step);
  }
  for (int row = 0; row < 3; ++row) {
    double variance = 0.0;
    // The full product g·C·gᵀ, since the three rotation components may be correlated and the
    // diagonal alone would misstate the variance.
    for (int p = 0; p < 3; ++p)
      for (int q = 0; q < 3; ++q)
        variance += g[row][p] * covariance[(rotationOffset + p) * 12 + rotationOffset + q] * g[row][q];
    sigma[3 + row] = std::sqrt(std::fmax(variance, 0.0));
  }
  return sigma;
}

void AddCaveat(HandEyeResult& result, HandEyeCaveat caveat) {
  if (std::find(result.caveats.begin(), result.caveats.end(), caveat) == result.caveats.end())
    result.caveats.push_back(caveat);
}

// Does the work of both entry points. The result is filled step by step, so an early return leaves
// the later fields at their defaults.
HandEyeResult Solve(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                    const HandEyeOptions& options, Start start) {
  HandEyeResult result;
  result.mount = options.mount;
  if (!CheckInput(robotPoses, observations, options, result)) return result;
  const HandEyeProblem problem = ProblemFrom(robotPoses, observations, options);
  const double viewDistance = ViewDistance(problem);
  const double weight = RotationWeight(viewDistance, options);
  result.rotationWeight = weight;
  // One entry per input pose, kept for rejected poses too, so that indices match the caller's
  // lists.
  result.residuals.assign(problem.a.size(), HandEyeResidual());

  std::vector<size_t> used;
  for (size_t i = 0; i < problem.a.size(); ++i) used.push_back(i);
  const bool rejecting = options.outlierLength > 0.0 || options.outlierDegrees > 0.0;
  Rigid x{};
  Rigid y{};
  detail::Refinement refinement;
  detail::MotionSpread spread;
  bool parallel = false;
  // Each round fits the remaining poses from a new start; it ends when no pose is beyond a
  // threshold or rejection is not possible.
  for (;;) {
    const HandEyeProblem subset = Subset(problem, used);
    // Analysed anew each round, because dropping a pose can take away the motions that kept the
    // axes from being parallel.
    spread = detail::AnalyseMotions(subset, options.minRotationDegrees);
    result.axisSpreadDegrees = spread.axisSpreadDegrees;
    // Without sufficient rotation there is nothing to determine the rotation of x from, so no
    // transform is returned. After an earlier round, its residuals and rejected marks remain in
    // the result.
    if (spread.maxAngleDegrees < options.minRotationDegrees) {
      result.status = HandEyeStatus::kNoAnswer;
      result.caveats.push_back(HandEyeCaveat::kPureTranslations);
      return result;
    }
    parallel = spread.axisSpreadDegrees < options.minAxisSpreadDegrees;
    // The caller's value along the common axis counts only when that direction is really free;
    // otherwise 0 is passed.
    const double axisValue = parallel && options.hasAxisValue ? options.axisValue : 0.0;
    if (start == Start::kSimultaneous && !parallel) {
      detail::StartSimultaneous(subset, x, y);
    } else {
      detail::StartFromMotions(subset, spread, parallel, axisValue, x, y);
    }
    // The common axis is handed over in the parallel case alone, where the translation along it
    // cannot be determined from the data. The refinement starts from x and y and updates them.
    refinement = detail::RefineHandEye(subset, weight, parallel ? &spread.axis : nullptr, options.maxIterations, x, y);
    // Covers the rejected poses as well; their residuals show how far they lie from a fit they
    // took no part in.
    for (size_t i = 0; i < problem.a.size(); ++i) {
      Vec3 t;
      Vec3 r;
      detail::PoseResidual(problem.a[i], problem.b[i], x, y, t, r);
      result.residuals[i].length = detail::Norm(t);
      result.residuals[i].degrees = detail::Norm(r) * kDegreesPerRadian;
    }
    // Stops at 3 poses, the same minimum that CheckInput demands.
    if (!rejecting || used.size() <= 3) break;
    // The worst pose beyond a threshold goes, measured by its excess.
    size_t worst = used.size();
    // Starting at 1 means that a pose must exceed its threshold to be dropped. With outlierLength
    // 2, residuals of 1.5 and 5 give 0.75 and 2.5, and the second goes. Only one goes per round,
    // since a bad pose also raises the residuals of good ones.
    double worstExcess = 1.0;
    for (size_t k = 0; k < used.size(); ++k) {
      const HandEyeResidual& residual = result.residuals[used[k]];
      double excess = 0.0;
      if (options.outlierLength > 0.0) excess = std::fmax(excess, residual.length / options.outlierLength);
      if (options.outlierDegrees > 0.0) excess = std::fmax(excess, residual.degrees / options.outlierDegrees);
      if (excess > worstExcess) {
        worstExcess = excess;
        worst = k;
      }
    }
    // worst still holds its initial value, so all used poses are within the thresholds.
    if (worst == used.size()) break;
    // Marked before the erase, which shifts the positions in used.
    result.residuals[used[worst]].rejected = true;
    used.erase(used.begin() + static_cast<std::ptrdiff_t>(worst));
  }

  // Must precede the copying below: Sigmas wraps angles in loops that need finite values.
  if (!std::isfinite(refinement.cost) || !FiniteRigid(x) || !FiniteRigid(y)) {
    // Data the arithmetic cannot carry (lengths near the limit, say).
    result.status = HandEyeStatus::kNoAnswer;
    result.caveats.assign(1, HandEyeCaveat::kNotConverged);
    return result;
  }
  result.cameraFrame = FrameFromRigid(x);
  result.targetFrame = FrameFromRigid(y);
  result.camera = Pose(result.cameraFrame);
  result.target = Pose(result.targetFrame);
  result.cost = refinement.cost;
  result.iterations = refinement.iterations;
  result.condition = refinement.condition;
  double sumLength = 0.0;
  double sumDegrees = 0.0;
  // The rms and maximum figures describe the poses that were fitted; rejected ones would inflate
  // them.
  for (size_t i : used) {
    const HandEyeResidual& residual = result.residuals[i];
    sumLength += residual.length * residual.length;
    sumDegrees += residual.degrees * residual.degrees;
    result.maxLength = std::fmax(result.maxLength, residual.length);
    result.maxDegrees = std::fmax(result.maxDegrees, residual.degrees);
  }
  result.rmsLength = std::sqrt(sumLength / static_cast<double>(used.size()));
  result.rmsDegrees = std::sqrt(sumDegrees / static_cast<double>(used.size()));
  // The offsets follow the order of the 12 unknowns: rotation of x at 0, its translation at 3,
  // rotation of y at 6, its translation at 9.
  result.cameraSigma = Sigmas(x, refinement.covariance, 0, 3);
  result.targetSigma = Sigmas(y, refinement.covariance, 6, 9);

  if (parallel) {
    AddCaveat(result, HandEyeCaveat::kParallelAxes);
    HandEyeUndetermined free;
    free.name = "the translation along the common axis is undetermined";
    free.fixedByValue = options.hasAxisValue;
    // The same axis seen in the coordinates of y. Every used pose would give nearly the same
    // direction, as the motions between them turn about this axis; used[0] is taken because input
    // pose 0 may have been rejected.
    const Vec3 targetAxis = detail::Mul(problem.a[used[0]].rotation, spread.axis);
    for (int k = 0; k < 3; ++k) {
      free.cameraAxis[k] = spread.axis[k];
      free.targetAxis[k] = targetAxis[k];
      // Without a given value, each coordinate with a share in the free direction gets an infinite
      // sigma. An axis of (0, 0, 1) affects Z alone, while (0.6, 0.8, 0) affects X and Y. With a
      // given value the computed sigmas stay.
      if (!options.hasAxisValue) {
        if (std::fabs(spread.axis[k]) > 1e-9) result.cameraSigma[k] = kInfinity;
        if (std::fabs(targetAxis[k]) > 1e-9) result.targetSigma[k] = kInfinity;
      }
    }
    result.undetermined.push_back(free);
  }
  // Parallel axes already have their own caveat. Otherwise a high condition or a spread below five
  // times the parallel limit counts as weak: with a limit of 2 degrees, spreads from 2 up to 10.
  if (!parallel && (refinement.condition > options.weakCondition ||
                    spread.axisSpreadDegrees < 5.0 * options.minAxisSpreadDegrees))
    AddCaveat(result, HandEyeCaveat::kWeakMotion);
  if (used.size() < problem.a.size()) AddCaveat(result, HandEyeCaveat::kOutliersRejected);
  // An unconverged but finite result is still returned, with this caveat.
  if (!refinement.converged) AddCaveat(result, HandEyeCaveat::kNotConverged);
  if (Implausible(result, viewDistance, options)) AddCaveat(result, HandEyeCaveat::kImplausibleResiduals);
  // Puts the caveats in enumeration order, whatever the order of the checks above.
  std::sort(result.caveats.begin(), result.caveats.end());
  result.status = result.caveats.empty() ? HandEyeStatus::kAnswered : HandEyeStatus::kAnsweredWithCaveat;
  return result;
}

}  // namespace

// The switch has no default label; a value outside the enumeration gets the text after it.
std::string HandEyeCaveatText(HandEyeCaveat caveat) {
  switch (caveat) {
    case HandEyeCaveat::kInvalidInput:
      return "The input is invalid: the lists differ in length, a value is not finite, a length exceeds 1e12, an "
             "observation is not a rigid 4x4 transform, or an option is out of range.";
    case HandEyeCaveat::kTooFewPoses:
      return "At least 3 poses are needed.";
    case HandEyeCaveat::kPureTranslations:
      return "The motions are pure translations: the rotation is undetermined.";
    case HandEyeCaveat::kParallelAxes:
      return "All rotations are about parallel axes: the translation along the common axis is undetermined.";
    case HandEyeCaveat::kWeakMotion:
      return "The motions determine the result only weakly; see the 1-sigma figures.";
    case HandEyeCaveat::kOutliersRejected:
      return "Poses beyond the outlier threshold were rejected.";
    case HandEyeCaveat::kNotConverged:
      return "The refinement reached its iteration limit.";
    case HandEyeCaveat::kImplausibleResiduals:
      return "The residuals are too large for a real calibration: check the length unit and scale of the views, "
             "whether robot poses and views are swapped, the mount and the form of the views.";
  }
  return "Unknown caveat.";
}

// Names what x means for the mount. This must agree with ProblemFrom, which likewise treats every
// mount other than eye-in-hand as a fixed camera.
std::string HandEyeCameraDirection(HandEyeMount mount) {
  return mount == HandEyeMount::kEyeInHand ? "camera in flange" : "camera in base";
}

// Names what y means; it is the counterpart of HandEyeCameraDirection and changes with it.
std::string HandEyeTargetDirection(HandEyeMount mount) {
  return mount == HandEyeMount::kEyeInHand ? "target in base" : "target in flange";
}

// Starts from the relative motions between the poses, then refines x and y together.
HandEyeResult HandEye(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                      const HandEyeOptions& options) {
  return Solve(robotPoses, observations, options, Start::kMotions);
}

// Starts from a simultaneous estimate of x and y unless the axes are parallel; checks, refinement,
// rejection and caveats are those of HandEye.
HandEyeResult RobotWorldHandEye(const std::vector<Pose>& robotPoses, const std::vector<Frame>& observations,
                                const HandEyeOptions& options) {
  return Solve(robotPoses, observations, options, Start::kSimultaneous);
}

}  // namespace vantrel
