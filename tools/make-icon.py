#!/usr/bin/env python3
"""Draw the heliopos icon: the solar disc with one sunspot, 32 x 32, 16 colours.

Writes an indexed (palette) PNG with 4 bits per pixel, using only the Python
standard library, so that the picture can be regenerated on any machine:

    python3 tools/make-icon.py ui/icons/heliopos-32.png
    python3 tools/make-icon.py ui/icons/heliopos.ico

A name ending in .ico gives the Windows icon (resource MAINICON) instead: the
same 32 x 32 picture as a 16-colour (4 bits per pixel) icon image, whose one-bit
AND mask holds the transparency.  The mask has no half-covered pixels, so the
lighter edge blend becomes background and the heavier one the limb colour.

The disc is shaded with the linear limb-darkening law I(mu) = 1 - u (1 - mu),
mu = cos of the angle between the line of sight and the surface normal, so the
centre is pale yellow and the limb deep orange, as the Sun looks in white
light.  The spot sits up and to the right of centre and is foreshortened
along the radius as a real spot is when it moves towards the limb: a dark
umbra inside a lighter penumbra.  Edge pixels of the disc are blended with the
transparent background through two half-transparent palette entries.

ui/icons/heliopos.svg is the same picture for scalable use; keep the two in step.
"""

import math
import struct
import sys
import zlib

SIZE = 32
CENTRE = 16.0            # disc centre, in pixel coordinates (pixel edges at integers)
RADIUS = 15.0
LIMB_DARKENING = 0.62    # u of the linear law; white light is about 0.6
SUBSAMPLES = 4           # per axis, for coverage at the disc edge and the spot edges

# The spot: centre, semi-axes along and across the radius, for the penumbra and
# the umbra.  The shortening along the radius is about mu at the spot's place.
SPOT_X, SPOT_Y = 21.0, 11.0
PENUMBRA_RADIAL, PENUMBRA_TANGENTIAL = 4.4, 5.6
UMBRA_RADIAL, UMBRA_TANGENTIAL = 2.0, 2.6

# Palette: index 0 is the transparent background; 1-7 are the disc from the
# limb (darkest) to the centre (brightest); then the spot and the edge blends.
PALETTE = [
    (0x00, 0x00, 0x00, 0x00),   # 0 background, fully transparent
    (0xB8, 0x38, 0x10, 0xFF),   # 1 extreme limb
    (0xD4, 0x54, 0x14, 0xFF),   # 2
    (0xE8, 0x72, 0x18, 0xFF),   # 3
    (0xF4, 0x92, 0x20, 0xFF),   # 4
    (0xFA, 0xB2, 0x2C, 0xFF),   # 5
    (0xFD, 0xD0, 0x44, 0xFF),   # 6
    (0xFF, 0xE8, 0x70, 0xFF),   # 7 disc centre
    (0xAC, 0x6C, 0x34, 0xFF),   # 8 outer penumbra
    (0x80, 0x48, 0x22, 0xFF),   # 9 inner penumbra
    (0x24, 0x12, 0x08, 0xFF),   # 10 umbra
    (0xB8, 0x38, 0x10, 0x60),   # 11 limb colour, one third covered
    (0xB8, 0x38, 0x10, 0xB0),   # 12 limb colour, two thirds covered
]
DISC_LEVELS = 7
PENUMBRA_OUTER, PENUMBRA_INNER, UMBRA = 8, 9, 10
EDGE_LIGHT, EDGE_HEAVY = 11, 12


def in_ellipse(x, y, radial, tangential):
    """Whether (x, y) lies in the spot ellipse of the given semi-axes, whose
    'radial' axis points from the disc centre through the spot centre."""
    ux, uy = SPOT_X - CENTRE, SPOT_Y - CENTRE
    norm = math.hypot(ux, uy)
    ux, uy = ux / norm, uy / norm
    dx, dy = x - SPOT_X, y - SPOT_Y
    along = dx * ux + dy * uy
    across = -dx * uy + dy * ux
    return (along / radial) ** 2 + (across / tangential) ** 2 <= 1.0


