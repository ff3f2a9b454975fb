#!/usr/bin/env bash
# thread_scaling.sh BUILD_DIR: kelvash-replay --sessions on one thread and on two, the same
# sessions alternately, three rounds, the fastest of each kept: two threads on an idle machine
# should do at least 1.8 times one thread's spins a second. The load average is printed beside
# the figure, since a busy machine lends the second thread less.
set -euo pipefail
build=${1:?usage: thread_scaling.sh BUILD_DIR}
replay=$build/tools/kelvash-replay
rounds=3

# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"

echo "Threads for --sessions (fastest of $rounds rounds; load average $(cut -d' ' -f1-3 /proc/loadavg)):"
# The window's picks on sessions that play all their spins, and a fixed bet under a plan that
# ends most sessions early, where the threads meet most often.
while IFS='|' read -r label args; do
    read -ra words <<<"$args"
    one=() two=()
    for _ in $(seq "$rounds"); do
        one+=("$(seconds "$replay" "${words[@]}" --jobs 1)")
        two+=("$(seconds "$replay" "${words[@]}" --jobs 2)")
    done
    awk -v label="$label" -v a="$(fastest "${one[@]}")" -v b="$(fastest "${two[@]}")" 'BEGIN {
        printf "  %-36s 1 thread %.3f s, 2 threads %.3f s: %.2fx (goal: at least 1.8x)\n",
               label, a, b, a / b }'
done <<'CASES'
the picks, 2,000 sessions of 1,000|--random 1000 --sessions 2000
--bet Red, martingale, 100,000|--random 1000 --sessions 100000 --stake martingale --bankroll 1023 --table-max 512 --stop-win 100 --bet Red
CASES
