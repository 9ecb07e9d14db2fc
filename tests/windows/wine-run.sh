#!/bin/sh
# wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]: runs a cross-built test program under
# Wine in the throw-away prefix PREFIX (made by make-prefix.sh), with Wine's own
# diagnostics off so that only the program's output is seen. A program whose Wine server
# went away under it ("wine client error": a server another test had started was ending
# as this one connected) never ran its tests: it runs once more, and says so.
prefix=$1
shift
if ! command -v wine >/dev/null 2>&1; then
    echo "wine-run: Wine is not installed (Debian packages wine, wine64); the Windows tests cannot run" >&2
    exit 1
fi
if [ ! -d "$prefix" ]; then
    echo "wine-run: no Wine prefix at $prefix; the test windows.prefix makes it" >&2
    exit 1
fi
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
attempt=1
while :; do
    wine "$@" 2>"$errors"
    status=$?
    cat "$errors" >&2
    if [ "$status" -ne 0 ] && [ "$attempt" = 1 ] && grep -q "wine client error" "$errors"; then
        echo "wine-run: Wine's server went away under the program; running it once more" >&2
        attempt=2
        continue
    fi
    exit "$status"
done
