/*
 * Refines two rigid transformations X and Y so that A·X·B comes as close as possible to Y over the
 * pose pairs, by damped least squares from the start values passed in x and y. A round linearises
 * the residuals in twelve unknowns, projects the normal equations onto the permitted directions,
 * solves for a step and keeps it only if the cost does not rise. PoseResidual defines the error
 * for both the cost and the derivatives, so these must change together. After the last round the
 * same normal equations yield the covariance and the condition.
 */
#include "solvers/detail/hand_eye_refine.h"

#include <cmath>
#include <limits>

namespace vantrel {
namespace detail {
namespace {

// Order of the unknowns: 0–2 turn of X, 3–5 translation of X, 6–8 turn of Y, 9–11 translation of
// Y. Directions, NormalEquations and Apply all rely on it.
constexpr int kUnknowns = 12;

// The columns span the permitted steps; isRotation runs parallel to them and marks steps in
// radians, which need the weight before they compare with lengths.
struct Basis {
  std::vector<std::array<double, kUnknowns>> columns;
  std::vector<bool> isRotation;
};

// The directions the unknowns may move in: all twelve, or t_X only across
// the fixed axis.
Basis Directions(const Vec3* fixedAxis) {
  Basis basis;
  for (int k = 0; k < kUnknowns; ++k) {
    const bool cameraTranslation = k >= 3 && k < 6;
    if (cameraTranslation && fixedAxis) continue;
    std::array<double, kUnknowns> column{};
    column[k] = 1.0;
    basis.columns.push_back(column);
    basis.isRotation.push_back(k < 3 || (k >= 6 && k < 9));
  }
  if (fixedAxis) {
    // Two directions across the axis, by Gram-Schmidt from the coordinate axes.
    const Vec3& u = *fixedAxis;
    int added = 0;
    for (int k = 0; k < 3 && added < 2; ++k) {
      Vec3 e{0.0, 0.0, 0.0};
      e[k] = 1.0;
      e = Sub(e, Scale(Dot(e, u), u));
      for (int j = 0; j < added; ++j) {
        // The directions added here sit at the end of columns, so counting back from the end
        // reaches them and not the nine unit columns before them.
        const auto& previous = basis.columns[basis.columns.size() - 1 - j];
        const Vec3 p{previous[3], previous[4], previous[5]};
        e = Sub(e, Scale(Dot(e, p), p));
      }
      const double length = Norm(e);
      // For a unit axis two of the three candidates always pass. With axis (1, 0, 0) the first has
      // length 0 and is dropped, and the other two have length 1.
      if (length < 0.5) continue;
      std::array<double, kUnknowns> column{};
      for (int i = 0; i < 3; ++i) column[3 + i] = e[i] / length;
      basis.columns.push_back(column);
      basis.isRotation.push_back(false);
      ++added;
    }
  }
  return basis;
}

// The weight turns radians into a length: at weight 100, a turn of 0.01 rad costs as much as a
// translation error of 1.
double Cost(const HandEyeProblem& problem, double weight, const Rigid& x, const Rigid& y) {
  double cost = 0.0;
  for (size_t i = 0; i < problem.a.size(); ++i) {
    Vec3 t;
    Vec3 r;
    PoseResidual(problem.a[i], problem.b[i], x, y, t, r);
    cost += Dot(t, t) + weight * weight * Dot(r, r);
  }
  return cost;
}

// H = JᵀJ and g = Jᵀr over all poses, 12×12 and 12.
void NormalEquations(const HandEyeProblem& problem, double weight, const Rigid& x, const Rigid& y,
                     std::vector<double>& h, std::vector<double>& g) {
  h.assign(kUnknowns * kUnknowns, 0.0);
  g.assign(kUnknowns, 0.0);
  for (size_t i = 0; i < problem.a.size(); ++i) {
    const Rigid& a = problem.a[i];
    const Rigid& b = problem.b[i];
    Vec3 rt;
    Vec3 phi;
    PoseResidual(a, b, x, y, rt, phi);
    double j[6][kUnknowns] = {};
    // A small turn d of X moves the predicted translation by R_A·R_X·(d × t_B) =
    // −R_A·R_X·[t_B]×·d, hence the minus sign where this is stored.
    const Mat3 dTranslationDx = Mul(Mul(a.rotation, x.rotation), Skew(b.translation));
    // The turn of X passes through B, which makes it R_Bᵀ·d on the right of the predicted
    // rotation. The turn of Y acts from the left with opposite sign, so its Jacobian takes −phi.
    const Mat3 dRotationDx = Mul(RightJacobianInverse(phi), Transposed(b.rotation));
    const Mat3 dRotationDy = RightJacobianInverse(Scale(-1.0, phi));
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        j[r][c] = -dTranslationDx[r][c];
        j[r][3 + c] = a.rotation[r][c];
        j[r][9 + c] = r == c ? -1.0 : 0.0;
        j[3 + r][c] = weight * dRotationDx[r][c];
        j[3 + r][6 + c] = -weight * dRotationDy[r][c];
      }
    }
    const double residual[6] = {rt[0], rt[1], rt[2], weight * phi[0], weight * phi[1], weight * phi[2]};
    for (int p = 0; p < kUnknowns; ++p) {
      for (int row = 0; row < 6; ++row) g[p] += j[row][p] * residual[row];
      for (int q = 0; q < kUnknowns; ++q) {
        double sum = 0.0;
        for (int row = 0; row < 6; ++row) sum += j[row][p] * j[row][q];
        h[p * kUnknowns + q] += sum;
      }
    }
  }
}

// Pᵀ·H·P and Pᵀ·g, each column of P scaled by scale[k].
void Reduce(const Basis& basis, const std::vector<double>& scale, const std::vector<double>& h,
            const std::vector<double>& g, std::vector<double>& hr, std::vector<double>& gr) {
  const int k = static_cast<int>(basis.columns.size());
  // The outputs are cleared before h and g are read, so hr and gr must not be the same vectors as
  // h and g.
  hr.assign(k * k, 0.0);
  gr.assign(k, 0.0);
  for (int p = 0; p < k; ++p) {
    for (int i = 0; i < kUnknowns; ++i) gr[p] += basis.columns[p][i] * g[i] * scale[p];
    for (int q = 0; q < k; ++q) {
      double sum = 0.0;
      for (int i = 0; i < kUnknowns; ++i) {
        if (basis.columns[p][i] == 0.0) continue;
        for (int m = 0; m < kUnknowns; ++m) sum += basis.columns[p][i] * h[i * kUnknowns + m] * basis.columns[q][m];
      }
      hr[p * k + q] = sum * scale[p] * scale[q];
    }
  }
}

// Solves the positive definite k×k system by Cholesky; false when it is not.
bool SolveCholesky(int k, std::vector<double> a, std::vector<double>& z) {
  for (int j = 0; j < k; ++j) {
    double d = a[j * k + j];
    for (int m = 0; m < j; ++m) d -= a[j * k + m] * a[j * k + m];
    // Written negated so that a NaN pivot fails too. Nothing has touched z yet, so the caller
    // still has its right-hand side.
    if (!(d > 0.0)) return false;
    a[j * k + j] = std::sqrt(d);
    for (int i = j + 1; i < k; ++i) {
      double s = a[i * k + j];
      for (int m = 0; m < j; ++m) s -= a[i * k + m] * a[j * k + m];
      a[i * k + j] = s / a[j * k + j];
    }
  }
  for (int i = 0; i < k; ++i) {
    double s = z[i];
    for (int m = 0; m < i; ++m) s -= a[i * k + m] * z[m];
    z[i] = s / a[i * k + i];
  }
  // Back substitution with Lᵀ, read from the lower triangle by swapped indices; the upper triangle
  // still holds the input values.
  for (int i = k - 1; i >= 0; --i) {
    double s = z[i];
    for (int m = i + 1; m < k; ++m) s -= a[m * k + i] * z[m];
    z[i] = s / a[i * k + i];
  }
  return true;
}

// The turns multiply from the right because NormalEquations differentiates them that way; on the
// other side the steps would not match the gradient.
void Apply(const Basis& basis, const std::vector<double>& z, Rigid& x, Rigid& y) {
  std::array<double, kUnknowns> delta{};
  for (size_t p = 0; p < basis.columns.size(); ++p)
    for (int i = 0; i < kUnknowns; ++i) delta[i] += basis.columns[p][i] * z[p];
  x.rotation = Mul(x.rotation, ExpRotation(Vec3{delta[0], delta[1], delta[2]}));
  x.translation = Add(x.translation, Vec3{delta[3], delta[4], delta[5]});
  y.rotation = Mul(y.rotation, ExpRotation(Vec3{delta[6], delta[7], delta[8]}));
  y.translation = Add(y.translation, Vec3{delta[9], delta[10], delta[11]});
}

}  // namespace

