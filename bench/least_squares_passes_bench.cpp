// The Gauss-Newton best fit on many point pairs, and the Householder solve
// of a system of its size ([J | R], 3 rows per pair, 6 unknowns) as the fit
// makes it, on packed rows in two passes per step, against its former form,
// a Matrix and a pass per column sum, dot product and update
// (tests/solvers/per_column_householder.h), on the same system; the results
// must agree bit for bit. Prints the best of several
// rounds of each and the ratio.
//
//   vantrel_least_squares_passes_bench [PAIRS] [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "frames/frame.h"
#include "frames/pose.h"
#include "numeric/matrix.h"
#include "numeric/packed_least_squares.h"
#include "numeric/vector.h"
#include "points/point.h"
#include "solvers/best_fit.h"
#include "solvers/gauss_newton.h"
#include "tests/solvers/per_column_householder.h"

namespace {

using vantrel::Matrix;
using vantrel::Vector;

template <class Call>
double BestSeconds(int rounds, Call call) {
  double best = -1.0;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    call();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (best < 0 || elapsed.count() < best) best = elapsed.count();
  }
  return best;
}

bool SameBits(const Vector& a, const Vector& b) {
  for (int j = 1; j <= a.Dim(); ++j) {
    const double x = a[j];
    const double y = b[j];
    if (std::memcmp(&x, &y, sizeof x) != 0) return false;
  }
  return a.Dim() == b.Dim();
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  std::uniform_real_distribution<double> noise(-0.01, 0.01);

  // The fit: measured points mapped by a fixed motion, slightly disturbed.
  const vantrel::Frame motion(vantrel::Pose(40, -25, 60, 12, -7, 30));
  std::vector<vantrel::Point> first(pairs + 1), second(pairs + 1);
  for (int k = 1; k <= pairs; ++k) {
    second[k] = vantrel::Point(coordinate(random), coordinate(random), coordinate(random));
    const vantrel::Point mapped = vantrel::TransformPoint(motion, second[k]);
    first[k] = vantrel::Point(mapped[1] + noise(random), mapped[2] + noise(random), mapped[3] + noise(random));
  }
  const double fit = BestSeconds(rounds, [&] {
    Vector params(6);
    vantrel::GaussNewtonFit(vantrel::BestFitObjective, params, first.data(), second.data(), pairs, 0.01, 1);
  });

  // A random system of the fit's size, solved by both forms with pivoting.
  const int m = 3 * pairs;
  Matrix system(m, 7);
  std::normal_distribution<double> normal(0.0, 1.0);
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= 7; ++j) system[i][j] = normal(random);
  }
  Vector twoPass(6), perColumn(6), flags(6);
  double best[2] = {-1.0, -1.0};
  // Interleaved: each round solves a fresh copy by each form.
  for (int round = 0; round < rounds; ++round) {
    for (int form = 0; form < 2; ++form) {
      // The fit's own storage for each form: packed rows now, a Matrix before.
      std::vector<double> packed;
      Matrix W(0, 0);
      if (form == 0) {
        packed.reserve(static_cast<std::size_t>(m) * 7);
        for (int i = 1; i <= m; ++i) {
          for (int j = 1; j <= 7; ++j) packed.push_back(system[i][j]);
        }
      } else {
        W = system;
      }
      const auto start = std::chrono::steady_clock::now();
      if (form == 0) {
        vantrel::SolvePackedLeastSquaresPivoted(packed.data(), m, 6, twoPass, 0.05, flags);
      } else {
        vantrel::reference::ReferencePivoted(W, 6, perColumn, 0.05, flags);
      }
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      if (best[form] < 0 || elapsed.count() < best[form]) best[form] = elapsed.count();
    }
  }
  const double twoPassSeconds = best[0];
  const double perColumnSeconds = best[1];
  if (!SameBits(twoPass, perColumn)) {
    std::fprintf(stderr, "the two forms of the solve differ\n");
    return 1;
  }
  std::printf("Gauss-Newton best fit of %d pairs (pivoting), best of %d rounds\n", pairs, rounds);
  std::printf("  %-46s %9.1f ms\n", "whole fit", fit * 1e3);
  char solve[64];
  std::snprintf(solve, sizeof solve, "one solve of [J | R] (%d x 7), per column", m);
  std::printf("  %-46s %9.1f ms\n", solve, perColumnSeconds * 1e3);
  std::printf("  %-46s %9.1f ms\n", "the same solve, packed, two passes per step", twoPassSeconds * 1e3);
  std::printf("  %-46s %9.2f   (unknowns equal bit for bit)\n", "ratio former / now",
              perColumnSeconds / twoPassSeconds);
  return 0;
}
