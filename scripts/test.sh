#!/usr/bin/env bash
# Builds and runs every test: each stage in scripts/test.d runs in name order
# and any failing stage fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc libgtest-dev libgmock-dev python3 libcli11-dev nlohmann-json3-dev locales libeigen3-dev

# A locale with a decimal comma, for the test that formatting ignores the host's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && [ "$(id -u)" -eq 0 ]; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || echo "could not generate de_DE.UTF-8; its test is skipped"
fi

passed=0
failed=0
for stage in scripts/test.d/*.sh; do
  echo "=== ${stage##*/}"
  start=$SECONDS
  if bash "$stage"; then
    passed=$((passed + 1))
  else
    echo "=== ${stage##*/} FAILED"
    failed=$((failed + 1))
  fi
  echo "=== ${stage##*/} took $((SECONDS - start)) s"
done
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
