#!/usr/bin/env bash
# readme_pictures.sh [BUILD_DIR]: the README's pictures, made from the built programs so that they
# never drift from them: doc/screenshot.png, the window after eight spins under Xvfb;
# doc/companion.png and doc/companion-1.5.png, the session figures beside the window after forty
# spins on a 1366x768 screen at 1 and 1.5 times; doc/wheel.png, their Wheel page at 1 time;
# doc/money.png and doc/sessions.png, their Money page with a martingale and their Sessions page
# over three past sessions; and doc/chart.png, a chart drawn by kelvash-replay.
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

# wait_still WINDOW: until the window has stood still for three seconds (ten minutes at most), as
# the board does once the spins typed have all gone in.
wait_still() {
    local still=0 before="" now waited=0
    while [ "$still" -lt 3 ] && [ "$waited" -lt 600 ]; do
        sleep 1
        waited=$((waited + 1))
        now=$(import -window "$1" rgb:- | md5sum)
        if [ "$now" = "$before" ]; then still=$((still + 1)); else still=0; fi
        before=$now
    done
}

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
    # one calculation at a time.
    xdotool type --delay 20 "17 32 0 21 8 36 19 5 11 30 2 26 14 7 33 25 3 22 9 31 \
12 35 1 28 16 4 23 34 10 27 6 18 29 13 24 36 20 15 8 19"
    xdotool key Return
    wait_still "$id"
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

# past_session FOLDER STEM TABLE NUMBERS...: a session as the window keeps it, a journal and its
# record, Red lit at each spin and 5 chips staked on it from a bankroll of 200.
past_session() {
    local folder=$1 stem=$2 table=$3 bankroll=200 second=0 number result
    shift 3
    local date=${stem%_*} time=${stem#*_}
    time=${time//-/:}
    printf 'time,number,bet,result,stake,bankroll,table\n' >"$folder/$stem-as-played.csv"
    : >"$folder/$stem.txt"
    for number in "$@"; do
        case " 1 3 5 7 9 12 14 16 18 19 21 23 25 27 30 32 34 36 " in
            *" $number "*) result=won bankroll=$((bankroll + 5)) ;;
            *) result=lost bankroll=$((bankroll - 5)) ;;
        esac
        printf '%s\r\n' "$number" >>"$folder/$stem.txt"
        printf '%s %s:%02d,%s,Red,%s,5,%s,%s\n' "$date" "${time%:*}" "$second" "$number" \
            "$result" "$bankroll" "$table" >>"$folder/$stem-as-played.csv"
        second=$((second + 1))
    done
}

# The Money page with a martingale after fourteen spins at "Salon 2", then the Sessions page with
# this session and three before it.
stop_xvfb
start_xvfb 1366x768x24
config=$(mktemp -d)
journals=$(mktemp -d)
mkdir -p "$config/kelvash"
printf '[money]\non=true\nplan=martingale\nunit=5\nbankroll=200\ntable_max=100\ntarget=50\n' \
    >"$config/kelvash/kelvash.conf"
past_session "$journals" 2026-12-12_20-15-00 "Salon 1" 4 19 32 0 15 21 2 25 17 34 6 27 13 36 11
past_session "$journals" 2026-12-13_21-40-00 "Salon 2" 30 8 23 10 5 24 16 33 1 20 14 31 9 22 18
past_session "$journals" 2026-12-15_19-05-00 "Salon 2" 29 7 28 12 35 3 26 0 32 15 19 4 21 2 25
XDG_CONFIG_HOME="$config" "$build/ui/kelvash" --journal-dir "$journals" --table "Salon 2" \
    --figures >/dev/null 2>&1 &
app_pid=$!
id=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)
figures=$(xdotool search --sync --onlyvisible --name '^Session figures$' | head -n1)
xdotool windowfocus --sync "$figures"
xdotool type --delay 20 "17 32 0 21 8 36 19 5 11 30 2 26 14 7"
xdotool key Return
wait_still "$id"
eval "$(xdotool getwindowgeometry --shell "$figures")"
xdotool key alt+m
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$root/doc/money.png"
xdotool key alt+s
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$root/doc/sessions.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
rm -rf "$config" "$journals"

"$build/tools/kelvash-replay" --random 10000 --seed 2026 --chart "$root/doc/chart.png" >/dev/null
echo "wrote doc/screenshot.png, doc/companion.png, doc/companion-1.5.png, doc/wheel.png," \
    "doc/money.png, doc/sessions.png and doc/chart.png"
