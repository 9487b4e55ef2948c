#!/usr/bin/env bash
# Installs Google Benchmark, KDL and Eigen when missing, builds the benchmark
# (release build with debug info, as the dev preset) and runs it. The first
# table gives the time per call of the library, KDL and Eigen, the floors
# (the library's mathematical-function calls alone, with and without their
# dependencies, and KDL's) and the ratios; docs/performance.md explains it.
# Then vantrel_least_squares_passes_bench times the Householder solve of a
# best fit of 1,000,000 pairs against the former pass per column, and
# scripts/bench-pose-list.sh the tool's pose-list pipeline on 200,000 poses
# against the same calls in a C loop. Last, bench/speed_table.py runs the
# Python benchmarks (bench/python_axis_angles_benchmark.py,
# bench/python_shift_benchmark.py) and times, in interleaved rounds, the tool
# on lists (1,000,000 poses against the parse-and-format floor, four threads
# against one, 100,000 targets through axis-angles) and the Gauss-Newton fit
# of 1,000,000 pairs against a reference build of an older commit, and prints
# all of these figures in one table. Extra arguments go to the benchmark,
# e.g. --benchmark_filter=ShiftIn; on a shared machine take the best of
# several interleaved repetitions:
#
#   bash scripts/bench.sh [benchmark arguments...]
#   bash scripts/bench.sh --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
#   VANTREL_BENCH_ROUNDS=7 bash scripts/bench.sh --benchmark_filter=none
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc git libbenchmark-dev liborocos-kdl-dev libeigen3-dev \
  pybind11-dev python3-dev python3-numpy libcli11-dev nlohmann-json3-dev
build=build/bench

cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel_bench >/dev/null
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
"$build/bench/vantrel_bench" "$@"
cmake --build "$build" --target vantrel_python vantrel_python_shift_loop vantrel_python_axis_angles_loop \
  vantrel_malloc_count vantrel_least_squares_passes_bench vantrel_cli vantrel_pose_list_floor \
  vantrel_best_fit_pairs_bench >/dev/null
"$build/bench/vantrel_least_squares_passes_bench"
bash scripts/bench-pose-list.sh

# The best fit's former speed: bench/best_fit_pairs_bench.cpp built against
# the toolkit of the last commit before the two-pass Householder steps and
# the packed Jacobian (kept between runs; needs the git history).
reference=${VANTREL_BENCH_REFERENCE:-e26e8e0a603e196eb2902c0961f8fe1fdb83747e}
reference_dir=build/bench-reference/${reference:0:12}
reference_fit=""
if git cat-file -e "$reference^{commit}" 2>/dev/null; then
  if [[ ! -x $reference_dir/build/bench/vantrel_best_fit_pairs_bench ]]; then
    rm -rf "$reference_dir"
    mkdir -p "$reference_dir/src"
    git archive "$reference" | tar -x -C "$reference_dir/src"
    cp bench/best_fit_pairs_bench.cpp "$reference_dir/src/bench/"
    { printf 'add_executable(vantrel_best_fit_pairs_bench best_fit_pairs_bench.cpp)\n'
      printf 'target_link_libraries(vantrel_best_fit_pairs_bench PRIVATE vantrel_toolkit)\n'
      printf 'return()\n'; } >"$reference_dir/src/bench/CMakeLists.txt"
    cmake -S "$reference_dir/src" -B "$reference_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVANTREL_BUILD_TESTS=OFF >/dev/null
    cmake --build "$reference_dir/build" --target vantrel_best_fit_pairs_bench >/dev/null
  fi
  reference_fit=$reference_dir/build/bench/vantrel_best_fit_pairs_bench
else
  echo "the reference commit $reference is not in this checkout: the fit is shown without its former figure"
fi
/usr/bin/python3 bench/speed_table.py "$build" "${VANTREL_BENCH_ROUNDS:-5}" "$reference_fit" \
  "commit ${reference:0:7}"
