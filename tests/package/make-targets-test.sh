#!/usr/bin/env bash
# make-targets-test.sh SOURCE-DIR: make package and make windows-msi build only what they
# package (the programs, their manual pages, the installer), never the test suites, the
# sanitized twins or the Windows test programs; make test still builds everything.
set -u
source=$1
failures=0
builds() {  # the cmake --build lines make TARGET would run (make -n runs nothing)
    make -n -C "$source" --no-print-directory "$1" BUILD=/nonexistent/build \
        WINDOWS_BUILD=/nonexistent/build-windows JOBS=3 | grep -E '^ *cmake --build'
}
check() {  # check NAME TARGET: each build line of TARGET names its targets
    local lines whole
    lines=$(builds "$2")
    printf '%s\n' "$lines" | sed "s/^/  make $2: /"
    whole=$(grep -v -- '--target' <<<"$lines")
    if [ -n "$lines" ] && [ -z "$whole" ]; then echo "ok - $1"; else echo "FAIL - $1"; failures=$((failures + 1)); fi
}
check "make package builds only the packaged files" package
check "make windows-msi builds only the installer's programs" windows-msi
check "make windows-zip builds only the zip's programs" windows-zip
if grep -q -- '-j 3$' <<<"$(builds build)" && grep -q "$(printf 'cmake --build /nonexistent/build -j 3$')" <<<"$(builds test)"; then
    echo "ok - make test builds the whole tree"
else
    echo "FAIL - make test builds the whole tree"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
