#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program twice (as built, and
# with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# Window titles as the window manager gets them, under a real X server.
tools/check-window-titles.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRLV_SANITIZE=ON
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

# The score-file reader reads files that users bring: fuzz it for a minute.
tools/fuzz.sh 60
