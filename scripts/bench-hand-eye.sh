#!/usr/bin/env bash
# Installs OpenCV's calibration module when missing, builds the hand-eye
# comparison (bench/hand_eye_opencv.cpp) in the dev build and runs it: the
# error of the camera in the flange for the library and OpenCV's methods on
# perfect data, with rotations about one axis and with noise, and the time per
# call for 50 poses. Exits non-zero when a claim of the library fails.
#
#   bash scripts/bench-hand-eye.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc libcli11-dev nlohmann-json3-dev libopencv-calib3d-dev
build=build/hand-eye
cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantrel_hand_eye_opencv >/dev/null
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
"$build/bench/vantrel_hand_eye_opencv"
