#!/usr/bin/env bash
# measure-exe-test.sh WINE-RUN PREFIX HELIOPOS-MEASURE.EXE LINUX-HELIOPOS-MEASURE MAKE-PHOTOGRAPH
# heliopos-measure.exe's command line without a window: --help and --version reach the
# output they were sent to, the drawing template is written as SVG with the asked disc,
# and a template that cannot be written ends with status 3 and the system's reason,
# leaving no file; --detect and --table print, save and end as the Linux program does
# on a synthetic photograph (made by MAKE-PHOTOGRAPH of the Linux build) and on mission
# files.
set -u
run=$1 prefix=$2 exe=$3 linux_measure=$4 make_photograph=$5
for tool in "$linux_measure" "$make_photograph"; do
    if [ ! -x "$tool" ]; then
        echo "measure-exe-test: no $tool: build the Linux tree first (make build)" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() {  # NAME COMMAND...: passes when the command succeeds
    local name=$1
    shift
    if "$@"; then echo "ok - $name"; else echo "FAIL - $name"; status=1; fi
}
measure() { (cd "$work" && "$run" "$prefix" "$exe" "$@"); }

measure --help >"$work/help.txt" 2>&1
check "--help exits 0" test $? -eq 0
check "--help prints the usage" grep -q '^Usage: heliopos-measure \[FILE\]' "$work/help.txt"
measure --version >"$work/version.txt" 2>&1
check "--version prints the version" grep -qx 'heliopos-measure [0-9.]*' "$work/version.txt"
# Output lost is never success: status 3 and the system's reason.
for option in --help --version; do
    measure "$option" >/dev/full 2>"$work/full.txt"
    check "$option into a full disk exits 3" test $? -eq 3
    check "$option into a full disk says why" grep -q "cannot write to standard output: ." "$work/full.txt"
done
measure --zoom >/dev/null 2>"$work/bad.txt"
check "an unknown option exits 2" test $? -eq 2
check "an unknown option is named" grep -q "unknown option '--zoom'" "$work/bad.txt"

for diameter in 20 150 180; do
    measure --template "2026-12-16 10:00" --diameter "$diameter" -o "t$diameter.svg" 2>"$work/err.txt"
    check "--template --diameter $diameter exits 0" test $? -eq 0
    # The disc is the largest circle, 10 units to the millimetre.
    largest=$(grep -o '<circle cx="[-0-9.]*" cy="[-0-9.]*" r="[-0-9.]*"/>' "$work/t$diameter.svg" |
              sed 's/.* r="\([-0-9.]*\)".*/\1/' | sort -g | tail -n 1)
    check "the disc of --diameter $diameter is $diameter mm across" \
          awk -v r="$largest" -v d="$diameter" 'BEGIN { exit !(r != "" && (2 * r / 10 - d) ^ 2 < 1e-6) }'
done
measure --template "2026-12-16 10:00" --diameter 190 -o t190.svg 2>"$work/err.txt"
check "a 190 mm disc is refused with status 1" test $? -eq 1
check "the refusal says why" grep -q "between 20 and 180 mm" "$work/err.txt"
check "a refused template leaves no file" test ! -e "$work/t190.svg"
measure --template "2026-12-16 10:00" --diameter 150 -o 'no such folder\t.svg' 2>"$work/err.txt"
check "a template that cannot be written exits 3" test $? -eq 3
# The name is quoted on one line, so its folder separator is written doubled.
check "with the system's reason" grep -qF "cannot write 'no such folder\\\\t.svg': " "$work/err.txt"
measure --template "2026-12-16 10:00" --diameter 150 -o t.pdf 2>"$work/err.txt"
check "a PDF is refused on Windows with status 1" test $? -eq 1
check "the refusal points to the PDF printer" grep -q "PDF printer" "$work/err.txt"
[ "$status" -eq 0 ] || cat "$work/err.txt"

