#!/usr/bin/env python3
"""A synthetic year of an observer's drawings, one spot table per month, for the README's
butterfly diagram: groups born at random in two belts that drift toward the equator
through the year, carried by the Sun's differential rotation, seen while within 80 deg of
the central meridian, a quarter of the days clouded out.

usage: synthetic-sunspot-year.py HELIOPOS-CLI OUTPUT-DIR [YEAR]
"""
import math
import os
import random
import subprocess
import sys


def drawn_place(b, cmd, B0, P, R):
    """Vz and Q of a spot at latitude b and central meridian distance cmd (west +)."""
    r = math.radians
    west = math.cos(r(b)) * math.sin(r(cmd))
    north = math.sin(r(b)) * math.cos(r(B0)) - math.cos(r(b)) * math.sin(r(B0)) * math.cos(r(cmd))
    return R * math.hypot(west, north), (math.degrees(math.atan2(-west, north)) + P) % 360


def main():
    cli, out_dir = sys.argv[1], sys.argv[2]
    year = int(sys.argv[3]) if len(sys.argv) > 3 else 2025
    table = subprocess.run([cli, "ephemeris", "--from", f"{year}-01-01 08:00", "--to",
                            f"{year}-12-31 08:00", "--step", "1d"],
                           check=True, capture_output=True, text=True).stdout
    days = [line.split("\t") for line in table.splitlines()[1:]]
    random.seed(11)
    tracks = []
    for _ in range(260):
        born = random.uniform(-10, 365)
        belt = 19.0 - 5.0 * born / 365.0
        b = random.choice((1, -1)) * max(2.0, random.gauss(belt, 4.5))
        tracks.append((born, b, random.uniform(0, 360), random.choice((2, 4, 7, 12, 20, 30)),
                       random.choice((1, 2, 3, 5, 8, 12))))
    months = {}
    for day, (time, P, B0, L0, *_) in enumerate(days):
        if random.random() < 0.25:
            continue
        rows = months.setdefault(time[:7], ["time\tR\tVz\tQ\tgroup\tn"])
        seen = 0
        for k, (born, b, l_born, life, spots) in enumerate(tracks):
            if not born <= day <= born + life:
                continue
            rate = 14.71 - 2.39 * math.sin(math.radians(b)) ** 2
            l = (l_born + (rate - 360 / 25.38) * (day - born)) % 360
            cmd = (l - float(L0) + 180) % 360 - 180
            if abs(cmd) > 80:
                continue
            vz, q = drawn_place(b, cmd, float(B0), float(P), 75.0)
            n = max(1, round(spots * math.sin(math.pi * min((day - born) / life, 1.0)) + 0.5))
            rows.append(f"{time}\t75\t{vz:.1f}\t{q:.1f}\tg{k}\t{n}")
            seen += 1
        if seen == 0:
            rows.append(f"{time}\t\t\t\t\t0")
    os.makedirs(out_dir, exist_ok=True)
    for month, rows in months.items():
        with open(os.path.join(out_dir, f"{month}.tsv"), "w") as file:
            file.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
