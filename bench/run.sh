#!/usr/bin/env bash
# run.sh BUILD_DIR: every benchmark over one build. The engine, the replay, the click, the
# companion's figures and its Wheel page after a spin, and staking (a bet through a plan, the
# exact figures of a million-state chain) in Google Benchmark; the exact solver's bytes a state
# and CPU seconds a million states, a solve a process, beside their goals; the instructions a
# replayed spin costs, counted by callgrind, and a replay's peak memory at two lengths;
# kelvash-replay on 1,000,000 random spins and on 10,000 sessions of 1,000 as a player runs it;
# --sessions on one thread and on two; kelvash-replay beside the numpy script a user would write
# for the same sessions; the window's start against a bare Qt window at 1x, 1.5x and 2x.
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR}
here=$(dirname "$0")

"$build/bench/kelvash_bench"

echo
"$build/bench/stake_footprint"

echo
"$here/replay_instructions.sh" "$build"

echo
"$here/replay_memory.sh" "$build"

echo
echo "kelvash-replay --random 1000000 --seed 1, three runs:"
for _ in 1 2 3; do
    /usr/bin/time -f "  %e s wall, %U s user, %M kB peak" "$build/tools/kelvash-replay" --random 1000000 \
        --seed 1 >/dev/null
done
echo "kelvash-replay --random 1000 --sessions 10000, one run:"
/usr/bin/time -f "  %e s wall, %U s user, %M kB peak" "$build/tools/kelvash-replay" --random 1000 \
    --sessions 10000 >/dev/null

echo
"$here/thread_scaling.sh" "$build"
echo
"$here/numpy_ratio.sh" "$build"

echo
for scale in 1 1.5 2; do
    "$here/startup.sh" "$build/ui/kelvash" "$build/bench/bare_window" 20 "$scale"
done
