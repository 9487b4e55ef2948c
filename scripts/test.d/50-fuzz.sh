#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a bounded
# time from its checked-in seeds. The seeds are copied to a scratch directory,
# so new inputs never land in the repository. A finding fails the stage; the
# input that caused it stays in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

ensure_packages clang libclang-rt-14-dev cmake ninja-build

seconds=${VANTREL_FUZZ_SECONDS:-15}
build=build/fuzz
artifacts=$build/artifacts
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
mkdir -p "$artifacts"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Targets run side by side, half the processors at most (and at most four, for
# memory); each keeps its own log and its verdict is printed in name order.
parallel=$(( $(nproc) / 2 ))
[ "$parallel" -ge 1 ] || parallel=1
[ "$parallel" -le 4 ] || parallel=4

run_target() {
  local target=$1 name=$2 corpus=$3 log=$4 start=$SECONDS
  if "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1; then
    echo "ok $((SECONDS - start))" >"$log.verdict"
  else
    echo "finding $((SECONDS - start))" >"$log.verdict"
  fi
}

targets=()
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  name=${target%_fuzz}
  corpus=$scratch/$name
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then
    cp fuzz/corpus/"$name"/* "$corpus"/
  fi
  rm -f "$artifacts/$name"-*
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" "$name" "$corpus" "$scratch/$name.log" &
  targets+=("$target")
done
wait

status=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  log=$scratch/$name.log
  read -r verdict took <"$log.verdict"
  if [ "$verdict" = ok ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} inputs in $took s, no finding"
  else
    status=1
    echo "$target: FINDING"
    tail -n 40 "$log"
    for artifact in "$artifacts/$name"-*; do
      [ -e "$artifact" ] && echo "$target: input kept in $artifact"
    done
  fi
done
exit $status
