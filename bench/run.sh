#!/usr/bin/env bash
# run.sh BUILD_DIR: every benchmark over one build. The engine, the replay, the click and
# staking (a bet through a plan, the exact figures of a million-state chain) in Google
# Benchmark; kelvash-replay on 1,000,000 random spins as a player runs it; the window's start
# against a bare Qt window at 1x, 1.5x and 2x.
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR}
here=$(dirname "$0")

"$build/bench/kelvash_bench"

echo
echo "kelvash-replay --random 1000000 --seed 1, three runs:"
for _ in 1 2 3; do
    /usr/bin/time -f "  %U s user, %M kB peak" "$build/tools/kelvash-replay" --random 1000000 \
        --seed 1 >/dev/null
done

echo
for scale in 1 1.5 2; do
    "$here/startup.sh" "$build/ui/kelvash" "$build/bench/bare_window" 20 "$scale"
done
