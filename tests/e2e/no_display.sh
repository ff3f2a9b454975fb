#!/usr/bin/env bash
# With no display to open, the window says so in one line and ends with status 1, instead of a
# toolkit abort; its help still answers.
set -uo pipefail
program=${1:?usage: no_display.sh path/to/kelvash}
err=$(mktemp)
trap 'rm -f "$err"' EXIT

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$err")
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status"; exit 1; }
[ -z "$out" ] || { echo "FAIL: wrote to standard output: $out"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] && grep -q 'needs a graphical display' "$err" ||
    { echo "FAIL: standard error was:"; cat "$err"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help | grep -q -- '--journal-dir' ||
    { echo "FAIL: no help without a display"; exit 1; }
echo "PASS"
