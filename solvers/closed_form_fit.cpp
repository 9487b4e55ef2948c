#include "solvers/closed_form_fit.h"

#include <cmath>

#include "frames/frame.h"
#include "points/point_transform.h"

namespace vantrel {

namespace {

// Sum of squares of the elements above the diagonal.
double OffDiagonal(const double m[4][4]) {
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) sum += m[i][j] * m[i][j];
  }
  return sum;
}

}  // namespace

void SymmetricEigen4(const double a[4][4], double values[4], double vectors[4][4]) {
  double m[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      m[i][j] = a[i][j];
      vectors[i][j] = i == j ? 1.0 : 0.0;
    }
  }
  // Each sweep zeroes every element above the diagonal once; convergence is
  // quadratic, so a few sweeps reach rounding level. A non-finite matrix
  // stops at the sweep limit.
  for (int sweep = 0; sweep < 50 && OffDiagonal(m) > 0.0; ++sweep) {
    for (int p = 0; p < 3; ++p) {
      for (int q = p + 1; q < 4; ++q) {
        if (m[p][q] == 0.0) continue;
        const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        // m := Jᵀ m J with the rotation J in the plane (p, q).
        for (int k = 0; k < 4; ++k) {
          const double mkp = m[k][p];
          const double mkq = m[k][q];
          m[k][p] = c * mkp - s * mkq;
          m[k][q] = s * mkp + c * mkq;
        }
        for (int k = 0; k < 4; ++k) {
          const double mpk = m[p][k];
          const double mqk = m[q][k];
          m[p][k] = c * mpk - s * mqk;
          m[q][k] = s * mpk + c * mqk;
        }
        m[p][q] = 0.0;
        m[q][p] = 0.0;
        for (int k = 0; k < 4; ++k) {
          const double vkp = vectors[k][p];
          const double vkq = vectors[k][q];
          vectors[k][p] = c * vkp - s * vkq;
          vectors[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  for (int i = 0; i < 4; ++i) values[i] = m[i][i];
  // Sort by descending eigenvalue, the columns with them.
  for (int i = 0; i < 3; ++i) {
    int largest = i;
    for (int j = i + 1; j < 4; ++j) {
      if (values[j] > values[largest]) largest = j;
    }
    if (largest == i) continue;
    const double value = values[i];
    values[i] = values[largest];
    values[largest] = value;
    for (int k = 0; k < 4; ++k) {
      const double v = vectors[k][i];
      vectors[k][i] = vectors[k][largest];
      vectors[k][largest] = v;
    }
  }
}

int ClosedFormFit(unsigned count, const Point* first, const Point* second, Pose* pose) {
  *pose = Pose();
  if (count == 0) return 1;
  // Centroids: first is the target set f, second the source set s.
  double cf[3] = {0.0, 0.0, 0.0};
  double cs[3] = {0.0, 0.0, 0.0};
  for (unsigned k = 1; k <= count; ++k) {
    for (int i = 0; i < 3; ++i) {
      cf[i] += first[k][i + 1];
      cs[i] += second[k][i + 1];
    }
  }
  for (int i = 0; i < 3; ++i) {
    cf[i] /= static_cast<double>(count);
    cs[i] /= static_cast<double>(count);
  }
  // Cross-covariance S[a][b] = Σ (s - cs)[a] · (f - cf)[b] of the centred sets.
  double S[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
  double spread = 0.0;
  for (unsigned k = 1; k <= count; ++k) {
    double f[3], s[3];
    for (int i = 0; i < 3; ++i) {
      f[i] = first[k][i + 1] - cf[i];
      s[i] = second[k][i + 1] - cs[i];
      spread += f[i] * f[i] + s[i] * s[i];
    }
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) S[a][b] += s[a] * f[b];
    }
  }
  const double xx = S[0][0], xy = S[0][1], xz = S[0][2];
  const double yx = S[1][0], yy = S[1][1], yz = S[1][2];
  const double zx = S[2][0], zy = S[2][1], zz = S[2][2];
  const double N[4][4] = {{xx + yy + zz, yz - zy, zx - xz, xy - yx},
                          {yz - zy, xx - yy - zz, xy + yx, zx + xz},
                          {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
                          {xy - yx, zx + xz, yz + zy, -xx - yy + zz}};
  double values[4];
  double vectors[4][4];
  SymmetricEigen4(N, values, vectors);
  // The unit quaternion (w, x, y, z) of the largest eigenvalue is the rotation.
  double q[4] = {vectors[0][0], vectors[1][0], vectors[2][0], vectors[3][0]};
  const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  for (double& element : q) element /= norm;
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  const double R[3][3] = {{w * w + x * x - y * y - z * z, 2.0 * (x * y - w * z), 2.0 * (x * z + w * y)},
                          {2.0 * (x * y + w * z), w * w - x * x + y * y - z * z, 2.0 * (y * z - w * x)},
                          {2.0 * (x * z - w * y), 2.0 * (y * z + w * x), w * w - x * x - y * y + z * z}};
  Matrix m(4, 4);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i + 1][j + 1] = R[i][j];
    m[i + 1][4] = cf[i] - (R[i][0] * cs[0] + R[i][1] * cs[1] + R[i][2] * cs[2]);
    m[4][i + 1] = 0.0;
  }
  m[4][4] = 1.0;
  *pose = Pose(Frame(m));
  // The optimum is unique unless the two largest eigenvalues coincide, which
  // they do, up to rounding, exactly when a set has no extent across a line.
  // The spread (sum of squared centred lengths) bounds every eigenvalue.
  const bool unique = spread > 0.0 && values[0] - values[1] > 1e-12 * spread;
  return unique ? 0 : 1;
}

double RootMeanSquareDistance(unsigned count, const Point* first, const Point* second, const Pose& pose) {
  if (count == 0) return 0.0;
  double sum = 0.0;
  for (unsigned k = 1; k <= count; ++k) {
    const double d = Distance(first[k], TransformPoint(pose, second[k]));
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace vantrel