# The batch forms, each run by both programs in a folder of its own holding the same
# photograph, so that the relative names they print are the same.
time="2026-03-20 10:00"
"$make_photograph" "$work/sun.png" "$time" || exit 1
# Real mission files besides (tests/data/sunpy): the disc, north and time from a FITS
# header, and a JPEG 2000 image with its header in XML.
missions=$(cd "$(dirname "$0")/../data/sunpy" && pwd)
mkdir -p "$work/linux/saved" "$work/windows/saved"
for folder in linux windows; do
    cp "$work/sun.png" "$missions/resampled_hmi.fits" "$missions/efz20040301.000010_s.fits" \
       "$missions/2013_06_24__17_31_30_84__SDO_AIA_AIA_193.jp2" "$work/$folder/"
    mkdir -p "$work/$folder/a" "$work/$folder/b"
    cp "$missions/resampled_hmi.fits" "$work/$folder/a/x.fits"
    cp "$missions/resampled_hmi.fits" "$work/$folder/b/x.fits"
done
# NAME|ARGUMENTS (one per line, split at tabs)|STATUS|what of standard error both print
batch_cases=(
    "detect a photograph|--detect	sun.png	--time	$time	-o	saved|0|"
    "the table of the saved measurement|--table	saved/sun.tsv|0|"
    "an HMI FITS file, placed from its header|--detect	resampled_hmi.fits	-o	saved|0|"
    "an EIT FITS file, refused as EUV|--detect	efz20040301.000010_s.fits	-o	saved|1|and this is EUV 195 Å (WAVELNTH = 195; SOHO EIT); give --channel white-light if the header is wrong."
    "an AIA JPEG 2000 file, refused as EUV|--detect	2013_06_24__17_31_30_84__SDO_AIA_AIA_193.jp2	-o	saved|1|and this is EUV 193 Å (WAVELNTH = 193, WAVEUNIT = angstrom; SDO AIA_2)"
    "the EIT file measured over its header|--detect	efz20040301.000010_s.fits	--channel	white-light	-o	saved|0|"
    "the AIA file measured over its header|--detect	2013_06_24__17_31_30_84__SDO_AIA_AIA_193.jp2	--channel	white-light	-o	saved|0|"
    "the HMI measurement's table|--table	saved/resampled_hmi.tsv|0|"
    "a photograph without a time|--detect	sun.png|1|cannot measure 'sun.png': the image holds no time; give --time."
    "no image|--detect|2|heliopos-measure: --detect needs at least one image"
    "--north without its angle|--detect	sun.png	--north|2|heliopos-measure: --north needs an angle in degrees"
    "an angle that is not a number|--detect	sun.png	--north	up|2|heliopos-measure: 'up' is not an angle in degrees"
    "an unknown batch option|--detect	sun.png	--zoom|2|heliopos-measure: unknown option '--zoom'"
    "a time that is not one|--detect	sun.png	--time	noon|2|heliopos-measure: "
    "--table with two files|--table	a.tsv	b.tsv|2|heliopos-measure: --table needs one measurement file"
    "a missing measurement|--table	missing.tsv|3|heliopos-measure: "
    "a missing image|--detect	missing.png	--time	$time|3|heliopos-measure: "
    "two images of one name into one folder|--detect	a/x.fits	b/x.fits	-o	saved|2|would both be saved as"
)
for case in "${batch_cases[@]}"; do
    IFS='|' read -r name arguments expected message <<<"$case"
    IFS=$'\t' read -r -a words <<<"$arguments"
    (cd "$work/linux" && "$linux_measure" "${words[@]}" >out.txt 2>err.txt)
    linux_status=$?
    (cd "$work/windows" && "$run" "$prefix" "$exe" "${words[@]}" >out.txt 2>err.txt)
    windows_status=$?
    check "$name: status $expected on both ($linux_status, $windows_status)" test "$linux_status/$windows_status" = "$expected/$expected"
    check "$name: the same output" cmp -s "$work/linux/out.txt" "$work/windows/out.txt"
    if [ -n "$message" ]; then
        check "$name: the message" grep -qF -- "$message" "$work/windows/err.txt"
    fi
done
for name in sun resampled_hmi efz20040301.000010_s 2013_06_24__17_31_30_84__SDO_AIA_AIA_193; do
    check "--detect saves the same table for $name" cmp -s "$work/linux/saved/$name.tsv" "$work/windows/saved/$name.tsv"
    check "--detect saves the same sidecar for $name" \
          cmp -s "$work/linux/saved/$name.measure.json" "$work/windows/saved/$name.measure.json"
done
check "the saved table has its header and four spots" test "$(grep -c . "$work/windows/saved/sun.tsv")" -eq 5
exit $status
