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

status=0
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  name=${target%_fuzz}
  corpus=$scratch/$name
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then
    cp fuzz/corpus/"$name"/* "$corpus"/
  fi
  rm -f "$artifacts/$name"-*
  log=$scratch/$name.log
  start=$SECONDS
  if "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} inputs in $((SECONDS - start)) s, no finding"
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
