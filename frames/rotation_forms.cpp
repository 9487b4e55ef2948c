/*
 * Converts rigid poses between a pose, a 4×4 matrix, two quaternion orders, a rotation vector and
 * Euler angles, and parses and prints the names of these forms. TransformFromForm checks and reads
 * the values into a RigidTransform, and FormFromTransform writes the target form from it;
 * ConvertForm and ConvertForms chain the two. When source and target are both quaternions or
 * rotation vectors, ConvertThroughQuaternion goes straight across without a rotation matrix. A
 * refused conversion fills its result with not-a-number, whereas a refused TransformFromForm
 * leaves the identity. Reports come only from ParseRotationForm, ConvertForm and ConvertForms, at
 * most one a call.
 */
#include "frames/rotation_forms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frames/detail/rotation_quaternion.h"
#include "frames/frame.h"
#include "frames/pose.h"
#include "platform/report_error.h"

namespace vantrel {

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Indexed by the numeric value of RotationFormKind in RotationFormName and kept in step with the
// kinds array of ParseRotationForm, so the order must agree in all three places. Euler forms have
// no entry because their names are built from the convention.
const char* const kOtherNames[] = {"pose", "matrix", "quaternion", "quaternion-xyzw", "rotation-vector"};

bool AllFinite(const double* values, int count) {
  for (int n = 0; n < count; ++n)
    if (!std::isfinite(values[n])) return false;
  return true;
}

FormOutcome Refused(FormIssue issue) { return FormOutcome{FormStatus::kNoAnswer, issue}; }

// The case of the first letter fixes the base for all three, so mixed case fails: in "Xyz" the
// second letter gives 'y' - 'X' = 33, outside 0 to 2. "ZYX" gives axes 2, 1, 0 with moving axes.
// On false the convention may be partly written.
bool ReadEulerSequence(const std::string& seq, EulerConvention& convention) {
  if (seq.size() != 3) return false;
  const bool upper = seq[0] >= 'X' && seq[0] <= 'Z';
  const char base = upper ? 'X' : 'x';
  for (int n = 0; n < 3; ++n) {
    const int axis = seq[n] - base;
    if (axis < 0 || axis > 2) return false;
    convention.axes[n] = axis;
  }
  convention.movingAxes = upper;
  return IsValidEulerConvention(convention);
}

// Why a matrix is refused, in the order of the checks: a value not finite,
// the block not orthonormal, a reflection, the last row.
FormIssue MatrixIssue(const double* v, const double (&r)[3][3], double det) {
  if (!AllFinite(v, 16)) return FormIssue::kNotFinite;
  for (int i = 0; i < 3; ++i) {
    for (int j = i; j < 3; ++j) {
      // These sums and the tolerance must stay the same as in MatrixTransform; a block refused
      // there but passed here would be blamed on its determinant or last row.
      const double dot = r[0][i] * r[0][j] + r[1][i] * r[1][j] + r[2][i] * r[2][j];
      // Written as a negated <= so that a not-a-number, which finite but huge elements can produce
      // when their products overflow to infinities of opposite sign, counts as a failure.
      if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) <= kTolerance)) return FormIssue::kNotOrthonormal;
    }
  }
  return det < 0.0 ? FormIssue::kReflection : FormIssue::kLastRow;
}