void PoseResidual(const Rigid& a, const Rigid& b, const Rigid& x, const Rigid& y, Vec3& translation, Vec3& rotation) {
  const Rigid predicted = Compose(Compose(a, x), b);
  translation = Sub(predicted.translation, y.translation);
  // The rotation vector that leads from Y's rotation to the predicted one, expressed in Y's own
  // axes.
  rotation = LogRotation(Mul(Transposed(y.rotation), predicted.rotation));
}

Refinement RefineHandEye(const HandEyeProblem& problem, double weight, const Vec3* fixedAxis, int maxIterations,
                         Rigid& x, Rigid& y) {
  Refinement result;
  const Basis basis = Directions(fixedAxis);
  const int k = static_cast<int>(basis.columns.size());
  const std::vector<double> unit(k, 1.0);
  const double size = std::fmax(weight, std::fmax(Norm(x.translation), Norm(y.translation)));
  double cost = Cost(problem, weight, x, y);
  double lambda = 1e-9;
  std::vector<double> h;
  std::vector<double> g;
  std::vector<double> hr;
  std::vector<double> gr;
  while (result.iterations < maxIterations && !result.converged) {
    ++result.iterations;
    NormalEquations(problem, weight, x, y, h, g);
    Reduce(basis, unit, h, g, hr, gr);
    bool accepted = false;
    while (!accepted) {
      std::vector<double> damped(hr);
      double largest = 0.0;
      for (int p = 0; p < k; ++p) largest = std::fmax(largest, hr[p * k + p]);
      // Damping in proportion to the diagonal suits unknowns of different units; the small share
      // of the largest entry also damps an unknown whose diagonal is zero.
      for (int p = 0; p < k; ++p) damped[p * k + p] += lambda * (hr[p * k + p] + 1e-12 * largest);
      std::vector<double> z(k);
      for (int p = 0; p < k; ++p) z[p] = -gr[p];
      if (!SolveCholesky(k, damped, z)) z = SolveSymmetric(k, damped, std::vector<double>(z));
      Rigid nextX = x;
      Rigid nextY = y;
      Apply(basis, z, nextX, nextY);
      const double nextCost = Cost(problem, weight, nextX, nextY);
      // A NaN cost fails this test, so such a step is rejected and retried with ten times the
      // damping on the same linearisation.
      if (nextCost <= cost) {
        accepted = true;
        double step = 0.0;
        for (int p = 0; p < k; ++p) step = std::fmax(step, std::fabs(z[p]) * (basis.isRotation[p] ? weight : 1.0));
        x = nextX;
        y = nextY;
        const double previous = cost;
        cost = nextCost;
        // The floor keeps lambda above zero, so that multiplying by ten can still raise it after a
        // rejection.
        lambda = std::fmax(lambda * 0.1, 1e-15);
        // The comparisons include equality so that a cost of exactly 0 ends the loop.
        if (step <= 1e-13 * (1.0 + size) || previous - nextCost <= 1e-15 * previous) result.converged = true;
      } else {
        lambda *= 10.0;
        if (lambda > 1e12) {
          // No step lowers the cost any more: the minimum up to rounding.
          result.converged = true;
          break;
        }
      }
    }
  }
  result.cost = cost;

  // h still belongs to the point before the last accepted step, so it is rebuilt at the final X
  // and Y.
  NormalEquations(problem, weight, x, y, h, g);
  // Comparing before subtracting avoids unsigned wrap-around. Three poses and 12 unknowns leave 18
  // − 12 = 6 degrees of freedom; two poses leave none and give infinity.
  const double spread = problem.a.size() * 6 > static_cast<size_t>(k)
                            ? cost / static_cast<double>(problem.a.size() * 6 - static_cast<size_t>(k))
                            : std::numeric_limits<double>::infinity();
  Reduce(basis, unit, h, g, hr, gr);
  std::vector<double> values;
  std::vector<double> vectors;
  SymmetricEigen(k, hr, values, vectors);
  result.covariance.assign(kUnknowns * kUnknowns, 0.0);
  std::vector<double> inverse(k * k, 0.0);
  for (int e = 0; e < k; ++e) {
    // A direction without curvature has no finite variance; the condition
    // below then says so.
    if (!(values[e] > 1e-14 * values[k - 1])) continue;
    const double value = 1.0 / values[e];
    for (int p = 0; p < k; ++p)
      for (int q = 0; q < k; ++q) inverse[p * k + q] += vectors[e * k + p] * value * vectors[e * k + q];
  }
  // Expands back to the twelve unknowns as P·C·Pᵀ. No column runs along a fixed axis, so a zero
  // variance there means held, not measured.
  for (int p = 0; p < k; ++p)
    for (int q = 0; q < k; ++q) {
      const double c = spread * inverse[p * k + q];
      for (int i = 0; i < kUnknowns; ++i) {
        if (basis.columns[p][i] == 0.0) continue;
        for (int m = 0; m < kUnknowns; ++m)
          result.covariance[i * kUnknowns + m] += basis.columns[p][i] * c * basis.columns[q][m];
      }
    }
  // Rotation columns are divided by the weight so that the condition compares lengths with
  // lengths. The root makes it that of J rather than JᵀJ: eigenvalues 400 and 4 give 10.
  std::vector<double> scale(k, 1.0);
  for (int p = 0; p < k; ++p)
    if (basis.isRotation[p]) scale[p] = 1.0 / weight;
  Reduce(basis, scale, h, g, hr, gr);
  SymmetricEigen(k, hr, values, vectors);
  result.condition =
      values[0] > 0.0 ? std::sqrt(values[k - 1] / values[0]) : std::numeric_limits<double>::infinity();
  return result;
}

}  // namespace detail
}  // namespace vantrel