def disc_level(x, y):
    """Palette index 1..7 of the limb-darkened disc at (x, y), inside the disc."""
    r2 = ((x - CENTRE) ** 2 + (y - CENTRE) ** 2) / RADIUS ** 2
    mu = math.sqrt(max(0.0, 1.0 - r2))
    intensity = 1.0 - LIMB_DARKENING * (1.0 - mu)          # 1 - u .. 1
    lowest = 1.0 - LIMB_DARKENING
    step = (intensity - lowest) / (1.0 - lowest)           # 0 at the limb, 1 at the centre
    return 1 + min(DISC_LEVELS - 1, int(step * DISC_LEVELS))


def pixel(px, py):
    """Palette index of pixel (px, py), from SUBSAMPLES^2 samples inside it."""
    n = SUBSAMPLES
    inside = umbra = inner = outer = 0
    for sy in range(n):
        for sx in range(n):
            x = px + (sx + 0.5) / n
            y = py + (sy + 0.5) / n
            if (x - CENTRE) ** 2 + (y - CENTRE) ** 2 > RADIUS ** 2:
                continue
            inside += 1
            if in_ellipse(x, y, UMBRA_RADIAL, UMBRA_TANGENTIAL):
                umbra += 1
            elif in_ellipse(x, y, 0.7 * PENUMBRA_RADIAL, 0.7 * PENUMBRA_TANGENTIAL):
                inner += 1
            elif in_ellipse(x, y, PENUMBRA_RADIAL, PENUMBRA_TANGENTIAL):
                outer += 1
    total = n * n
    if inside == 0:
        return 0
    if inside < total:
        # The limb itself: a partly covered pixel takes a blend of the limb
        # colour, so the rim stays round on any background.
        if inside * 3 < total:
            return EDGE_LIGHT
        if inside * 3 < 2 * total:
            return EDGE_HEAVY
        return 1
    half = total // 2
    if umbra >= half:
        return UMBRA
    if umbra + inner >= half:
        return PENUMBRA_INNER
    if umbra + inner + outer >= half:
        return PENUMBRA_OUTER
    return disc_level(px + 0.5, py + 0.5)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(rows):
    """An indexed PNG, 4 bits per pixel, from rows of palette indices."""
    assert len(PALETTE) <= 16
    raw = bytearray()
    for row in rows:
        raw.append(0)                                  # filter type: none
        for i in range(0, SIZE, 2):
            raw.append((row[i] << 4) | row[i + 1])
    ihdr = struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(c[:3]) for c in PALETTE)
    # tRNS may stop after the last entry that is not opaque.
    last = max(i for i, c in enumerate(PALETTE) if c[3] != 0xFF)
    trns = bytes(c[3] for c in PALETTE[: last + 1])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"PLTE", plte)
            + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def ico_bytes(rows):
    """A Windows .ico holding one 32 x 32 image, 4 bits per pixel with an AND mask."""
    assert len(PALETTE) <= 16
    opaque = [c[3] >= 0x80 for c in PALETTE]
    # The image rows go bottom-up, each padded to a multiple of four bytes.
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        pixels = [i if opaque[i] else 0 for i in row]
        for i in range(0, SIZE, 2):
            xor.append((pixels[i] << 4) | pixels[i + 1])
        bits = 0
        line = bytearray()
        for x, i in enumerate(row):
            bits = (bits << 1) | (0 if opaque[i] else 1)   # 1: background shows through
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        mask += line + bytes(-len(line) % 4)
    palette = b"".join(bytes((c[2], c[1], c[0], 0)) for c in PALETTE)
    palette += bytes(4 * (16 - len(PALETTE)))
    # BITMAPINFOHEADER: the height counts the image and its mask.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make-icon.py OUTPUT.png|OUTPUT.ico\n")
        return 2
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    data = ico_bytes(rows) if argv[1].lower().endswith(".ico") else png_bytes(rows)
    with open(argv[1], "wb") as out:
        out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
