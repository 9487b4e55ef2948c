#pragma once

/// @file
/// The least-squares refinement of A_i·X·B_i = Y over all poses together, and
/// the covariance of its unknowns. Internal to the solvers; users call
/// solvers/hand_eye.h.

#include <vector>

#include "solvers/detail/hand_eye_rigid.h"
#include "solvers/detail/hand_eye_start.h"

namespace vantrel {
namespace detail {

/// The outcome of RefineHandEye.
struct Refinement {
  /// The cost Σ |t(P_i) − t(Y)|² + w²·|log(R_Yᵀ·R_P_i)|² at the result.
  double cost = 0.0;
  /// Iterations taken.
  int iterations = 0;
  /// False when the iteration limit stopped it.
  bool converged = false;
  /// 12×12 covariance (row-major) of the unknowns (rotation vector of X
  /// (right-hand perturbation), t_X, rotation vector of Y, t_Y), from the
  /// residual spread and the normal matrix; the fixed direction has none.
  std::vector<double> covariance;
  /// The condition of the normal matrix with rotations in w·radians.
  double condition = 0.0;
};

/// Refines x and y in place by Levenberg-Marquardt on right-hand rotation
/// perturbations and additive translations. When fixedAxis is not null, t_X
/// moves only across that unit vector (its coordinate along it stays).
Refinement RefineHandEye(const HandEyeProblem& problem, double weight, const Vec3* fixedAxis, int maxIterations,
                         Rigid& x, Rigid& y);

/// The residual of pose i: translation (length) and rotation vector
/// (radians, unweighted) of P_i = A_i·X·B_i against Y.
void PoseResidual(const Rigid& a, const Rigid& b, const Rigid& x, const Rigid& y, Vec3& translation, Vec3& rotation);

}  // namespace detail
}  // namespace vantrel
