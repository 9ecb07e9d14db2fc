#!/usr/bin/env python3
"""Find spots the numpy/scipy way, the peer of heliopos's Find spots: the same steps on
the same file (limb-darkening fit against mu on a sample of the disc, thresholds at 0.88
and 0.60 of the quiet Sun, scipy.ndimage.label with eight neighbours, centroids and
foreshortening-corrected areas). Reading the file is not timed, as in photo_bench.
Usage: find_spots.py FILE.fits"""
import statistics
import sys
import time

import numpy as np
from astropy.io import fits
from scipy import ndimage

data = fits.getdata(sys.argv[1]).astype(np.float32)
h, w = data.shape
cx, cy, r = 0.5 * w, 0.5 * h, 0.45 * w


def find_spots():
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    d2 = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) / (r * r)
    disc = d2 < 1.0
    mu = np.sqrt(np.clip(1.0 - d2, 1e-12, None))
    step = max(1, int(np.sqrt(np.pi * r * r / 200000)))
    sample = (d2 < 0.97 ** 2)[::step, ::step]
    smu = mu[::step, ::step][sample].astype(np.float64)
    sval = data[::step, ::step][sample].astype(np.float64)
    keep = np.ones_like(smu, dtype=bool)
    for _ in range(3):
        c = np.polyfit(smu[keep], sval[keep], 2)
        model = np.polyval(c, smu)
        keep = (sval > 0.92 * model) & (sval < 1.08 * model)
    level = data / np.polyval(c, mu)
    spot = disc & (level < 0.88)
    umbra = disc & (level < 0.60)
    labels, count = ndimage.label(spot, structure=np.ones((3, 3)))
    weight = 1.0 / mu
    index = np.arange(1, count + 1)
    area = ndimage.sum(weight, labels, index) * 1e6 / (2 * np.pi * r * r)
    umbral = ndimage.sum(weight * umbra, labels, index) * 1e6 / (2 * np.pi * r * r)
    ux = ndimage.sum(weight * (x + 0.5 - cx) / r, labels, index)
    uy = ndimage.sum(weight * (y + 0.5 - cy) / r, labels, index)
    uz = ndimage.sum(weight * mu, labels, index)
    norm = np.sqrt(ux ** 2 + uy ** 2 + uz ** 2)
    big = ndimage.sum(np.ones_like(weight), labels, index) >= 4
    return (cx + r * ux / norm)[big], (cy + r * uy / norm)[big], area[big], umbral[big]


runs = []
for _ in range(5):
    start = time.perf_counter()
    xs, ys, areas, umbrae = find_spots()
    runs.append(time.perf_counter() - start)
print(f"numpy/scipy find spots {w}x{h}: {statistics.median(runs):.3f} s (median of 5), {len(xs)} spots "
      "(limb band not dropped)")
