"""The peer of heliopos-archive's task: one image measured the astropy + scipy way, with
the same steps (the disc from a threshold, the limb-darkening fit against mu, spots below
0.88 and umbrae below 0.60 of the quiet Sun, scipy.ndimage.label with eight neighbours,
centroids on the sphere and foreshortening-corrected areas, b and l from P, B0 and L0 of
the image's time by SunPy), writing one table per image."""
import os

import numpy as np


def measure_with_astropy(path, out):
    from astropy.io import fits
    from astropy.utils import iers
    from scipy import ndimage
    from sunpy.coordinates import sun

    # The time scales from the tables astropy ships: a machine without the internet
    # (a cluster's node) would otherwise wait for each download to fail.
    iers.conf.auto_download = False

    with fits.open(path) as hdus:
        # The first HDU with an image: the primary one, or a tile-compressed image's
        # extension (CompImageHDU), as mission archives ship them.
        image = next(h for h in hdus if h.is_image and h.header.get("NAXIS", 0) >= 2)
        data = image.data.astype(np.float32)[::-1]
        when = image.header["DATE-OBS"]
    h, w = data.shape
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    # The disc: the pixels above half the median of the bright ones, as a circle of their area.
    bright = data > 0.5 * np.median(data[data > np.percentile(data, 50)])
    cx, cy = x[bright].mean() + 0.5, y[bright].mean() + 0.5
    r = np.sqrt(bright.sum() / np.pi)
    d2 = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) / (r * r)
    disc = d2 < 0.985 ** 2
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
    big = ndimage.sum(np.ones_like(weight), labels, index) >= 4
    norm = np.sqrt(ux ** 2 + uy ** 2 + uz ** 2)
    sx, sy = (r * ux / norm)[big], (r * uy / norm)[big]
    # North up: Q from north through east (east to the left), rho from Vz / R.
    P, B0, L0 = (float(v.to_value("deg")) for v in (sun.P(when), sun.B0(when), sun.L0(when)))
    rho = np.arcsin(np.hypot(sx, sy) / r)
    q = np.arctan2(-sx, -sy)
    b0, pq = np.radians(B0), np.radians(P) - q
    b = np.arcsin(np.sin(b0) * np.cos(rho) + np.cos(b0) * np.sin(rho) * np.cos(pq))
    l = L0 + np.degrees(np.arcsin(np.sin(rho) * np.sin(pq) / np.cos(b)))
    name = os.path.splitext(os.path.basename(path))[0]
    table = np.column_stack((cx + sx, cy + sy, np.degrees(b), l % 360, area[big], umbral[big]))
    np.savetxt(os.path.join(out, name + ".tsv"), table, fmt="%.2f", delimiter="\t", header="x\ty\tb\tl\tarea\tumbra")
    return len(table)
