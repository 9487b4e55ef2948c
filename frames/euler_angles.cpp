#include "frames/euler_angles.h"

#include <cmath>
#include <limits>

#include "frames/exact_angles.h"

namespace vantrel {

bool IsValidEulerConvention(const EulerConvention& convention) {
  for (int axis : convention.axes)
    if (axis < 0 || axis > 2) return false;
  return convention.axes[0] != convention.axes[1] && convention.axes[1] != convention.axes[2];
}

void SineCosineOfDegrees(double degrees, double& sine, double& cosine) {
  if (!std::isfinite(degrees)) {
    sine = cosine = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // fmod and the subtraction of whole quarter turns are exact.
  double reduced = std::fmod(degrees, 360.0);
  const double quarters = std::nearbyint(reduced / 90.0);
  reduced -= 90.0 * quarters;
  const double radians = reduced * kExactRadiansPerDegree;
  const double s = std::sin(radians);
  const double c = std::cos(radians);
  switch (static_cast<int>(quarters) & 3) {
    case 0:
      sine = s;
      cosine = c;
      break;
    case 1:
      sine = c;
      cosine = -s;
      break;
    case 2:
      sine = -s;
      cosine = -c;
      break;
    default:
      sine = -c;
      cosine = s;
      break;
  }
  // A zero comes out as +0.
  sine += 0.0;
  cosine += 0.0;
}

double ArcTangentDegrees(double y, double x) {
  int octant = 0;
  if (std::fabs(y) > std::fabs(x)) {
    const double t = x;
    x = y;
    y = t;
    octant = 2;
  }
  if (std::signbit(x)) {
    x = -x;
    ++octant;
  }
  double angle = std::atan2(y, x) * kExactDegreesPerRadian;  // in [-45, 45]
  switch (octant) {
    case 1:
      angle = (y >= 0.0 && !std::signbit(y) ? 180.0 : -180.0) - angle;
      break;
    case 2:
      angle = 90.0 - angle;
      break;
    case 3:
      angle = -90.0 + angle;
      break;
    default:
      break;
  }
  if (angle == -180.0) angle = 180.0;
  return angle + 0.0;
}

namespace {

// The rotation by an angle about one axis, from its sine and cosine.
void AxisRotation(int axis, double s, double c, double (&r)[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = i == j ? 1.0 : 0.0;
  const int j = (axis + 1) % 3;
  const int k = (axis + 2) % 3;
  r[j][j] = c;
  r[j][k] = -s;
  r[k][j] = s;
  r[k][k] = c;
}

void Multiply(const double (&a)[3][3], const double (&b)[3][3], double (&result)[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) result[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// The angle of a (sine, cosine) pair, in (−180°, 180°] or (−π, π].
double AngleOf(double y, double x, bool degrees) {
  if (degrees) return ArcTangentDegrees(y, x);
  double angle = std::atan2(y, x);
  if (angle == -kExactPi) angle = kExactPi;
  return angle + 0.0;
}

// Angles (a, b, c) of R = R_i(a)·R_j(b)·R_last(c). At exact lock a is 0, or
// with zeroLast c is 0.
void MovingAngles(int i, int j, int last, const double (&r)[3][3], bool degrees, bool zeroLast,
                  double (&angles)[3]) {
  const int k = 3 - i - j;
  const double sigma = j == (i + 1) % 3 ? 1.0 : -1.0;
  const bool proper = last == i;
  // The first angle from the column of the last axis, where it is scaled by
  // the cosine (or the sine) of the middle angle.
  double ya = proper ? r[j][i] : -sigma * r[j][k];
  double xa = proper ? -sigma * r[k][i] : r[k][k];
  const bool lock = ya == 0.0 && xa == 0.0;
  if (lock) {
    if (zeroLast) {
      // R = R_i(a)·R_j(b): column j is R_i(a) applied to the j axis.
      ya = sigma * r[k][j];
      xa = r[j][j];
    } else {
      ya = 0.0;
      xa = 1.0;
    }
  }
  // The elements are at most about 1, so only an underflow needs hypot.
  double h = std::sqrt(ya * ya + xa * xa);
  if (h < 1e-150) h = std::hypot(ya, xa);
  const double sa = ya / h;
  const double ca = xa / h;
  // Rows j and k of R_i(−a)·R; row i is that of R.
  double mj[3], mk[3];
  for (int m = 0; m < 3; ++m) {
    mj[m] = ca * r[j][m] + sigma * sa * r[k][m];
    mk[m] = -sigma * sa * r[j][m] + ca * r[k][m];
  }
  angles[0] = AngleOf(ya, xa, degrees);
  if (proper) {
    angles[1] = AngleOf(-sigma * mk[i], r[i][i], degrees);
    angles[2] = AngleOf(-sigma * mj[k], mj[j], degrees);
  } else {
    angles[1] = AngleOf(sigma * r[i][k], mk[k], degrees);
    angles[2] = AngleOf(sigma * mj[i], mj[j], degrees);
  }
  if (lock && zeroLast) angles[2] = 0.0;
}

}  // namespace

void RotationOfEulerAngles(const EulerConvention& convention, const double (&angles)[3], bool degrees,
                           double (&rotation)[3][3]) {
  double factors[3][3][3];
  for (int n = 0; n < 3; ++n) {
    double s, c;
    if (degrees) {
      SineCosineOfDegrees(angles[n], s, c);
    } else {
      s = std::sin(angles[n]);
      c = std::cos(angles[n]);
    }
    AxisRotation(convention.axes[n], s, c, factors[n]);
  }
  // Moving axes multiply in the written order, fixed axes in the reverse.
  const int first = convention.movingAxes ? 0 : 2;
  const int last = convention.movingAxes ? 2 : 0;
  double left[3][3];
  Multiply(factors[first], factors[1], left);
  Multiply(left, factors[last], rotation);
}

void EulerAnglesOfRotation(const EulerConvention& convention, const double (&rotation)[3][3], bool degrees,
                           double (&angles)[3]) {
  const int* axes = convention.axes;
  if (convention.movingAxes) {
    MovingAngles(axes[0], axes[1], axes[2], rotation, degrees, false, angles);
    return;
  }
  // Fixed axes (a0, a1, a2) are moving axes (a2, a1, a0) with the angles in
  // reverse; the written first angle is then the last factor's.
  double reversed[3];
  MovingAngles(axes[2], axes[1], axes[0], rotation, degrees, true, reversed);
  angles[0] = reversed[2];
  angles[1] = reversed[1];
  angles[2] = reversed[0];
}

}  // namespace vantrel
