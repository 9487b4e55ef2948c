#!/usr/bin/env bash
# Builds the Linux library and writes the reference table that the Windows
# host compares Vantrel.dll against.
#
#   bash scripts/windows/make_golden.sh [output]   (default tests/windows/golden.txt)
set -euo pipefail
cd "$(dirname "$0")/../.."
output=${1:-tests/windows/golden.txt}
build=build/windows-linux

cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel >/dev/null
gcc -std=c99 -O2 -Wall -Wextra -Wpedantic -Werror tests/windows/make_golden.c -ldl -o "$build/make_golden"
"$build/make_golden" "$build/exports/libvantrel.so" >"$output.tmp"
mv "$output.tmp" "$output"
echo "wrote $output ($(grep -vc '^#' "$output") rows)"
