#!/usr/bin/env bash
# The unit tests as a release build with GCC and with Clang, and under ASan,
# LSan and UBSan with GCC.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

# What both builds need, so that the stage also runs on its own; the Python
# package is built and tested in both.
ensure_packages cmake ninja-build g++ gcc clang libgtest-dev libgmock-dev python3 libcli11-dev nlohmann-json3-dev \
  pybind11-dev python3-dev python3-numpy python3-pytest mypy libeigen3-dev

# Each preset's workflow, its tests side by side on every core (each test
# works in scratch files of its own).
for preset in dev dev-clang asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)"
done
