#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# for a while on its seed corpus: the score-file reader (each input also goes
# through the loader's file checks as a temporary file) and the report
# composed from a score file. A crash, a hang or a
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

# The report composed from such a file, and read back as rich text.
mkdir -p "$out/report-corpus"
cp tests/fuzz/corpus/* tests/fuzz/report/* "$out/report-corpus/"
# shellcheck disable=SC2046
clang++ -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc $(pkg-config --cflags Qt6Core Qt6Gui Qt6Sql) \
    tests/fuzz/fuzz_report.cpp src/scores/scorefile.cpp src/scores/current_scores.cpp src/scores/scoring.cpp \
    src/report/composition.cpp src/report/rules.cpp src/platform/keyedtable.cpp src/platform/rtfreader.cpp \
    src/platform/rtftokens.cpp src/platform/fonts.cpp src/platform/cp1252.cpp src/platform/basics.cpp \
    src/platform/regularfile.cpp \
    $(pkg-config --libs Qt6Core Qt6Gui Qt6Sql) -o "$out/fuzz_report"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz_report" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/report-" "$out/report-corpus"
