#pragma once

#include <kdl/frames.hpp>

#include "bench/six_values.h"

namespace vantrel {
namespace bench {

// The pose computations of the exports written with KDL frames: each step
// builds its frames from six values (Rotation::RPY(C, B, A), as R = Rz(A) ·
// Ry(B) · Rx(C)) and converts the result back to six values (GetRPY).
inline KDL::Frame KdlFrame(const SixValues& p) {
  return KDL::Frame(KDL::Rotation::RPY(ToRadians(p.v[5]), ToRadians(p.v[4]), ToRadians(p.v[3])),
                    KDL::Vector(p.v[0], p.v[1], p.v[2]));
}

inline SixValues KdlSix(const KDL::Frame& f) {
  double roll, pitch, yaw;
  f.M.GetRPY(roll, pitch, yaw);
  return SixValues{{f.p.x(), f.p.y(), f.p.z(), ToDegrees(yaw), ToDegrees(pitch), ToDegrees(roll)}};
}

inline SixValues KdlProduct(const SixValues& p, const SixValues& q) { return KdlSix(KdlFrame(p) * KdlFrame(q)); }
inline SixValues KdlInverse(const SixValues& p) { return KdlSix(KdlFrame(p).Inverse()); }

inline SixValues KdlShiftInBase(int mode, const SixValues& shift, const SixValues& pose) {
  if (mode != 1) return KdlProduct(shift, pose);
  return KdlInverse(KdlProduct(shift, KdlInverse(pose)));
}

inline SixValues KdlShiftInTool(int mode, const SixValues& shift, const SixValues& pose) {
  if (mode != 1) return KdlProduct(pose, shift);
  return KdlInverse(KdlProduct(KdlInverse(pose), shift));
}

inline SixValues KdlShiftInWorld(int mode, const SixValues& baseInWorld, const SixValues& shift,
                                 const SixValues& pose) {
  const SixValues inBase = mode == 1 ? KdlInverse(pose) : pose;
  const SixValues inWorld = KdlProduct(baseInWorld, inBase);
  const SixValues shifted = KdlProduct(shift, inWorld);
  const SixValues back = KdlProduct(KdlInverse(baseInWorld), shifted);
  return mode == 1 ? KdlInverse(back) : back;
}

// The three-point frame: X towards the second position, Y the part of the
// third perpendicular to X (a coordinate axis when it is within tolerance
// degrees of X), Z = X × Y.
inline SixValues KdlFrameFromThreePoints(const TaughtTriple& t, double tolerance) {
  const KDL::Vector origin(t.origin.v[0], t.origin.v[1], t.origin.v[2]);
  KDL::Vector x = KDL::Vector(t.onXAxis.v[0], t.onXAxis.v[1], t.onXAxis.v[2]) - origin;
  const KDL::Vector w = KDL::Vector(t.inXYPlane.v[0], t.inXYPlane.v[1], t.inXYPlane.v[2]) - origin;
  x.Normalize();
  const double alpha = std::acos(KDL::dot(x, w) / w.Norm());
  KDL::Vector y;
  if (!(alpha >= ToRadians(tolerance))) {
    const KDL::Vector e = std::fabs(x.x()) < 0.6 ? KDL::Vector(1, 0, 0)
                          : std::fabs(x.y()) < 0.6 ? KDL::Vector(0, 1, 0)
                                                   : KDL::Vector(0, 0, 1);
    y = x * e;
  } else {
    y = w - KDL::dot(x, w) * x;
  }
  y.Normalize();
  const KDL::Vector z = x * y;
  return KdlSix(KDL::Frame(KDL::Rotation(x, y, z), origin));
}

}  // namespace bench
}  // namespace vantrel
