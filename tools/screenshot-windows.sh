#!/usr/bin/env bash
# Screenshot of heliopos.exe under Wine with the worked example computed, for the README.
#
#   tools/screenshot-windows.sh [BUILD-WINDOWS [OUTPUT.png]]   (defaults: build-windows,
#                                                              docs/screenshot-windows.png)
#
# Uses the Windows build's test prefix (made afresh if missing) and its window driver:
# on a private Xvfb at 96 dpi the driver starts heliopos.exe, types the six values, presses
# Enter in EditQ and reports where the window is; the window, frame and caption drawn by
# Wine, is cut out of the screen. The prefix's separator is ".", so 9.82 and 222.92.
#
# Needs Wine, Xvfb, xdpyinfo (x11-utils) and ImageMagick's import and convert.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
# shellcheck source=tools/xvfb.sh
. "$here/xvfb.sh"
build=$(cd "${1:-$root/build-windows}" && pwd)
output=${2:-$root/docs/screenshot-windows.png}
prefix=$build/wineprefix
for file in "$build/bin/heliopos.exe" "$build/bin/window_driver.exe"; do
    [ -f "$file" ] || { echo "screenshot-windows: no $file (make windows first)" >&2; exit 1; }
done
[ -d "$prefix" ] || "$root/tests/windows/make-prefix.sh" "$prefix"

work=$(mktemp -d)
xvfb_pid=
driver_pid=
cleanup() {
    if [ -n "$driver_pid" ]; then kill "$driver_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb screenshot-windows "$work/xvfb.log" || exit 1

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
heliopos=$(winepath -w "$build/bin/heliopos.exe")
wine "$build/bin/window_driver.exe" --show-worked-example 5 "$heliopos" >"$work/driver.log" 2>&1 &
driver_pid=$!
for _ in $(seq 300); do
    grep -q '^window ' "$work/driver.log" && break
    kill -0 "$driver_pid" 2>/dev/null || break
    sleep 0.1
done
if ! grep -q '^window ' "$work/driver.log"; then
    echo "screenshot-windows: the window did not come up; the driver said:" >&2
    cat "$work/driver.log" >&2
    exit 1
fi
read -r _ x y width height < <(grep '^window ' "$work/driver.log")
import -window root "$work/root.png"
mkdir -p "$(dirname "$output")"
convert "$work/root.png" -crop "${width}x${height}+${x}+${y}" +repage -strip "$output"
status=0
wait "$driver_pid" || status=$?
driver_pid=
grep -v '^window ' "$work/driver.log" || true
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
[ "$status" -eq 0 ] || { echo "screenshot-windows: the driver failed" >&2; exit 1; }
echo "screenshot-windows: ${width}x${height} window saved to $output"
