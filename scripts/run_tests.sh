#!/usr/bin/env bash
# run_tests.sh PRESET: every test of a CMake test preset. A pass prints the summary; a failure
# prints each failing test in full, without the lines of those that passed.
set -uo pipefail
preset=${1:?usage: run_tests.sh PRESET}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ctest --preset "$preset" -j "$(nproc)" >"$log" 2>&1; then
    grep -E 'tests passed|Total Test time' "$log"
    exit 0
fi
grep -vE '^ *Start +[0-9]+: |Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log"
exit 1
