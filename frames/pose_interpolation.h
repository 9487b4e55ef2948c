#pragma once

#include <cstddef>

#include "frames/rigid_transform.h"
#include "frames/rotation_forms.h"

namespace vantrel {

// Interpolation, mean and distance of rigid transformations. They take the
// transforms of rotation_forms.h, so a caller reads its poses in any form
// with TransformFromForm and writes the results with FormFromTransform.

/// The transform a fraction of the way from start to end: the position
/// (1 − fraction)·start + fraction·end, the rotation D^fraction·R_start along
/// the shortest great arc, D = R_end·R_startᵀ turned about its axis in the
/// reference frame. A fraction of exactly 0 gives start and of exactly 1
/// gives end, bit for bit; other fractions (below 0 and above 1 as well)
/// continue along the same arc. Coincident rotations give the start
/// rotation for every fraction. At a half turn (the relative quaternion's w
/// at most 1e-15, a turn within 2e-15 rad of π, where rounding alone would
/// pick the way) the turn goes positively about the axis, in the reference
/// frame, whose first component of magnitude above 1e-9 is positive: from
/// the identity to a half turn about −z, say, through +90° about +z. A fraction that
/// is not finite gives not-a-number everywhere, and so do non-finite
/// transforms. Start and end are meant as TransformFromForm gives them
/// (rotation blocks orthonormal within 1e-6). Reports nothing.
RigidTransform InterpolateTransforms(const RigidTransform& start, const RigidTransform& end, double fraction);

/// InterpolateTransforms for count fractions, the relative turn computed
/// once: results[n] for fractions[n]. Reports once per call when a fraction
/// is not finite: "Interpolation: <n> of <count> fractions not finite; their
/// poses are not-a-number". Returns the number of such fractions.
std::size_t InterpolateTransforms(const RigidTransform& start, const RigidTransform& end, const double* fractions,
                                  std::size_t count, RigidTransform* results);

/// Why a mean was refused or carries a caveat.
enum class MeanIssue {
  kNone,       ///< "none"
  kNoPoses,    ///< "no-poses" (refused): no pose given
  kNotFinite,  ///< "not-finite" (refused): a pose has a value that is not finite
  kBadWeight,  ///< "bad-weight" (refused): a weight is negative or not finite
  kZeroWeight, ///< "zero-weight" (refused): the weights sum to 0
  kNotUnique,  ///< "not-unique" (caveat): several rotations are equally near (two opposite poses of equal weight, say); the answer is one of them
};

/// The stable name of a mean issue, as listed at MeanIssue.
const char* MeanIssueName(MeanIssue issue);

/// The weighted mean of poses and how far they spread about it.
struct PoseMean {
  /// Answered, answered with a caveat (kNotUnique) or refused.
  FormStatus status = FormStatus::kAnswered;
  /// What the caveat or refusal was about.
  MeanIssue issue = MeanIssue::kNone;
  /// The mean: the weighted mean of the positions and the chordal mean of
  /// the rotations, the rotation R minimising Σ wᵢ·‖R − Rᵢ‖² (Frobenius
  /// norm), found as the eigenvector of the largest eigenvalue of
  /// Σ wᵢ·qᵢ·qᵢᵀ (the sign of each qᵢ does not matter). Identity when refused.
  RigidTransform mean = IdentityTransform();
  /// sqrt(Σ wᵢ·‖tᵢ − t̄‖² / Σ wᵢ), in the caller's length unit.
  double rmsLength = 0.0;
  /// sqrt(Σ wᵢ·θᵢ² / Σ wᵢ) in degrees, θᵢ the rotation angle between pose i
  /// and the mean.
  double rmsDegrees = 0.0;
};

/// The weighted mean of count transforms (as TransformFromForm gives them);
/// weights may be null (all 1). Every value must be finite and the weights
/// non-negative with a positive sum. A refusal reports "Mean pose: <reason>"
/// once and returns the identity with not-a-number spreads; a caveat is
/// only returned.
PoseMean MeanOfTransforms(const RigidTransform* transforms, const double* weights, std::size_t count);

/// How far two poses lie apart.
struct PoseDistance {
  /// The length of the translation difference.
  double length;
  /// The rotation angle of R_aᵀ·R_b in radians, in [0, π], from the arc
  /// tangent of the relative quaternion's vector and scalar parts, so exact
  /// to rounding near 0 and near π alike.
  double radians;
  /// The same angle in degrees (exactly 90 and 180 where the quaternion
  /// gives them).
  double degrees;
};

/// The distance of two transforms; non-finite values give not-a-number.
/// Reports nothing.
PoseDistance DistanceOfTransforms(const RigidTransform& a, const RigidTransform& b);

}  // namespace vantrel