// Reads a matrix into t, which is left as it is when the matrix is refused.
// All checks are made before one branch: a value that is not finite in the
// rotation block or the last row fails their checks too, so only the
// translation needs a test of its own; MatrixIssue then says which failed.
FormOutcome MatrixTransform(const double* v, RigidTransform& t) {
  const double r[3][3] = {{v[0], v[1], v[2]}, {v[4], v[5], v[6]}, {v[8], v[9], v[10]}};
  // dij is the dot product of columns i and j; an orthonormal block has 1 for equal columns and 0
  // otherwise. Six products suffice since the dot product is symmetric.
  const double d00 = r[0][0] * r[0][0] + r[1][0] * r[1][0] + r[2][0] * r[2][0];
  const double d01 = r[0][0] * r[0][1] + r[1][0] * r[1][1] + r[2][0] * r[2][1];
  const double d02 = r[0][0] * r[0][2] + r[1][0] * r[1][2] + r[2][0] * r[2][2];
  const double d11 = r[0][1] * r[0][1] + r[1][1] * r[1][1] + r[2][1] * r[2][1];
  const double d12 = r[0][1] * r[0][2] + r[1][1] * r[1][2] + r[2][1] * r[2][2];
  const double d22 = r[0][2] * r[0][2] + r[1][2] * r[1][2] + r[2][2] * r[2][2];
  // The single & evaluates every comparison and joins the results without short-circuiting; a
  // not-a-number makes its comparison false and so refuses the matrix.
  const bool orthonormal = (std::fabs(d00 - 1.0) <= kTolerance) & (std::fabs(d11 - 1.0) <= kTolerance) &
                           (std::fabs(d22 - 1.0) <= kTolerance) & (std::fabs(d01) <= kTolerance) &
                           (std::fabs(d02) <= kTolerance) & (std::fabs(d12) <= kTolerance);
  // Orthonormal columns put the determinant close to +1 or -1, so its sign alone tells a rotation
  // from a reflection: diag(1, 1, -1) passes the column tests but has determinant -1.
  const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                     r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                     r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
  const bool lastRow = (std::fabs(v[12]) <= kTolerance) & (std::fabs(v[13]) <= kTolerance) &
                       (std::fabs(v[14]) <= kTolerance) & (std::fabs(v[15] - 1.0) <= kTolerance);
  const bool translation = std::isfinite(v[3]) && std::isfinite(v[7]) && std::isfinite(v[11]);
  if (!(orthonormal & (det >= 0.0) & lastRow & translation)) return Refused(MatrixIssue(v, r, det));
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) t.rotation[i][j] = r[i][j];
    t.translation[i] = v[4 * i + 3];
  }
  return FormOutcome{};
}

// The unit quaternion of four values, scaled by the largest magnitude first
// so that no square overflows.
FormOutcome NormalisedQuaternion(double w, double x, double y, double z, Quaternion& q) {
  const double largest = std::fmax(std::fmax(std::fabs(w), std::fabs(x)), std::fmax(std::fabs(y), std::fabs(z)));
  // fmax passes over a not-a-number, so the callers test for finite values before they come here.
  // Only an exact zero is refused; a tiny quaternion still has a direction.
  if (largest == 0.0) return Refused(FormIssue::kQuaternionZero);
  q = Quaternion{w / largest, x / largest, y / largest, z / largest};
  const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  q = Quaternion{q.w / n, q.x / n, q.y / n, q.z / n};
  // n is the length after scaling, so n * largest is the original length. For (0, 0, 3, 4) largest
  // is 4, n is 1.25 and the length 5: the answer (0, 0, 0.6, 0.8) carries the caveat.
  const bool unit = std::fabs(n * largest - 1.0) <= kTolerance;
  return unit ? FormOutcome{} : FormOutcome{FormStatus::kAnsweredWithCaveat, FormIssue::kQuaternionNormalised};
}

FormOutcome QuaternionTransform(double w, double x, double y, double z, RigidTransform& t) {
  Quaternion q;
  const FormOutcome outcome = NormalisedQuaternion(w, x, y, z, q);
  if (outcome.status != FormStatus::kNoAnswer) RotationOfQuaternion(q, t.rotation);
  return outcome;
}

// Dividing the sine of half the angle by the whole angle normalises the axis in the same step: (0,
// 0, π/2) gives s = 0.7071 / 1.5708 = 0.4502, hence w = z = 0.7071. Just above a turn of π, w
// becomes negative; ConvertThroughQuaternion settles the sign, and a rotation block is the same
// for q and -q.
Quaternion QuaternionOfRotationVector(double rx, double ry, double rz) {
  double angle = std::sqrt(rx * rx + ry * ry + rz * rz);
  // Squares that overflow or underflow take the scaled hypot.
  if (!(angle < 1e150 && angle > 1e-150)) angle = std::hypot(rx, std::hypot(ry, rz));
  if (angle == 0.0) return Quaternion{1.0, 0.0, 0.0, 0.0};
  const double half = 0.5 * angle;
  const double s = std::sin(half) / angle;
  return Quaternion{std::cos(half), rx * s, ry * s, rz * s};
}

void RotationOfRotationVector(double rx, double ry, double rz, double (&r)[3][3]) {
  RotationOfQuaternion(QuaternionOfRotationVector(rx, ry, rz), r);
}

