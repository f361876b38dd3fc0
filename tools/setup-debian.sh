#!/usr/bin/env bash
# Installs what building, running and testing the program needs on Debian 12;
# with the argument "program", only what building and running it needs.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6printsupport6 libgl-dev
    qt6-translations-l10n qt6-qpa-plugins
    fonts-liberation2 fonts-dejavu-core
)
if [ "${1:-}" != "program" ]; then
    packages+=(
        clang libclang-rt-14-dev
        sqlite3 poppler-utils xvfb xauth
        openbox x11-utils xdotool desktop-file-utils
    )
fi

if [ "$(id -u)" -eq 0 ]; then
    apt_get=(apt-get)
else
    apt_get=(sudo apt-get)
fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}" \
        || { "${apt_get[@]}" update -q && "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"; }
fi
