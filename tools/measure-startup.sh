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
# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/xvfb.sh"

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
    children=()
    { read -ra children <"/proc/$pid/task/$pid/children"; } 2>/dev/null || true
    if [ "${#children[@]}" -gt 0 ]; then
        kill -TERM "${children[@]}" 2>/dev/null || true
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
rounds=${ROUNDS:-6}
runs_per_round=${RUNS_PER_ROUND:-5}
memory_runs=${MEMORY_RUNS:-7}
for program in "$heliopos" "$bare"; do
    [ -x "$program" ] || { echo "measure-startup: no executable at $program" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "measure-startup: needs hyperfine" >&2; exit 1; }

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

# median of the maximum resident set size in kB over memory_runs runs
peak_memory() {
    local program=$1 sizes=()
    for _ in $(seq "$memory_runs"); do
        bash "$self" --until-first-frame /usr/bin/time -f %M -o "$work/rss" "$program"
        sizes+=("$(grep -E '^[0-9]+$' "$work/rss")")
    done
    printf '%s\n' "${sizes[@]}" | sort -n | sed -n "$(((memory_runs + 1) / 2))p"
}

# Rounds of a few runs of each program in turn, so that a change in the machine's
# load during the measurement falls on both sides alike.
measure() {
    local platform=$1 round
    export QT_QPA_PLATFORM=$platform
    for round in $(seq "$rounds"); do
        hyperfine -N --warmup 1 --runs "$runs_per_round" --export-json "$work/$platform-$round.json" \
            "bash $self --until-first-frame $heliopos" \
            "bash $self --until-first-frame $bare" \
            "env HELIOPOS_BARE_EXIT_AFTER_PAINT=1 $bare" >/dev/null 2>"$work/hyperfine.log" ||
            { cat "$work/hyperfine.log" >&2; exit 1; }
    done
    python3 - "$platform" "$(peak_memory "$heliopos")" "$(peak_memory "$bare")" "$work/$platform"-*.json <<'EOF'
import json, statistics, sys
platform, heliopos_kb, bare_kb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
times = [[], [], []]
for name in sys.argv[4:]:
    for i, result in enumerate(json.load(open(name))["results"]):
        times[i] += [t * 1e3 for t in result["times"]]
median = [statistics.median(t) for t in times]
least = [min(t) for t in times]
print(f"{platform:9} first frame, median (min) of {len(times[0])} runs: heliopos {median[0]:.1f} ({least[0]:.1f}) ms,"
      f" bare window {median[1]:.1f} ({least[1]:.1f}) ms, ratio {median[0] / median[1]:.2f} ({least[0] / least[1]:.2f});"
      f" bare window quitting by itself {median[2]:.1f} ({least[2]:.1f}) ms")
print(f"{platform:9} peak memory: heliopos {heliopos_kb / 1024:.1f} MB, bare window {bare_kb / 1024:.1f} MB,"
      f" ratio {heliopos_kb / bare_kb:.2f}")
EOF
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); peak memory: median of $memory_runs runs (MB = 1024 kB)"
measure offscreen

start_xvfb measure-startup "$work/xvfb.log" || exit 1
measure xcb