// The rotation vector of a canonical quaternion: w >= 0, so the angle lies
// in [0, π].
void RotationVectorOfQuaternion(const Quaternion& q, double* out) {
  const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  if (s == 0.0) {
    out[0] = out[1] = out[2] = 0.0;
    return;
  }
  // f is the angle divided by the sine of its half, which turns the vector part into axis times
  // angle: w = z = 0.7071 gives s = 0.7071, f = 1.5708 / 0.7071 = 2.2214 and z * f = 1.5708.
  const double f = 2.0 * std::atan2(s, q.w) / s;
  // Adding 0.0 turns -0 into +0 and changes no other value.
  out[0] = q.x * f + 0.0;
  out[1] = q.y * f + 0.0;
  out[2] = q.z * f + 0.0;
}

bool IsQuaternionKind(RotationFormKind kind) {
  return kind == RotationFormKind::kQuaternion || kind == RotationFormKind::kQuaternionXyzw ||
         kind == RotationFormKind::kRotationVector;
}

// Between the quaternion forms and the rotation vector the canonical
// quaternion is the shorter way: no matrix in between.
FormOutcome ConvertThroughQuaternion(const RotationForm& source, const double* v, const RotationForm& target,
                                     double* out) {
  if (!AllFinite(v, RotationFormValueCount(source))) return Refused(FormIssue::kNotFinite);
  Quaternion q;
  FormOutcome outcome;
  if (source.kind == RotationFormKind::kRotationVector) {
    q = QuaternionOfRotationVector(v[3], v[4], v[5]);
  } else if (source.kind == RotationFormKind::kQuaternion) {
    outcome = NormalisedQuaternion(v[3], v[4], v[5], v[6], q);
  } else {
    outcome = NormalisedQuaternion(v[6], v[3], v[4], v[5], q);
  }
  if (outcome.status == FormStatus::kNoAnswer) return outcome;
  // RotationVectorOfQuaternion needs w >= 0 for an angle up to π. The vector (0, 0, 3π/2) gives w
  // = -0.7071, z = 0.7071; the sign change makes z = -0.7071 and the vector comes out as (0, 0,
  // -π/2), the same rotation the shorter way.
  q = detail::CanonicalSign(q);
  out[0] = v[0];
  out[1] = v[1];
  out[2] = v[2];
  if (target.kind == RotationFormKind::kRotationVector) {
    RotationVectorOfQuaternion(q, out + 3);
  } else {
    const bool wFirst = target.kind == RotationFormKind::kQuaternion;
    out[wFirst ? 3 : 6] = q.w;
    out[wFirst ? 4 : 3] = q.x;
    out[wFirst ? 5 : 4] = q.y;
    out[wFirst ? 6 : 5] = q.z;
  }
  return outcome;
}

void RotationVectorOf(const double (&r)[3][3], double* out) {
  RotationVectorOfQuaternion(detail::ShepperdQuaternion(r), out);
}

}  // namespace

// Fixed names are compared first, then the Euler pattern. The form is written only on success, so
// after false the caller still has its earlier value.
bool ParseRotationForm(const std::string& name, RotationForm& form) {
  static const RotationFormKind kinds[] = {RotationFormKind::kPose, RotationFormKind::kMatrix,
                                           RotationFormKind::kQuaternion, RotationFormKind::kQuaternionXyzw,
                                           RotationFormKind::kRotationVector};
  for (int n = 0; n < 5; ++n) {
    if (name == kOtherNames[n]) {
      form = RotationForm();
      form.kind = kinds[n];
      return true;
    }
  }
  const std::string prefix = "euler-";
  if (name.compare(0, prefix.size(), prefix) == 0) {
    std::string seq = name.substr(prefix.size());
    bool radians = false;
    // "XYZ-rad" has seven characters; the suffix is cut so that ReadEulerSequence sees three. With
    // another ending, as in "XYZ-deg", the sequence keeps its length and fails there.
    if (seq.size() == 7 && seq.compare(3, 4, "-rad") == 0) {
      seq.resize(3);
      radians = true;
    }
    EulerConvention convention{};
    if (ReadEulerSequence(seq, convention)) {
      form.kind = RotationFormKind::kEuler;
      form.euler = convention;
      form.radians = radians;
      return true;
    }
  }
  ReportError("Unknown rotation form '" + name +
              "'; the forms are pose, matrix, quaternion, quaternion-xyzw, rotation-vector, euler-SEQ and "
              "euler-SEQ-rad with SEQ three of X, Y, Z (moving axes) or of x, y, z (fixed axes), no two "
              "neighbours equal");
  return false;
}

