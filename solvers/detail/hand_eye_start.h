#pragma once

/// @file
/// The hand-eye problem in one form for both mounts, A_i·X·B_i = Y for every
/// pose i, what its motions determine, and its closed-form starts. Internal
/// to the solvers; users call solvers/hand_eye.h.

#include <vector>

#include "solvers/detail/hand_eye_rigid.h"

namespace vantrel {
namespace detail {

/// The poses of the problem A_i·X·B_i = Y.
struct HandEyeProblem {
  /// A_i: flange in base (eye in hand) or base in flange (eye to hand).
  std::vector<Rigid> a;
  /// B_i: target in camera, translation scaled to robot units.
  std::vector<Rigid> b;
};

/// What the motions against the first pose determine.
struct MotionSpread {
  /// The largest rotation of A_0⁻¹·A_i, degrees.
  double maxAngleDegrees = 0.0;
  /// The spread of the rotation axes, degrees (see HandEyeResult).
  double axisSpreadDegrees = 0.0;
  /// The dominant rotation axis of A_0⁻¹·A_i, in X's reference, its largest
  /// component positive.
  Vec3 axis{{0.0, 0.0, 1.0}};
  /// The matching axis of B_0·B_i⁻¹, in X's own frame, turning the same way.
  Vec3 cameraSideAxis{{0.0, 0.0, 1.0}};
};

/// The spread of the motions of the problem against its first pose; motions
/// below minAngleDegrees do not count for the axes.
MotionSpread AnalyseMotions(const HandEyeProblem& problem, double minAngleDegrees);

/// The closed-form start from the motions A_0⁻¹·A_i and B_0·B_i⁻¹ (AX = XB):
/// R_X from the null vector of the stacked R_M·R_X − R_X·R_N = 0, projected
/// on the rotations, t_X by linear least squares, Y from X. With parallel
/// axes (parallel true) R_X is the turn of cameraSideAxis onto axis followed
/// by the turn about it that the translations give, and the camera's
/// coordinate along the axis is axisValue.
void StartFromMotions(const HandEyeProblem& problem, const MotionSpread& spread, bool parallel, double axisValue,
                      Rigid& x, Rigid& y);

/// The closed-form start of both unknowns at once (AX = ZB): both rotations
/// from the null vector of the stacked R_Ai·R_X − R_Y·R_Biᵀ = 0 over all
/// poses, then both translations from one linear least-squares system.
/// Needs rotation axes that are not parallel.
void StartSimultaneous(const HandEyeProblem& problem, Rigid& x, Rigid& y);

/// The solution of the symmetric positive semi-definite system h·z = g (n×n,
/// row-major) through its eigenvalues, ignoring those below 1e-14 of the
/// largest (the minimum-norm solution in their directions).
std::vector<double> SolveSymmetric(int n, const std::vector<double>& h, const std::vector<double>& g);

}  // namespace detail
}  // namespace vantrel
