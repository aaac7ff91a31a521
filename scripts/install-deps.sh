#!/usr/bin/env bash
# Installs what the project needs to build, run and test, by Debian package name.
# Safe to run again: it installs only what is missing. dpkg-dev computes the Debian
# package's dependencies; desktop-file-utils and appstream validate its desktop entry and
# metadata. The Windows build's tools come without Debian's recommended extras (Wine's
# recommendations alone are hundreds of megabytes the tests do not use): mingw-w64 with the
# posix threading variant (std::thread), GoogleTest's sources to build with it, and 64-bit
# Wine to run the result.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-translations-l10n libqcustomplot-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wqy-microhei xvfb xauth x11-utils imagemagick
    clang-format clang libclang-rt-14-dev
    dpkg-dev desktop-file-utils appstream
)
windows_packages=(
    g++-mingw-w64-x86-64-posix googletest wine wine64
)

not_installed() {
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            echo "$p"
        fi
    done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t missing_windows < <(not_installed "${windows_packages[@]}")

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_windows[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing: ${missing[*]} ${missing_windows[*]}"
$SUDO apt-get update -qq
if [ ${#missing[@]} -ne 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missing_windows[@]} -ne 0 ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        "${missing_windows[@]}"
fi
