#!/usr/bin/env bash
# replay_memory.sh BUILD_DIR: a replay's peak memory does not grow with its length: kelvash-replay
# --random over 10^6 and over 10^8 spins, each's peak resident size as /usr/bin/time reports it,
# and their difference beside its goal. 10^8 spins take a few seconds a million on a Release build
# (under a minute on a free core), so the long run stays the length the goal names.
set -euo pipefail
build=${1:?usage: replay_memory.sh BUILD_DIR}
cli=$build/tools/kelvash-replay
[[ -x $cli ]] || { echo "replay_memory.sh: no $cli" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "replay_memory.sh: /usr/bin/time is not installed" >&2; exit 1; }

# The goal: the longer replay's peak within this many kB of the shorter one's.
readonly goalKb=1024

# peakKb SPINS: the peak resident size of a replay of SPINS random spins, in kB.
peakKb() {
    local report
    report=$(mktemp)
    /usr/bin/time -f %M -o "$report" "$cli" --random "$1" >/dev/null
    cat "$report"
    rm -f "$report"
}

echo "Peak memory of kelvash-replay --random:"
short=$(peakKb 1000000)
long=$(peakKb 100000000)
printf "  %-34s %7s kB\n" "10^6 spins" "$short"
printf "  %-34s %7s kB\n" "10^8 spins" "$long"
apart=$((long > short ? long - short : short - long))
printf "  %-34s %7s kB apart (goal: at most %s kB)\n" "10^8 against 10^6" "$apart" "$goalKb"
