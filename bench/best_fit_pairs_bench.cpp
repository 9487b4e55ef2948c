// One Gauss-Newton best fit (with pivoting) of many point pairs, timed:
// measured points mapped by a fixed motion and slightly disturbed. Prints
// the seconds and the six fitted parameters' bits, so that two builds can
// be compared for speed and for identical results. Uses only interfaces
// that older versions of the toolkit have too.
//
//   vantrel_best_fit_pairs_bench [PAIRS]
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "numeric/vector.h"
#include "points/point.h"
#include "solvers/best_fit.h"
#include "solvers/gauss_newton.h"

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 1000000;
  if (pairs < 3) return 2;
  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  std::uniform_real_distribution<double> noise(-0.01, 0.01);
  // A turn of 30 degrees about z and a shift, written out here so that the
  // data do not depend on the build measured.
  const double c = std::cos(0.5235987755982988);
  const double s = std::sin(0.5235987755982988);
  std::vector<vantrel::Point> first(pairs + 1), second(pairs + 1);
  for (int k = 1; k <= pairs; ++k) {
    const double x = coordinate(random);
    const double y = coordinate(random);
    const double z = coordinate(random);
    second[k] = vantrel::Point(x, y, z);
    const double dx = noise(random);
    const double dy = noise(random);
    const double dz = noise(random);
    first[k] = vantrel::Point(c * x - s * y + 40 + dx, s * x + c * y - 25 + dy, z + 60 + dz);
  }
  vantrel::Vector params(6);
  const auto start = std::chrono::steady_clock::now();
  vantrel::GaussNewtonFit(vantrel::BestFitObjective, params, first.data(), second.data(), pairs, 0.01, 1);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%.6f", elapsed.count());
  for (int j = 1; j <= 6; ++j) {
    const double value = params[j];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::printf(" %016" PRIx64, bits);
  }
  std::printf("\n");
  return 0;
}
