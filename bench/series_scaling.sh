#!/bin/sh
# The series commands on 30 days of N random groups a day, N = 300, 1000 and 3000:
# track, rotation and synoptic, each timed, with the load average beside. A second
# heliopos-cli (PEER=path, e.g. one built from an older commit) runs beside it on the
# same files.
#   sh bench/series_scaling.sh build/bin/heliopos-cli [N ...]
set -e
cli=${1:-build/bin/heliopos-cli}
shift || true
sizes=${*:-300 1000 3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$0")
for n in $sizes; do
  python3 "$here/series_days.py" "$work/$n" "$n" 30
  for program in "$cli" ${PEER:+"$PEER"}; do
    for command in track rotation synoptic; do
      out="$work/out"
      start=$(date +%s.%N)
      case $command in
        synoptic) "$program" synoptic "$work/$n"/*.tsv -o "$work/chart.svg" >/dev/null 2>&1 || true ;;
        *) "$program" "$command" "$work/$n"/*.tsv >"$out" 2>/dev/null || true ;;
      esac
      end=$(date +%s.%N)
      printf '%-40s %5d groups/day x 30 days  %-8s %7.2f s  load %s\n' "$program" "$n" "$command" \
        "$(echo "$end - $start" | bc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
    done
  done
done
