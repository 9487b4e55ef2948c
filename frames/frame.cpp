#include "frames/frame.h"

#include <cmath>

#include "frames/angles.h"
#include "frames/pose.h"
#include "numeric/report_error.h"

namespace vantrel {

Frame::Frame() : Matrix(4, 4) {
  Frame& M = *this;
  M[1][1] = 1.0;
  M[2][2] = 1.0;
  M[3][3] = 1.0;
  M[4][4] = 1.0;
}

Frame::Frame(const Pose& p) : Matrix(4, 4) {
  Frame& M = *this;
  M[4][4] = 1.0;
  M[1][4] = p.X;
  M[2][4] = p.Y;
  M[3][4] = p.Z;
  const double a = FrameRadians(p.A);
  const double b = FrameRadians(p.B);
  const double c = FrameRadians(p.C);
  const double cA = std::cos(a), sA = std::sin(a);
  const double cB = std::cos(b), sB = std::sin(b);
  const double cC = std::cos(c), sC = std::sin(c);
  const double sBsC = sB * sC;
  const double sBcC = sB * cC;
  M[1][1] = cA * cB;
  M[1][2] = cA * sBsC - sA * cC;
  M[1][3] = cA * sBcC + sA * sC;
  M[2][1] = sA * cB;
  M[2][2] = sA * sBsC + cA * cC;
  M[2][3] = sA * sBcC - cA * sC;
  M[3][1] = -sB;
  M[3][2] = cB * sC;
  M[3][3] = cB * cC;
}

namespace {

// |sqrt(squares) - 1| < 1e-5, the unit-length test of Matrix::HasUnitRows.
// Squares within 1.99e-5 of 1 always pass (their root lies within 0.996e-5 of
// 1), so the root is taken only near the tolerance, where it decides.
bool HasUnitLength(double squares) {
  if (std::fabs(squares - 1.0) < 1.99e-5) return true;
  return std::fabs(std::sqrt(squares) - 1.0) < 1e-5;
}

// Rows 1 to 3, then columns 1 to 3, of the rotation block of a 4×4 matrix
// have length within 1e-5 of 1: SubMatrix(1, 3, 1, 3).IsOrthogonal() without
// the two temporary matrices, each length summed in the same order.
bool RotationBlockIsOrthogonal(const Matrix& m) {
  for (int i = 1; i <= 3; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= 3; ++j) sum = sum + m[i][j] * m[i][j];
    if (!HasUnitLength(sum)) return false;
  }
  for (int j = 1; j <= 3; ++j) {
    double sum = 0.0;
    for (int i = 1; i <= 3; ++i) sum = sum + m[i][j] * m[i][j];
    if (!HasUnitLength(sum)) return false;
  }
  return true;
}

// 4×4 with every row still holding 4 elements, so that the direct forms below
// read each element exactly as the block operations would; a row assigned a
// vector of another length takes the block operations and their reports.
bool HasFourFullRows(const Matrix& m) {
  if (m.Rows() != 4 || m.Cols() != 4) return false;
  for (int i = 1; i <= 4; ++i)
    if (m[i].Dim() != 4) return false;
  return true;
}

}  // namespace

Frame::Frame(const Matrix& m) : Matrix(m) {
  // The copy is kept whatever the check finds; the caller goes on with it.
  if (m.Rows() != 4 || m.Cols() != 4) {
    ReportError("Error [::Frame(Matrix)]: Matrixgroesse nicht 4 x 4");
  } else if (!(HasFourFullRows(m) ? RotationBlockIsOrthogonal(m) : m.SubMatrix(1, 3, 1, 3).IsOrthogonal())) {
    ReportError("Error [::Frame(Matrix)]: Matrix nicht orthogonal");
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
  for (int i = 1; i <= 3; ++i) M[i][i] = u[i] * u[i] * v + c;
  M[1][2] = u[1] * u[2] * v - s * u[3];
  M[1][3] = u[1] * u[3] * v + s * u[2];
  M[2][1] = u[1] * u[2] * v + s * u[3];
  M[2][3] = u[2] * u[3] * v - s * u[1];
  M[3][1] = u[1] * u[3] * v - s * u[2];
  M[3][2] = u[2] * u[3] * v + s * u[1];
  M[4][4] = 1.0;
}

namespace {

// Rows 1 to 3 of a 4×4 matrix hold only finite numbers.
bool TopRowsFinite(const Matrix& m) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j)
      if (!std::isfinite(m[i][j])) return false;
  return true;
}

}  // namespace

Frame Frame::Inverse() const {
  if (HasFourFullRows(*this) && TopRowsFinite(*this)) {
    // [Rᵀ, Rᵀ·(-t)] element by element, each sum in the order of the Matrix
    // product, without the block temporaries. Only for finite elements: the
    // compiler may turn x + y·(-z) into x - y·z, which gives the same numbers
    // but may give a not-a-number the other sign; the block operations below
    // keep the sign the general Matrix operations give.
    const Frame& M = *this;
    Frame result;
    const double minusT[4] = {0.0, -M[1][4], -M[2][4], -M[3][4]};
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) result[i][j] = M[j][i];
    }
    for (int i = 1; i <= 3; ++i) {
      double sum = 0.0;
      for (int k = 1; k <= 3; ++k) sum = sum + result[i][k] * minusT[k];
      result[i][4] = sum;
    }
    return result;
  }
  // Another size, a short row or a non-finite element: the block operations
  // with their guarded accesses.
  Matrix R = SubMatrix(1, 3, 1, 3);
  Matrix t = SubMatrix(1, 3, 4, 4);
  R = R.Transpose();
  t = R * (-t);
  Frame result;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) result[i][j] = R[i][j];
    result[i][4] = t[i][1];
  }
  return result;
}

bool Frame::IsRotationOrthogonal() const {
  if (HasFourFullRows(*this)) return RotationBlockIsOrthogonal(*this);
  return SubMatrix(1, 3, 1, 3).IsOrthogonal();
}

void Frame::Orthonormalize() {
  Frame& M = *this;
  Vector x(3), y(3);
  for (int i = 1; i <= 3; ++i) {
    x[i] = M[i][1];
    y[i] = M[i][2];
  }
  y = y.OrthogonalComponent(x);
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
