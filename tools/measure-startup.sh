#!/usr/bin/env bash
# Start-up time and peak memory of heliopos against a bare Qt window with text.
#
#   tools/measure-startup.sh [BUILD_DIR]     (default: build; needs bin/heliopos,
#                                   bin/bare_window, bin/plain_window and bin/first_frame)
#
# The yardstick (bench/bare_window.cpp) is a window of the same size with one label and
# one edit box in heliopos's font: the least a Qt Widgets program does to show text.
# Beside them runs bench/plain_window.cpp, heliopos's window written directly with Qt
# Widgets: what lies between it and heliopos is the code around the window, what lies
# between it and the yardstick is the window's content.
#
# What is measured, by bench/first_frame.cpp: from exec to the first frame the program
# hands to the platform (its first QBackingStore::flush, seen by a small preloaded hook),
# the program's own processor time until then, and its peak resident memory. Once with
# the offscreen platform and once with xcb on a private Xvfb (1024x768x24, 96 dpi, no
# window manager). Each run is a fresh process with a warm file cache; the programs take
# turns, run by run, so that a change in the machine's load falls on all alike.
# Shown are medians, and the least of the runs in brackets.
#
# On a shared machine the wall-clock time follows the load; the processor time much less
# so. Both are shown, with the load average before and after. For a count that does not
# depend on the load at all, run a program to its first frame under callgrind:
#   QT_QPA_PLATFORM=offscreen build/bin/first_frame valgrind --tool=callgrind \
#       --callgrind-out-file=heliopos.callgrind build/bin/heliopos
set -euo pipefail
# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/xvfb.sh"

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$(dirname "$here")/build}
heliopos="$build/bin/heliopos"
bare="$build/bin/bare_window"
plain="$build/bin/plain_window"
timer="$build/bin/first_frame"
runs=${RUNS:-41}
for program in "$heliopos" "$bare" "$plain" "$timer"; do
    [ -x "$program" ] || { echo "measure-startup: no executable at $program" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
# shellcheck disable=SC2317  # called by the EXIT trap
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work"
export LC_ALL=C.UTF-8

measure() {
    local platform=$1
    export QT_QPA_PLATFORM=$platform
    # One run of each to warm the file cache and fontconfig's cache.
    local program
    for program in "$heliopos" "$bare" "$plain"; do "$timer" "$program" >/dev/null; done
    : >"$work/heliopos.tsv"
    : >"$work/bare.tsv"
    : >"$work/plain.tsv"
    for _ in $(seq "$runs"); do
        "$timer" "$heliopos" >>"$work/heliopos.tsv"
        "$timer" "$bare" >>"$work/bare.tsv"
        "$timer" "$plain" >>"$work/plain.tsv"
    done
    python3 - "$platform" "$work/heliopos.tsv" "$work/bare.tsv" "$work/plain.tsv" <<'EOF'
import statistics, sys
platform = sys.argv[1]
def columns(name):
    rows = [line.split("\t") for line in open(name) if line.strip()]
    return [[float(row[i]) for row in rows] for i in range(3)]
h, b, p = columns(sys.argv[2]), columns(sys.argv[3]), columns(sys.argv[4])
def figure(what, unit, i, scale=1.0):
    hm, bm, pm = (statistics.median(x[i]) * scale for x in (h, b, p))
    hl, bl, pl = (min(x[i]) * scale for x in (h, b, p))
    print(f"{platform:9} {what:24} heliopos {hm:6.1f} ({hl:6.1f}) {unit}, yardstick {bm:6.1f} ({bl:6.1f}) {unit},"
          f" ratio {hm / bm:.2f} ({hl / bl:.2f}); plain Qt copy {pm:6.1f} {unit}, ratio {pm / bm:.2f}")
print(f"{platform:9} {len(h[0])} runs each, median (least)")
figure("first frame, wall clock", "ms", 0)
figure("processor time to it", "ms", 1)
figure("peak memory", "MB", 2, 1 / 1024)
EOF
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure offscreen
start_xvfb measure-startup "$work/xvfb.log" || exit 1
measure xcb
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
