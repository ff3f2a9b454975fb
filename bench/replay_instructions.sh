#!/usr/bin/env bash
# replay_instructions.sh BUILD_DIR [SPINS]: what a replayed spin costs in instructions, counted by
# callgrind, so that the figure is the same on any machine and under any load. Each case runs
# twice, with SPINS random spins more and without them; the difference over SPINS is one spin's
# cost, start-up and exit left out. The bare replay (bench/replay_driver) in both modes and with the
# Safe Level slider moved, then kelvash-replay --random as a player runs it, without and with
# --csv; each figure that has a goal is printed beside it, and the --csv replay's cost against the
# plain one's with its own.
set -euo pipefail
build=${1:?usage: replay_instructions.sh BUILD_DIR [SPINS]}
spins=${2:-20000}
command -v valgrind >/dev/null || { echo "replay_instructions.sh: valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The goals: instructions a spin of kelvash-replay --random, and how much more --csv may cost.
readonly spinGoal=400
readonly csvGoal=1.3

# instructions PROGRAM ARGS...: the instructions callgrind counts over the whole run.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >/dev/null 2>"$work/log" ||
        { cat "$work/log" >&2; return 1; }
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$work/out"
}

# perSpin PROGRAM ARGS_WITH_SPINS -- ARGS_WITHOUT: one spin's instructions, rounded.
perSpin() {
    local program=$1 with=() without=()
    shift
    while [[ $1 != -- ]]; do with+=("$1"); shift; done
    shift
    without=("$@")
    local full empty
    full=$(instructions "$program" "${with[@]}")
    empty=$(instructions "$program" "${without[@]}")
    awk -v full="$full" -v empty="$empty" -v n="$spins" 'BEGIN { printf "%.0f", (full - empty) / n }'
}

# line LABEL FIGURE [GOAL]: one line of the report.
line() {
    printf "  %-34s %7s instructions a spin%s\n" "$1" "$2" "${3:+ (goal: at most $3)}"
}

echo "Instructions a replayed spin (callgrind, $spins random spins more against fewer):"
driver=$build/bench/replay_driver
line "replay, mode 2" "$(perSpin "$driver" "$spins" 2 -- 0 2)"
line "replay, mode 1" "$(perSpin "$driver" "$spins" 1 -- 0 1)"
line "replay, mode 2, slider at 4" "$(perSpin "$driver" "$spins" 2 4 -- 0 2 4)"
cli=$build/tools/kelvash-replay
if [[ -x $cli ]]; then
    # It asks for one spin at least: one against SPINS more.
    plain=$(perSpin "$cli" --random $((spins + 1)) -- --random 1)
    csv=$(perSpin "$cli" --random $((spins + 1)) --csv -- --random 1 --csv)
    line "kelvash-replay --random" "$plain" "$spinGoal"
    line "kelvash-replay --random --csv" "$csv"
    awk -v csv="$csv" -v plain="$plain" -v goal="$csvGoal" 'BEGIN {
        printf "  %-34s %7.2f times the plain replay (goal: at most %s)\n", "--csv against without", csv / plain, goal
    }'
fi
