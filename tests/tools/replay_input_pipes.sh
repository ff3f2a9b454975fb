#!/usr/bin/env bash
# End to end: kelvash-replay on inputs that are not plain files, as a user may give them: a device
# with no line end, large pipes, a named pipe, a journal cut short by a crash. Each input is read
# as it comes, once, in memory that does not grow with it.
set -euo pipefail

program=${1:?usage: replay_input_pipes.sh path/to/kelvash-replay}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Address space for the program and a little more: far less than the inputs below, which are
# read through, never kept. A guard against a hang, too: a correct run takes a moment.
memory_kb=200000
guard=60
run_capped() {
    (
        ulimit -v "$memory_kb"
        exec timeout "$guard" "$program" "$@"
    )
}

# A device of endless NUL bytes: refused at its first line, at once.
status=0
run_capped /dev/zero >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "/dev/zero gave status $status: $(head -c 300 "$work/err")"
grep -q '^/dev/zero:1: .*a NUL byte at column 1' "$work/err" ||
    fail "no place of the first bad byte: $(head -c 300 "$work/err")"
[ ! -s "$work/out" ] || fail "stdout for /dev/zero"

# 300 MB of blank lines after one spin, in each form, through a pipe: one spin replayed.
padding() {
    yes "$(printf '%200s')" | head -c 300000000 || true
}
check_one_spin() {
    local what=$1
    shift
    status=0
    run_capped "$@" /dev/stdin >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "$what gave status $status: $(head -c 300 "$work/err")"
    grep -Eq '^Spins: +1$' "$work/out" || fail "$what: not one spin: $(head -c 300 "$work/out")"
}
{ printf '5\r\n' && padding; } | check_one_spin "a long log"
{ printf '5,\n' && padding; } | check_one_spin "a long list" --format list --newest-first
{ printf 'time,number,bet,result\n2026-12-15 17:06:11,17,none,\n' && padding; } |
    check_one_spin "a long record" --as-played

# A named pipe with a bad line: said once, and the program ends; it does not open the pipe again.
mkfifo "$work/fifo"
printf '5\r\n+3\r\n' >"$work/fifo" &
writer=$!
status=0
timeout "$guard" "$program" "$work/fifo" >"$work/out" 2>"$work/err" || status=$?
kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true
[ "$status" -eq 2 ] || fail "a named pipe with a bad line gave status $status (124: it hung)"
[ "$(cat "$work/err")" = "$work/fifo:2: \"+3\": a sign at column 1; a line holds one number 0..36 in plain digits, perhaps with blanks around it" ] ||
    fail "the named pipe's message: $(cat "$work/err")"

# A journal whose last line end a crash cut between CR and LF: its last spin counts.
printf '5\r\n17\r' >"$work/cut.txt"
"$program" "$work/cut.txt" >"$work/out" 2>"$work/err" || fail "exit $? on a journal cut short"
grep -Eq '^Spins: +2$' "$work/out" || fail "not two spins: $(cat "$work/out") $(cat "$work/err")"

# A record whose result its number cannot give its bet: 17 is black.
printf 'time,number,bet,result\n2026-12-15 17:06:11,17,Red,won\n' >"$work/record.csv"
status=0
"$program" --as-played "$work/record.csv" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "an impossible result gave status $status"
grep -q "record.csv:2: the result \"won\" with the bet Red on 17; Red loses on 17" "$work/err" ||
    fail "the impossible result's message: $(cat "$work/err")"
echo "PASS"
