#!/usr/bin/env bash
# Lines per second of heliopos-cli in batch mode, side by side with its peer, a short
# numpy script doing the same job (bench/batch_numpy.py), on the same stream of spots
# spread over the disc, as a long drawing session would give: read from a file, written
# to /dev/null, best of three runs each. heliopos-cli reads and parses on one thread while
# it reduces and writes on another, and the reduction of a large block is shared with the
# free cores; numpy's element-wise functions and loadtxt use one.
# Two streams: the default one below (four fields repeat, a decimal comma every other
# line), and with "varying" a yearbook's table where all six fields vary, written with
# decimal points (bench/varying_spots.py).
# Usage: bench/batch_throughput.sh [path/to/heliopos-cli] [lines] [varying]
set -euo pipefail
cli=${1:-build/bin/heliopos-cli}
lines=${2:-1000000}
peer="$(dirname "$0")/batch_numpy.py"
input=$(mktemp)
cliOut=$(mktemp)
peerOut=$(mktemp)
trap 'rm -f "$input" "$cliOut" "$peerOut"' EXIT

# Distances 0..118.9 on a disc of radius 120, position angles 0..359 with a decimal comma
# every other line: every line is a valid spot.
if [ "${3:-}" = varying ]; then
  /usr/bin/python3 "$(dirname "$0")/varying_spots.py" "$lines" > "$input"
else
awk -v n="$lines" 'BEGIN {
  for (i = 0; i < n; i++) {
    vz = (i * 37) % 1190 / 10; q = (i * 7) % 3600 / 10;
    if (i % 2) { sub(/\./, ",", vz); sub(/\./, ",", q) }
    printf "120\t250,3\t-3,2\t-18.5\t%s\t%s\n", vz, q
  }
}' > "$input"
fi

best() {  # best COMMAND...: the shortest of three runs, in nanoseconds
  local least= start end
  for run in 1 2 3; do
    start=$(date +%s%N)
    LC_ALL=C "$@" < "$input" > /dev/null
    end=$(date +%s%N)
    if [ -z "$least" ] || [ $((end - start)) -lt "$least" ]; then least=$((end - start)); fi
  done
  echo "$least"
}

cliNs=$(best "$cli")
peerNs=
if /usr/bin/python3 -c 'import numpy' 2>/dev/null; then
  peerNs=$(best /usr/bin/python3 "$peer")
  # The same job: both give the same texts, apart from numpy's "-0.00" for a latitude
  # just below zero and the last digit of a value on a rounding boundary in one
  # arithmetic and not in the other.
  LC_ALL=C "$cli" < "$input" > "$cliOut"
  /usr/bin/python3 "$peer" < "$input" > "$peerOut"
  differing=$(diff "$cliOut" "$peerOut" | grep -c '^<' || true)
fi
awk -v n="$lines" -v ns="$cliNs" 'BEGIN {
  printf "heliopos-cli batch: %d lines in %.3f s (best of 3): %.0f lines/s\n", n, ns / 1e9, n / (ns / 1e9)
}'
if [ -n "$peerNs" ]; then
  awk -v n="$lines" -v ns="$peerNs" -v cli="$cliNs" -v d="$differing" 'BEGIN {
    printf "numpy script:       %d lines in %.3f s (best of 3): %.0f lines/s\n", n, ns / 1e9, n / (ns / 1e9)
    printf "heliopos-cli is %.2fx as fast; %d of the %d output lines differ\n", ns / cli, d, n
  }'
else
  echo "numpy script: not run (Debian python3-numpy is not installed)"
fi
