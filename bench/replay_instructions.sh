#!/usr/bin/env bash
# replay_instructions.sh BUILD_DIR [SPINS]: what a replayed spin costs in instructions, counted by
# callgrind, so that the figure is the same on any machine and under any load. Each case runs
# twice, with SPINS random spins more and without them; the difference over SPINS is one spin's
# cost, start-up and exit left out. The bare replay (bench/replay_driver) in both modes and with the
# Safe Level slider moved, then kelvash-replay --random as a player runs it.
set -euo pipefail
build=${1:?usage: replay_instructions.sh BUILD_DIR [SPINS]}
spins=${2:-20000}
command -v valgrind >/dev/null || { echo "replay_instructions.sh: valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# instructions PROGRAM ARGS...: the instructions callgrind counts over the whole run.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log" ||
        { cat "$work/log" >&2; return 1; }
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$work/out"
}

# perSpin LABEL PROGRAM ARGS_WITH_SPINS -- ARGS_WITHOUT: one line of the report.
perSpin() {
    local label=$1 program=$2 with=() without=()
    shift 2
    while [[ $1 != -- ]]; do with+=("$1"); shift; done
    shift
    without=("$@")
    local full empty
    full=$(instructions "$program" "${with[@]}")
    empty=$(instructions "$program" "${without[@]}")
    awk -v label="$label" -v full="$full" -v empty="$empty" -v n="$spins" \
        'BEGIN { printf "  %-34s %7.0f instructions a spin\n", label, (full - empty) / n }'
}

echo "Instructions a replayed spin (callgrind, $spins random spins more against fewer):"
driver=$build/bench/replay_driver
perSpin "replay, mode 2" "$driver" "$spins" 2 -- 0 2
perSpin "replay, mode 1" "$driver" "$spins" 1 -- 0 1
perSpin "replay, mode 2, slider at 4" "$driver" "$spins" 2 4 -- 0 2 4
cli=$build/tools/kelvash-replay
if [[ -x $cli ]]; then
    # It asks for one spin at least: one against SPINS more.
    perSpin "kelvash-replay --random" "$cli" --random $((spins + 1)) -- --random 1
    perSpin "kelvash-replay --random --csv" "$cli" --random $((spins + 1)) --csv -- --random 1 --csv
fi
