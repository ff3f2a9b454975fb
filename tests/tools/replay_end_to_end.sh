#!/usr/bin/env bash
# End to end: the built kelvash-replay as a user runs it, on a small log, a bad log, random spins
# and a chart, with no display.
set -euo pipefail

program=${1:?usage: replay_end_to_end.sh path/to/kelvash-replay VERSION}
version=${2:?usage: replay_end_to_end.sh path/to/kelvash-replay VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# The hand-checked log: 2 bets placed, 1 won.
printf '1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n20\r\n0\r\n' >"$work/hand.txt"
"$program" "$work/hand.txt" >"$work/out" 2>"$work/err" || fail "exit $? on a good log"
grep -Eq '^Bets placed: +2 ' "$work/out" || fail "no 2 bets placed: $(cat "$work/out")"
grep -Eq '^Bets won: +1 = 50.00% ' "$work/out" || fail "no 1 bet won"
[ ! -s "$work/err" ] || fail "stderr on success: $(cat "$work/err")"

# A bad line after a good log: its place on stderr, status 2, nothing on stdout.
printf '1\n99\n' >"$work/bad.txt"
status=0
"$program" --csv "$work/hand.txt" "$work/bad.txt" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a bad log gave status $status"
[ ! -s "$work/out" ] || fail "stdout after a bad log: $(cat "$work/out")"
grep -q "bad.txt:2: " "$work/err" || fail "no place of the bad line: $(cat "$work/err")"

# A folder of sessions: its records oldest first, chosen by day and table; one that leaves no
# record is refused with the folder's name.
mkdir "$work/sessions"
header='time,number,bet,result,stake,bankroll,table'
printf '%s\n2026-12-16 10:00:00,4,Odd,lost,20,30,Main\n' "$header" \
    >"$work/sessions/a-as-played.csv"
printf '%s\n2026-12-15 17:00:00,5,Odd,won,10,110,Salon 2\n' "$header" \
    >"$work/sessions/b-as-played.csv"
printf 'time,number,bet,result\n2026-12-16 21:00:00,32,Red,won\n' \
    >"$work/sessions/c-as-played.csv"
"$program" --csv "$work/sessions" >"$work/out" 2>"$work/err" || fail "exit $? on a folder"
[ "$(grep -v '^#' "$work/out" | cut -d, -f2)" = "$(printf 'time\n2026-12-15 17:00:00\n2026-12-16 10:00:00\n2026-12-16 21:00:00')" ] ||
    fail "the folder's rows out of order: $(cat "$work/out")"
"$program" --since 2026-12-16 --table Main "$work/sessions" >"$work/out" 2>"$work/err" ||
    fail "exit $? choosing in a folder"
grep -Eq '^As played: +1 session record in .*/sessions, from 2026-12-16 on, at the table "Main"$' \
    "$work/out" || fail "the choice: $(cat "$work/out")"
grep -Eq '^Net: +-20 chips$' "$work/out" || fail "the chips of the choice: $(cat "$work/out")"
status=0
"$program" --table 'Salon 9' "$work/sessions" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] || fail "a choice of none gave status $status"
grep -q 'sessions: none of its 3 session records is at the table "Salon 9"' "$work/err" ||
    fail "no folder named: $(cat "$work/err")"
status=0
"$program" --since 2026-12-16 "$work/hand.txt" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q '^Usage: ' "$work/err" || fail "--since of a log gave status $status"

# A FILE of - reads standard input: a log, a list with --format list, and a list without it,
# refused with the option that reads it.
"$program" - <"$work/hand.txt" >"$work/out" 2>"$work/err" || fail "exit $? on a log on stdin"
grep -Eq '^Replayed: +standard input$' "$work/out" || fail "stdin unnamed: $(cat "$work/out")"
grep -Eq '^Bets placed: +2 ' "$work/out" || fail "stdin's log not replayed: $(cat "$work/out")"
printf '0, 20, 1, 1, 1, 1, 1, 1, 1\n' >"$work/list.txt"
"$program" --format list --newest-first - <"$work/list.txt" >"$work/out" 2>"$work/err" ||
    fail "exit $? on a list on stdin"
grep -Eq '^Bets placed: +2 ' "$work/out" || fail "stdin's list not replayed: $(cat "$work/out")"
status=0
"$program" - <"$work/list.txt" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] || fail "a list as a log on stdin gave status $status"
grep -q '^standard input:1: ' "$work/err" || fail "stdin's line unnamed: $(cat "$work/err")"
grep -qx 'kelvash-replay: standard input looks comma-separated: add --format list' "$work/err" ||
    fail "no hint for a list on stdin: $(cat "$work/err")"

status=0
"$program" --bogus >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] && grep -q '^Usage: ' "$work/err" ||
    fail "a bad option gave status $status"

[ "$("$program" --version)" = "kelvash-replay $version" ] || fail "the version"

# Random spins as CSV: the header, one row a spin, the summary as comments; no progress on a
# stderr that is no terminal.
"$program" --random 3000 --seed 5 --csv >"$work/out" 2>"$work/err" || fail "exit $? on --random"
[ "$(head -n1 "$work/out")" = "spin,time_ms,number,recorded,judged,result,Wins,Miss,run,Current_Bet,shown" ] ||
    fail "the CSV header"
[ "$(grep -vc '^#' "$work/out")" -eq 3001 ] || fail "not 3000 rows"
[ ! -s "$work/err" ] || fail "progress on a stderr that is no terminal"

# A chart without any display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$program" --random 200 --sessions 20 --chart "$work/chart.png" >/dev/null 2>"$work/err" ||
    fail "exit $? drawing the chart"
[ ! -s "$work/err" ] || fail "stderr drawing the chart: $(cat "$work/err")"
[ "$(head -c 8 "$work/chart.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "the chart is no PNG"
echo "PASS"
