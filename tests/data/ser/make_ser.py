#!/usr/bin/python3
# Writes the two hand-made SER videos the tests read, byte for byte from the format's
# description (SerVideo.h): a 6 x 4 8-bit mono video of 3 frames and a 5 x 3 16-bit
# little-endian mono video of 2 frames, each with its timestamp trailer.
#   cd tests/data/ser && ./make_ser.py
import datetime
import struct

TICKS_PER_SECOND = 10_000_000
# 2026-12-16 10:00:00 UTC as .NET ticks: days from 0001-01-01 (proleptic Gregorian).
START = (datetime.datetime(2026, 12, 16, 10, 0, 0) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10


def header(colour, little, width, height, depth, frames, utc):
    text = lambda s: s.encode("ascii").ljust(40, b"\0")
    h = b"LUCAM-RECORDER" + struct.pack("<iiiiiii", 0, colour, little, width, height, depth, frames)
    h += text("Jan Novak") + text("ZWO ASI178MM") + text("Lunt LS60")
    h += struct.pack("<qq", utc + 3600 * TICKS_PER_SECOND, utc)
    assert len(h) == 178
    return h


def trailer(frames, step_seconds):
    return b"".join(struct.pack("<q", START + int(k * step_seconds * TICKS_PER_SECOND)) for k in range(frames))


# 8 bits: frame k holds 10 * k + x + 6 y.
with open("mono8.ser", "wb") as f:
    f.write(header(0, 1, 6, 4, 8, 3, START))
    for k in range(3):
        f.write(bytes(10 * k + x + 6 * y for y in range(4) for x in range(6)))
    f.write(trailer(3, 0.5))

# 16 bits, little-endian: frame k holds 1000 * (k + 1) + 257 * (x + 5 y).
with open("mono16.ser", "wb") as f:
    f.write(header(0, 1, 5, 3, 12, 2, START))
    for k in range(2):
        f.write(b"".join(struct.pack("<H", 1000 * (k + 1) + 257 * (x + 5 * y)) for y in range(3) for x in range(5)))
    f.write(trailer(2, 2.0))
