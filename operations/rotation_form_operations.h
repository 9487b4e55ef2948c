#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "operations/report.h"
#include "operations/status.h"

namespace vantrel {
namespace operations {

// Poses in any rotation form (frames/rotation_forms.h), named as
// ParseRotationForm reads them: "pose", "matrix", "quaternion",
// "quaternion-xyzw", "rotation-vector", "euler-SEQ", "euler-SEQ-rad". An
// unknown name is a bad argument (report 620) and nothing is written; so is
// a null array where values are read or written.

/// The number of values one pose takes in the named form (16, 7 or 6), 0
/// for an unknown name. Reports nothing.
int FormValueCount(const std::string& form);

/// How a call that writes into the caller's array came about.
struct FormsOutcome {
  Status status = Status::kBadArgument;  ///< What the operation gave.
  std::size_t refused = 0;               ///< Poses refused (written as not-a-number).
  std::size_t normalised = 0;            ///< Quaternions of a length other than 1 that were normalised.
  Reports reports;                       ///< The reports made during the call.
};

/// Converts count poses stored one after another in `source` to `target`
/// (ConvertForms of the toolkit): result takes count · FormValueCount(target)
/// doubles and must not overlap values. A pose that is no rotation (a value
/// not finite, a quaternion of length 0, a matrix not orthonormal within
/// 1e-6, a reflection, a last row other than 0, 0, 0, 1) is written as
/// not-a-number and the status is kNoAnswer; the other poses are converted
/// all the same. The reason of the first refused pose is reported with its
/// row, and with several poses the number refused. Normalised quaternions
/// make a caveat. count 0 is answered and writes nothing.
FormsOutcome ConvertPoses(const std::string& source, const std::string& target, const double* values,
                          std::size_t count, double* result);

/// The poses a fraction of the way from start to end (both in `form`), one
/// for each of the count fractions, written in `form` to result
/// (InterpolateTransforms of the toolkit). A start or end that is no pose, a
/// fraction that is not finite and one so large that a position is not
/// finite are bad arguments: nothing is written.
FormsOutcome InterpolatePoses(const std::string& form, const double* start, const double* end,
                              const double* fractions, std::size_t count, double* result);

/// The weighted mean of poses and how far they spread about it.
struct MeanResult {
  std::vector<double> pose;              ///< The mean in the poses' form; empty for a bad argument.
  double rmsLength = 0.0;                ///< The RMS distance of the positions from the mean's.
  double rmsDegrees = 0.0;               ///< The RMS rotation angle from the mean's, in degrees.
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
};

/// The weighted mean of count poses in `form` (MeanOfTransforms of the
/// toolkit); weights may be null (all 1). No poses, a pose that is no
/// rotation, a weight negative or not finite and weights summing to 0 are
/// bad arguments, and so are positions spread too far for doubles (their RMS
/// distance overflows: 663). Several rotations equally near (two opposite turns of equal
/// weight, say) make a caveat: the answer is one of them.
MeanResult MeanPose(const std::string& form, const double* values, std::size_t count, const double* weights);

/// How far two poses lie apart.
struct DistanceResult {
  double length = 0.0;                   ///< The length of the translation difference.
  double degrees = 0.0;                  ///< The rotation angle between the two, in [0, 180].
  Status status = Status::kBadArgument;  ///< What the operation gave.
  Reports reports;                       ///< The reports made during the call.
};

/// The distance of two poses in `form` (DistanceOfTransforms of the toolkit).
/// A pose that is no rotation is a bad argument, and so are positions too far
/// apart for doubles (their difference overflows: 663).
DistanceResult PoseDistance(const std::string& form, const double* a, const double* b);

}  // namespace operations
}  // namespace vantrel
