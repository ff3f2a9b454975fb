#!/usr/bin/env bash
# readme_pictures.sh [BUILD_DIR]: the README's pictures, made from the built programs so that they
# never drift from them: doc/screenshot.png, the window after eight spins under Xvfb;
# doc/companion.png and doc/companion-1.5.png, the session figures beside the window after forty
# spins on a 1366x768 screen at 1 and 1.5 times; doc/wheel.png, their Wheel page at 1 time; and
# doc/chart.png, a chart drawn by kelvash-replay.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build}
app_pid=""
source "$root/scripts/xvfb.sh"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
mkdir -p "$root/doc"
start_xvfb 1024x768x24

"$build/ui/kelvash" --no-journal >/dev/null 2>&1 &
app_pid=$!
id=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$id")"
# A tile's centre: zero left of the columns, then N in column (N-1)/3, row (N-1)%3 from below.
centre() {
    if [ "$1" -eq 0 ]; then
        echo $((X + 23)) $((Y + 132))
    else
        echo $((X + 56 + 32 * (($1 - 1) / 3))) $((Y + 164 - 32 * (($1 - 1) % 3)))
    fi
}
# Eight spins: the warm-up of six, then two judged; each run ends before the next click.
for n in 17 32 0 21 8 36 19 5; do
    xdotool mousemove $(centre "$n") click 1
    sleep 2.5
done
xdotool mousemove 0 0
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$root/doc/screenshot.png"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# companion SCREEN SCALE FILE [WHEEL_FILE]: the session figures where they open beside the board on
# a laptop's screen, after forty spins typed into them; settings of its own. The picture holds
# both windows; WHEEL_FILE, if given, the session figures alone on their Wheel page.
companion() {
    stop_xvfb
    start_xvfb "$1x24"
    local config
    config=$(mktemp -d)
    XDG_CONFIG_HOME="$config" QT_SCALE_FACTOR=$2 "$build/ui/kelvash" --no-journal --figures \
        >/dev/null 2>&1 &
    app_pid=$!
    local id figures
    id=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)
    figures=$(xdotool search --sync --onlyvisible --name '^Session figures$' | head -n1)
    xdotool windowfocus --sync "$figures"
    # The forty spins typed as one line, as a table's display lists them: the board takes them
    # one calculation at a time. Done once the board has stood still for three seconds (ten
    # minutes at most).
    xdotool type --delay 20 "17 32 0 21 8 36 19 5 11 30 2 26 14 7 33 25 3 22 9 31 \
12 35 1 28 16 4 23 34 10 27 6 18 29 13 24 36 20 15 8 19"
    xdotool key Return
    local still=0 before="" now waited=0
    while [ "$still" -lt 3 ] && [ "$waited" -lt 600 ]; do
        sleep 1
        waited=$((waited + 1))
        now=$(import -window "$id" rgb:- | md5sum)
        if [ "$now" = "$before" ]; then still=$((still + 1)); else still=0; fi
        before=$now
    done
    eval "$(xdotool getwindowgeometry --shell "$id")"
    local left=$X top=$Y right=$((X + WIDTH)) bottom=$((Y + HEIGHT))
    eval "$(xdotool getwindowgeometry --shell "$figures")"
    left=$((X < left ? X : left))
    top=$((Y < top ? Y : top))
    right=$((X + WIDTH > right ? X + WIDTH : right))
    bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
    import -window root -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage "$3"
    if [ $# -ge 4 ]; then
        xdotool key alt+w
        sleep 1
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$4"
    fi
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    rm -rf "$config"
}
companion 1366x768 1 "$root/doc/companion.png" "$root/doc/wheel.png"
companion 1366x768 1.5 "$root/doc/companion-1.5.png"

"$build/tools/kelvash-replay" --random 10000 --seed 2026 --chart "$root/doc/chart.png" >/dev/null
echo "wrote doc/screenshot.png, doc/companion.png, doc/companion-1.5.png, doc/wheel.png and" \
    "doc/chart.png"
