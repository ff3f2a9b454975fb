#!/usr/bin/env bash
# kelvash-replay under a cap on its address space, on input and options chosen to hurt it: each
# run ends by itself within a bounded time, with status 0, or 1 or 2 and its reason on stderr;
# never by a signal. Ordinary runs need less than 150 MB of address space, an exact solve at its
# memory bound about 600 MB.
set -uo pipefail

program=${1:?usage: replay_limits.sh path/to/kelvash-replay}
work=$(mktemp -d)
writer=
cleanup() {
    if [ -n "$writer" ]; then
        kill "$writer" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
memory_kb=786432
seconds=60
failed=0

# check NAME STATUSES PATTERN ARGS...: the run under the cap ends with one of STATUSES; unless it
# ends with 0, stderr says why, in words that match PATTERN (grep -E).
check() {
    local name=$1 statuses=$2 pattern=$3
    shift 3
    local status=0
    (
        ulimit -v "$memory_kb"
        exec timeout -s KILL "$seconds" "$program" "$@"
    ) </dev/null >"$work/out" 2>"$work/err" || status=$?
    local verdict=
    if [ "$status" -eq 137 ]; then
        verdict="killed: no end within $seconds s, or signal 9"
    elif [ "$status" -gt 128 ]; then
        verdict="ended by signal $((status - 128))"
    elif [[ " $statuses " != *" $status "* ]]; then
        verdict="status $status, not one of $statuses"
    elif [ "$status" -ne 0 ] && ! grep -Eq -- "$pattern" "$work/err"; then
        verdict="status $status without a reason matching '$pattern'"
    fi
    if [ -n "$verdict" ]; then
        echo "FAIL: $name: $verdict; stderr: $(head -c 300 "$work/err")"
        failed=1
    else
        echo "ok: $name (status $status)"
    fi
}

# Input that never ends: refused at its first bad line, with its file and line.
check "/dev/zero as a log" "2" "^/dev/zero:1: " /dev/zero

# A long bad pipe: a named pipe that is written a bad line for ever, until its reader goes.
mkfifo "$work/pipe"
yes 99 >"$work/pipe" 2>/dev/null &
writer=$!
check "a named pipe of bad lines" "2" "/pipe:1: " "$work/pipe"
kill "$writer" 2>/dev/null
writer=

check "ten billion sessions" "2" "--sessions: must be a whole number from 1 to " \
    --random 10 --sessions 10000000000
check "more threads than the address space holds" "0 1" "cannot start thread" \
    --random 10 --sessions 100000 --jobs 4096
check "a delay of a thousand million million ms" "2" "--delay: must be a whole number from 0 to " \
    --random 100 --delay 1000000000000000
check "a delay near the largest 64-bit number" "2" "--delay: must be a whole number from 0 to " \
    --random 100 --delay 9223372036854775000
check "an exact solve of a line of a thousand numbers" "2" "--exact: not solved: " \
    --random 100 --stake labouchere --line "$(seq -s ' ' 1 1000)" --bankroll 100000 \
    --stop-win 100 --exact

# A log whose name is not UTF-8, in JSON, which must be.
name=$(printf 'spins\377.txt')
printf '5\n17\n0\n' >"$work/$name"
check "JSON of a log named in bytes that are not UTF-8" "0" "" --json "$work/$name"
if ! iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1; then
    echo "FAIL: the JSON of a log named in bytes that are not UTF-8 is not UTF-8"
    failed=1
fi

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "PASS"
