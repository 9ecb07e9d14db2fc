#!/usr/bin/env bash
# manual-page-test.sh PAGE.1.gz PROGRAM FORMS: the manual page help2man made from the
# program's --help gives each of its usage forms a line of its own under SYNOPSIS.
set -u
page=$1 program=$2 forms=$3
synopsis=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | col -b |
    awk '/^SYNOPSIS/ { on = 1; next } /^[A-Z]/ { on = 0 } on && NF' )
printf '%s\n' "$synopsis"
lines=$(grep -c "^ *$program " <<<"$synopsis")
if [ "$lines" = "$forms" ]; then
    echo "ok - $program.1: $forms usage forms, one line each"
else
    echo "FAIL - $program.1: $lines lines of the SYNOPSIS begin with $program, expected $forms"
    exit 1
fi
