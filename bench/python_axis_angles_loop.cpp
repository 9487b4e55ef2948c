// The C++ loop the Python axis-angles benchmark compares with: the toolkit
// routine called once per target on the targets of a file of raw doubles (N
// rows of six), the console discarded as the Python package discards it,
// timed over several rounds. Prints the best round in nanoseconds and writes
// the results of the first round (the axes, not a number where none) to the
// output file.
//
//   vantrel_python_axis_angles_loop one|all|nearest TARGETS OUT ROUNDS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "kinematics/arm_solutions.h"
#include "kinematics/axis_angles.h"
#include "kinematics/axis_values.h"
#include "platform/console.h"

namespace {

using vantrel::ArmSolution;

// The arm of bench/python_axis_angles_benchmark.py.
vantrel::ArmGeometry BenchArm() {
  return vantrel::ArmGeometry{150, 600, 115, 620, 100, 450,
                              {0, 185, 35, 154, 350, 130, 350}, {0, -185, -155, -130, -350, -130, -350}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s one|all|nearest TARGETS OUT ROUNDS\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  std::FILE* in = std::fopen(argv[2], "rb");
  if (in == nullptr) {
    std::perror(argv[2]);
    return 2;
  }
  std::vector<double> values;
  double value;
  while (std::fread(&value, sizeof value, 1, in) == 1) values.push_back(value);
  std::fclose(in);
  const int rounds = std::atoi(argv[4]);
  const std::size_t count = values.size() / 6;
  const vantrel::ArmGeometry arm = BenchArm();
  const vantrel::Pose frames[3] = {vantrel::Pose(), vantrel::Pose(), vantrel::Pose(0, 0, 150, 0, 0, 0)};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::size_t width = mode == "all" ? 48 : 6;
  const vantrel::DiscardedConsole console;

  std::vector<double> first;
  long long best = -1;
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> out(count * width, nan);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t n = 0; n < count; ++n) {
      const double* p = &values[6 * n];
      const vantrel::Pose target(p[0], p[1], p[2], p[3], p[4], p[5]);
      double* o = &out[width * n];
      if (mode == "one") {
        const vantrel::ConfiguredPose configured(target, 0, 0);
        double axes[7] = {0, 0, 0, 0, 0, 0, 0};
        const bool reached = vantrel::AxisAnglesFromPose(&arm, frames, &configured, axes) != 0;
        volatile int within = reached && vantrel::AxesWithinLimits(axes, &arm) != 0;
        (void)within;
        if (reached) std::memcpy(o, axes + 1, 6 * sizeof(double));
      } else if (mode == "all") {
        ArmSolution solutions[8];
        vantrel::AllAxisAnglesFromPose(&arm, frames, &target, solutions);
        for (int c = 0; c < 8; ++c) std::memcpy(o + 6 * c, solutions[c].axes + 1, 6 * sizeof(double));
      } else {
        const double current[7] = {0, 0, 0, 0, 0, 0, 0};
        ArmSolution nearest{};
        if (vantrel::NearestAxisAnglesFromPose(&arm, frames, &target, current, 0, &nearest) != 0) {
          std::memcpy(o, nearest.axes + 1, 6 * sizeof(double));
        }
      }
    }
    const auto stop = std::chrono::steady_clock::now();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count();
    if (best < 0 || ns < best) best = ns;
    if (round == 0) first = out;
  }
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr || std::fwrite(first.data(), sizeof(double), first.size(), out) != first.size()) {
    std::perror(argv[3]);
    return 2;
  }
  std::fclose(out);
  std::printf("%lld\n", best);
  return 0;
}
