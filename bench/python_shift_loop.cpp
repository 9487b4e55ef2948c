// The C loop the Python benchmark compares with: ShiftInBase called once per
// pose on the poses of a file of raw doubles (N rows of six), timed over
// several rounds. Prints the best round in nanoseconds and writes the shifted
// poses of the first round to the output file.
//
//   vantrel_python_shift_loop POSES OUT ROUNDS X Y Z A B C
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "exports/vantrel.h"

int main(int argc, char** argv) {
  if (argc != 10) {
    std::fprintf(stderr, "usage: %s POSES OUT ROUNDS X Y Z A B C\n", argv[0]);
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  std::vector<double> poses;
  double value;
  while (std::fread(&value, sizeof value, 1, in) == 1) poses.push_back(value);
  std::fclose(in);
  const int rounds = std::atoi(argv[3]);
  double s[6];
  for (int i = 0; i < 6; ++i) s[i] = std::strtod(argv[4 + i], nullptr);
  const std::size_t count = poses.size() / 6;

  std::vector<double> first;
  long long best = -1;
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> work(poses);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t k = 0; k < count; ++k) {
      double* p = &work[6 * k];
      ShiftInBase(0, s[0], s[1], s[2], s[3], s[4], s[5], p, p + 1, p + 2, p + 3, p + 4, p + 5);
    }
    const auto stop = std::chrono::steady_clock::now();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count();
    if (best < 0 || ns < best) best = ns;
    if (round == 0) first = work;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr || std::fwrite(first.data(), sizeof(double), first.size(), out) != first.size()) {
    std::perror(argv[2]);
    return 2;
  }
  std::fclose(out);
  std::printf("%lld\n", best);
  return 0;
}
