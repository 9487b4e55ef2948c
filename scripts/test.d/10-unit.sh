#!/usr/bin/env bash
# The unit tests, once as a release build and once under ASan, LSan and UBSan.
set -euo pipefail
cmake --workflow --preset dev
cmake --workflow --preset asan
