#!/usr/bin/env bash
# readme_pictures.sh [BUILD_DIR]: the README's pictures, made from the built programs so that they
# never drift from them: doc/screenshot.png, the window after eight spins under Xvfb, and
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

"$build/tools/kelvash-replay" --random 10000 --seed 2026 --chart "$root/doc/chart.png" >/dev/null
echo "wrote doc/screenshot.png and doc/chart.png"
