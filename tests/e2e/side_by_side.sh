#!/usr/bin/env bash
# End to end on laptop screens: at 1366x768 scaled 1.5 and 1920x1080 scaled 2, --figures opens
# the board and its companion side by side, neither over the other and both on the screen;
# Ctrl+Z and Ctrl+Y typed in the companion take a spin back and put it back; closing the board as
# the window manager does (WM_DELETE_WINDOW) ends the program with status 0, and the next start
# opens the companion again, still beside the board.
set -euo pipefail
program=${1:?usage: side_by_side.sh path/to/kelvash}
work=$(mktemp -d)
app_pid=""
source "$(dirname "$0")/../../scripts/xvfb.sh"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

journal() {  # the journal's spins on one line; none without a journal, as after undoing all
    local files=("$work"/sessions/*.txt)
    [ -f "${files[0]}" ] && tr -d '\r' <"${files[0]}" | tr '\n' ' ' || true
}
# apart SCREEN: both windows wholly on the WIDTHxHEIGHT screen, and neither over the other.
apart() {
    local screen_w=${1%x*} screen_h=${1#*x} main figures
    main=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)
    figures=$(xdotool search --sync --onlyvisible --name '^Session figures$' | head -n1)
    sleep 1  # placed once shown
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$figures")"
    for box in "$mx $my $mw $mh board" "$X $Y $WIDTH $HEIGHT companion"; do
        set -- $box
        [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_w" ] &&
            [ $(($2 + $4)) -le "$screen_h" ] ||
            { echo "FAIL: on $screen the $5 (${3}x${4}+$1+$2) is not wholly on the screen"; exit 1; }
    done
    [ $((X + WIDTH)) -le "$mx" ] || [ "$X" -ge $((mx + mw)) ] ||
        [ $((Y + HEIGHT)) -le "$my" ] || [ "$Y" -ge $((my + mh)) ] ||
        { echo "FAIL: on $screen the companion (${WIDTH}x${HEIGHT}+$X+$Y) covers the board (${mw}x${mh}+$mx+$my)"; exit 1; }
    echo "$screen: board ${mw}x${mh}+$mx+$my, companion ${WIDTH}x${HEIGHT}+$X+$Y"
    figures_id=$figures main_id=$main
}
# Asks the window to close, as a window manager's close button does.
close_as_the_window_manager_does() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import sys
from Xlib import X, display, protocol

server = display.Display()
window = server.create_resource_object("window", int(sys.argv[1]))
protocols = server.intern_atom("WM_PROTOCOLS")
event = protocol.event.ClientMessage(
    window=window, client_type=protocols,
    data=(32, [server.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
server.flush()
PYTHON
}

for setting in "1366x768 1.5" "1920x1080 2"; do
    set -- $setting
    screen=$1 scale=$2
    start_xvfb "${screen}x24"
    export XDG_CONFIG_HOME="$work/config-$screen" QT_SCALE_FACTOR=$scale
    rm -rf "$work/sessions"
    "$program" --figures --journal-dir "$work/sessions" >"$work/app.log" 2>&1 &
    app_pid=$!
    apart "$screen"

    xdotool windowfocus --sync "$figures_id"
    xdotool type --delay 50 "5"
    xdotool key Return
    [ "$(journal)" = "5 " ] || sleep 0.5
    [ "$(journal)" = "5 " ] || { echo "FAIL: the typed spin was journaled as $(journal)"; exit 1; }
    # Undo is taken once the board is free again, after the calculation.
    for _ in $(seq 60); do
        xdotool key ctrl+z
        sleep 0.25
        [ "$(journal)" = "" ] && break
    done
    [ "$(journal)" = "" ] || { echo "FAIL: Ctrl+Z left $(journal)"; exit 1; }
    xdotool key ctrl+y
    sleep 0.5
    [ "$(journal)" = "5 " ] || { echo "FAIL: Ctrl+Y left the journal as '$(journal)'"; exit 1; }

    close_as_the_window_manager_does "$main_id"
    for _ in $(seq 40); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.25
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || { echo "FAIL: closing the board ended the program with $status"; exit 1; }

    # Remembered as open: it comes back with the board, still beside it.
    "$program" --journal-dir "$work/sessions" >"$work/again.log" 2>&1 &
    app_pid=$!
    apart "$screen"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    stop_xvfb
done
echo "PASS"
