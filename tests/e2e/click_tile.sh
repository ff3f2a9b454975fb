#!/usr/bin/env bash
# End to end: the built program in a real X server. The window manager must get the icon. A
# click on tile 19 must show 19 in the history strip (on red) and in the bet strip, and the
# board must be unlocked after the run. Then a click on tile 5 and a SIGKILL during its run: the
# session journal and its record still hold both, in exactly the folder --journal-dir named,
# relative and with a name that is not text.
set -euo pipefail

program=$(realpath "${1:?usage: click_tile.sh path/to/kelvash}")  # started from another folder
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

sessions=$'sessions\xff'
(cd "$work" && exec "$program" --journal-dir "$sessions" >app.log 2>&1) &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)

# The icon reaches the window manager once the window is on screen, at 32 and 64 pixels.
icon_sides() {  # the sides of the icons in _NET_WM_ICON, as "32x32 64x64"
    /usr/bin/python3 - "$window" <<'PYTHON'
import sys
from Xlib import display

server = display.Display()
window = server.create_resource_object("window", int(sys.argv[1]))
icons = window.get_full_property(server.intern_atom("_NET_WM_ICON"), 0)
data = list(icons.value) if icons else []
sides = []
while len(data) >= 2:
    sides.append(f"{data[0]}x{data[1]}")
    data = data[2 + data[0] * data[1]:]
print(" ".join(sorted(sides, key=lambda side: int(side.split("x")[0]))))
PYTHON
}
sides=""
for _ in $(seq 40); do
    sides=$(icon_sides)
    [ -n "$sides" ] && break
    sleep 0.05
done
[ "$sides" = "32x32 64x64" ] || { echo "FAIL: the window's icons are '$sides'"; exit 1; }

# With no window manager the client area's top-left corner is the window's place.
origin_x=314
origin_y=168
pixel() {  # pixel X Y of a fresh screenshot, as "r,g,b"
    import -window root "$work/shot.png"
    convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
at() { echo $((origin_x + $1)) $((origin_y + $2)); }

yellow_in_label() {  # how many yellow pixels the Current_Num label shows
    convert "$work/shot.png" -crop 15x13+$((origin_x + 209))+$((origin_y + 198)) +repage \
        -fx "r>0.5 && g>0.5 && b<0.5" -format "%[fx:round(mean*w*h)]" info:
}

# Zero's tile, lit: its green oval at the centre.
zero_lit=$(pixel $(at 23 132))
[ "$(yellow_in_label)" -eq 0 ] || { echo "FAIL: the bet strip shows a number before any spin"; exit 1; }
# Tile 19 lies at (232, 152); click its centre.
xdotool mousemove $(at 248 164) click 1
sleep 0.3
zero_locked=$(pixel $(at 23 132))
if [ "$zero_locked" = "$zero_lit" ]; then
    echo "FAIL: the board did not lock after the click ($zero_locked)"
    exit 1
fi

# The run ends within a few seconds; the board is then unlocked.
unlocked=no
for _ in $(seq 60); do
    if [ "$(pixel $(at 23 132))" = "$zero_lit" ]; then
        unlocked=yes
        break
    fi
    sleep 0.25
done
[ "$unlocked" = yes ] || { echo "FAIL: the board stayed locked"; exit 1; }

# His1 (312, 61, 17 x 11) on red, and its figures in white.
his1=$(pixel $(at 313 62))
[ "$his1" = "255,0,0" ] || { echo "FAIL: His1 is $his1, not red"; exit 1; }
convert "$work/shot.png" -crop 17x11+$((origin_x + 312))+$((origin_y + 61)) +repage "$work/his1.png"
convert "$work/his1.png" -fill black -opaque "rgb(255,0,0)" -threshold 50% -format "%[fx:mean>0]" info: |
    grep -q 1 || { echo "FAIL: no figures in His1"; exit 1; }

# Current_Num (209, 198, 15 x 13): yellow figures on black.
[ "$(yellow_in_label)" -ge 5 ] || { echo "FAIL: no number in the bet strip"; exit 1; }

# Tile 5 lies at (72, 120). Killed during its run, the program has kept both spins.
xdotool mousemove $(at 88 132) click 1
sleep 0.1
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
journals=("$work/$sessions"/*.txt)
[ ${#journals[@]} -eq 1 ] && [ -f "${journals[0]}" ] || { echo "FAIL: no single journal"; exit 1; }
[ "$(od -An -c "${journals[0]}" | tr -s ' ')" = " 1 9 \r \n 5 \r \n" ] ||
    { echo "FAIL: the journal holds $(od -An -c "${journals[0]}")"; exit 1; }
# The record's rows without their time, stakes or table; in the warm-up no bet is lit.
record="${journals[0]%.txt}-as-played.csv"
[ -f "$record" ] || { echo "FAIL: no record beside the journal"; exit 1; }
rows=$(tail -n +2 "$record" | cut -d, -f2-4 | tr '\n' ' ')
[ "$rows" = "19,none, 5,none, " ] || { echo "FAIL: the record holds $rows"; exit 1; }
echo "PASS"
