#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program twice (as built, and
# with AddressSanitizer and UndefinedBehaviorSanitizer), runs every test,
# checks the window titles under a real X server and fuzzes the readers of
# files that users bring. The last line printed is the summary of it all.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh
jobs="${JOBS:-$(nproc)}" # JOBS: how many at once, all processors unless told
export QT_QPA_PLATFORM=offscreen
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

passed=0
failed=0
parts=()

# Runs the tests of one build; its counts go into the summary.
run_ctest() {
    local dir="$1" status=0
    (cd "$dir" && ctest --output-on-failure -j"$jobs") 2>&1 | tee "$logs/$dir.log" || status=1
    local line total bad
    line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/$dir.log" | tail -n 1 || true)"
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

# Runs one check that passes or fails as a whole.
run_check() {
    local name="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
        parts+=("$name: passed")
    else
        failed=$((failed + 1))
        parts+=("$name: failed")
    fi
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
run_ctest build
# Window titles as the window manager gets them, under a real X server.
run_check "window titles" tools/check-window-titles.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRLV_SANITIZE=ON
cmake --build build-asan -j"$jobs"
run_ctest build-asan

# A minute per fuzz target in CI, ten seconds on a developer's machine.
if [ "${CI:-}" = "true" ]; then seconds=60; else seconds=10; fi
run_check fuzz tools/fuzz.sh "$seconds"

summary="$(IFS=';'; echo "${parts[*]}")"
echo "$passed passed, $failed failed (${summary//;/, })"
[ "$failed" -eq 0 ]
