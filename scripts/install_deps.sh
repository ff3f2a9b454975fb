#!/usr/bin/env bash
# Installs the Debian packages the build, the window and the tests need; only the missing ones.
set -euo pipefail

packages=(
    cmake g++ make
    qt6-base-dev
    fonts-liberation
    libgtest-dev libbenchmark-dev
    xvfb xdotool imagemagick
    clang-format clang-tidy
    clang libclang-rt-14-dev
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
