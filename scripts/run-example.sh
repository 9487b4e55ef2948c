#!/usr/bin/env bash
# Builds the project when needed (the tool, the shared library, the toolkit
# and the Python package, installed into build/example/install), runs the tool
# on the examples (a shift, a base from three points, both best fits, the tool
# point and the axis angles) and then the README's C, C++ and Python examples
# with the commands the README gives. Missing build packages are installed
# first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc libcli11-dev nlohmann-json3-dev pybind11-dev python3-dev python3-numpy

build=build/example
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" >/dev/null
cmake --install "$build" --prefix "$build/install" >/dev/null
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

# The README's examples, each with the command the README shows.
echo
echo "\$ cc docs/snippets/readme_c.c ... && $build/readme_c"
cc docs/snippets/readme_c.c -I build/example/install/include -L build/example/install/lib -lvantrel \
  -Wl,-rpath,"$PWD/build/example/install/lib" -o build/example/readme_c && build/example/readme_c
echo "\$ c++ -std=c++17 docs/snippets/readme_toolkit.cpp ... && $build/readme_toolkit"
c++ -std=c++17 -ffp-contract=off docs/snippets/readme_toolkit.cpp -I build/example/install/include/vantrel \
  -Wl,--start-group build/example/install/lib/libvantrel_*.a -Wl,--end-group -o build/example/readme_toolkit &&
  build/example/readme_toolkit
echo "\$ PYTHONPATH=$build/python python3 docs/snippets/readme_python.py"
PYTHONPATH=build/example/python /usr/bin/python3 docs/snippets/readme_python.py
