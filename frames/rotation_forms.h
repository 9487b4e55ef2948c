#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frames/euler_angles.h"
#include "frames/rigid_transform.h"

namespace vantrel {

/// The kinds of form a pose can be written in. Every form carries the
/// position first and then the rotation, except the matrix, which holds the
/// position in its column 4.
enum class RotationFormKind {
  kPose,            ///< "pose": X, Y, Z, A, B, C, the library's own pose (6 values)
  kMatrix,          ///< "matrix": the 4×4 matrix row by row (16 values)
  kQuaternion,      ///< "quaternion": x, y, z, w, qx, qy, qz (7 values)
  kQuaternionXyzw,  ///< "quaternion-xyzw": x, y, z, qx, qy, qz, w (7 values)
  kRotationVector,  ///< "rotation-vector": x, y, z, rx, ry, rz in radians (6 values)
  kEuler,           ///< "euler-SEQ" (degrees) and "euler-SEQ-rad": x, y, z and three angles (6 values)
};

/// A form: its kind and, for Euler angles, the convention and the unit.
struct RotationForm {
  /// The kind of form.
  RotationFormKind kind = RotationFormKind::kPose;
  /// The Euler convention (used by kEuler only).
  EulerConvention euler = {{2, 1, 0}, true};
  /// Euler angles in radians rather than degrees (used by kEuler only).
  bool radians = false;
};

/// Reads a form from its name: "pose", "matrix", "quaternion",
/// "quaternion-xyzw", "rotation-vector", "euler-SEQ" or "euler-SEQ-rad",
/// where SEQ is three of X, Y, Z in capitals (moving axes) or three of x, y,
/// z in small letters (fixed axes), no two neighbours equal. Names are
/// case-sensitive. Returns false, leaves form unchanged and reports "Unknown
/// rotation form '<name>'" followed by the list of names for any other text.
bool ParseRotationForm(const std::string& name, RotationForm& form);

/// The name ParseRotationForm reads the form from. An invalid Euler
/// convention gives "euler-???".
std::string RotationFormName(const RotationForm& form);

/// All 53 form names: the five others and the 24 Euler conventions in
/// degrees and in radians.
std::vector<std::string> RotationFormNames();

/// The number of values one pose takes in the form: 16 for the matrix, 7 for
/// the quaternions, 6 for the others.
int RotationFormValueCount(const RotationForm& form);

/// How a conversion was answered.
enum class FormStatus {
  kAnswered,           ///< converted
  kAnsweredWithCaveat, ///< converted; the issue says what was adjusted
  kNoAnswer,           ///< refused: the values are no pose; the result is not-a-number
};

/// What an input had that is not a clean pose. The names (FormIssueName)
/// are stable for the interfaces.
enum class FormIssue {
  kNone,                  ///< "none": nothing to say
  kQuaternionNormalised,  ///< "quaternion-normalised" (caveat): its length differed from 1 by more than 1e-6
  kNotFinite,             ///< "not-finite" (refused): a value is not finite, or a pose angle too large to convert
  kQuaternionZero,        ///< "quaternion-zero" (refused): the quaternion has length 0
  kNotOrthonormal,        ///< "not-orthonormal" (refused): RᵀR differs from I by more than 1e-6 in an element
  kReflection,            ///< "reflection" (refused): the block is orthonormal but its determinant is negative
  kLastRow,               ///< "last-row" (refused): row 4 differs from 0, 0, 0, 1 by more than 1e-6
  kUnknownForm,           ///< "unknown-form" (refused): the form's Euler convention is invalid
};

/// The stable name of an issue, as listed at FormIssue.
const char* FormIssueName(FormIssue issue);
/// A sentence for users saying what the issue is.
std::string FormIssueText(FormIssue issue);

/// The outcome of one conversion.
struct FormOutcome {
  /// Answered, answered with a caveat, or refused.
  FormStatus status = FormStatus::kAnswered;
  /// What the caveat or the refusal was about; kNone when answered plainly.
  FormIssue issue = FormIssue::kNone;
};

/// Reads one pose in `form` from values[0 .. RotationFormValueCount(form)).
/// Quaternions of any non-zero finite length are normalised (a caveat when
/// the length differs from 1 by more than 1e-6); a matrix must have finite
/// elements, RᵀR within 1e-6 of I elementwise, a positive determinant and
/// row 4 within 1e-6 of 0, 0, 0, 1, and is then taken as it is (not
/// orthonormalised). `pose` goes through Frame(const Pose&). A refused input
/// leaves transform as the identity. Reports nothing.
FormOutcome TransformFromForm(const RotationForm& form, const double* values, RigidTransform& transform);

/// Writes the transform in `form` to values[0 .. RotationFormValueCount(form)).
/// The rules of the output: quaternions with w >= 0, and at w = 0 the first
/// non-zero of qx, qy, qz positive; the rotation vector from the canonical
/// quaternion, angle 2·atan2(|v|, w) in [0, π], so at exactly π its first
/// non-zero component is positive; Euler angles as EulerAnglesOfRotation
/// gives them; `pose` as Pose(const Frame&) gives it (the library's own
/// extraction, bit for bit); the matrix with row 4 exactly 0, 0, 0, 1. An
/// invalid Euler convention writes not-a-number. Reports nothing.
void FormFromTransform(const RotationForm& form, const RigidTransform& transform, double* values);

/// Converts one pose from `source` to `target`: TransformFromForm, then
/// FormFromTransform; between the two quaternion forms and the rotation
/// vector directly through the canonical quaternion, without the matrix (the
/// same rules, results equal to rounding). A refused input reports
/// "Rotation form <name>: <issue text>" once (the name of the form at fault)
/// and writes not-a-number to every target value; a caveat is not reported,
/// only returned.
FormOutcome ConvertForm(const RotationForm& source, const double* values, const RotationForm& target,
                        double* result);

/// The outcome of ConvertForms.
struct FormBatchOutcome {
  /// Poses answered, with or without a caveat.
  std::size_t answered = 0;
  /// Poses answered with a caveat.
  std::size_t withCaveat = 0;
  /// Poses refused.
  std::size_t refused = 0;
  /// Index of the first refused pose (0 when none was refused).
  std::size_t firstRefused = 0;
  /// The issue of the first refused pose (kNone when none was refused).
  FormIssue firstIssue = FormIssue::kNone;
};

/// Converts `count` poses stored one after another, values in `source`
/// (count · RotationFormValueCount(source) doubles) to result in `target`
/// (count · RotationFormValueCount(target) doubles). Each pose is converted
/// as by ConvertForm, refused poses written as not-a-number; outcomes, when
/// not null, receives each pose's outcome (count entries). Reports once per
/// call when any pose was refused: "Rotation form <name>: <n> of <count>
/// poses refused; the first, pose <i> (from 0): <issue text>". An invalid
/// Euler convention in either form refuses every pose. result may be values
/// itself where both forms take the same number of values; otherwise the two
/// must not overlap.
FormBatchOutcome ConvertForms(const RotationForm& source, const double* values, const RotationForm& target,
                              double* result, std::size_t count, FormOutcome* outcomes = nullptr);

}  // namespace vantrel
