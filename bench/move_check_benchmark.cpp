// The move check on a program of 1,000 linear moves at 1 mm steps: the tool
// goes round a square of 100 mm edges in a regular part of the example arm's
// space, turning 10 degrees on each edge, 250 times.
#include <benchmark/benchmark.h>

#include <vector>

#include "kinematics/move_check.h"

namespace {

using namespace vantrel;

const ArmGeometry kArm{150, 600, 115, 620, 100, 450,
                       {0, 185, 35, 154, 350, 130, 350},
                       {0, -185, -155, -130, -350, -130, -350}};
const Pose kFrames[3] = {Pose(), Pose(), Pose(0, 0, 150, 0, 0, 0)};

std::vector<ProgramMove> Square(int rounds) {
  const Pose corners[4] = {Pose(900, -50, 700, 10, 150, 0), Pose(900, 50, 700, 10, 150, 10),
                           Pose(900, 50, 800, 10, 140, 10), Pose(900, -50, 800, 10, 140, 0)};
  std::vector<ProgramMove> program;
  for (int r = 0; r < rounds; ++r) {
    for (const Pose& corner : corners) program.push_back({MoveKind::kLinear, false, corner, {0}});
  }
  return program;
}

void BM_CheckProgramOf1000LinearMoves(benchmark::State& state) {
  const std::vector<ProgramMove> program = Square(250);
  double start[7] = {0};
  StartAxesFromPose(&kArm, kFrames, Pose(900, -50, 800, 10, 140, 0), 0, start);
  const MoveCheckOptions options;  // 1 mm and 1 degree steps
  size_t samples = 0;
  for (auto _ : state) {
    const std::vector<MoveCheck> checks = CheckProgram(&kArm, kFrames, start, program, options);
    if (checks.size() != program.size() || checks.back().status != MoveStatus::kPasses) {
      state.SkipWithError("the program does not pass");
      break;
    }
    samples = 0;
    for (const MoveCheck& check : checks) samples += check.samples.size();
    benchmark::DoNotOptimize(checks.data());
  }
  state.counters["samples"] = static_cast<double>(samples);
  state.counters["samples/s"] =
      benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckProgramOf1000LinearMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
