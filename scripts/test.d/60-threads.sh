#!/usr/bin/env bash
# The concurrency test under ThreadSanitizer: eight threads call every export
# at once and must match the single-threaded results bit for bit, also while
# another thread swaps the message handler and sink; a data race fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ libgtest-dev libeigen3-dev

cmake --workflow --preset tsan
