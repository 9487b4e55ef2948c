#!/usr/bin/env bash
# Regenerates tests/golden/golden_table.txt from the current code: the results
# of the exports and the main toolkit routines as exact hexadecimal doubles.
# Run it only when a result is meant to change; test_golden compares every row
# bit for bit.
#
#   bash scripts/make-golden.sh [output]   (default tests/golden/golden_table.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-tests/golden/golden_table.txt}
build=build/golden

cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" --target write_golden_table >/dev/null
"$build/tests/golden/write_golden_table" >"$output.tmp"
mv "$output.tmp" "$output"
echo "wrote $output ($(grep -vc '^#' "$output") rows)"
