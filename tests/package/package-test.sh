#!/usr/bin/env bash
# package-test.sh BUILD-DIR SOURCE-DIR VERSION: the Debian package made from the build as
# make package makes it, checked as Debian and the desktops check it, then unpacked into a
# temporary root and run from there.
set -u
build=$1 source=$2 version=$3
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ok() { echo "ok - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
expect() {  # expect NAME COMMAND...: the command succeeds
    local name=$1; shift
    if "$@"; then ok "$name"; else fail "$name"; fi
}

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; echo "FAIL - cpack"; exit 1; }
deb="$work/package/heliopos_${version}_amd64.deb"
expect "cpack makes heliopos_${version}_amd64.deb" test -f "$deb"
[ -f "$deb" ] || exit 1

# Debian's checks: no error (warnings and notes are printed for whoever reads the log).
lintian --fail-on error "$deb" >"$work/lintian" 2>&1
status=$?
grep -v 'running with root privileges' "$work/lintian"
expect "lintian reports no error" test "$status" = 0
expect "the dependencies come from dpkg-shlibdeps (Qt, CFITSIO, OpenJPEG)" \
    grep -q 'libqt6widgets6.*libcfitsio\|libcfitsio.*libqt6widgets6' <<<"$(dpkg-deb -f "$deb" Depends)"
expect "it recommends Qt's TIFF and WebP readers (qt6-image-formats-plugins)" \
    grep -qw 'qt6-image-formats-plugins' <<<"$(dpkg-deb -f "$deb" Recommends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
for program in heliopos heliopos-cli heliopos-measure; do
    expect "$program: --version prints $program $version" test "$("$bin/$program" --version)" = "$program $version"
done

# The worked example, and the example measurement's table.
expect "heliopos-cli from the package: the worked example" \
    test "$("$bin/heliopos-cli" 120 250,3 -3,2 -18.5 60,4 45,7)" = "$(printf '9.82\t222.92')"
cp "$source/docs/measure/example-drawing.tsv" "$source/docs/measure/example-drawing.measure.json" "$work/"
"$bin/heliopos-measure" --table "$work/example-drawing.tsv" >"$work/table" 2>"$work/table-err"
expect "heliopos-measure --table from the package: status 0" test $? = 0
expect "heliopos-measure --table from the package: spots A, B and C" \
    test "$(awk -F'\t' 'NR > 1 { print $1 }' "$work/table" | grep -c '^[ABC]$')" = 3

# Both windows start (offscreen) and keep running until they are ended: 124 from timeout.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen timeout 3 "$bin/heliopos" >"$work/window.log" 2>&1
expect "heliopos from the package: the window starts offscreen and stays open" test $? = 124
QT_QPA_PLATFORM=offscreen timeout 4 "$bin/heliopos-measure" "$work/example-drawing.tsv" >"$work/measure.log" 2>&1
expect "heliopos-measure from the package: the window opens the example offscreen and stays open" test $? = 124

# heliopos-archive from the package on Debian's python3, its module from the package's
# dist-packages: a small folder on two workers ends (once it never did), the bad image a row.
export PYTHONDONTWRITEBYTECODE=1  # the unpacked tree stays the package's
archive_images="$work/archive-images"
mkdir -p "$archive_images"
PYTHONPATH="$source/tests/python" /usr/bin/python3 -c '
import sys
from solar_images import sun, write_fits
for k in (1, 2):
    write_fits(f"{sys.argv[1]}/sun{k}.fits", sun(256, spots=[(168, 128, 4)]), DATE_OBS=f"2015-03-0{k}T10:00:00")
' "$archive_images"
echo "not an image" >"$archive_images/bad.fits"
PYTHONPATH="$root/usr/lib/python3/dist-packages" timeout 120 "$bin/heliopos-archive" "$archive_images" \
    -o "$work/archive-out" --workers 2 >"$work/archive.log" 2>&1
status=$?
expect "heliopos-archive from the package: ends on two workers, one image failed (status 1)" test "$status" = 1 \
    || cat "$work/archive.log"
expect "heliopos-archive from the package: 2 of 3 images measured" \
    grep -qx "heliopos-archive: 2 of 3 images measured, 1 failed; $work/archive-out/index.tsv" "$work/archive.log"
expect "heliopos-archive from the package: its module is the package's" \
    test "$(PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c 'import heliopos; print(heliopos.__file__)')" \
    = "$root/usr/lib/python3/dist-packages/heliopos/__init__.py"

# The desktop's files: the entries, their MIME types, the AppStream metadata.
for entry in "$root"/usr/share/applications/*.desktop; do
    expect "$(basename "$entry") is a valid desktop entry" desktop-file-validate "$entry"
done
mime=$(grep '^MimeType=' "$root/usr/share/applications/heliopos-measure.desktop")
for type in image/fits application/fits image/jp2; do
    expect "heliopos-measure.desktop offers itself for $type" grep -q "[=;]$type;" <<<"$mime"
done
for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
    expect "$(basename "$metainfo") is valid AppStream" appstreamcli validate --no-net "$metainfo"
    expect "$(basename "$metainfo") has captioned screenshots" grep -q '<caption>' "$metainfo"
done

# The manual pages: made from the programs' own help, and read by man without a warning.
for program in heliopos heliopos-cli heliopos-measure heliopos-archive; do
    page="$root/usr/share/man/man1/$program.1.gz"
    expect "$program.1: in the package" test -f "$page"
    expect "$program.1: made from $program $version's --help" grep -q "$program $version" <(zcat "$page")
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    expect "$program.1: man reads it without a warning" test -z "$warnings"
done
expect "heliopos-cli.1: lists the command srs and its --part" grep -q 'srs.*part' <(zcat "$root/usr/share/man/man1/heliopos-cli.1.gz")

# Bash completion from the package's programs.
completion() {  # completion PROGRAM WORDS...: the words offered after the last one
    PATH="$bin:$PATH" bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _heliopos_complete "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$root/usr/share/bash-completion/completions/$1" "$@"
}
expect "completion: heliopos-cli's commands" test "$(cd "$work/home" && completion heliopos-cli s)" = "spots srs synoptic "
expect "completion: heliopos-cli srs --part offers I IA II" test "$(completion heliopos-cli srs --part '')" = "I IA II "
expect "completion: heliopos-cli report --format c offers ceslopol csv" \
    test "$(completion heliopos-cli report --format c)" = "ceslopol csv "
expect "completion: heliopos-measure --st offers --step" test "$(completion heliopos-measure --st)" = "--step "
expect "completion: heliopos-measure --step offers the grid steps" \
    test "$(completion heliopos-measure --step '')" = "10 15 30 5 "
for program in heliopos-cli heliopos-measure; do
    expect "completion for $program installed" test -f "$root/usr/share/bash-completion/completions/$program"
done

# cmake --install installs the same files as the package: the programs' component and the
# Python module's (component python).
cmake --install "$build" --prefix "$work/installed/usr" --component Unspecified >/dev/null
cmake --install "$build" --prefix "$work/installed/usr" --component python >/dev/null
(cd "$root" && find . -type f | sort) >"$work/package-files"
(cd "$work/installed" && find . -type f | sort) >"$work/install-files"
expect "cmake --install installs the package's files" cmp -s "$work/package-files" "$work/install-files" \
    || diff "$work/package-files" "$work/install-files"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all package checks passed"
