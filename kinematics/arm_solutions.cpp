/*
 * Solves a target pose in all eight configurations and picks the solution that needs the smallest
 * move from the current axes. AllAxisAnglesFromPose fills the array that NearestSolution reads,
 * and NearestAxisAnglesFromPose chains the two. The choice works on copies, so whole turns added
 * to a candidate never change the array.
 */
#include "kinematics/arm_solutions.h"

#include <cmath>
#include <limits>

#include "frames/angles.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "kinematics/configured_pose.h"
#include "numeric/finite.h"

namespace vantrel {
namespace {

// value moved by whole turns to the value within [lower, upper] nearest to
// current; value itself when no turn reaches the limits. The distance to
// current is convex in the number of turns, so the best count is the
// unconstrained one clamped to the counts the limits allow.
double TurnedNearest(double value, double current, double lower, double upper) {
  // For value 170, limits -350 and 350 and current -200, the allowed counts are -1 to 0; the
  // nearest count is -1, which gives about -190.
  const double fewest = std::ceil((lower - value) / kFullTurnDegrees);
  const double most = std::floor((upper - value) / kFullTurnDegrees);
  // The negated comparison also catches not-a-number bounds. An unreachable range leaves value as
  // it is, and the caller's limit check then rejects it.
  if (!(fewest <= most)) return value;
  double count = std::nearbyint((current - value) / kFullTurnDegrees);
  if (count < fewest) count = fewest;
  if (count > most) count = most;
  const double turned = value + count * kFullTurnDegrees;
  // Rounding at the limits can push the turned value just outside.
  return lower <= turned && turned <= upper ? turned : value;
}

}  // namespace

int AllAxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const Pose* target,
                          ArmSolution* solutions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int reachable = 0;
  for (uint16_t configuration = 0; configuration < 8; ++configuration) {
    ArmSolution& solution = solutions[configuration];
    solution.configuration = configuration;
    for (double& axis : solution.axes) axis = nan;
    const ConfiguredPose configured(*target, configuration, 0);
    double axes[7] = {nan, nan, nan, nan, nan, nan, nan};
    solution.reachable = AxisAnglesFromPose(geometry, frames, &configured, axes);
    solution.withinLimits = 0;
    // A failed call may leave the local axes partly written, so they are copied only on success
    // and the not-a-number fill stays otherwise.
    if (solution.reachable == 1) {
      for (int i = 1; i <= 6; ++i) solution.axes[i] = axes[i];
      solution.withinLimits = AxesWithinLimitsTolerance(solution.axes, geometry, kLimitTolerance);
      ++reachable;
    }
  }
  return reachable;
}

int NearestSolution(const ArmGeometry* geometry, const ArmSolution* solutions, const double* currentAxes,
                    int turns, ArmSolution* nearest) {
  // A not-a-number move would fail the comparison with largest and so pass for no move at all.
  if (!AllFinite(currentAxes + 1, 6)) return 0;
  int chosen = -1;
  ArmSolution best{};
  double bestLargest = 0.0;
  double bestSum = 0.0;
  for (int c = 0; c < 8; ++c) {
    if (solutions[c].reachable != 1) continue;
    ArmSolution candidate = solutions[c];
    if (turns == 1) {
      for (int i = 1; i <= 6; ++i) {
        candidate.axes[i] = TurnedNearest(candidate.axes[i], currentAxes[i], geometry->lowerLimits[i] - kLimitTolerance,
                                          geometry->upperLimits[i] + kLimitTolerance);
      }
    }
    // Judged again after the turns, with the same tolerance the turning used; the stored flag
    // belongs to the unturned axes.
    candidate.withinLimits = AxesWithinLimitsTolerance(candidate.axes, geometry, kLimitTolerance);
    if (candidate.withinLimits != 1) continue;
    double largest = 0.0;
    double sum = 0.0;
    for (int i = 1; i <= 6; ++i) {
      const double move = std::fabs(candidate.axes[i] - currentAxes[i]);
      if (move > largest) largest = move;
      sum = sum + move;
    }
    // Largest move 30 with sum 60 beats largest 40 with sum 40. The strict comparisons keep the
    // earlier entry on a full tie.
    if (chosen < 0 || largest < bestLargest || (largest == bestLargest && sum < bestSum)) {
      chosen = c;
      best = candidate;
      bestLargest = largest;
      bestSum = sum;
    }
  }
  // The output is written only after the loop, so a call without a choice leaves it untouched.
  if (chosen < 0) return 0;
  *nearest = best;
  return 1;
}

int NearestAxisAnglesFromPose(const ArmGeometry* geometry, const Pose* frames, const Pose* target,
                              const double* currentAxes, int turns, ArmSolution* nearest) {
  ArmSolution solutions[8];
  // The count returned here is not needed, since NearestSolution checks each entry's reachable
  // flag itself.
  AllAxisAnglesFromPose(geometry, frames, target, solutions);
  return NearestSolution(geometry, solutions, currentAxes, turns, nearest);
}

}  // namespace vantrel