std::string RotationFormName(const RotationForm& form) {
  if (form.kind != RotationFormKind::kEuler) return kOtherNames[static_cast<int>(form.kind)];
  if (!IsValidEulerConvention(form.euler)) return "euler-???";
  std::string name = "euler-";
  for (int axis : form.euler.axes) name += static_cast<char>((form.euler.movingAxes ? 'X' : 'x') + axis);
  if (form.radians) name += "-rad";
  return name;
}

// Tries all 27 axis triples for each case and unit and keeps the valid ones. No two neighbours may
// be equal, which leaves 3 · 2 · 2 = 12 triples, so 5 + 4 · 12 = 53 names come back: degrees
// before radians, moving axes before fixed.
std::vector<std::string> RotationFormNames() {
  std::vector<std::string> names(std::begin(kOtherNames), std::end(kOtherNames));
  for (int radians = 0; radians < 2; ++radians) {
    for (int moving = 1; moving >= 0; --moving) {
      for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
          for (int c = 0; c < 3; ++c) {
            RotationForm form;
            form.kind = RotationFormKind::kEuler;
            form.euler = EulerConvention{{a, b, c}, moving == 1};
            form.radians = radians == 1;
            if (IsValidEulerConvention(form.euler)) names.push_back(RotationFormName(form));
          }
        }
      }
    }
  }
  return names;
}

// Three position values plus the rotation: four more for a quaternion, three for a pose, rotation
// vector or Euler angles; a matrix has all 16 elements. ConvertForms uses the count as its row
// stride, so the code that reads or writes a form must keep to it.
int RotationFormValueCount(const RotationForm& form) {
  switch (form.kind) {
    case RotationFormKind::kMatrix:
      return 16;
    case RotationFormKind::kQuaternion:
    case RotationFormKind::kQuaternionXyzw:
      return 7;
    default:
      return 6;
  }
}

const char* FormIssueName(FormIssue issue) {
  switch (issue) {
    case FormIssue::kNone:
      return "none";
    case FormIssue::kQuaternionNormalised:
      return "quaternion-normalised";
    case FormIssue::kNotFinite:
      return "not-finite";
    case FormIssue::kQuaternionZero:
      return "quaternion-zero";
    case FormIssue::kNotOrthonormal:
      return "not-orthonormal";
    case FormIssue::kReflection:
      return "reflection";
    case FormIssue::kLastRow:
      return "last-row";
    case FormIssue::kUnknownForm:
      return "unknown-form";
  }
  return "none";
}

std::string FormIssueText(FormIssue issue) {
  switch (issue) {
    case FormIssue::kNone:
      return "converted";
    case FormIssue::kQuaternionNormalised:
      return "the quaternion's length differed from 1 by more than 1e-6; it was normalised";
    case FormIssue::kNotFinite:
      return "a value is not finite (or a pose angle too large to convert); not a pose";
    case FormIssue::kQuaternionZero:
      return "the quaternion has length 0; not a rotation";
    case FormIssue::kNotOrthonormal:
      return "the rotation block is not orthonormal within 1e-6; not a rotation";
    case FormIssue::kReflection:
      return "the rotation block has a negative determinant (a reflection); not a rotation";
    case FormIssue::kLastRow:
      return "row 4 of the matrix is not 0, 0, 0, 1 within 1e-6; not a rigid transformation";
    case FormIssue::kUnknownForm:
      return "the form's Euler convention is not one of the 24";
  }
  return "converted";
}

