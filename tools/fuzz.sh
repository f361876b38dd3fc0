#!/usr/bin/env bash
# Builds the score-file reader's fuzz target with clang (libFuzzer, ASan,
# UBSan) and runs it for a while on the seed corpus; each input also goes
# through the loader's file checks as a temporary file. A crash, a hang or a
# sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out/corpus"
cp tests/fuzz/corpus/* "$out/corpus/"
# shellcheck disable=SC2046
clang++ -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc $(pkg-config --cflags Qt6Core Qt6Gui) \
    tests/fuzz/fuzz_scorefile.cpp src/scores/scorefile.cpp src/scores/current_scores.cpp \
    src/platform/cp1252.cpp src/platform/basics.cpp src/platform/regularfile.cpp \
    $(pkg-config --libs Qt6Core Qt6Gui) -o "$out/fuzz_scorefile"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz_scorefile" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/" "$out/corpus"
