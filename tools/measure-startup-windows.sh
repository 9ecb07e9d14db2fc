#!/usr/bin/env bash
# Start-up time to the first painted frame and peak memory of heliopos.exe and
# heliopos-measure.exe under Wine on Xvfb, against bench/windows' bare Win32 window
# built the same way (medians of RUNS).
#
#   tools/measure-startup-windows.sh [BUILD-WINDOWS [RUNS]]   (defaults: build-windows, 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
# shellcheck source=tools/xvfb.sh
. "$here/xvfb.sh"
build=$(cd "${1:-$root/build-windows}" && pwd)
runs=${2:-15}
prefix=$build/wineprefix
[ -d "$prefix" ] || "$root/tests/windows/make-prefix.sh" "$prefix"
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb measure-startup-windows "$work/xvfb.log" || exit 1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A running wineserver and a warm file cache for both, so neither pays Wine's own start.
wineserver -p 60
wine "$build/bin/measure_startup.exe" 2 "$(winepath -w "$build/bin/bare_window.exe")" >/dev/null
for program in bare_window heliopos heliopos-measure bare_window heliopos heliopos-measure; do
    wine "$build/bin/measure_startup.exe" "$runs" "$(winepath -w "$build/bin/$program.exe")"
done
wineserver -k || true
