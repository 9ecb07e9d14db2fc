#!/usr/bin/env bash
# The 8000 x 8000 16-bit FITS opened by the same core code on Linux and under Wine, side
# by side in one run on one file:
#   bench/fits-open.sh [BUILD [BUILD-WINDOWS [RUNS]]]   (defaults: build, build-windows, 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) windows=$(cd "${2:-$root/build-windows}" && pwd) runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/fits_open" 1 "$work/large.fits" >/dev/null  # writes the file, warms the cache
file=$(WINEPREFIX=$windows/wineprefix WINEDEBUG=-all winepath -w "$work/large.fits")
for _ in 1 2; do
    echo "Linux:      $("$build/bin/fits_open" "$runs" "$work/large.fits")"
    echo "Wine:       $("$root/tests/windows/wine-run.sh" "$windows/wineprefix" "$windows/bin/fits_open.exe" "$runs" "$file")"
done
