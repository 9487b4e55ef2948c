#!/usr/bin/env bash
# The API reference: Doxygen over the installed headers, where a public name
# without documentation fails the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc doxygen

build=build/docs
mkdir -p build
cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >"$build.configure.log" 2>&1 || {
  cat "$build.configure.log"
  exit 1
}
cmake --build "$build" --target docs
echo "API reference: $build/docs/html/index.html"
