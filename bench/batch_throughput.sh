#!/usr/bin/env bash
# Lines per second of heliopos-cli in batch mode: a stream of spots spread over the disc,
# as a long drawing session would give, read from a file and written to /dev/null.
# Usage: bench/batch_throughput.sh [path/to/heliopos-cli] [lines]
set -euo pipefail
cli=${1:-build/bin/heliopos-cli}
lines=${2:-1000000}
input=$(mktemp)
trap 'rm -f "$input"' EXIT

# Distances 0..118.9 on a disc of radius 120, position angles 0..359 with a decimal comma
# every other line: every line is a valid spot.
awk -v n="$lines" 'BEGIN {
  for (i = 0; i < n; i++) {
    vz = (i * 37) % 1190 / 10; q = (i * 7) % 3600 / 10;
    if (i % 2) { sub(/\./, ",", vz); sub(/\./, ",", q) }
    printf "120\t250,3\t-3,2\t-18.5\t%s\t%s\n", vz, q
  }
}' > "$input"

best=
for run in 1 2 3; do
  start=$(date +%s%N)
  LC_ALL=C "$cli" < "$input" > /dev/null
  end=$(date +%s%N)
  ns=$((end - start))
  if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
done
awk -v n="$lines" -v ns="$best" 'BEGIN {
  printf "heliopos-cli batch: %d lines in %.3f s (best of 3): %.0f lines/s\n", n, ns / 1e9, n / (ns / 1e9)
}'
