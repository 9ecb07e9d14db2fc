#!/usr/bin/env bash
# Start-up time and peak memory of heliopos against a bare Qt Widgets window.
#
#   tools/measure-startup.sh [BUILD_DIR]        (default: build; needs bin/heliopos, bin/bare_window)
#
# What is measured: from exec to the first frame the program hands to the platform
# (the first backing-store flush of its top-level window), once with the offscreen
# platform and once with xcb on a private Xvfb (1024x768x24, 96 dpi, no window
# manager). The file cache is warm (hyperfine --warmup), each run is a fresh process.
#
# How the first frame is seen without changing either program: Qt Widgets reports
# every flush of a window in the logging category qt.widgets.painting. The programs
# run with QT_LOGGING_RULES=qt.widgets.painting.info=true, their standard error goes
# into a pipe, and the harness (this script with --until-first-frame) stops the
# program at the first "Flushing" line. Both programs pass through the same harness,
# so its cost (a bash start, the pipe, the log lines) is on both sides; the bare
# window is also timed on its own (HELIOPOS_BARE_EXIT_AFTER_PAINT quits it after
# its first frame) to show that cost.
#
# Peak memory: GNU time's maximum resident set size of the same run, stopped at the
# first frame; the median of several runs is shown.
set -euo pipefail

# --until-first-frame COMMAND...: run COMMAND until its first flushed frame, then stop
# it. Kept to builtins and one grep, so that the harness itself costs little.
if [ "${1:-}" = --until-first-frame ]; then
    shift
    exec 3< <(QT_LOGGING_RULES=qt.widgets.painting.info=true exec "$@" 2>&1 >/dev/null)
    pid=$!
    status=0
    grep -m 1 -q '^qt.widgets.painting: Flushing Q' <&3 || status=$?
    # When COMMAND is a wrapper (GNU time), stop the program under it, so that the
    # wrapper still reports; otherwise stop COMMAND itself.
    children=
    { read -r children <"/proc/$pid/task/$pid/children"; } 2>/dev/null || true
    if [ -n "$children" ]; then
        kill -TERM $children 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    else
        kill -TERM "$pid" 2>/dev/null || true
    fi
    [ "$status" -eq 0 ] || { echo "measure-startup: no frame was painted by: $*" >&2; exit 1; }
    exit 0
fi

here=$(cd "$(dirname "$0")" && pwd)
self="$here/$(basename "$0")"
build=${1:-$(dirname "$here")/build}
heliopos="$build/bin/heliopos"
bare="$build/bin/bare_window"
runs=${RUNS:-30}
memory_runs=${MEMORY_RUNS:-7}
for program in "$heliopos" "$bare"; do
    [ -x "$program" ] || { echo "measure-startup: no executable at $program" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "measure-startup: needs hyperfine" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work"
export LC_ALL=C.UTF-8

# mean and standard deviation in ms from a hyperfine JSON export
time_of() {
    python3 -c 'import json,sys
r = json.load(open(sys.argv[1]))["results"][0]
print("%.1f %.1f" % (r["mean"] * 1e3, r["stddev"] * 1e3))' "$1"
}

# median of the maximum resident set size in kB over memory_runs runs
peak_memory() {
    local program=$1 sizes=()
    for i in $(seq "$memory_runs"); do
        bash "$self" --until-first-frame /usr/bin/time -f %M -o "$work/rss" "$program"
        sizes+=("$(grep -E '^[0-9]+$' "$work/rss")")
    done
    printf '%s\n' "${sizes[@]}" | sort -n | sed -n "$(((memory_runs + 1) / 2))p"
}

measure() {
    local platform=$1
    export QT_QPA_PLATFORM=$platform
    hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/h.json" \
        "bash $self --until-first-frame $heliopos" >/dev/null
    read -r h_mean h_sd < <(time_of "$work/h.json")
    hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/b.json" \
        "bash $self --until-first-frame $bare" >/dev/null
    read -r b_mean b_sd < <(time_of "$work/b.json")
    HELIOPOS_BARE_EXIT_AFTER_PAINT=1 hyperfine -N --warmup 3 --runs "$runs" \
        --export-json "$work/s.json" "$bare" >/dev/null
    read -r s_mean s_sd < <(time_of "$work/s.json")
    h_rss=$(peak_memory "$heliopos")
    b_rss=$(peak_memory "$bare")
    printf '%-9s first frame: heliopos %6.1f ± %4.1f ms, bare window %6.1f ± %4.1f ms, ratio %.2f' \
        "$platform" "$h_mean" "$h_sd" "$b_mean" "$b_sd" "$(python3 -c "print($h_mean / $b_mean)")"
    printf '   (bare window quitting by itself: %.1f ± %.1f ms)\n' "$s_mean" "$s_sd"
    printf '%-9s peak memory: heliopos %6.1f MB,         bare window %6.1f MB,         ratio %.2f\n' \
        "$platform" "$(python3 -c "print($h_rss / 1024)")" "$(python3 -c "print($b_rss / 1024)")" \
        "$(python3 -c "print($h_rss / $b_rss)")"
}

echo "$runs runs each after 3 warm-ups; peak memory: median of $memory_runs runs (MB = 1024 kB)"
measure offscreen

display=97
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "measure-startup: Xvfb did not come up on $DISPLAY" >&2; exit 1; }
measure xcb
