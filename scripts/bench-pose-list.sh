#!/usr/bin/env bash
# Times the tool's pose-list pipeline, `vantrel shift base --input FILE
# 10,0,0,0,0,0`, on 200,000 poses (read, shifted, written) against the same
# ShiftInBase calls in a plain C loop over poses already in memory
# (bench/pose_list_loop.c), and prints both times and their ratio. Each time
# is the best of five runs.
#
#   bash scripts/bench-pose-list.sh [pose count]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc python3 libcli11-dev nlohmann-json3-dev
count=${1:-200000}
build=build/bench-list
cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel_cli vantrel >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
python3 - "$count" >"$scratch/poses.csv" <<'PY'
import random, sys
random.seed(7)
for _ in range(int(sys.argv[1])):
    print(",".join(repr(round(random.uniform(lo, hi), 3)) for lo, hi in
                   [(-1500, 1500)] * 3 + [(-180, 180), (-89, 89), (-180, 180)]))
PY
cc -O2 -ffp-contract=off -I. bench/pose_list_loop.c -L"$build/exports" -lvantrel -Wl,-rpath,"$PWD/$build/exports" \
   -o "$scratch/loop"

best() {
  local best_time=""
  for _ in 1 2 3 4 5; do
    local t
    t=$("$@")
    if [[ -z $best_time ]] || python3 -c "import sys; sys.exit(0 if $t < $best_time else 1)"; then best_time=$t; fi
  done
  echo "$best_time"
}
tool_run() {
  local start end
  start=$(date +%s.%N)
  "$build/cli/vantrel" shift base --input "$scratch/poses.csv" 10,0,0,0,0,0 >/dev/null
  end=$(date +%s.%N)
  python3 -c "print('%.6f' % ($end - $start))"
}
loop_run() { "$scratch/loop" "$scratch/poses.csv" 2>/dev/null; }

tool=$(best tool_run)
loop=$(best loop_run)
python3 - "$count" "$tool" "$loop" <<'PY'
import sys
count, tool, loop = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
print(f"{count} poses: vantrel --input {tool:.3f} s ({1e9 * tool / count:.0f} ns per pose), "
      f"C loop {loop:.3f} s ({1e9 * loop / count:.0f} ns per pose), ratio {tool / loop:.2f}")
PY
