#!/usr/bin/env bash
# check_package.sh DEB [BUILD_DIR]: installs the package as a user would (apt-get, so that its
# dependencies come along), checks the installed desktop entry, metainfo, icons and manual pages,
# starts kelvash the way a desktop menu does (the entry's Exec line) in a real X server, waits for
# its window and closes it as a window manager would, runs kelvash-replay on a tiny log when the
# package has it, then removes the package and checks that the program went with it.
# The application id and the icons' sides come from the build that made the package (BUILD_DIR,
# by default the folder that holds the package), as data/CMakeLists.txt wrote them there.
# For CI; run as root. The package and the X server are cleaned up however it ends.
set -euo pipefail

usage="usage: check_package.sh path/to/kelvash_VERSION_ARCH.deb [BUILD_DIR]"
deb=$(realpath "${1:?$usage}")
build_dir=${2:-$(dirname "$deb")}
installed_data=$build_dir/data/installed_data.sh
[ -f "$installed_data" ] || {
    echo "check_package.sh: no $installed_data: BUILD_DIR is the build that made the package" >&2
    exit 1
}
app_id=""
icon_sides=()
source "$installed_data"
if [ -z "$app_id" ] || [ "${#icon_sides[@]}" -eq 0 ]; then
    echo "check_package.sh: $installed_data names no application id or no icon side" >&2
    exit 1
fi
[ "$(id -u)" -eq 0 ] || { echo "check_package.sh: run as root" >&2; exit 1; }

entry=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
window_wait=30  # seconds
quit_wait=10    # seconds

work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
app_pid=""
installed_here=no
cleanup() {
    local status=$?
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_xvfb
    if [ "$installed_here" = yes ] && dpkg-query -W -f='${Status}' kelvash 2>/dev/null |
        grep -q 'install ok installed'; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y kelvash >/dev/null 2>&1 || dpkg -r kelvash
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
# A signal ends the script through its exit, so that the clean-up runs then too.
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "== $*"; }

step "installing $deb"
export DEBIAN_FRONTEND=noninteractive
installed_here=yes
if ! apt-get install -y "$deb" >"$work/apt.log" 2>&1; then
    # A fresh machine may not know where the dependencies are yet.
    apt-get update >>"$work/apt.log" 2>&1
    if ! apt-get install -y "$deb" >>"$work/apt.log" 2>&1; then
        cat "$work/apt.log"
        fail "apt-get install"
    fi
fi
version=$(dpkg-query -W -f='${Version}' kelvash)

step "installed files"
for file in /usr/bin/kelvash "$entry" "$metainfo" /usr/share/man/man1/kelvash.1.gz \
    /usr/share/doc/kelvash/copyright /usr/share/doc/kelvash/changelog.gz \
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -f "$file" ] || fail "$file is missing"
done
for side in "${icon_sides[@]}"; do
    png=/usr/share/icons/hicolor/${side}x${side}/apps/$app_id.png
    [ -f "$png" ] || fail "$png is missing"
    size=$(identify -format '%wx%h' "$png")
    [ "$size" = "${side}x${side}" ] || fail "$png is $size"
done

step "desktop-file-validate"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || true
if [ -s "$work/validate.log" ]; then
    cat "$work/validate.log"
    fail "desktop-file-validate has something to say"
fi

step "appstreamcli validate"
appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" 2>&1 || {
    cat "$work/metainfo.log"
    fail "appstreamcli validate"
}
if grep -E '^[EW]: ' "$work/metainfo.log"; then
    fail "appstreamcli validate warns"
fi

step "manual pages"
for page in /usr/share/man/man1/kelvash*.1.gz; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
        >/dev/null 2>"$work/man.log" || fail "man cannot format $page"
    if [ -s "$work/man.log" ]; then
        cat "$work/man.log"
        fail "man warns about $page"
    fi
done

step "starting kelvash from its desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n1)
[ -n "$exec_line" ] || fail "$entry has no Exec line"
# The entry takes no files, so any field code (%f, %U, ...) is dropped rather than expanded.
read -r -a command <<<"$exec_line"
argv=()
for word in "${command[@]}"; do
    [[ $word == %? ]] || argv+=("$word")
done
resolved=$(command -v "${argv[0]}") || fail "Exec names ${argv[0]}, which is not on PATH"
[ "$resolved" = /usr/bin/kelvash ] || fail "Exec runs $resolved, not the installed program"

start_xvfb 1024x768x24
[ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
# The session journal of this start goes to the check's own folder, not root's home.
export XDG_DATA_HOME="$work/data"

"${argv[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
title="Kelvash $version"
pattern="^${title//./\\.}\$"
if ! window=$(timeout "$window_wait" xdotool search --sync --onlyvisible --name "$pattern" |
    head -n1) || [ -z "$window" ]; then
    cat "$work/app.log"
    fail "no window titled '$title' within $window_wait s"
fi
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry" | head -n1)
if [ -n "$wm_class" ]; then
    xdotool search --class "^${wm_class}\$" | grep -qx "$window" ||
        fail "the window's class is not StartupWMClass=$wm_class"
fi
# Closed as a window manager's close button does: WM_DELETE_WINDOW, which Qt answers by
# closing the window and, as it is the last one, quitting.
/usr/bin/python3 - "$window" <<'PYTHON' || fail "could not ask the window to close"
import sys
from Xlib import X, display, protocol

x = display.Display()
window = x.create_resource_object("window", int(sys.argv[1]))
protocols = x.intern_atom("WM_PROTOCOLS")
delete = x.intern_atom("WM_DELETE_WINDOW")
if delete not in (window.get_wm_protocols() or []):
    sys.exit("the window does not take WM_DELETE_WINDOW")
message = protocol.event.ClientMessage(
    window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
x.flush()
PYTHON
for _ in $(seq $((quit_wait * 10))); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    cat "$work/app.log"
    fail "kelvash still runs $quit_wait s after its window was closed"
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
if [ "$status" -ne 0 ]; then
    cat "$work/app.log"
    fail "kelvash exited with $status after its window was closed"
fi
echo "window '$title' shown and closed"

if [ -x /usr/bin/kelvash-replay ]; then
    step "kelvash-replay on a tiny log"
    printf '17\r\n0\r\n32\r\n' >"$work/tiny.txt"
    status=0
    /usr/bin/kelvash-replay "$work/tiny.txt" >"$work/replay.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$work/replay.log"
        fail "kelvash-replay exited with $status"
    fi
fi

step "removing the package"
if ! apt-get remove -y kelvash >"$work/remove.log" 2>&1; then
    cat "$work/remove.log"
    fail "apt-get remove"
fi
installed_here=no
[ ! -e /usr/bin/kelvash ] || fail "/usr/bin/kelvash is still there after the removal"
[ ! -e "$entry" ] || fail "$entry is still there after the removal"
echo "PASS"
