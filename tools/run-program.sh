#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program (not the tests),
# installs it into the user's own program folder and starts it from there,
# passing on its arguments (such as --alle-onderdelen). JOBS sets how many
# compile at once, as for tools/run-tests.sh (all processors unless told).
#
# The program folder is "relavisor" in the XDG data home (normally
# ~/.local/share/relavisor); the educator's score files and reports go to
# "Relavisor" in the documents folder, so they outlive any rebuild.
# A desktop entry in the XDG applications folder starts it from the menu.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh program
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
jobs="${JOBS:-$(nproc)}" # JOBS: how many at once, all processors unless told
cmake --build build -j"$jobs" --target relavisor
data_home="${XDG_DATA_HOME:-}"
case "$data_home" in
    /*) ;;
    *) data_home="$HOME/.local/share" ;; # unset or not absolute: the XDG default
esac
cmake --install build --prefix "$data_home"
exec "$data_home/relavisor/relavisor" "$@"
