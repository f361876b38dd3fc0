#!/usr/bin/env bash
# Checks, under a real X server with a window manager, that every window the
# program shows carries exactly its own title: the frame, a message box
# without a title of its own, and a file dialog. The offscreen platform used
# by the tests cannot show what the window manager is given.
#
# Usage: tools/check-window-titles.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
program="$(pwd)/$build/bin/relavisor"
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, chosen by the server.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
sleep 1

export HOME="$work/home"
mkdir -p "$HOME"
(cd "$(dirname "$program")" && exec "$program") >"$work/program.log" 2>&1 &
pids+=("$!")

failures=0

# The title of the window that has the focus, once it is the expected one.
expect_title() {
    local expected="$1" what="$2" got=""
    for _ in $(seq 50); do
        local win
        win="$(xdotool getactivewindow 2>/dev/null || true)"
        if [ -n "$win" ]; then
            got="$(xprop -id "$win" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')"
            [ "$got" = "$expected" ] && { echo "ok   $what: \"$got\""; return 0; }
        fi
        sleep 0.1
    done
    echo "FAIL $what: \"$got\", expected \"$expected\"" >&2
    failures=$((failures + 1))
}

keys() {
    for k in "$@"; do xdotool key "$k"; sleep 0.4; done
}

expect_title "Relavisor Brumo v.3" "main window"
keys alt+m Return                      # Relavisor: the questionnaire menu
expect_title "Relavisor Brumo v.3" "main window in the questionnaire menu"
keys alt+d Down Return                 # Bewaren scores, with no scores
expect_title "Relavisor-Brumo" "box without a title of its own"
keys Return
expect_title "Relavisor Brumo v.3" "main window after the box"
keys alt+d Return                      # Laden scores
expect_title "Laden  .rlb-scores " "open dialog"
keys Escape
expect_title "Relavisor Brumo v.3" "main window after the dialog"

if [ "$failures" -gt 0 ]; then
    echo "window titles: $failures wrong" >&2
    exit 1
fi
echo "window titles: all exact"
