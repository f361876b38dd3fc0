#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# for a while on the seed corpus: the score-file reader (each input also
# goes through the loader's file checks as a temporary file), and the
# follow-up loader that stores a file's bytes as a measurement. A crash, a
# hang or a sanitizer report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc)
reader=(src/scores/scorefile.cpp src/scores/current_scores.cpp src/platform/cp1252.cpp src/platform/basics.cpp
    src/platform/regularfile.cpp)

build_and_run() {
    local name="$1" modules="$2"
    shift 2
    rm -rf "$out/corpus-$name"
    mkdir -p "$out/corpus-$name"
    cp tests/fuzz/corpus/* "$out/corpus-$name/"
    # shellcheck disable=SC2046,SC2086
    clang++ "${flags[@]}" $(pkg-config --cflags $modules) "tests/fuzz/$name.cpp" "$@" \
        $(pkg-config --libs $modules) -o "$out/$name"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$out/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$name-" "$out/corpus-$name"
}

build_and_run fuzz_scorefile "Qt6Core Qt6Gui" "${reader[@]}"
build_and_run fuzz_followup "Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport" "${reader[@]}" \
    src/followup/followup_loader.cpp src/followup/followup_store.cpp src/scores/scoring.cpp \
    src/platform/ui.cpp src/platform/helpfile.cpp src/platform/programfolder.cpp
