/*
 * Computes starting values of X and Y in closed form by linear algebra on the pose pairs.
 * AnalyseMotions measures how the rotation axes spread, and its axes feed the parallel branch of
 * StartFromMotions, which works on motions relative to pose 0 and then averages Y from X.
 * StartSimultaneous instead solves for both unknowns directly from the poses. Both solve rotations
 * before translations, because the translation equations contain the rotation just found. The
 * matrix equations are accumulated as normal matrices, whose size does not grow with the number of
 * poses.
 */
#include "solvers/detail/hand_eye_start.h"

#include <cmath>

namespace vantrel {
namespace detail {
namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;

double Determinant(const Mat3& m) { return Dot(m[0], Cross(m[1], m[2])); }

// The unit vector with its largest component positive.
Vec3 Oriented(const Vec3& v) {
  int largest = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(v[k]) > std::fabs(v[largest])) largest = k;
  return v[largest] < 0.0 ? Scale(-1.0, v) : v;
}

// Two unit vectors completing u to an orthonormal basis.
void Complement(const Vec3& u, Vec3& e1, Vec3& e2) {
  // Crossing u with the coordinate axis it is least aligned with keeps the product long: that
  // component is at most 1/√3, so the length is at least about 0.82. For u = (0, 0, 1) this gives
  // e1 = (0, 1, 0) and e2 = (−1, 0, 0), with e1 × e2 = u.
  int smallest = 0;
  for (int k = 1; k < 3; ++k)
    if (std::fabs(u[k]) < std::fabs(u[smallest])) smallest = k;
  Vec3 axis{0.0, 0.0, 0.0};
  axis[smallest] = 1.0;
  e1 = Cross(u, axis);
  e1 = Scale(1.0 / Norm(e1), e1);
  e2 = Cross(u, e1);
}

// The smallest turn carrying the unit vector from onto the unit vector to.
Mat3 TurnOnto(const Vec3& from, const Vec3& to) {
  const Vec3 k = Cross(from, to);
  const double s = Norm(k);
  const double c = Dot(from, to);
  // The cross product has length sin of the angle, so dividing by s before scaling by the angle
  // yields a rotation vector.
  if (s > 1e-12) return ExpRotation(Scale(std::atan2(s, c) / s, k));
  if (c > 0.0) return Identity3();
  // Opposite vectors leave the turning axis undefined; a half turn about any perpendicular axis
  // carries one onto the other.
  Vec3 e1;
  Vec3 e2;
  Complement(from, e1, e2);
  return ExpRotation(Scale(3.141592653589793, e1));
}

// The dominant eigenvector and the two largest eigenvalues of a symmetric 3×3.
Vec3 DominantAxis(const Mat3& s, double& first, double& second) {
  const std::vector<double> a{s[0][0], s[0][1], s[0][2], s[1][0], s[1][1], s[1][2], s[2][0], s[2][1], s[2][2]};
  std::vector<double> values;
  std::vector<double> vectors;
  SymmetricEigen(3, a, values, vectors);
  // SymmetricEigen sorts ascending, so the last value and the last row of vectors belong to the
  // dominant axis.
  first = values[2];
  second = values[1];
  return Vec3{vectors[6], vectors[7], vectors[8]};
}

void AddOuter(Mat3& s, double weight, const Vec3& v) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s[i][j] += weight * v[i] * v[j];
}

// Equals sin θ times the rotation axis, so it fades to zero at both no turn and a half turn.
Vec3 AntisymmetricPart(const Mat3& r) {
  return Vec3{0.5 * (r[2][1] - r[1][2]), 0.5 * (r[0][2] - r[2][0]), 0.5 * (r[1][0] - r[0][1])};
}

// Y as the mean of A_i·X·B_i: the rotation nearest the sum, the mean origin.
Rigid TargetFromCamera(const HandEyeProblem& problem, const Rigid& x) {
  Mat3 sum{};
  Vec3 origin{0.0, 0.0, 0.0};
  const size_t n = problem.a.size();
  for (size_t i = 0; i < n; ++i) {
    const Rigid p = Compose(Compose(problem.a[i], x), problem.b[i]);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) sum[r][c] += p.rotation[r][c];
    origin = Add(origin, p.translation);
  }
  // The rotation sum needs no division by n, as a positive scale does not change the nearest
  // rotation. At least one pose is required for the mean origin.
  return Rigid{NearestRotation(sum), Scale(1.0 / static_cast<double>(n), origin)};
}

// The unit vector of the smallest eigenvalue of Σ KᵀK, n unknowns.
std::vector<double> NullVector(int n, const std::vector<double>& normal) {
  std::vector<double> values;
  std::vector<double> vectors;
  SymmetricEigen(n, normal, values, vectors);
  // The ascending order puts the smallest eigenvalue's vector first. Its sign is arbitrary, so
  // callers fix it through a determinant.
  return std::vector<double>(vectors.begin(), vectors.begin() + n);
}

