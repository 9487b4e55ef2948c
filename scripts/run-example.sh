#!/usr/bin/env bash
# Builds the vantrel tool when needed and runs it on the examples: a shift, a
# base from three points, both best fits, the tool point and the axis angles.
# Missing build packages are installed first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc libcli11-dev nlohmann-json3-dev

build=build/example
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target vantrel_cli >/dev/null
vantrel="$build/cli/vantrel"
drawings="$build/drawings"
mkdir -p "$drawings"

step() {
  echo
  echo "\$ vantrel $*"
  "$vantrel" "$@"
}

step shift base 100,0,0,90,0,0 10,0,0,0,0,0
step shift tool --tcp 100,0,0,90,0,0 10,0,0,0,0,0
step shift world 100,0,0,0,0,0 10,0,0,0,0,0 0,0,0,90,0,0
step base-from-points 10,20,30 10,25,30 0,20,30 --svg "$drawings/base.svg"
step best-fit examples/best_fit_4.csv
step best-fit examples/best_fit_6.csv --threshold 0.05 --svg "$drawings/best_fit.svg"
step shift base --input examples/poses.csv 10,0,0,0,0,0
step tool-point examples/tool_point.csv
step axis-angles examples/arm.json --target 1000,0,800,0,90,0
step axis-angles examples/arm.json --target 800,300,600,30,120,-20 --configuration 4 --json
echo
echo "drawings: $drawings/base.svg $drawings/best_fit.svg"
