#!/usr/bin/env bash
# Screenshot of heliopos-measure with the committed example drawing and its measurement
# (the grid for 2026-12-16 09:30 UT and three measured spots), for the README.
#
#   tools/measure-screenshot.sh [HELIOPOS_MEASURE [OUTPUT.png]]
#       (defaults: build/bin/heliopos-measure, docs/measure/screenshot.png)
#
# Starts a private Xvfb (1280x860, no window manager), opens docs/measure/example-drawing.tsv,
# moves the pointer over the disc so that the status bar reads out b, l and CMD, and
# saves the screen with ImageMagick's import. Needs Xvfb, xdotool, xdpyinfo, import.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${1:-$root/build/bin/heliopos-measure}
output=${2:-$root/docs/measure/screenshot.png}
[ -x "$program" ] || { echo "measure-screenshot: no executable at $program (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
# shellcheck disable=SC2317  # called by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

display=97
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x860x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$work"
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
"$program" "$root/docs/measure/example-drawing.tsv" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'heliopos-measure' | head -n 1) || true
if [ -z "$window" ]; then
    echo "measure-screenshot: the window did not appear; heliopos-measure said:" >&2
    cat "$work/app.log" >&2
    exit 1
fi
sleep 1
# Over spot B, so that the status bar shows its position.
xdotool mousemove --window "$window" 470 430
sleep 0.5
import -window root "$output"
echo "measure-screenshot: wrote $output"