// vec(m), column after column.
void AppendColumnMajor(const Mat3& m, std::vector<double>& column) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) column.push_back(m[i][j]);
}

Mat3 FromColumnMajor(const std::vector<double>& v, size_t offset) {
  Mat3 m{};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) m[i][j] = v[offset + j * 3 + i];
  return m;
}

// The matrix with a single one at the place where FromColumnMajor reads entry index. Index 5 is
// row 2, column 1. The two must keep the same layout, or solved entries land in the wrong cells.
Mat3 Basis(int index) {
  Mat3 e{};
  e[index % 3][index / 3] = 1.0;
  return e;
}

// Adds KᵀK for the columns of K (each of 9 rows) to the n×n normal matrix.
void AddNormal(const std::vector<std::vector<double>>& columns, std::vector<double>& normal) {
  const int n = static_cast<int>(columns.size());
  for (int p = 0; p < n; ++p)
    for (int q = 0; q < n; ++q) {
      double sum = 0.0;
      for (size_t r = 0; r < columns[p].size(); ++r) sum += columns[p][r] * columns[q][r];
      normal[p * n + q] += sum;
    }
}

}  // namespace

std::vector<double> SolveSymmetric(int n, const std::vector<double>& h, const std::vector<double>& g) {
  std::vector<double> values;
  std::vector<double> vectors;
  SymmetricEigen(n, h, values, vectors);
  std::vector<double> z(n, 0.0);
  // The cut is relative to the largest eigenvalue. The negated comparison below also skips
  // not-a-number values, and an all-zero matrix yields a zero solution.
  const double cut = 1e-14 * values[n - 1];
  for (int k = 0; k < n; ++k) {
    if (!(values[k] > cut)) continue;
    double projection = 0.0;
    for (int i = 0; i < n; ++i) projection += vectors[k * n + i] * g[i];
    for (int i = 0; i < n; ++i) z[i] += vectors[k * n + i] * projection / values[k];
  }
  return z;
}

// From A_0·X·B_0 = A_i·X·B_i follows (A_0⁻¹·A_i)·X = X·(B_0·B_i⁻¹), so each robot motion and its
// camera motion turn by the same angle about axes related by R_X. Pose 0 must exist, and b must be
// as long as a.
MotionSpread AnalyseMotions(const HandEyeProblem& problem, double minAngleDegrees) {
  MotionSpread spread;
  Mat3 robotScatter{};
  Mat3 cameraScatter{};
  const Rigid firstInverse = Inverted(problem.a[0]);
  for (size_t i = 1; i < problem.a.size(); ++i) {
    const Mat3 m = Mul(firstInverse.rotation, problem.a[i].rotation);
    const Mat3 nRot = Mul(problem.b[0].rotation, Transposed(problem.b[i].rotation));
    const Vec3 phiM = LogRotation(m);
    const Vec3 phiN = LogRotation(nRot);
    const double angle = Norm(phiM);
    // Recorded before the threshold test, so the maximum also covers motions too small to count
    // for the axes.
    spread.maxAngleDegrees = std::fmax(spread.maxAngleDegrees, angle * kDegreesPerRadian);
    if (angle * kDegreesPerRadian < minAngleDegrees) continue;
    // Each motion counts by its chord 2·sin(θ/2), so near turns weigh little.
    const double chord = 2.0 * std::sin(0.5 * angle);
    // Dividing by the squared angle reduces phiM to its unit axis. A 60° motion then weighs 1 and
    // a half turn weighs 4. The outer product is the same for an axis and its opposite, so turns
    // in either sense add up.
    AddOuter(robotScatter, chord * chord / (angle * angle), phiM);
    const double angleN = Norm(phiN);
    if (angleN > 0.0) {
      const double chordN = 2.0 * std::sin(0.5 * angleN);
      AddOuter(cameraScatter, chordN * chordN / (angleN * angleN), phiN);
    }
  }
  double first = 0.0;
  double second = 0.0;
  spread.axis = Oriented(DominantAxis(robotScatter, first, second));
  // For two equally weighted axes 30° apart the eigenvalues are 1 ± cos 30°, the root of their
  // ratio is tan 15°, and the result is 30°. Parallel axes give 0. The fmax guards the root
  // against a slightly negative eigenvalue from rounding.
  spread.axisSpreadDegrees = first > 0.0 ? 2.0 * std::atan(std::sqrt(std::fmax(second, 0.0) / first)) * kDegreesPerRadian
                                         : 0.0;
  double unused1 = 0.0;
  double unused2 = 0.0;
  Vec3 cameraAxis = DominantAxis(cameraScatter, unused1, unused2);
  // Turn the camera-side axis the way the robot-side one turns: sin θ·axis of
  // each motion, so half turns, whose sense is arbitrary, do not count.
  double agreement = 0.0;
  for (size_t i = 1; i < problem.a.size(); ++i) {
    const Mat3 m = Mul(firstInverse.rotation, problem.a[i].rotation);
    const Mat3 nRot = Mul(problem.b[0].rotation, Transposed(problem.b[i].rotation));
    agreement += Dot(AntisymmetricPart(m), spread.axis) * Dot(AntisymmetricPart(nRot), cameraAxis);
  }
  // Eigenvectors come with arbitrary sign. The robot-side sign is fixed by Oriented, so only the
  // camera side may flip; otherwise TurnOnto could align the axes in opposite senses.
  spread.cameraSideAxis = agreement < 0.0 ? Scale(-1.0, cameraAxis) : cameraAxis;
  return spread;
}

