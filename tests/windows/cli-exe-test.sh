#!/usr/bin/env bash
# cli-exe-test.sh WINE-RUN PREFIX HELIOPOS-CLI.EXE: heliopos-cli.exe run under Wine as a
# console program: its output bytes (CRLF line ends), LF and CRLF input, exit statuses,
# UTF-8 arguments, and the user's decimal separator from the prefix's registry.
set -u
run=$1 prefix=$2 cli=$3
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # check NAME EXPECTED-FILE ACTUAL-FILE
    if cmp -s "$2" "$3"; then
        echo "ok - $1"
    else
        echo "FAIL - $1"
        echo "  expected: $(od -An -c "$2" | tr -s ' ' | head -c 300)"
        echo "  actual:   $(od -An -c "$3" | tr -s ' ' | head -c 300)"
        failures=$((failures + 1))
    fi
}

status_is() {  # status_is NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok - $1"; else echo "FAIL - $1: status $3, expected $2"; failures=$((failures + 1)); fi
}

cli_run() { "$run" "$prefix" "$cli" "$@"; }

# The worked example, with a decimal comma and point in the arguments.
cli_run 120 250,3 -3,2 -18.5 60,4 45,7 >"$work/out" 2>"$work/err"
status_is "worked example: status 0" 0 $?
printf '9.82\t222.92\r\n' >"$work/want"
check "worked example: 9.82<TAB>222.92 and CRLF" "$work/want" "$work/out"

# An error: the message on standard error, nothing on standard output, status 1.
cli_run 100 0 0 0 150 0 >"$work/out" 2>"$work/err"
status_is "Vz beyond R: status 1" 1 $?
printf 'Invalid floating point operation.\r\n' >"$work/want"
check "Vz beyond R: the message with its full stop" "$work/want" "$work/err"
: >"$work/want"
check "Vz beyond R: nothing on standard output" "$work/want" "$work/out"

# Output lost on a full disk is never success: status 3 and the reason.
for option in --help --version; do
    cli_run "$option" >/dev/full 2>"$work/err"
    status_is "$option into a full disk: status 3" 3 $?
    if grep -q "cannot write to standard output: ." "$work/err"; then
        echo "ok - $option into a full disk says why: $(tr -d '\r' <"$work/err")"
    else
        echo "FAIL - $option into a full disk: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
done

# Batch input with LF and with CRLF line ends gives the same CRLF lines.
printf '120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n100\t200\t5\t0\t0\t0\n' >"$work/lf"
printf '120\t250,3\t-3,2\t-18.5\t60,4\t45,7\r\n100\t200\t5\t0\t0\t0\r\n' >"$work/crlf"
printf '9.82\t222.92\r\n5.00\t200.00\r\n' >"$work/want"
cli_run <"$work/lf" >"$work/out" 2>"$work/err"
status_is "batch, LF lines: status 0" 0 $?
check "batch, LF lines" "$work/want" "$work/out"
cli_run <"$work/crlf" >"$work/out" 2>"$work/err"
status_is "batch, CRLF lines: status 0" 0 $?
check "batch, CRLF lines" "$work/want" "$work/out"

# A spot table with a Czech spot name, from standard input with CRLF lines.
printf 'R\tVz\tQ\tP\tb0\tL0\tname\r\n120\t60,4\t45,7\t-18.5\t-3,2\t250,3\tskvrna č\r\n' >"$work/table"
cli_run spots <"$work/table" >"$work/out" 2>"$work/err"
status_is "spots table with a Czech name: status 0" 0 $?
if grep -q 'skvrna č' "$work/out" && grep -q $'\r$' "$work/out"; then
    echo "ok - spots table: the name \"skvrna č\" survives, CRLF lines"
else
    echo "FAIL - spots table: name or line ends lost: $(od -An -c "$work/out" | head -c 400)"
    failures=$((failures + 1))
fi

# A Czech spreadsheet's table comes back in its dialect: the byte order mark, semicolons,
# decimal commas and one CRLF per line (never a CR more), from a file and from a pipe.
printf '\357\273\277R;Vz;Q;P;b0;L0\r\n100;0;0;0;5,5;200\r\n' >"$work/sheet.csv"
printf '\357\273\277name;time;b;l;CMD;P;B0;L0;error\r\n;;5,50;200,00;0,00;0,000;5,500;200,000;\r\n' >"$work/want"
cli_run spots "Z:$work/sheet.csv" >"$work/out" 2>"$work/err"
status_is "spreadsheet's table from a file: status 0" 0 $?
check "spreadsheet's table from a file: in its own dialect" "$work/want" "$work/out"
cli_run spots <"$work/sheet.csv" >"$work/out" 2>"$work/err"
check "spreadsheet's table on standard input: in its own dialect" "$work/want" "$work/out"

# An argument with a "č" reaches the program as UTF-8: it is quoted whole in the message.
cli_run spots 'Z:\nowhere\skvrny-č.tsv' >"$work/out" 2>"$work/err"
status_is "missing table file: status 3 (an input error)" 3 $?
if grep -q "skvrny-č.tsv" "$work/err"; then
    echo "ok - the argument's \"č\" survives into the message"
else
    echo "FAIL - the argument's \"č\" is lost: $(cat "$work/err")"
    failures=$((failures + 1))
fi

# Groups followed over three mornings, from standard input (CRLF lines): the tracks'
# summary as on Linux, in CRLF lines.
printf 'time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tA\r\n2026-12-03 10:00\t100\t0\t0\t0\t12\t200\t1\t31.4\r\n2026-12-04 10:00\t100\t0\t0\t0\t12.1\t200.4\ta\t62.84\r\n2026-12-05 10:00\t100\t0\t0\t0\t12\t200.9\tx\t47.1\r\n' >"$work/days"
cli_run track --summary - <"$work/days" >"$work/out" 2>"$work/err"
status_is "track --summary of three mornings: status 0" 0 $?
printf 'track\tfirst\tlast\tcmp\tarea\tclass\tdays\tpassages\tnoaa\r\n2026-12-03 N1\t2026-12-03 10:00\t2026-12-05 10:00\t2026-12-04 10:00\t1000\t\t3\t1\t\r\n' >"$work/want"
check "track --summary: one track over the three mornings, CRLF lines" "$work/want" "$work/out"

# The user's decimal separator, set in the prefix's registry, is the one results use.
WINEPREFIX=$prefix WINEDEBUG=-all wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null 2>&1
cli_run 120 250,3 -3,2 -18.5 60,4 45,7 >"$work/out" 2>"$work/err"
WINEPREFIX=$prefix WINEDEBUG=-all wine reg add 'HKCU\Control Panel\International' /v sDecimal /d . /f >/dev/null 2>&1
printf '9,82\t222,92\r\n' >"$work/want"
check "sDecimal \",\" in the registry: 9,82<TAB>222,92" "$work/want" "$work/out"

if [ "$failures" -ne 0 ]; then echo "FAIL: $failures failed"; exit 1; fi
echo "PASS"
