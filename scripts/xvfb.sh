# Sourced by the scripts that need a real X server. start_xvfb SCREEN (such as 1024x768x24)
# starts Xvfb on a free display and exports DISPLAY and QT_QPA_PLATFORM=xcb; stop_xvfb stops it.
# Call stop_xvfb from the script's own exit trap.
xvfb_pid=""
xvfb_dir=""

start_xvfb() {
    xvfb_dir=$(mktemp -d)
    # Xvfb writes the display number it found free to the descriptor it is given.
    exec 9>"$xvfb_dir/display"
    Xvfb -displayfd 9 -screen 0 "$1" -nolisten tcp >"$xvfb_dir/log" 2>&1 &
    xvfb_pid=$!
    exec 9>&-
    for _ in $(seq 100); do
        [ -s "$xvfb_dir/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$xvfb_dir/display")" QT_QPA_PLATFORM=xcb
    # Until the server takes connections, a program started on it would abort.
    for _ in $(seq 100); do
        xdotool getmouselocation >/dev/null 2>&1 && break
        sleep 0.05
    done
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true  # its display is free again once it has gone
    fi
    [ -n "$xvfb_dir" ] && rm -rf "$xvfb_dir"
    xvfb_pid=""
    xvfb_dir=""
}
