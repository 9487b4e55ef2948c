#pragma once

namespace vantrel {

/// One of the 24 Euler conventions: three axes (0 x, 1 y, 2 z) in the order
/// they are written, no two neighbours equal, and whether they move with the
/// body or stay fixed in the reference. The angles are given in the same
/// order. Moving axes (a0, a1, a2) with angles (α, β, γ) give
/// R = R_a0(α)·R_a1(β)·R_a2(γ); fixed axes give R = R_a2(γ)·R_a1(β)·R_a0(α).
/// The library's pose is moving ZYX: R = Rz(A)·Ry(B)·Rx(C).
struct EulerConvention {
  /// The axes in the order written, 0 for x, 1 for y, 2 for z.
  int axes[3];
  /// True for axes that move with the body (written upper-case, "ZYX"),
  /// false for axes fixed in the reference (lower-case, "zyx").
  bool movingAxes;
};

/// True when every axis is 0, 1 or 2 and no two neighbours are equal.
bool IsValidEulerConvention(const EulerConvention& convention);

/// Exact trigonometry of an angle in degrees: the angle is reduced by whole
/// quarter turns first, exactly, so 90, 180 and -270 give exact 0 and ±1.
/// A non-finite angle gives not-a-number for both.
void SineCosineOfDegrees(double degrees, double& sine, double& cosine);

/// atan2(y, x) in degrees, reduced to the octant first so that the axes
/// give exactly 0, ±90 and 180; (−0, negative x) gives 180, not −180.
double ArcTangentDegrees(double y, double x);

/// The rotation block of three Euler angles (in degrees when `degrees`, in
/// radians otherwise; any finite value). The convention must be valid.
/// Reports nothing.
void RotationOfEulerAngles(const EulerConvention& convention, const double (&angles)[3], bool degrees,
                           double (&rotation)[3][3]);

/// The Euler angles of a rotation block, exact to rounding at every angle:
/// the first angle of the leftmost factor from one column (or row), the other
/// two from the block turned back by it, so that a tiny cos of the middle
/// angle cannot spoil them. Ranges: the outer angles in (−180°, 180°]
/// (radians: (−π, π]); the middle angle in [−90°, 90°] for three different
/// axes and in [0°, 180°] where the first and last axis are the same. At
/// exact lock (the middle angle exactly ±90°, or 0° or 180°, so that the two
/// elements fixing the first angle are both exactly 0), the first angle as
/// written is 0 and the last carries the whole turn. Zeros come out as +0.
/// The convention must be valid. Reports nothing.
void EulerAnglesOfRotation(const EulerConvention& convention, const double (&rotation)[3][3], bool degrees,
                           double (&angles)[3]);

}  // namespace vantrel
