# shellcheck shell=bash
# Sourced by the tools that run the window under Xvfb.
# start_xvfb TOOL LOGFILE: starts Xvfb at the design density on a display nobody uses
# (neither a lock file nor a socket of that number), exports DISPLAY and sets xvfb_pid.
start_xvfb() {
    local tool=$1 log=$2 display=97
    while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
        display=$((display + 1))
    done
    export DISPLAY=":$display"
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$log" >&2; return 1; }
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "$tool: Xvfb did not come up on $DISPLAY" >&2; return 1; }
}
