#!/usr/bin/env python3
"""Writes DAYS daily tables of GROUPS random one-spot groups each, spread over the disc,
into FOLDER (YYYY-MM-DD.tsv), for timing the series commands:
    python3 bench/series_days.py FOLDER GROUPS [DAYS]"""
import os
import random
import sys


def main():
    folder, groups = sys.argv[1], int(sys.argv[2])
    days = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(groups)
    for day in range(days):
        date = "2026-%02d-%02d" % (9 + day // 30, 1 + day % 30)
        rows = ["time\tR\tVz\tQ\tgroup\tname\tA\tn"]
        for g in range(groups):
            r = 0.95 * rng.random() ** 0.5
            rows.append("%s 10:00\t75.0\t%.2f\t%.1f\t%d\t\t%.3f\t1"
                        % (date, 75.0 * r, 360.0 * rng.random(), g + 1, 0.2 + rng.random()))
        with open(os.path.join(folder, date + ".tsv"), "w", newline="\n") as out:
            out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
