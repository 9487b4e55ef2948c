#!/usr/bin/env bash
# 1,000,000 array conversions through vantrel.convert against scipy's
# Rotation on the same machine in one run (bench/rotation_form_benchmark.py),
# then again with the process held to one processor; fails when a ratio of
# the first run is above 0.5.
#
#   bash scripts/bench-rotation-forms.sh [count]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ python3 python3-dev pybind11-dev python3-numpy python3-scipy libcli11-dev \
  nlohmann-json3-dev
build=build/bench-forms
cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel_python >/dev/null
/usr/bin/python3 bench/rotation_form_benchmark.py "$build" "${1:-1000000}"
echo
echo "one processor:"
/usr/bin/python3 bench/rotation_form_benchmark.py "$build" "${1:-1000000}" --cores 1 --rounds 3 || true
