#!/usr/bin/env bash
# The window on a scaled screen (QT_SCALE_FACTOR 2 and 1.5, in a real X server): that much
# larger, laid out as at 96 dpi, and its board painted at the screen's resolution rather than
# as the 96-dpi pictures stretched pixel by pixel.
set -euo pipefail
program=${1:?usage: hidpi.sh path/to/kelvash}
work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/xvfb.sh"
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1600x1200x24

# shoot SCALE: a screenshot of the window's client area at that scale, in $work/SCALE.png.
shoot() {
    QT_SCALE_FACTOR=$1 "$program" --no-journal >"$work/app.log" 2>&1 &
    local pid=$! id
    id=$(xdotool search --sync --onlyvisible --name '^Kelvash 3\.5$' | head -n1)
    sleep 1  # painted
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
# rmse A B: how far apart two pictures of one size are, 0 to 1.
rmse() {
    # compare's status says only whether the pictures differ.
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'
}

shoot 1
for scale in 2 1.5; do
    shoot "$scale"
    size=$(identify -format '%wx%h' "$work/$scale.png")
    expected=$(awk -v s="$scale" 'BEGIN {printf "%dx%d", 441 * s + 0.5, 256 * s + 0.5}')
    [ "$size" = "$expected" ] || { echo "FAIL: at $scale the window is $size, not $expected"; exit 1; }

    # Every relation of the 96-dpi layout: brought back to 441 x 256, it is the 1x window.
    convert "$work/$scale.png" -resize 441x256\! "$work/down.png"
    layout=$(rmse "$work/1.png" "$work/down.png")
    awk -v d="$layout" 'BEGIN {exit !(d < 0.08)}' ||
        { echo "FAIL: at $scale the layout differs from 1x (RMSE $layout)"; exit 1; }

    # The board (tiles, from top 85 to 180) is not the 1x board stretched pixel by pixel, which
    # it would equal exactly.
    board=$(awk -v s="$scale" 'BEGIN {printf "%dx%d+0+%d", 441 * s, 95 * s, 85 * s}')
    convert "$work/$scale.png" -crop "$board" +repage "$work/board.png"
    convert "$work/1.png" -sample "$size"\! -crop "$board" +repage "$work/stretched.png"
    painted=$(rmse "$work/board.png" "$work/stretched.png")
    awk -v d="$painted" 'BEGIN {exit !(d > 0.02)}' ||
        { echo "FAIL: at $scale the board is the 1x pictures stretched (RMSE $painted)"; exit 1; }
    echo "scale $scale: $size, layout RMSE to 1x $layout, board RMSE to stretched 1x $painted"
done
echo "PASS"
