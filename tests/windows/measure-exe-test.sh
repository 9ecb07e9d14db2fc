#!/usr/bin/env bash
# measure-exe-test.sh WINE-RUN PREFIX HELIOPOS-MEASURE.EXE: heliopos-measure.exe's command
# line without a window: --help and --version reach the output they were sent to, the
# drawing template is written as SVG with the asked disc, and a template that cannot be
# written ends with status 3 and the system's reason, leaving no file.
set -u
run=$1 prefix=$2 exe=$3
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
check "--help prints the usage" grep -q '^usage: heliopos-measure \[FILE\]' "$work/help.txt"
measure --version >"$work/version.txt" 2>&1
check "--version prints the version" grep -qx 'heliopos-measure [0-9.]*' "$work/version.txt"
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
exit $status
