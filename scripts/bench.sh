#!/usr/bin/env bash
# Installs Google Benchmark, KDL and Eigen when missing, builds the benchmark
# (release build with debug info, as the dev preset) and runs it. The last
# table gives the time per call of the library, KDL and Eigen, the floors
# (the library's mathematical-function calls alone, with and without their
# dependencies, and KDL's) and the ratios; docs/performance.md explains it.
# Then bench/python_shift_benchmark.py compares one Python call on 100,000
# poses with the same calls in a C++ loop, bench/python_axis_angles_benchmark.py
# the Python axis angles on 100,000 targets with the toolkit routines in a C++
# loop (time and allocations per call), vantrel_least_squares_passes_bench the
# Gauss-Newton best fit of 1,000,000 pairs and its Householder solve against
# the former pass per column, and scripts/bench-pose-list.sh the tool's
# pose-list pipeline on 200,000 poses with the same calls in a C loop. Extra arguments go to the
# benchmark, e.g. --benchmark_filter=ShiftIn; on a shared machine take the
# best of several interleaved repetitions:
#
#   bash scripts/bench.sh [benchmark arguments...]
#   bash scripts/bench.sh --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc libbenchmark-dev liborocos-kdl-dev libeigen3-dev \
  pybind11-dev python3-dev python3-numpy
build=build/bench

cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel_bench >/dev/null
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
"$build/bench/vantrel_bench" "$@"
cmake --build "$build" --target vantrel_python vantrel_python_shift_loop vantrel_python_axis_angles_loop \
  vantrel_malloc_count vantrel_least_squares_passes_bench >/dev/null
/usr/bin/python3 bench/python_shift_benchmark.py "$build"
/usr/bin/python3 bench/python_axis_angles_benchmark.py "$build"
"$build/bench/vantrel_least_squares_passes_bench"
bash scripts/bench-pose-list.sh
