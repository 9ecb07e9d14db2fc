#!/usr/bin/env bash
# What heliopos-measure --detect writes for each image, every file in one folder, so that
# two builds can be compared byte for byte (diff -r): its standard output and error, and
# the NAME.tsv and NAME.measure.json it saves. The measurements name their image by its
# absolute path, so compare runs over the same image paths.
# Usage: bench/detect_outputs.sh MEASURE OUT IMAGE...
set -uo pipefail
measure=$1 out=$2
shift 2
mkdir -p "$out"
for image in "$@"; do
  name=$(basename "$image")
  QT_QPA_PLATFORM=offscreen LC_ALL=C "$measure" --detect "$image" -o "$out" > "$out/$name.stdout" 2> "$out/$name.stderr"
  echo "exit $?" >> "$out/$name.stderr"
done
