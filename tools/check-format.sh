#!/usr/bin/env bash
# The layout check of .ci/run: the C++ lines changed since the commit named in
# .ci/format-base must be as clang-format lays them out (.clang-format). Lines older than
# that commit are not checked, so the check never asks for a change to code nobody touched.
# Offline; Debian 12's clang-format 14 (git clang-format). Usage: tools/check-format.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."

base=${1:-$(tr -d '[:space:]' < .ci/format-base)}
if ! git rev-parse --quiet --verify "$base^{commit}" >/dev/null; then
  echo "check-format: the base commit $base is not in this clone (a shallow clone? fetch the history)." >&2
  exit 2
fi
extensions=c,cc,cpp,cxx,h,hh,hpp,hxx

# The difference clang-format would make to the changed lines of the working tree.
diff=$(git clang-format --binary clang-format --extensions "$extensions" --diff "$base" -- 2>&1) || {
  echo "$diff" >&2
  exit 2
}
case $diff in
  "" | "no modified files to format" | "clang-format did not modify any files") exit 0 ;;
esac

echo "check-format: lines changed since ${base:0:12} are not laid out as .clang-format says:"
# Each file with the lines (as they are now) that clang-format would change.
awk 'function flush() { if (file != "" && lines != "") printf "  %s: lines %s\n", file, substr(lines, 3); lines = "" }
     function add(n) { if (n == last + 1 && lines != "") { sub(/-[0-9]+$/, "", lines); lines = lines "-" n }
                       else lines = lines ", " n; last = n }
     /^diff --git / { flush(); file = ""; next }
     /^\+\+\+ b\// { file = substr($0, 7); next }
     /^--- / { next }
     /^@@ / { split($2, old, ","); line = substr(old[1], 2) + 0; next }
     /^-/ { add(line); line++; next }
     /^ / { line++ }
     END { flush() }' <<< "$diff"
echo
echo "$diff"
echo
echo "Fix them with:  git clang-format --extensions $extensions $base"
exit 1
