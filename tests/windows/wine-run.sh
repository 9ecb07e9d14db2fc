#!/bin/sh
# wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]: runs a cross-built test program under
# Wine in the throw-away prefix PREFIX (made by make-prefix.sh), with Wine's own
# diagnostics off so that only the program's output is seen.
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
exec wine "$@"
