#!/usr/bin/env bash
# Screenshot of heliopos-measure.exe under Wine with the example drawing, its grid and its
# three measured spots, for the README.
#
#   tools/measure-screenshot-windows.sh [BUILD-WINDOWS [OUTPUT.png]]   (defaults:
#                          build-windows, docs/measure/screenshot-windows.png)
#
# On a private Xvfb at 96 dpi, large enough for the window's 1280 x 860, the program opens
# docs/measure/example-drawing.tsv (a copy, so nothing in docs/ is touched) with no
# remembered window placement; the window, frame and caption drawn by Wine, is cut out
# of the screen. MEASURE_SCREENSHOT_BESIDE="FILE..." copies those files beside it first,
# MEASURE_SCREENSHOT_KEYS="alt+f r" types those keys (xdotool) once the window is painted,
# and MEASURE_SCREENSHOT_TITLE names the window then cut out (a dialog the keys opened);
# MEASURE_SCREENSHOT_PROFILE=FILE is the observer's profile while the program runs.
# Needs Wine, Xvfb, xwininfo (x11-utils), xdotool and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build-windows}" && pwd)
output=${2:-$root/docs/measure/screenshot-windows.png}
prefix=$build/wineprefix
exe=$build/bin/heliopos-measure.exe
[ -f "$exe" ] || { echo "measure-screenshot-windows: no $exe (make windows first)" >&2; exit 1; }
[ -d "$prefix" ] || "$root/tests/windows/make-prefix.sh" "$prefix"

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    if [ -n "${profile:-}" ]; then rm -f "$profile"; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
display=97
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1400x960x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wine reg delete 'HKCU\Software\heliopos\heliopos-measure' /f >/dev/null 2>&1 || true
cp "$root/docs/measure/example-drawing.tsv" "$root/docs/measure/example-drawing.measure.json" \
   "$root/docs/measure/example-drawing.png" "$work/"
# shellcheck disable=SC2086  # file names as given, without spaces
[ -z "${MEASURE_SCREENSHOT_BESIDE:-}" ] || cp $MEASURE_SCREENSHOT_BESIDE "$work/"
if [ -n "${MEASURE_SCREENSHOT_PROFILE:-}" ]; then
    profile="$prefix/drive_c/users/$(id -un)/AppData/Roaming/heliopos/observer.ini"
    mkdir -p "$(dirname "$profile")" && cp "$MEASURE_SCREENSHOT_PROFILE" "$profile"
fi
wine "$exe" "$(winepath -w "$work/example-drawing.tsv")" >"$work/program.log" 2>&1 &
program_pid=$!
title="example-drawing.tsv - heliopos-measure"
geometry=
for _ in $(seq 300); do
    geometry=$(xwininfo -name "$title" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {if (w) print x, y, w, h}') || true
    [ -n "$geometry" ] && break
    sleep 0.1
done
[ -n "$geometry" ] || { echo "measure-screenshot-windows: the window did not come up" >&2; cat "$work/program.log" >&2; exit 1; }
sleep 3  # the picture, the grid and the table painted
if [ -n "${MEASURE_SCREENSHOT_KEYS:-}" ]; then
    xdotool search --name "$title" windowfocus --sync >/dev/null 2>&1 || true
    # shellcheck disable=SC2086  # one key combination a word
    xdotool key --delay 300 $MEASURE_SCREENSHOT_KEYS
    title=${MEASURE_SCREENSHOT_TITLE:-$title}
    geometry=
    for _ in $(seq 100); do
        geometry=$(xwininfo -name "$title" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {if (w) print x, y, w, h}') || true
        [ -n "$geometry" ] && break
        sleep 0.1
    done
    [ -n "$geometry" ] || { echo "measure-screenshot-windows: no window \"$title\" after the keys" >&2; exit 1; }
    sleep 2
fi
read -r x y width height <<<"$geometry"
import -window root "$work/root.png"
mkdir -p "$(dirname "$output")"
convert "$work/root.png" -crop "${width}x${height}+${x}+${y}" +repage -strip "$output"
echo "measure-screenshot-windows: ${width}x${height} window saved to $output"
