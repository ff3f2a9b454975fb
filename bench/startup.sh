#!/usr/bin/env bash
# startup.sh KELVASH BARE [RUNS] [SCALE]: how long each program takes from its start until its
# window is mapped, and its resident memory once shown, under Xvfb at QT_SCALE_FACTOR=SCALE.
# Both programs are measured in the same run, alternately, and the medians printed with the
# ratios Kelvash / bare window.
set -euo pipefail
# A desktop session has a session bus, which the accessibility bridge of both programs joins as
# they start; without one, each start would first try to launch a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi
kelvash=${1:?usage: startup.sh KELVASH BARE [RUNS] [SCALE]}
bare=${2:?usage: startup.sh KELVASH BARE [RUNS] [SCALE]}
runs=${3:-15}
scale=${4:-1}

work=$(mktemp -d)
source "$(dirname "$0")/../scripts/xvfb.sh"
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1280x1024x24
export QT_SCALE_FACTOR="$scale"

measure="$(dirname "$0")/map_time.py"
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

: >"$work/kelvash" && : >"$work/bare"
for _ in $(seq "$runs"); do
    # Kelvash as a player starts it, its journal kept (in a folder of the benchmark's own).
    "$measure" "$kelvash" --journal-dir "$work/journal" >>"$work/kelvash"
    "$measure" "$bare" >>"$work/bare"
done
k_ms=$(cut -d' ' -f1 "$work/kelvash" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median)
k_kb=$(cut -d' ' -f2 "$work/kelvash" | median)
b_kb=$(cut -d' ' -f2 "$work/bare" | median)
echo "scale $scale, $runs runs each, medians:"
awk -v k="$k_ms" -v b="$b_ms" \
    'BEGIN {printf "  start to mapped window: kelvash %.1f ms, bare window %.1f ms, ratio %.2f\n", k, b, k / b}'
awk -v k="$k_kb" -v b="$b_kb" \
    'BEGIN {printf "  resident memory:        kelvash %d kB, bare window %d kB, ratio %.2f\n", k, b, k / b}'
