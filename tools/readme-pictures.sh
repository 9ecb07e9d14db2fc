#!/usr/bin/env bash
# The README's pictures that are not a plain window of the example: Find spots on a
# synthetic photograph, a photograph measured by --detect, the HMI file placed by its
# header, the monthly report dialog, and the diagrams heliopos-cli draws (the month's
# bars, the butterfly diagram of a synthetic year, the season's synoptic chart and
# rotation law), each SVG made a PNG with rsvg-convert. make screenshots runs it.
#
#   tools/readme-pictures.sh [BUILD]        (default: build; writes into docs/)
#
# Needs what tools/measure-screenshot.sh needs, and rsvg-convert (librsvg2-bin).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() { "$here/measure-screenshot.sh" "$@"; }
svg_to_png() { rsvg-convert "$1" -o "$2" && echo "readme-pictures: wrote $2"; }

# Find spots in the window: the mask over the spots, their areas in the table.
MEASURE_SCREENSHOT_ARGUMENTS="$work 60" MEASURE_SCREENSHOT_WAIT=2 \
    shot "$bin/show_found_spots" "$root/docs/measure/found-spots.png" "" 470 430
# A synthetic photograph measured by --detect, then opened in the window.
"$bin/make_synthetic_photograph" "$work/sun.png" "2026-03-20 10:00"
"$bin/heliopos-measure" --detect "$work/sun.png" --time "2026-03-20 10:00" -o "$work" >/dev/null
shot "$bin/heliopos-measure" "$root/docs/measure/photo-screenshot.png" "$work/sun.tsv" 470 330
# SDO/HMI: the disc, north and B0/L0 from the header.
shot "$bin/heliopos-measure" "$root/docs/measure/hmi-header-screenshot.png" \
    "$root/tests/data/sunpy/resampled_hmi.fits" 470 330
# The monthly report dialog, as the window test shows it.
HELIOPOS_SCREENSHOT="$root/docs/measure/monthly-report.png" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    XDG_CONFIG_HOME="$work/config" "$bin/measure_window_test" aMonthOfSavedDaysBecomesTheAavsoFile >/dev/null
echo "readme-pictures: wrote $root/docs/measure/monthly-report.png"

# The diagrams: a synthetic year's March and the year, and the synthetic season.
cd "$work"
"$root/tools/synthetic-sunspot-year.py" "$bin/heliopos-cli" year 2025 >/dev/null
"$bin/heliopos-cli" report --format aavso --month 2025-03 --observer NOVJ --plot bars.svg year/*.tsv >/dev/null 2>&1 || true
svg_to_png bars.svg "$root/docs/day/bars.png"
"$bin/heliopos-cli" butterfly year/*.tsv -o butterfly.svg
svg_to_png butterfly.svg "$root/docs/day/butterfly.png"
mkdir -p days && "$bin/synthetic_season" days >/dev/null
"$bin/heliopos-cli" synoptic days/*.tsv -o synoptic.svg
svg_to_png synoptic.svg "$root/docs/series/synoptic.png"
"$bin/heliopos-cli" rotation --plot rotation.svg days/*.tsv >/dev/null
svg_to_png rotation.svg "$root/docs/series/rotation.png"
