#pragma once

#include <cfloat>
#include <cmath>

#include "frames/angles.h"
#include "frames/frame_elements.h"
#include "frames/pose.h"
#include "numeric/double_pair.h"
#include "platform/inlining.h"
#include "platform/program_order.h"

namespace vantrel {

/// The largest angle, in degrees, of a settled pose.
constexpr double kSettledDegrees = 1e9;

/// True when the six values alone settle the frame of p: X, Y, Z finite and
/// |A|, |B|, |C| at most 1e9 degrees. Then every radian value is finite and
/// below 2e7, where the sine and cosine lie in [-1, 1] within far less than
/// 1e-9 of those of the rounded radian value. So every rotation element (at
/// most two products of such values) is finite, and the rotation block of a
/// product of two such frames has rows and columns of unit length to far
/// better than 1e-9 (about 1e-15 with glibc), where its check against 1e-5
/// cannot fail.
inline bool PoseValuesSettleFrame(const Pose& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::fabs(p.A) <= kSettledDegrees &&
         std::fabs(p.B) <= kSettledDegrees && std::fabs(p.C) <= kSettledDegrees;
}

/// PoseValuesSettleFrame(left) && PoseValuesSettleFrame(right), tested as
/// one: a value is finite exactly when its magnitude is at most DBL_MAX.
inline bool PosesSettleFrames(const Pose& left, const Pose& right) {
  const DoublePair values[6] = {MakePair(left.X, left.Y),   MakePair(left.Z, left.A),   MakePair(left.B, left.C),
                                MakePair(right.X, right.Y), MakePair(right.Z, right.A), MakePair(right.B, right.C)};
  const DoublePair finite = MakePair(DBL_MAX, DBL_MAX);
  const DoublePair finiteAndAngle = MakePair(DBL_MAX, kSettledDegrees);
  const DoublePair angles = MakePair(kSettledDegrees, kSettledDegrees);
  const DoublePair limits[6] = {finite, finiteAndAngle, angles, finite, finiteAndAngle, angles};
  return MagnitudesAtMost(values, limits);
}

/// The rotation block of a settled pose's frame, laid out for the paired
/// product: columns 1 to 3 of rows 1 and 2 as pairs (row 1 in the low lane),
/// row 3 as three doubles.
struct SettledRotation {
  DoublePair column1;  ///< elements (1, 1) and (2, 1)
  DoublePair column2;  ///< elements (1, 2) and (2, 2)
  DoublePair column3;  ///< elements (1, 3) and (2, 3)
  double m31;          ///< element (3, 1)
  double m32;          ///< element (3, 2)
  double m33;          ///< element (3, 3)
};

/// The rotation elements of FillFrameElements, from the cosines and sines of
/// A, B and C, two at a time. A difference x − y·z there is formed here as
/// x + (−1)·(y·z): the product rounded as before, its sign turned (exact),
/// and x − w is by definition x + (−w), in every rounding mode.
inline SettledRotation FillSettledRotation(double cA, double sA, double cB, double sB, double cC, double sC) {
  const DoublePair cosSinA = MakePair(cA, sA);
  const DoublePair sinCosA = MakePair(sA, cA);
  const DoublePair sinCosC = MakePair(sC, cC);
  const DoublePair sinB = sB * sinCosC;  // sB·sC, sB·cC
  SettledRotation r;
  r.column1 = cosSinA * cB;
  r.column2 = cosSinA * sinB[0] + (sinCosA * cC) * MakePair(-1.0, 1.0);
  r.column3 = cosSinA * sinB[1] + (sinCosA * sC) * MakePair(1.0, -1.0);
  r.m31 = -sB;
  const DoublePair row3 = cB * sinCosC;
  r.m32 = row3[0];
  r.m33 = row3[1];
  return r;
}

/// left * right for two poses whose values settle their frames
/// (PosesSettleFrames): the bits of the product of their filled frames
/// (MultiplyFilledFrames) and PoseFromElements, rows 1 and 2 of each
/// column formed as one pair; no rotation check, which cannot fail there.
/// Each sum starts at 0.0 and adds its terms in ascending k as the frame
/// product does; row 3's pair (element 1, translation) adds the translation
/// of the left frame last and a 0.0 to element 1, which leaves a sum started
/// at +0.0 unchanged. The arc tangent of A, which needs only column 1, is
/// given to the processor before the rest of the product, so that the rest
/// runs beside it.
VANTREL_ALWAYS_INLINE Pose MultiplySettledPoses(const Pose& left, const Pose& right) {
  const double la = FrameRadians(left.A), lb = FrameRadians(left.B), lc = FrameRadians(left.C);
  const double ra = FrameRadians(right.A), rb = FrameRadians(right.B), rc = FrameRadians(right.C);
  const double lcA = std::cos(la), lsA = std::sin(la);
  const double lcB = std::cos(lb), lsB = std::sin(lb);
  const double lcC = std::cos(lc), lsC = std::sin(lc);
  const double rcA = std::cos(ra), rsA = std::sin(ra);
  const double rcB = std::cos(rb), rsB = std::sin(rb);
  const double rcC = std::cos(rc), rsC = std::sin(rc);
  const SettledRotation l = FillSettledRotation(lcA, lsA, lcB, lsB, lcC, lsC);
  const SettledRotation r = FillSettledRotation(rcA, rsA, rcB, rsB, rcC, rsC);
  const DoublePair zero = MakePair(0.0, 0.0);
  const DoublePair column1 = ((zero + l.column1 * r.column1[0]) + l.column2 * r.column1[1]) + l.column3 * r.m31;
  const double a = GuardedArcTangent(column1[1], column1[0]);
  KeepProgramOrder();
  const DoublePair column2 = ((zero + l.column1 * r.column2[0]) + l.column2 * r.column2[1]) + l.column3 * r.m32;
  const DoublePair column3 = ((zero + l.column1 * r.column3[0]) + l.column2 * r.column3[1]) + l.column3 * r.m33;
  const DoublePair translation =
      (((zero + l.column1 * right.X) + l.column2 * right.Y) + l.column3 * right.Z) + MakePair(left.X, left.Y);
  const DoublePair row3 =
      (((zero + l.m31 * MakePair(r.column1[0], right.X)) + l.m32 * MakePair(r.column1[1], right.Y)) +
       l.m33 * MakePair(r.m31, right.Z)) +
      MakePair(0.0, left.Z);
  FrameElements product;
  product[1][1] = column1[0];
  product[2][1] = column1[1];
  product[1][2] = column2[0];
  product[2][2] = column2[1];
  product[1][3] = column3[0];
  product[2][3] = column3[1];
  product[3][1] = row3[0];
  product[1][4] = translation[0];
  product[2][4] = translation[1];
  product[3][4] = row3[1];
  return PoseFromElementsAndA(product, a);
}

}  // namespace vantrel