FormOutcome TransformFromForm(const RotationForm& form, const double* v, RigidTransform& transform) {
  if (form.kind == RotationFormKind::kMatrix) {
    const FormOutcome outcome = MatrixTransform(v, transform);
    if (outcome.status == FormStatus::kNoAnswer) transform = IdentityTransform();
    return outcome;
  }
  // Every answered form writes the whole of t.
  RigidTransform& t = transform;
  FormOutcome outcome;
  if (form.kind == RotationFormKind::kEuler && !IsValidEulerConvention(form.euler)) {
    outcome = Refused(FormIssue::kUnknownForm);
  } else if (!AllFinite(v, RotationFormValueCount(form))) {
    outcome = Refused(FormIssue::kNotFinite);
  } else {
    // In the forms handled here the position is the first three values. It is written before the
    // rotation is accepted; the identity at the end overwrites it on refusal.
    for (int i = 0; i < 3; ++i) t.translation[i] = v[i];
    switch (form.kind) {
      case RotationFormKind::kPose: {
        const Pose pose(v[0], v[1], v[2], v[3], v[4], v[5]);
        const Frame f(pose);
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) t.rotation[i][j] = f[i + 1][j + 1];
        // An angle beyond about 5.7e307 degrees overflows the pose's radians.
        if (!AllFinite(&t.rotation[0][0], 9)) outcome = Refused(FormIssue::kNotFinite);
        break;
      }
      case RotationFormKind::kQuaternion:
        outcome = QuaternionTransform(v[3], v[4], v[5], v[6], t);
        break;
      case RotationFormKind::kQuaternionXyzw:
        outcome = QuaternionTransform(v[6], v[3], v[4], v[5], t);
        break;
      case RotationFormKind::kRotationVector:
        RotationOfRotationVector(v[3], v[4], v[5], t.rotation);
        break;
      default: {
        const double angles[3] = {v[3], v[4], v[5]};
        RotationOfEulerAngles(form.euler, angles, !form.radians, t.rotation);
        break;
      }
    }
  }
  if (outcome.status == FormStatus::kNoAnswer) transform = IdentityTransform();
  return outcome;
}

// Returns no outcome: an invalid Euler convention shows only as six not-a-numbers. Callers that
// need the reason test the convention first, as ConvertQuietly and ConvertForms do.
void FormFromTransform(const RotationForm& form, const RigidTransform& t, double* v) {
  if (form.kind == RotationFormKind::kEuler && !IsValidEulerConvention(form.euler)) {
    for (int n = 0; n < 6; ++n) v[n] = kNaN;
    return;
  }
  if (form.kind == RotationFormKind::kMatrix) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) v[4 * i + j] = t.rotation[i][j];
      v[4 * i + 3] = t.translation[i];
    }
    // The last row is written exactly, so a source matrix with deviations there within the
    // tolerance comes out with 0, 0, 0, 1.
    v[12] = 0.0;
    v[13] = 0.0;
    v[14] = 0.0;
    v[15] = 1.0;
    return;
  }
  if (form.kind == RotationFormKind::kPose) {
    Frame f;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) f[i + 1][j + 1] = t.rotation[i][j];
      f[i + 1][4] = t.translation[i];
    }
    const Pose p(f);
    const double values[6] = {p.X, p.Y, p.Z, p.A, p.B, p.C};
    for (int n = 0; n < 6; ++n) v[n] = values[n];
    return;
  }
  for (int i = 0; i < 3; ++i) v[i] = t.translation[i];
  switch (form.kind) {
    case RotationFormKind::kQuaternion:
    case RotationFormKind::kQuaternionXyzw: {
      const Quaternion q = detail::ShepperdQuaternion(t.rotation);
      const bool wFirst = form.kind == RotationFormKind::kQuaternion;
      v[wFirst ? 3 : 6] = q.w;
      v[wFirst ? 4 : 3] = q.x;
      v[wFirst ? 5 : 4] = q.y;
      v[wFirst ? 6 : 5] = q.z;
      break;
    }
    case RotationFormKind::kRotationVector:
      RotationVectorOf(t.rotation, v + 3);
      break;
    default: {
      double angles[3];
      EulerAnglesOfRotation(form.euler, t.rotation, !form.radians, angles);
      for (int n = 0; n < 3; ++n) v[3 + n] = angles[n];
      break;
    }
  }
}

namespace {

FormOutcome ConvertQuietly(const RotationForm& source, const double* values, const RotationForm& target,
                           double* result) {
  if (IsQuaternionKind(source.kind) && IsQuaternionKind(target.kind)) {
    const FormOutcome outcome = ConvertThroughQuaternion(source, values, target, result);
    if (outcome.status == FormStatus::kNoAnswer)
      for (int n = 0; n < RotationFormValueCount(target); ++n) result[n] = kNaN;
    return outcome;
  }
  RigidTransform t;
  FormOutcome outcome = TransformFromForm(source, values, t);
  // The source is judged first: an unknown target is named only when the source was read without
  // refusal. FormFromTransform would write not-a-number here but return no reason.
  if (outcome.status != FormStatus::kNoAnswer && target.kind == RotationFormKind::kEuler &&
      !IsValidEulerConvention(target.euler))
    outcome = Refused(FormIssue::kUnknownForm);
  if (outcome.status == FormStatus::kNoAnswer) {
    for (int n = 0; n < RotationFormValueCount(target); ++n) result[n] = kNaN;
    return outcome;
  }
  FormFromTransform(target, t, result);
  return outcome;
}

// An unknown source convention is refused before the target's is looked at, so the target is at
// fault only if the source's own convention is valid. The other refusals stem from the source's
// values.
std::string FormOfIssue(const RotationForm& source, const RotationForm& target, FormIssue issue) {
  // The target's name where the target's convention was at fault.
  const bool targetAtFault = issue == FormIssue::kUnknownForm && !(source.kind == RotationFormKind::kEuler &&
                                                                   !IsValidEulerConvention(source.euler));
  return RotationFormName(targetAtFault ? target : source);
}

}  // namespace

