#!/usr/bin/env bash
# Screenshot of heliopos-measure with a committed measurement, for the README: by default
# the example drawing (the grid for 2026-12-16 09:30 UT and three measured spots).
#
#   tools/measure-screenshot.sh [HELIOPOS_MEASURE [OUTPUT.png [MEASUREMENT.tsv [X Y]]]]
#       (defaults: build/bin/heliopos-measure, docs/measure/screenshot.png,
#        docs/measure/example-drawing.tsv, 470 430)
#
# Starts a private Xvfb (1280x860, no window manager; the first free display from
# MEASURE_SCREENSHOT_DISPLAY, 97 when unset), opens the measurement, moves the pointer to
# X Y over the disc so that the status bar reads out b, l and CMD, and saves the screen
# with ImageMagick's import; MEASURE_SCREENSHOT_CLICK="X Y" clicks there first (a tab, a
# row). MEASURE_SCREENSHOT_ARGUMENTS="..." gives the program those words instead of the
# measurement (show_found_spots FOLDER SECONDS). Needs Xvfb, xdotool, xdpyinfo, import.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${1:-$root/build/bin/heliopos-measure}
output=${2:-$root/docs/measure/screenshot.png}
measurement=${3:-$root/docs/measure/example-drawing.tsv}
pointer_x=${4:-470}
pointer_y=${5:-430}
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

display=${MEASURE_SCREENSHOT_DISPLAY:-97}
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x860x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$work"
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
if [ -n "${MEASURE_SCREENSHOT_ARGUMENTS:-}" ]; then
    # shellcheck disable=SC2086  # the words as given
    "$program" $MEASURE_SCREENSHOT_ARGUMENTS >"$work/app.log" 2>&1 &
else
    "$program" "$measurement" >"$work/app.log" 2>&1 &
fi
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name 'heliopos-measure' | head -n 1) || true
if [ -z "$window" ]; then
    echo "measure-screenshot: the window did not appear; heliopos-measure said:" >&2
    cat "$work/app.log" >&2
    exit 1
fi
sleep 1
if [ -n "${MEASURE_SCREENSHOT_CLICK:-}" ]; then
    # shellcheck disable=SC2086  # "X Y": two words
    xdotool mousemove --window "$window" $MEASURE_SCREENSHOT_CLICK click 1
    sleep 0.5
fi
# Over a spot, so that the status bar shows its position.
xdotool mousemove --window "$window" "$pointer_x" "$pointer_y"
# Long enough for a tooltip under the pointer to show.
sleep "${MEASURE_SCREENSHOT_WAIT:-0.5}"
import -window root "$output"
echo "measure-screenshot: wrote $output"
