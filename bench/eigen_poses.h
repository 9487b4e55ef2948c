/*
 * Composes, inverts and shifts poses held as six values, and builds a frame from three taught
 * positions. EigenFrame and EigenSix convert to a matrix and back, and EigenProduct and
 * EigenInverse each wrap one such round trip. The shift functions chain these, so the intermediate
 * results pass between steps as six values in degrees.
 */
#pragma once

#include <Eigen/Dense>
#include <cmath>

#include "bench/six_values.h"

namespace vantrel {
namespace bench {

// The pose computations of the exports written with Eigen's fixed-size 4×4
// matrices: each step builds its matrices from six values and converts the
// result back to six values.
inline Eigen::Matrix4d EigenFrame(const SixValues& p) {
  // The last three values turn about Z, Y and X: R = Rz(a) · Ry(b) · Rx(c).
  const double a = ToRadians(p.v[3]), b = ToRadians(p.v[4]), c = ToRadians(p.v[5]);
  const double cA = std::cos(a), sA = std::sin(a), cB = std::cos(b), sB = std::sin(b);
  const double cC = std::cos(c), sC = std::sin(c);
  Eigen::Matrix4d m;
  m << cA * cB, cA * sB * sC - sA * cC, cA * sB * cC + sA * sC, p.v[0],  //
      sA * cB, sA * sB * sC + cA * cC, sA * sB * cC - cA * sC, p.v[1],   //
      -sB, cB * sC, cB * cC, p.v[2],                                     //
      0, 0, 0, 1;
  return m;
}

inline SixValues EigenSix(const Eigen::Matrix4d& m) {
  const double a = std::atan2(m(1, 0), m(0, 0));
  // The root is not negative, so b stays within ±90 degrees; at ±90 itself a and c can no longer
  // be told apart.
  const double b = std::atan2(-m(2, 0), std::sqrt(m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0)));
  const double c = std::atan2(m(2, 1), m(2, 2));
  return SixValues{{m(0, 3), m(1, 3), m(2, 3), ToDegrees(a), ToDegrees(b), ToDegrees(c)}};
}

// [Rᵀ, -Rᵀ·t; 0 0 0 1]
inline Eigen::Matrix4d EigenRigidInverse(const Eigen::Matrix4d& m) {
  Eigen::Matrix4d inverse = Eigen::Matrix4d::Identity();
  inverse.topLeftCorner<3, 3>() = m.topLeftCorner<3, 3>().transpose();
  // Reads the block transposed just above, so these two assignments must keep their order.
  inverse.topRightCorner<3, 1>() = -(inverse.topLeftCorner<3, 3>() * m.topRightCorner<3, 1>());
  return inverse;
}

inline SixValues EigenProduct(const SixValues& p, const SixValues& q) {
  return EigenSix(EigenFrame(p) * EigenFrame(q));
}
inline SixValues EigenInverse(const SixValues& p) { return EigenSix(EigenRigidInverse(EigenFrame(p))); }

inline SixValues EigenShiftInBase(int mode, const SixValues& shift, const SixValues& pose) {
  if (mode != 1) return EigenProduct(shift, pose);
  // Equals pose · inv(shift): inverting the product swaps its factors.
  return EigenInverse(EigenProduct(shift, EigenInverse(pose)));
}

inline SixValues EigenShiftInTool(int mode, const SixValues& shift, const SixValues& pose) {
  if (mode != 1) return EigenProduct(pose, shift);
  return EigenInverse(EigenProduct(EigenInverse(pose), shift));
}

inline SixValues EigenShiftInWorld(int mode, const SixValues& baseInWorld, const SixValues& shift,
                                   const SixValues& pose) {
  const SixValues inBase = mode == 1 ? EigenInverse(pose) : pose;
  const SixValues inWorld = EigenProduct(baseInWorld, inBase);
  const SixValues shifted = EigenProduct(shift, inWorld);
  const SixValues back = EigenProduct(EigenInverse(baseInWorld), shifted);
  return mode == 1 ? EigenInverse(back) : back;
}

inline SixValues EigenFrameFromThreePoints(const TaughtTriple& t, double tolerance) {
  const Eigen::Vector3d origin(t.origin.v[0], t.origin.v[1], t.origin.v[2]);
  const Eigen::Vector3d x = (Eigen::Vector3d(t.onXAxis.v[0], t.onXAxis.v[1], t.onXAxis.v[2]) - origin).normalized();
  const Eigen::Vector3d w = Eigen::Vector3d(t.inXYPlane.v[0], t.inXYPlane.v[1], t.inXYPlane.v[2]) - origin;
  const double alpha = std::acos(x.dot(w) / w.norm());
  Eigen::Vector3d y;
  // Written negated so that NaN comes here too: a third position on the origin gives 0 / 0.
  if (!(alpha >= ToRadians(tolerance))) {
    // When two components of a unit x reach 0.6, the third is at most sqrt(0.28), about 0.53, so
    // the chosen axis is never near x.
    const int axis = std::fabs(x.x()) < 0.6 ? 0 : std::fabs(x.y()) < 0.6 ? 1 : 2;
    y = x.cross(Eigen::Vector3d::Unit(axis));
  } else {
    y = w - x.dot(w) * x;
  }
  y.normalize();
  Eigen::Matrix4d m = Eigen::Matrix4d::Identity();
  m.block<3, 1>(0, 0) = x;
  m.block<3, 1>(0, 1) = y;
  m.block<3, 1>(0, 2) = x.cross(y);
  m.block<3, 1>(0, 3) = origin;
  return EigenSix(m);
}

}  // namespace bench
}  // namespace vantrel
