/*
 * Builds 4×4 transformations from a pose, a matrix or an axis with an angle, and inverts or
 * re-squares them through 1-based element access. Construction from a Matrix runs the
 * orthogonality check; the other constructors and the inverse write their elements directly and
 * skip it.
 */
#include "frames/frame.h"

#include <cmath>

#include "frames/angles.h"
#include "frames/detail/frame_elements.h"
#include "frames/pose.h"
#include "platform/report_error.h"

namespace vantrel {

// Shared with the fast pose product, so both routes report the same text.
void detail::ReportRotationNotOrthogonal() { ReportError("Error [::Frame(Matrix)]: Matrix nicht orthogonal"); }

// Writes the diagonal only; the zeros elsewhere come from Matrix(4, 4).
Frame::Frame() : Matrix(4, 4) {
  Frame& M = *this;
  M[1][1] = 1.0;
  M[2][2] = 1.0;
  M[3][3] = 1.0;
  M[4][4] = 1.0;
}

Frame::Frame(const Pose& p) : Matrix(4, 4) { detail::FillFrameElements(*this, p); }

Frame::Frame(const Matrix& m) : Matrix(m) {
  // The copy is kept whatever the check finds; the caller goes on with it.
  if (m.Rows() != 4 || m.Cols() != 4) {
    ReportError("Error [::Frame(Matrix)]: Matrixgroesse nicht 4 x 4");
  } else if (!IsRotationOrthogonal()) {
    detail::ReportRotationNotOrthogonal();
  }
}

Frame::Frame(const Vector& axis, double angle) : Matrix(4, 4) {
  Frame& M = *this;
  Vector u = axis;
  u.Normalize();
  const double theta = FrameRadians(angle);
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  const double v = 1.0 - c;
  // With v = 1 − cos, axis (0, 0, 2) and 90° give u = (0, 0, 1), M[2][1] ≈ 1 and M[1][2] ≈ −1: x
  // turns to y.
  for (int i = 1; i <= 3; ++i) M[i][i] = u[i] * u[i] * v + c;
  M[1][2] = u[1] * u[2] * v - s * u[3];
  M[1][3] = u[1] * u[3] * v + s * u[2];
  M[2][1] = u[1] * u[2] * v + s * u[3];
  M[2][3] = u[2] * u[3] * v - s * u[1];
  M[3][1] = u[1] * u[3] * v - s * u[2];
  M[3][2] = u[2] * u[3] * v + s * u[1];
  M[4][4] = 1.0;
}

Frame Frame::Inverse() const {
  Matrix R = SubMatrix(1, 3, 1, 3);
  Matrix t = SubMatrix(1, 3, 4, 4);
  R = R.Transpose();
  // R must already be transposed here, giving −Rᵀ·t.
  t = R * (-t);
  Frame result;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) result[i][j] = R[i][j];
    result[i][4] = t[i][1];
  }
  return result;
}

bool Frame::IsRotationOrthogonal() const { return SubMatrix(1, 3, 1, 3).IsOrthogonal(); }

void Frame::Orthonormalize() {
  Frame& M = *this;
  Vector x(3), y(3);
  for (int i = 1; i <= 3; ++i) {
    x[i] = M[i][1];
    y[i] = M[i][2];
  }
  y = y.OrthogonalComponent(x);
  // Unnormalised inputs only scale z, which is normalised below.
  Vector z = x.Cross(y);
  x.Normalize();
  y.Normalize();
  z.Normalize();
  for (int i = 1; i <= 3; ++i) {
    M[i][1] = x[i];
    M[i][2] = y[i];
    M[i][3] = z[i];
  }
}

}  // namespace vantrel
