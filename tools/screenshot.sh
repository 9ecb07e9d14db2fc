#!/usr/bin/env bash
# Screenshot of the window with the worked example computed, for the README.
#
#   tools/screenshot.sh [HELIOPOS [OUTPUT.png]]     (defaults: build/bin/heliopos, docs/screenshot.png)
#
# Starts a private Xvfb (1024x768x24 at 96 dpi, the window's design density) on a
# free display, starts heliopos on it, types the six values of the worked example
# into the fields in tab order, presses Enter, and saves the window's area of the
# screen. There is no window manager, so the window has no frame. The numeric locale
# is C.UTF-8, so the results are written with a decimal point: 9.82 and 222.92.
#
# Needs Xvfb, xdotool, xdpyinfo (x11-utils) and ImageMagick's import and convert.
set -euo pipefail
# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/xvfb.sh"

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
heliopos=${1:-$root/build/bin/heliopos}
output=${2:-$root/docs/screenshot.png}

[ -x "$heliopos" ] || { echo "screenshot: no executable at $heliopos (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
# shellcheck disable=SC2317  # called by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb screenshot "$work/xvfb.log" || exit 1

export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$work"
export QT_QPA_PLATFORM=xcb
"$heliopos" >"$work/heliopos.log" 2>&1 &
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
if [ -z "$window" ]; then
    echo "screenshot: the window \"Form1\" did not appear; heliopos said:" >&2
    cat "$work/heliopos.log" >&2
    exit 1
fi

# Without a window manager nobody gives the window the keyboard: take it directly.
xdotool windowfocus --sync "$window"
sleep 0.5

# Button1 has the focus at first activation; Tab goes on to EditR, then through
# R, L0, b0, P, Vz, Q in tab order. Enter in EditQ presses the default button.
for value in 120 250,3 -3,2 -18.5 60,4 45,7; do
    xdotool key --delay 50 Tab
    xdotool type --delay 40 -- "$value"
done
xdotool key --delay 50 Return
sleep 1

# The error box is captioned with the application title: if one is up, the
# computation failed, and the picture would show the wrong thing.
if xdotool search --onlyvisible --name '^Heliopos$' >/dev/null 2>&1; then
    import -window root "$work/error.png"
    echo "screenshot: an error box appeared after Enter; the whole screen is in $output.error.png" >&2
    cp "$work/error.png" "$output.error.png"
    exit 1
fi

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/root.png"
mkdir -p "$(dirname "$output")"
convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "$output"
echo "screenshot: ${WIDTH}x${HEIGHT} window saved to $output"

# Close the window the way a window manager's close box does (WM_DELETE_WINDOW), so
# heliopos shuts down normally; SIGTERM only if it cannot be asked.
closed=no
if command -v python3 >/dev/null 2>&1 && python3 - "$window" <<'EOF'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]   # XEvent is 24 longs

display = x11.XOpenDisplay(None)
if not display:
    sys.exit(1)
event = ClientMessage()
event.type = 33                                   # ClientMessage
event.window = int(sys.argv[1])
event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.format = 32
event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.data[1] = 0                                 # CurrentTime
ok = x11.XSendEvent(display, event.window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
sys.exit(0 if ok else 1)
EOF
then
    for _ in $(seq 50); do
        kill -0 "$app_pid" 2>/dev/null || { closed=yes; break; }
        sleep 0.1
    done
fi
status=0
if [ "$closed" = yes ]; then
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || echo "screenshot: heliopos exited with status $status after closing" >&2
else
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    echo "screenshot: heliopos did not close on WM_DELETE_WINDOW; stopped it with SIGTERM" >&2
fi
exit "$status"
