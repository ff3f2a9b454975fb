#!/usr/bin/env bash
# Installs the Debian packages the build, the window and the tests need; only the missing ones.
set -euo pipefail

packages=(
    # the build
    cmake g++ make
    qt6-base-dev qt6-svg-dev libcli11-dev nlohmann-json3-dev libboost-math-dev help2man
    fonts-liberation
    # tests, benchmarks, lint and fuzzing
    libgtest-dev libbenchmark-dev time valgrind dbus-bin dbus-daemon python3-numpy
    xvfb xdotool imagemagick python3-xlib
    clang-format clang-tidy
    clang libclang-rt-14-dev
    # the package and its checks
    dpkg-dev file lintian desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run=()
else
    run=(sudo)
fi
"${run[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y "${missing[@]}"
