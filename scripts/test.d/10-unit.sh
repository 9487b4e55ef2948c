#!/usr/bin/env bash
# The unit tests, once as a release build and once under ASan, LSan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

# The Python package is built and tested in both builds.
ensure_packages pybind11-dev python3-dev python3-numpy python3-pytest

cmake --workflow --preset dev
cmake --workflow --preset asan
