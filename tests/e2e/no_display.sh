#!/usr/bin/env bash
# With no display to open, the window says so in one line and ends with status 1, instead of a
# toolkit abort: no display named, an X server named that is not there, Wayland asked for with no
# compositor. Its help still answers.
set -uo pipefail
program=${1:?usage: no_display.sh path/to/kelvash}
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# An X display no server listens on.
[ ! -e /tmp/.X11-unix/X999 ] || { echo "FAIL: an X server runs on :999"; exit 1; }
runtime=$(mktemp -d)  # a runtime folder without a Wayland socket
trap 'rm -f "$err"; rm -rf "$runtime"' EXIT
environments=(
    ""
    "DISPLAY=:999"
    "DISPLAY=:999 QT_QPA_PLATFORM=xcb"
    "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$runtime"
    "WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=$runtime"
)
for environment in "${environments[@]}"; do
    # shellcheck disable=SC2086 # each word is one variable
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment "$program" 2>"$err")
    status=$?
    [ "$status" -eq 1 ] || { echo "FAIL: status $status with '$environment'"; cat "$err"; exit 1; }
    [ -z "$out" ] || { echo "FAIL: wrote to standard output with '$environment': $out"; exit 1; }
    [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^kelvash: needs a graphical display' "$err" ||
        { echo "FAIL: with '$environment' standard error was:"; cat "$err"; exit 1; }

    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment "$program" --help |
        grep -q -- '--journal-dir' || { echo "FAIL: no help with '$environment'"; exit 1; }
done
echo "PASS"
