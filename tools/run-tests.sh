#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program twice (as built, and
# with AddressSanitizer and UndefinedBehaviorSanitizer), runs every test,
# checks the window titles under a real X server and fuzzes the readers of
# files that users bring.
#
# Each step writes its output to a log of its own in build/test-logs and
# prints one line; a step that fails also prints its log. The last line
# printed is the summary of it all.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}" # JOBS: how many at once, all processors unless told
export QT_QPA_PLATFORM=offscreen
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

passed=0
failed=0
parts=()

# Shows a failed step's log: whole when it is short, else its end.
show_log() {
    local log="$1" lines
    lines="$(wc -l <"$log")"
    if [ "$lines" -le 200 ]; then
        cat "$log"
    else
        echo "... (the last 200 of $lines lines; the whole log: $log)"
        tail -n 200 "$log"
    fi
}

# step NAME LOG COMMAND...: runs the command with its output in the log and
# prints one line; on failure also the log. Fails as the command does.
step() {
    local name="$1" log="$logs/$2"
    shift 2
    if "$@" >"$log" 2>&1; then
        echo "ok      $name ($log)"
        return 0
    fi
    echo "FAILED  $name ($log):"
    show_log "$log"
    return 1
}

# Runs one check that passes or fails as a whole.
run_check() {
    local name="$1" log="$2"
    shift 2
    if step "$name" "$log" "$@"; then
        passed=$((passed + 1))
        parts+=("$name: passed")
    else
        failed=$((failed + 1))
        parts+=("$name: failed")
    fi
}

ctest_in() {
    (cd "$1" && ctest --output-on-failure -j"$jobs")
}

configure_and_build() {
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja "$@" && cmake --build "$dir" -j"$jobs"
}

# Runs the tests of one build; its counts go into the summary.
run_ctest() {
    local dir="$1" log="$logs/ctest-$1.log" status=0
    step "tests of $dir" "ctest-$dir.log" ctest_in "$dir" || status=1
    local line total bad
    line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)"
    if [ -z "$line" ]; then
        failed=$((failed + 1))
        parts+=("$dir: no test summary")
        return 0
    fi
    bad="$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$line")"
    total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")"
    [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || bad=1
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    parts+=("$dir: $((total - bad)) of $total")
}

# Configures and builds one build folder; a build that fails counts as one
# failure, and its tests are not run.
build_folder() {
    local dir="$1"
    shift
    if step "build $dir" "build-$dir.log" configure_and_build "$dir" "$@"; then
        return 0
    fi
    failed=$((failed + 1))
    parts+=("$dir: build failed")
    return 1
}

summary() {
    local joined
    joined="$(IFS=';'; echo "${parts[*]}")"
    # The parts on a line of their own, then the counts alone on the last.
    echo "${joined//;/, }"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

if ! step "set-up" setup.log tools/setup-debian.sh; then
    failed=$((failed + 1))
    parts+=("set-up: failed")
    summary
    exit 1
fi

if build_folder build -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
    run_ctest build
    # Window titles as the window manager gets them, under a real X server.
    run_check "window titles" window-titles.log tools/check-window-titles.sh build
fi

if build_folder build-asan -DCMAKE_BUILD_TYPE=Debug -DRLV_SANITIZE=ON; then
    run_ctest build-asan
fi

# A minute per fuzz target in CI, ten seconds on a developer's machine.
if [ "${CI:-}" = "true" ]; then seconds=60; else seconds=10; fi
for target in $(tools/fuzz.sh --list); do
    run_check "$target" "$target.log" tools/fuzz.sh "$seconds" "$target"
done

summary