void StartFromMotions(const HandEyeProblem& problem, const MotionSpread& spread, bool parallel, double axisValue,
                      Rigid& x, Rigid& y) {
  const size_t n = problem.a.size();
  const Rigid firstInverse = Inverted(problem.a[0]);
  std::vector<Rigid> robotMotions;
  std::vector<Rigid> cameraMotions;
  for (size_t i = 1; i < n; ++i) {
    robotMotions.push_back(Compose(firstInverse, problem.a[i]));
    cameraMotions.push_back(Compose(problem.b[0], Inverted(problem.b[i])));
  }
  const Vec3 u = spread.axis;
  if (!parallel) {
    std::vector<double> normal(81, 0.0);
    for (size_t k = 0; k < robotMotions.size(); ++k) {
      std::vector<std::vector<double>> columns(9);
      // Column e is the residual R_M·E − E·R_N for the basis matrix E of entry e, so the stacked
      // system is linear in the nine entries of R_X.
      for (int e = 0; e < 9; ++e) {
        const Mat3 basis = Basis(e);
        const Mat3 left = Mul(robotMotions[k].rotation, basis);
        const Mat3 right = Mul(basis, cameraMotions[k].rotation);
        Mat3 difference{};
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) difference[r][c] = left[r][c] - right[r][c];
        AppendColumnMajor(difference, columns[e]);
      }
      AddNormal(columns, normal);
    }
    Mat3 m = FromColumnMajor(NullVector(9, normal), 0);
    // A null vector may come out as the negative of a scaled rotation. Negating a 3×3 matrix flips
    // its determinant, which restores the proper sign before projection; the scale itself drops
    // out in NearestRotation.
    if (Determinant(m) < 0.0)
      for (auto& row : m) row = Scale(-1.0, row);
    x.rotation = NearestRotation(m);
    // (R_M − I)·t_X = R_X·t_N − t_M over all motions.
    std::vector<double> h(9, 0.0);
    std::vector<double> g(3, 0.0);
    for (size_t k = 0; k < robotMotions.size(); ++k) {
      Mat3 c = robotMotions[k].rotation;
      for (int i = 0; i < 3; ++i) c[i][i] -= 1.0;
      const Vec3 rhs = Sub(Mul(x.rotation, cameraMotions[k].translation), robotMotions[k].translation);
      for (int p = 0; p < 3; ++p) {
        for (int q = 0; q < 3; ++q) h[p * 3 + q] += c[0][p] * c[0][q] + c[1][p] * c[1][q] + c[2][p] * c[2][q];
        g[p] += c[0][p] * rhs[0] + c[1][p] * rhs[1] + c[2][p] * rhs[2];
      }
    }
    const std::vector<double> t = SolveSymmetric(3, h, g);
    x.translation = Vec3{t[0], t[1], t[2]};
  } else {
    // R_X = R0·Rot(v, φ) maps v onto u for any φ; cos φ, sin φ and the two
    // translation components across the axis solve the translation equations
    // (R_M − I)·t_X − R0·Rot(v, φ)·t_N = −t_M linearly.
    const Vec3 v = spread.cameraSideAxis;
    const Mat3 r0 = TurnOnto(v, u);
    Vec3 e1;
    Vec3 e2;
    Complement(u, e1, e2);
    std::vector<double> h(16, 0.0);
    std::vector<double> g(4, 0.0);
    for (size_t k = 0; k < robotMotions.size(); ++k) {
      Mat3 c = robotMotions[k].rotation;
      for (int i = 0; i < 3; ++i) c[i][i] -= 1.0;
      const Vec3 tn = cameraMotions[k].translation;
      const double along = Dot(v, tn);
      const Vec3 across = Sub(tn, Scale(along, v));
      // The unknowns in order are the two coordinates of t_X across u, then cos φ and sin φ.
      // Turning t_N about v keeps its part along v, scales the part across by cos φ and adds sin
      // φ·(v × t_N).
      const Vec3 columns[4] = {Mul(c, e1), Mul(c, e2), Scale(-1.0, Mul(r0, across)), Scale(-1.0, Mul(r0, Cross(v, tn)))};
      // Known terms move to the right: the part of t_N along v, which φ cannot change, and the
      // effect of the prescribed coordinate axisValue along u.
      const Vec3 rhs = Sub(Add(Scale(-1.0, robotMotions[k].translation), Mul(r0, Scale(along, v))),
                           Scale(axisValue, Mul(c, u)));
      for (int p = 0; p < 4; ++p) {
        for (int q = 0; q < 4; ++q) h[p * 4 + q] += Dot(columns[p], columns[q]);
        g[p] += Dot(columns[p], rhs);
      }
    }
    const std::vector<double> z = SolveSymmetric(4, h, g);
    // Cosine and sine are solved as independent numbers, so their squares need not sum to one.
    // Only their ratio and signs set the angle: z[2] = 0 with z[3] = 0.5 still means 90°.
    const double phi = std::atan2(z[3], z[2]);
    x.rotation = Mul(r0, ExpRotation(Scale(phi, v)));
    x.translation = Add(Scale(axisValue, u), Add(Scale(z[0], e1), Scale(z[1], e2)));
  }
  y = TargetFromCamera(problem, x);
}

