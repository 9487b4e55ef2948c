#pragma once

// Eigen as the independent reference of the rotation-form tests.

#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <cmath>
#include <random>

#include "frames/euler_angles.h"
#include "frames/rigid_transform.h"

namespace vantrel {
namespace testing {

// π for the reference computations, from the arc cosine.
const double kReferencePi = std::acos(-1.0);

inline Eigen::Matrix3d ToEigen(const double (&r)[3][3]) {
  Eigen::Matrix3d m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m(i, j) = r[i][j];
  return m;
}

inline RigidTransform FromEigen(const Eigen::Matrix3d& m, const Eigen::Vector3d& t = Eigen::Vector3d::Zero()) {
  RigidTransform result;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) result.rotation[i][j] = m(i, j);
    result.translation[i] = t(i);
  }
  return result;
}

// The angle between two rotations from the Frobenius distance,
// ‖A − B‖ = 2√2·sin(θ/2): accurate for the small angles the bounds are about,
// and sharing nothing with the quaternion code under test.
inline double AngleBetween(const Eigen::Matrix3d& a, const Eigen::Matrix3d& b) {
  const double chord = (a - b).norm() / (2.0 * std::sqrt(2.0));
  return 2.0 * std::asin(std::fmin(chord, 1.0));
}

inline Eigen::Vector3d UnitAxis(int axis) { return Eigen::Vector3d::Unit(axis); }

// R of an Euler convention as the product of Eigen's axis rotations.
inline Eigen::Matrix3d EulerReference(const EulerConvention& c, const double (&angles)[3], bool degrees) {
  const double f = degrees ? kReferencePi / 180.0 : 1.0;
  Eigen::Matrix3d factors[3];
  for (int n = 0; n < 3; ++n) factors[n] = Eigen::AngleAxisd(angles[n] * f, UnitAxis(c.axes[n])).toRotationMatrix();
  return c.movingAxes ? Eigen::Matrix3d(factors[0] * factors[1] * factors[2])
                      : Eigen::Matrix3d(factors[2] * factors[1] * factors[0]);
}

// A rotation drawn uniformly, through a normalised four-dimensional normal draw.
inline Eigen::Matrix3d RandomRotation(std::mt19937_64& random) {
  std::normal_distribution<double> normal;
  Eigen::Quaterniond q(normal(random), normal(random), normal(random), normal(random));
  q.normalize();
  return q.toRotationMatrix();
}

// All 24 conventions.
inline std::vector<EulerConvention> AllEulerConventions() {
  std::vector<EulerConvention> all;
  for (int moving = 1; moving >= 0; --moving)
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) {
          const EulerConvention convention{{a, b, c}, moving == 1};
          if (IsValidEulerConvention(convention)) all.push_back(convention);
        }
  return all;
}

}  // namespace testing
}  // namespace vantrel