FormOutcome ConvertForm(const RotationForm& source, const double* values, const RotationForm& target,
                        double* result) {
  const FormOutcome outcome = ConvertQuietly(source, values, target, result);
  if (outcome.status == FormStatus::kNoAnswer)
    ReportError("Rotation form " + FormOfIssue(source, target, outcome.issue) + ": " +
                FormIssueText(outcome.issue));
  return outcome;
}

FormBatchOutcome ConvertForms(const RotationForm& source, const double* values, const RotationForm& target,
                              double* result, std::size_t count, FormOutcome* outcomes) {
  FormBatchOutcome batch;
  // Rows are packed without gaps: from matrix to quaternion, row 2 is read from values + 32 and
  // written to result + 14.
  const std::size_t in = static_cast<std::size_t>(RotationFormValueCount(source));
  const std::size_t out = static_cast<std::size_t>(RotationFormValueCount(target));
  // Runs once per row in ascending order in both branches, which makes firstRefused the lowest
  // refused index. Rows with a caveat count as answered too.
  const auto tally = [&](std::size_t n, const FormOutcome& outcome) {
    if (outcomes != nullptr) outcomes[n] = outcome;
    if (outcome.status == FormStatus::kNoAnswer) {
      if (batch.refused == 0) {
        batch.firstRefused = n;
        batch.firstIssue = outcome.issue;
      }
      ++batch.refused;
    } else {
      ++batch.answered;
      if (outcome.status == FormStatus::kAnsweredWithCaveat) ++batch.withCaveat;
    }
  };
  if (IsQuaternionKind(source.kind) && IsQuaternionKind(target.kind)) {
    for (std::size_t n = 0; n < count; ++n) tally(n, ConvertQuietly(source, values + n * in, target, result + n * out));
  } else {
    // A block of rows is read, then written: each row as ConvertQuietly
    // converts it, but the checks of the reading and the chain of roots and
    // divisions of the writing overlap across rows instead of waiting for
    // each other. All rows of a block are read before any is written, so
    // result may still be values.
    constexpr std::size_t kBlock = 64;
    RigidTransform transforms[kBlock];
    FormOutcome read[kBlock];
    const bool targetKnown = target.kind != RotationFormKind::kEuler || IsValidEulerConvention(target.euler);
    for (std::size_t first = 0; first < count; first += kBlock) {
      // The last block may be short: 130 rows run as 64, 64 and 2.
      const std::size_t rows = std::min(kBlock, count - first);
      for (std::size_t i = 0; i < rows; ++i) {
        read[i] = TransformFromForm(source, values + (first + i) * in, transforms[i]);
        if (read[i].status != FormStatus::kNoAnswer && !targetKnown) read[i] = Refused(FormIssue::kUnknownForm);
      }
      for (std::size_t i = 0; i < rows; ++i) {
        double* written = result + (first + i) * out;
        if (read[i].status == FormStatus::kNoAnswer) {
          for (std::size_t k = 0; k < out; ++k) written[k] = kNaN;
        } else {
          FormFromTransform(target, transforms[i], written);
        }
        tally(first + i, read[i]);
      }
    }
  }
  // One report covers the batch and gives the reason of the first refusal only; the issues of the
  // others are found in outcomes, when the caller passes it.
  if (batch.refused > 0)
    ReportError("Rotation form " + FormOfIssue(source, target, batch.firstIssue) + ": " +
                std::to_string(batch.refused) + " of " + std::to_string(count) + " poses refused; the first, pose " +
                std::to_string(batch.firstRefused) + " (from 0): " + FormIssueText(batch.firstIssue));
  return batch;
}

}  // namespace vantrel