void StartSimultaneous(const HandEyeProblem& problem, Rigid& x, Rigid& y) {
  const size_t n = problem.a.size();
  std::vector<double> normal(18 * 18, 0.0);
  for (size_t i = 0; i < n; ++i) {
    std::vector<std::vector<double>> columns(18);
    // Moving B_i to the other side of R_Ai·R_X·R_Bi = R_Y turns its rotation into the transpose
    // and leaves an equation linear in both unknowns.
    const Mat3 bt = Transposed(problem.b[i].rotation);
    for (int e = 0; e < 9; ++e) {
      AppendColumnMajor(Mul(problem.a[i].rotation, Basis(e)), columns[e]);
      Mat3 right = Mul(Basis(e), bt);
      for (auto& row : right) row = Scale(-1.0, row);
      // Entries 0 to 8 of the unknown vector are R_X and 9 to 17 are R_Y, matching the offsets
      // read back below.
      AppendColumnMajor(right, columns[9 + e]);
    }
    AddNormal(columns, normal);
  }
  const std::vector<double> v = NullVector(18, normal);
  Mat3 mx = FromColumnMajor(v, 0);
  Mat3 my = FromColumnMajor(v, 9);
  // Both matrices come from one null vector and share its arbitrary sign, so they must be flipped
  // together; flipping only one would break R_Ai·R_X = R_Y·R_Biᵀ.
  if (Determinant(mx) < 0.0) {
    for (auto& row : mx) row = Scale(-1.0, row);
    for (auto& row : my) row = Scale(-1.0, row);
  }
  x.rotation = NearestRotation(mx);
  y.rotation = NearestRotation(my);
  // R_Ai·t_X − t_Y = −t_Ai − R_Ai·R_X·t_Bi, unknowns (t_X, t_Y).
  std::vector<double> h(36, 0.0);
  std::vector<double> g(6, 0.0);
  for (size_t i = 0; i < n; ++i) {
    const Mat3& ra = problem.a[i].rotation;
    // Uses the projected x.rotation, so the rotations must be final before this loop.
    const Vec3 rhs = Sub(Scale(-1.0, problem.a[i].translation), Mul(ra, Mul(x.rotation, problem.b[i].translation)));
    for (int row = 0; row < 3; ++row) {
      double coefficients[6];
      for (int k = 0; k < 3; ++k) {
        coefficients[k] = ra[row][k];
        // Row 1, for example, has the coefficients (ra[1][0], ra[1][1], ra[1][2], 0, −1, 0), the
        // last three selecting −t_Y's own component.
        coefficients[3 + k] = row == k ? -1.0 : 0.0;
      }
      for (int p = 0; p < 6; ++p) {
        for (int q = 0; q < 6; ++q) h[p * 6 + q] += coefficients[p] * coefficients[q];
        g[p] += coefficients[p] * rhs[row];
      }
    }
  }
  const std::vector<double> t = SolveSymmetric(6, h, g);
  x.translation = Vec3{t[0], t[1], t[2]};
  y.translation = Vec3{t[3], t[4], t[5]};
}

}  // namespace detail
}  // namespace vantrel
