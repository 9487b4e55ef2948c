/*
 * Builds the arm's Jacobian one axis at a time from the link frames of the forward chain, then
 * takes the manipulability from the finished matrix. Both public functions test their input for
 * finiteness before they fill a chain. JacobianAt gets its distances from SingularityDistancesAt,
 * which fills a second chain with identity frames, so root, base and tool have no influence on
 * them.
 */
#include "kinematics/arm_jacobian.h"

#include <cmath>
#include <limits>
#include <utility>

#include "frames/angles.h"
#include "kinematics/detail/arm_chain.h"
#include "kinematics/finite_values.h"

namespace vantrel {

using namespace detail;
namespace {

bool AxesFinite(const double* axes) {
  for (int i = 1; i <= 6; ++i) {
    if (!std::isfinite(axes[i])) return false;
  }
  return true;
}

// |a| in degrees from the nearest multiple of period.
double FromNearestMultiple(double a, double period) { return std::fabs(std::remainder(a, period)); }

// |det m| by elimination with partial pivoting on a copy.
double AbsoluteDeterminant(const double (&source)[6][6]) {
  double m[6][6];
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) m[i][j] = source[i][j];
  }
  double det = 1.0;
  for (int c = 0; c < 6; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 6; ++r) {
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    }
    // A column without a nonzero pivot means a determinant of 0; returning here also keeps the
    // elimination below from dividing by 0.
    if (m[pivot][c] == 0.0) return 0.0;
    // A swap flips only the determinant's sign, which the absolute value at the end drops, so
    // swaps are not counted.
    if (pivot != c) {
      for (int j = 0; j < 6; ++j) std::swap(m[c][j], m[pivot][j]);
    }
    det = det * m[c][c];
    for (int r = c + 1; r < 6; ++r) {
      const double factor = m[r][c] / m[c][c];
      for (int j = c; j < 6; ++j) m[r][j] = m[r][j] - factor * m[c][j];
    }
  }
  return std::fabs(det);
}

}  // namespace

SingularityDistances SingularityDistancesAt(const ArmGeometry* geometry, const double* axes) {
  const ArmGeometry& arm = *geometry;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Pose zero[3] = {Pose(), Pose(), Pose()};
  if (!AxesFinite(axes) || !ArmFinite(arm, zero)) return SingularityDistances{nan, nan, nan, nan};
  SingularityDistances d{};
  // The period of 180 treats 0 and 180 alike: A5 = 170 leaves a remainder of -10, a distance of
  // 10.
  d.wrist = FromNearestMultiple(axes[5], 180.0);
  // The elbow angle of the axis-angle computation: gamma = beta + A3, with
  // the wrist point stretched out at gamma = 90 and folded back at -90.
  const double L = std::sqrt(arm.forearmOffset * arm.forearmOffset + arm.forearmLength * arm.forearmLength);
  const double beta = std::atan2(arm.forearmOffset / L, arm.forearmLength / L) * kDegreesPerRadian;
  const double gamma = beta + axes[3];
  // With beta 45 and A3 45, gamma is 90, so the stretched distance is 0 and the folded one 180.
  d.elbowStretched = FromNearestMultiple(gamma - 90.0, 360.0);
  d.elbowFolded = FromNearestMultiple(gamma + 90.0, 360.0);
  ArmChain chain;
  FillArmChain(arm, zero, axes, chain);
  d.shoulder = std::hypot(chain.wristPoint[1], chain.wristPoint[2]);
  return d;
}

ArmJacobian JacobianAt(const ArmGeometry* geometry, const Pose* frames, const double* axes, JacobianFrame frame) {
  const ArmGeometry& arm = *geometry;
  ArmJacobian result{};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (!AxesFinite(axes) || !ArmFinite(arm, frames)) {
    result.status = KinematicsStatus::kNoAnswer;
    // The zeros of the initialization would read as a singular position, so every value is
    // overwritten with not-a-number.
    for (auto& row : result.elements) {
      for (double& element : row) element = nan;
    }
    result.manipulability = nan;
    result.distances = SingularityDistances{nan, nan, nan, nan};
    return result;
  }
  ArmChain chain;
  FillArmChain(arm, frames, axes, chain);
  for (int axis = 1; axis <= 6; ++axis) {
    const FrameElements& link = chain.links[axis];
    const int column = AxisColumn(axis);
    const double sign = AxisTurnSign(axis);
    double w[3];
    double lever[3];
    for (int i = 0; i < 3; ++i) {
      w[i] = sign * link[i + 1][column];
      lever[i] = chain.tool[i + 1][4] - link[i + 1][4];
    }
    // The tool point's velocity is the cross product of axis direction and lever: w = (0, 0, 1)
    // with lever (500, 0, 0) gives v = (0, 500, 0).
    double v[3] = {w[1] * lever[2] - w[2] * lever[1], w[2] * lever[0] - w[0] * lever[2],
                   w[0] * lever[1] - w[1] * lever[0]};
    if (frame == JacobianFrame::kTool) {
      // Components along the tool's axes: the transposed tool rotation.
      double vt[3];
      double wt[3];
      for (int i = 0; i < 3; ++i) {
        vt[i] = 0.0;
        wt[i] = 0.0;
        for (int k = 0; k < 3; ++k) {
          vt[i] = vt[i] + chain.tool[k + 1][i + 1] * v[k];
          wt[i] = wt[i] + chain.tool[k + 1][i + 1] * w[k];
        }
      }
      // Copied back only once both products are complete, because each component of vt and wt
      // reads all three of v and w.
      for (int i = 0; i < 3; ++i) {
        v[i] = vt[i];
        w[i] = wt[i];
      }
    }
    for (int i = 0; i < 3; ++i) {
      result.elements[i][axis - 1] = v[i];
      result.elements[i + 3][axis - 1] = w[i];
    }
  }
  result.status = KinematicsStatus::kAnswered;
  result.manipulability = AbsoluteDeterminant(result.elements);
  result.distances = SingularityDistancesAt(geometry, axes);
  return result;
}

}  // namespace vantrel
