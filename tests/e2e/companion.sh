#!/usr/bin/env bash
# End to end: the companion window beside the built program in a real X server. --figures opens
# "Session figures" beside the window; a right click on the board opens a menu and records
# nothing; numbers typed into the companion are recorded, journaled and set down in the record
# beside the journal, both private to the player; Undo takes the last one out of both; keys
# pressed on the main window do nothing; a line of several numbers goes in one by one, in order;
# and the main window looks exactly as it does without the companion.
set -euo pipefail

program=${1:?usage: companion.sh path/to/kelvash}
work=$(mktemp -d)
app_pid=""
source "$(dirname "$0")/../../scripts/xvfb.sh"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768x24
# Settings of its own: whether the companion was open is remembered from run to run.
export XDG_CONFIG_HOME="$work/config"

origin_x=314
origin_y=168
main_shot() {  # the main window's client area, as a PNG at $1
    import -window root -crop 441x256+${origin_x}+${origin_y} +repage "$1"
}
journal() {  # the journal's bytes, as od shows them
    local files=("$work"/sessions/*.txt)
    [ -f "${files[0]}" ] && od -An -c "${files[0]}" | tr -s ' ' || echo "(none)"
}
record() {  # the record's rows without their time, stakes or table: "number,bet,result" each
    local files=("$work"/sessions/*-as-played.csv)
    [ -f "${files[0]}" ] && tail -n +2 "${files[0]}" | cut -d, -f2-4 | tr '\n' ' ' || echo "(none)"
}
wait_unlocked() {  # until zero's tile shows lit again
    for _ in $(seq 80); do
        import -window root "$work/now.png"
        [ "$(convert "$work/now.png" -format "%[pixel:p{$((origin_x + 23)),$((origin_y + 132))}]" info:)" = "$zero_lit" ] && return 0
        sleep 0.25
    done
    echo "FAIL: the board stayed locked"
    exit 1
}

# Without the companion: the main window as it is laid out.
"$program" --journal-dir "$work/plain" >"$work/plain.log" 2>&1 &
app_pid=$!
xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' >/dev/null
sleep 1
main_shot "$work/plain.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

"$program" --figures --journal-dir "$work/sessions" >"$work/app.log" 2>&1 &
app_pid=$!
main=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)
figures=$(xdotool search --sync --onlyvisible --name '^Session figures$' | head -n1)
sleep 1
main_shot "$work/beside.png"
[ "$(compare -metric AE "$work/plain.png" "$work/beside.png" null: 2>&1)" = "0" ] ||
    { echo "FAIL: the main window looks different beside the companion"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$figures")"
[ $((X + WIDTH)) -le "$origin_x" ] || [ "$X" -ge $((origin_x + 441)) ] ||
    [ $((Y + HEIGHT)) -le "$origin_y" ] || [ "$Y" -ge $((origin_y + 256)) ] ||
    { echo "FAIL: the companion stands over the window (${WIDTH}x${HEIGHT}+$X+$Y)"; exit 1; }
zero_lit=$(convert "$work/beside.png" -format "%[pixel:p{23,132}]" info:)

# A right click on tile 19 opens the menu and records nothing.
windows_before=$(xdotool search --onlyvisible --name '' | wc -l)
xdotool mousemove $((origin_x + 248)) $((origin_y + 164)) click 3
sleep 0.5
windows_menu=$(xdotool search --onlyvisible --name '' | wc -l)
[ "$windows_menu" -gt "$windows_before" ] || { echo "FAIL: no menu on a right click"; exit 1; }
xdotool key Escape
sleep 0.3
[ "$(journal)" = "(none)" ] || { echo "FAIL: a right click recorded $(journal)"; exit 1; }

# Numbers typed into the companion are spins.
xdotool windowfocus --sync "$figures"
xdotool type --delay 50 "19"
xdotool key Return
sleep 0.3
wait_unlocked
xdotool type --delay 50 "5"
xdotool key Return
sleep 0.3
wait_unlocked
[ "$(journal)" = " 1 9 \r \n 5 \r \n" ] || { echo "FAIL: typed spins journaled as $(journal)"; exit 1; }
# In the warm-up no bet is lit.
[ "$(record)" = "19,none, 5,none, " ] || { echo "FAIL: typed spins recorded as $(record)"; exit 1; }
modes=$(stat -c %a "$work/sessions" "$work"/sessions/* | tr '\n' ' ')
[ "$modes" = "700 600 600 " ] || { echo "FAIL: the session's folder and files have modes $modes"; exit 1; }

# Undo takes the last spin out of the journal and the record.
xdotool key ctrl+z
sleep 0.5
[ "$(journal)" = " 1 9 \r \n" ] || { echo "FAIL: after Undo the journal holds $(journal)"; exit 1; }
[ "$(record)" = "19,none, " ] || { echo "FAIL: after Undo the record holds $(record)"; exit 1; }

# Keys on the main window do nothing.
main_shot "$work/before_keys.png"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --window "$main" 7 Return ctrl+z ctrl+y
sleep 0.5
[ "$(journal)" = " 1 9 \r \n" ] || { echo "FAIL: keys on the main window changed the journal to $(journal)"; exit 1; }
main_shot "$work/after_keys.png"
[ "$(compare -metric AE "$work/before_keys.png" "$work/after_keys.png" null: 2>&1)" = "0" ] ||
    { echo "FAIL: keys on the main window changed it"; exit 1; }

# A line of the table's last results: the first goes in at once, the others wait for the board
# and follow it one a calculation, in order.
xdotool windowfocus --sync "$figures"
xdotool type --delay 20 "17 4 32"
xdotool key Return
sleep 0.3
[ "$(journal)" = " 1 9 \r \n 1 7 \r \n" ] ||
    { echo "FAIL: the line's first spin did not go in alone: $(journal)"; exit 1; }
for _ in $(seq 120); do
    [ "$(journal)" = " 1 9 \r \n 1 7 \r \n 4 \r \n 3 2 \r \n" ] && break
    sleep 0.25
done
[ "$(record)" = "19,none, 17,none, 4,none, 32,none, " ] ||
    { echo "FAIL: the line was recorded as $(record)"; exit 1; }
echo "PASS"
