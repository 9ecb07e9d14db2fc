#!/usr/bin/env bash
# msi-test.sh PREFIX OLDER.msi NEWER.msi NEWER-VERSION SOURCE-DIR: the installer under Wine,
# in a prefix of its own (PREFIX, made afresh: the install writes to its registry).
#   - OLDER.msi installs silently as a user with a Czech language: the programs in
#     %LOCALAPPDATA%\Programs\heliopos, Czech Start menu entries, "Open with" entries;
#   - the installed heliopos-measure.exe --table prints the example measurement's table,
#     the installed heliopos-cli.exe the worked example, each --version the version;
#   - NEWER.msi, run as an English user, replaces it in place: one product left, of the
#     newer version, English entries only; OLDER.msi then refuses to go over it;
#   - the uninstall removes every file, shortcut and registry entry it made, and leaves
#     the program's settings under HKCU\Software\heliopos and other programs' entries.
set -u
prefix=$1 older=$2 newer=$3 version=$4 source=$5
failures=0
work=$(mktemp -d)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

ok() { echo "ok - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
expect() {  # expect NAME COMMAND...: the command succeeds
    local name=$1; shift
    if "$@"; then ok "$name"; else fail "$name"; fi
}
expect_same() {  # expect_same NAME EXPECTED-FILE ACTUAL-FILE
    if cmp -s "$2" "$3"; then ok "$1"; else fail "$1"; echo "  expected: $(tr '\n\t' '| ' <"$2")"; echo "  actual:   $(tr '\n\t' '| ' <"$3")"; fi
}
expect_not() {
    local name=$1; shift
    if "$@"; then fail "$name"; else ok "$name"; fi
}

# No menu entries or MIME types for the Linux desktop from the Windows shortcuts
# (winemenubuilder), and nothing written to the home folder.
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver -k 2>/dev/null
rm -rf "$prefix"
mkdir -p "$prefix"
# Making the new prefix failed once, silently, in a run of the Windows suite on a loaded
# machine (not again alone): a second try, and Wine's messages if that fails too.
if ! env -u DISPLAY wine wineboot -i >"$work/wineboot.log" 2>&1; then
    wineserver -k 2>/dev/null; rm -rf "$prefix"; mkdir -p "$prefix"
    env -u DISPLAY wine wineboot -i >>"$work/wineboot.log" 2>&1 \
        || { cat "$work/wineboot.log"; echo "FAIL - the Wine prefix could not be made"; exit 1; }
fi
# One Wine server for the whole test, kept until the end (the trap ends it): a server
# started by each command ends 3 s after it, and a command connecting just as it ends
# finds none ("wine client error"), which once read an entry the install had written as
# missing.
wineserver -p 2>/dev/null || true

user_dir() {  # the Windows user's profile folder in the prefix
    local profile
    profile=$(env -u DISPLAY wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
    winepath -u "$profile" 2>/dev/null
}
local_app_data=$(user_dir)
roaming=$(dirname "$local_app_data")/Roaming
installed="$local_app_data/Programs/heliopos"
start_menu="$roaming/Microsoft/Windows/Start Menu/Programs"

msiexec() { env -u DISPLAY wine msiexec "$@" >/dev/null 2>&1; }
reg_query() { env -u DISPLAY wine reg query "$@" 2>/dev/null | tr -d '\r'; }
has_key() { env -u DISPLAY wine reg query "$1" >/dev/null 2>&1; }
# The products the prefix knows as installed, as "name<TAB>version" lines.
products() {
    local key
    for root in 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
                'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
        reg_query "$root" | grep -i '^HKEY.*\\{' | while read -r key; do
            name=$(reg_query "$key" /v DisplayName | awk -F'REG_SZ' '/DisplayName/ { sub(/^ +/, "", $2); print $2 }')
            shown=$(reg_query "$key" /v DisplayVersion | awk -F'REG_SZ' '/DisplayVersion/ { sub(/^ +/, "", $2); print $2 }')
            case $name in heliopos*) printf '%s\t%s\n' "$name" "$shown" ;; esac
        done
    done | sort -u
}
shortcuts() { ls "$start_menu" 2>/dev/null | grep -i '\.lnk$' | sort; }

# Another program's "Open with" entry for .fits, which the install must leave alone.
env -u DISPLAY wine reg add 'HKCU\Software\Classes\.fits\OpenWithProgids' /v Other.Viewer /d '' /f >/dev/null 2>&1

# The older package, installed silently by a Czech user (Windows language 1029).
LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 msiexec /i "$(winepath -w "$older")" /qn
expect "older: silent install succeeds" test -f "$installed/heliopos-measure.exe"
for program in heliopos.exe heliopos-cli.exe heliopos-measure.exe README.md; do
    expect "older: $program in %LOCALAPPDATA%\\Programs\\heliopos" test -f "$installed/$program"
done
shortcuts >"$work/shortcuts"
printf '%s\n' "heliopos-measure – měření slunečních skvrn.lnk" "Heliopos – souřadnice slunečních skvrn.lnk" \
    | sort >"$work/want"
expect_same "older: the Start menu's two entries in Czech" "$work/want" "$work/shortcuts"

# The installed programs run: the worked example and the example measurement's table.
out=$(env -u DISPLAY wine "$installed/heliopos-cli.exe" 120 250,3 -3,2 -18.5 60,4 45,7 2>/dev/null | tr -d '\r')
expect "installed heliopos-cli.exe: the worked example gives 9.82 222.92" test "$out" = "$(printf '9.82\t222.92')"
cp "$source/docs/measure/example-drawing.tsv" "$source/docs/measure/example-drawing.measure.json" "$work/"
env -u DISPLAY wine "$installed/heliopos-measure.exe" --table "$(winepath -w "$work/example-drawing.tsv")" \
    >"$work/table" 2>"$work/table-err"
status=$?
expect "installed heliopos-measure.exe --table: status 0" test "$status" = 0
expect "installed heliopos-measure.exe --table: spots A, B and C" \
    test "$(tr -d '\r' <"$work/table" | awk -F'\t' 'NR > 1 { print $1 }' | grep -c '^[ABC]$')" = 3
for program in heliopos-cli heliopos-measure heliopos; do
    shown=$(env -u DISPLAY wine "$installed/$program.exe" --version 2>/dev/null | tr -d '\r')
    expect "installed $program.exe --version: $program $version" test "$shown" = "$program $version"
done

# "Open with": each extension lists heliopos-measure beside the default, which stays.
classes='HKCU\Software\Classes'
for extension in .fits .fit .fts .gz .jp2 .j2k; do
    expect "older: $extension offers heliopos-measure.image" \
        grep -q 'heliopos-measure.image' <<<"$(reg_query "$classes\\$extension\\OpenWithProgids")"
    expect_not "older: $extension keeps its default program" \
        grep -q 'heliopos' <<<"$(reg_query "$classes\\$extension" /ve)"
done
for extension in .tsv .json; do
    expect "older: $extension offers heliopos-measure.measurement" \
        grep -q 'heliopos-measure.measurement' <<<"$(reg_query "$classes\\$extension\\OpenWithProgids")"
done
command=$(reg_query "$classes\\heliopos-measure.image\\shell\\open\\command" /ve)
expect "older: the images' command opens the installed heliopos-measure.exe with the file" \
    grep -qi 'Programs\\heliopos\\heliopos-measure.exe" "%1"' <<<"$command"
expect "older: heliopos-measure.exe lists its supported types" \
    grep -q '\.jp2' <<<"$(reg_query "$classes\\Applications\\heliopos-measure.exe\\SupportedTypes")"
expect "older: one product installed" test "$(products | wc -l)" = 1

# The program's own settings, as heliopos-measure.exe writes them.
env -u DISPLAY wine reg add 'HKCU\Software\heliopos\heliopos-measure' /v ObserverCode /d TEST /f >/dev/null 2>&1

# The newer package over it, by an English user.
LC_ALL=C.UTF-8 LANG=C.UTF-8 msiexec /i "$(winepath -w "$newer")" /qn
products >"$work/products"
printf 'heliopos %s\t%s\n' "$version" "$version" >"$work/want"
expect_same "newer: replaces the older in place, one product of version $version" "$work/want" "$work/products"
shortcuts >"$work/shortcuts"
printf '%s\n' "Heliopos - sunspot coordinates.lnk" "heliopos-measure - sunspot measurement.lnk" | sort >"$work/want"
expect_same "newer: the Start menu's two entries in English, the Czech ones gone" "$work/want" "$work/shortcuts"
expect "newer: heliopos-measure.exe still installed" test -f "$installed/heliopos-measure.exe"

# An older package does not go over a newer one.
msiexec /i "$(winepath -w "$older")" /qn
expect "older over newer: refused, the newer stays" cmp -s "$work/products" <(products)

# The uninstall.
msiexec /x "$(winepath -w "$newer")" /qn
expect "uninstall: no product left" test -z "$(products)"
expect_not "uninstall: the program folder is gone" test -e "$installed"
shortcuts >"$work/shortcuts"
expect_same "uninstall: no Start menu entry left" /dev/null "$work/shortcuts"
for key in heliopos-measure.image heliopos-measure.measurement Applications\\heliopos-measure.exe; do
    expect_not "uninstall: $classes\\$key removed" has_key "$classes\\$key"
done
for extension in .fits .fit .fts .gz .jp2 .j2k .tsv .json; do
    expect_not "uninstall: $extension no longer offers heliopos-measure" \
        grep -q 'heliopos' <<<"$(reg_query "$classes\\$extension\\OpenWithProgids")"
done
expect_not "uninstall: the installer's own key removed" has_key 'HKCU\Software\heliopos\Installed'
expect "uninstall: the program's settings stay" \
    grep -q 'TEST' <<<"$(reg_query 'HKCU\Software\heliopos\heliopos-measure' /v ObserverCode)"
expect "uninstall: another program's Open with entry for .fits stays" \
    grep -q 'Other.Viewer' <<<"$(reg_query "$classes\\.fits\\OpenWithProgids")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all installer checks passed"
