#!/usr/bin/env bash
# Builds each fuzz target with clang (libFuzzer, ASan, UBSan) and runs it on
# its seed corpus for the number of seconds given (60 unless told), each
# target for that long: the score-file reader, the report composed from a
# score file, the follow-up loader that stores a file's bytes as a
# measurement, and the readers of report files. A crash, a hang or a sanitizer report fails.
#
# Usage: tools/fuzz.sh [seconds] [target...]   (default: every target)
#        tools/fuzz.sh --list                  (the targets' names)
set -euo pipefail
cd "$(dirname "$0")/.."
all_targets=(fuzz_scorefile fuzz_report fuzz_followup fuzz_rtf)
if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${all_targets[@]}"
    exit 0
fi
seconds="${1:-60}"
[ "$#" -eq 0 ] || shift
chosen=("$@")
[ "${#chosen[@]}" -gt 0 ] || chosen=("${all_targets[@]}")
# selected NAME: whether this run fuzzes the target NAME.
selected() {
    case " ${chosen[*]} " in *" $1 "*) return 0 ;; *) return 1 ;; esac
}
for t in "${chosen[@]}"; do
    case " ${all_targets[*]} " in
        *" $t "*) ;;
        *) echo "no fuzz target $t (there are: ${all_targets[*]})" >&2; exit 2 ;;
    esac
done
out=build-fuzz
mkdir -p "$out"

qt="Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Sql"
reader=(src/scores/scorefile.cpp src/scores/current_scores.cpp src/platform/cp1252.cpp src/platform/basics.cpp
    src/platform/regularfile.cpp src/platform/safewrite.cpp)

# fuzz_target NAME SEED_FOLDERS SOURCE...: builds $out/NAME from the sources
# and runs it for $seconds on a copy of the seeds (folders joined by ":").
fuzz_target() {
    local name="$1" seeds="$2" folder
    shift 2
    selected "$name" || return 0
    mkdir -p "$out/$name-corpus"
    IFS=: read -ra folders <<<"$seeds"
    for folder in "${folders[@]}"; do
        cp "$folder"/* "$out/$name-corpus/"
    done
    # shellcheck disable=SC2046,SC2086
    clang++ -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -Isrc $(pkg-config --cflags $qt) \
        "$@" \
        $(pkg-config --libs $qt) -o "$out/$name"
    # Leaks are looked for after each input; the sanitizer's own look at the
    # process's exit now and then fails by itself ("Tracer caught signal
    # 11") without any leak, so it is left out.
    ASAN_OPTIONS=detect_leaks=1:leak_check_at_exit=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$out/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$name-" "$out/$name-corpus"
}

# The score-file reader; each input also goes through the loader's file
# checks as a temporary file.
fuzz_target fuzz_scorefile tests/fuzz/corpus tests/fuzz/fuzz_scorefile.cpp "${reader[@]}"

# The report composed from such a file and read back as rich text: no
# crash, no hang, no row the rules database does not hold.
fuzz_target fuzz_report tests/fuzz/corpus:tests/fuzz/report \
    tests/fuzz/fuzz_report.cpp tests/fuzz/no_message_boxes.cpp "${reader[@]}" src/scores/scoring.cpp \
    src/report/composition.cpp src/report/rules.cpp src/platform/keyedtable.cpp src/platform/rtfreader.cpp \
    src/platform/rtftokens.cpp src/platform/fonts.cpp

# The follow-up loader: file bytes to a stored measurement, without a user
# interface.
fuzz_target fuzz_followup tests/fuzz/corpus tests/fuzz/fuzz_followup.cpp tests/fuzz/no_message_boxes.cpp "${reader[@]}" \
    src/followup/followup_loader.cpp src/followup/followup_store.cpp src/scores/scoring.cpp \
    src/platform/programfolder.cpp

# Report files: any bytes read as rich text and as plain text. Besides the
# small seeds, files of a few hundred kilobytes made here (a long document
# with lists, tables and pictures, mail nested thousands deep, a long line
# of UTF-16 text), so the readers' slow paths are within reach.
if selected fuzz_rtf; then
    # shellcheck disable=SC2046
    clang++ -std=c++17 -O1 -fPIC $(pkg-config --cflags Qt6Core Qt6Gui) tests/fuzz/large_seeds.cpp \
        $(pkg-config --libs Qt6Core Qt6Gui) -o "$out/large_seeds"
    rm -rf "$out/rtf-large"
    "$out/large_seeds" "$out/rtf-large"
fi
fuzz_target fuzz_rtf "tests/fuzz/rtf:$out/rtf-large" \
    tests/fuzz/fuzz_rtf.cpp src/platform/rtfreader.cpp src/platform/rtfwriter.cpp src/platform/rtftokens.cpp \
    src/platform/plaintext.cpp src/platform/fonts.cpp src/platform/cp1252.cpp src/platform/basics.cpp \
    src/platform/longlines.cpp
