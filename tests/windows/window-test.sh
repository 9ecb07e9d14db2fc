#!/usr/bin/env bash
# window-test.sh WINE-RUN PREFIX WINDOW_DRIVER.EXE HELIOPOS.EXE: the window under Wine on
# a private Xvfb at 96 dpi, driven by window_driver.exe running beside it.
set -u
run=$1 prefix=$2 driver=$3 heliopos=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/xvfb.sh
. "$here/../../tools/xvfb.sh"
for tool in Xvfb xdpyinfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "window-test: $tool is missing (xvfb, x11-utils)" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb window-test "$work/xvfb.log" || exit 1
# A wineserver left by an earlier test was started without a display, and its desktop
# process would keep every window of this test off the X server: end it, so that the
# programs below start a wineserver and a desktop of their own on this Xvfb.
WINEPREFIX=$prefix wineserver -k 2>/dev/null
WINEPREFIX=$prefix wineserver -w 2>/dev/null
windows_path=$(WINEPREFIX=$prefix WINEDEBUG=-all winepath -w "$heliopos")
"$run" "$prefix" "$driver" "$windows_path"
status=$?
WINEPREFIX=$prefix wineserver -k 2>/dev/null
exit $status
