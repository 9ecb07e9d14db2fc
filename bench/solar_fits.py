#!/usr/bin/python3
"""Full-resolution synthetic white-light images as a mission archive gives them: a disc
with limb darkening, 12 spots of all sizes over the disc, 0.5 % photon noise, an HMI-like
header (the disc in CRPIX, CDELT and RSUN_OBS, the spacecraft's B0 and L0, its distance),
written as a plain 32-bit float FITS file and as tile-compressed ones (Rice and gzip, one
row a tile, as the archives tile them). The same seed gives the same files, byte for
byte, so that --detect's outputs can be compared before and after a change.

Usage: bench/solar_fits.py FOLDER [SIZE...]   (sizes default to 2048 4096)
Writes FOLDER/sunSIZE.fits, FOLDER/sunSIZE-rice.fits, FOLDER/sunSIZE-gzip.fits."""
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "python"))
from solar_images import sun  # noqa: E402


def picture(size):
    rng = np.random.default_rng(size)
    c, r = size / 2, 0.42 * size
    spots = []
    for k in range(12):
        # From the centre to 0.9 radii, all position angles, radii from 2 to 40 px at 4096.
        rho, angle = 0.9 * r * np.sqrt((k + 0.5) / 12), 2.4 * k
        spots.append((c + 0.3 + rho * np.cos(angle), c - 0.2 + rho * np.sin(angle), size / 4096 * (2 + 3.3 * k)))
    image = sun(size, spots=spots)
    image *= (1 + 0.005 * rng.standard_normal(image.shape)).astype(np.float32)
    return image


def header(size, fits):
    h = fits.Header()
    scale = 0.504 * 4096 / size  # arcsec a pixel
    cx, cy, r = size / 2 + 0.3, size / 2 - 0.2, 0.42 * size
    cards = {
        "DATE-OBS": "2014-03-29T17:48:35.30", "TELESCOP": "SDO/HMI", "INSTRUME": "HMI_SIDE1",
        "WAVELNTH": 6173.0, "CTYPE1": "HPLN-TAN", "CTYPE2": "HPLT-TAN", "CUNIT1": "arcsec", "CUNIT2": "arcsec",
        # The picture's pixel centres lie on halves; FITS counts from 1 at the first
        # row, which the picture shows at the bottom.
        "CRPIX1": cx + 0.5, "CRPIX2": size - cy + 0.5, "CRVAL1": 0.0, "CRVAL2": 0.0,
        "CDELT1": scale, "CDELT2": scale, "CROTA2": 0.0, "RSUN_OBS": r * scale,
        "DSUN_OBS": 1.49e11, "CRLT_OBS": -6.71, "CRLN_OBS": 31.2,
    }
    for key, value in cards.items():
        h[key] = value
    return h


def main():
    from astropy.io import fits

    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for size in [int(s) for s in sys.argv[2:]] or [2048, 4096]:
        data = picture(size)[::-1]  # the first FITS row at the bottom of the picture
        h = header(size, fits)
        fits.PrimaryHDU(data, h).writeto(folder / f"sun{size}.fits", overwrite=True)
        for kind, name in (("RICE_1", "rice"), ("GZIP_1", "gzip")):
            tiles = fits.CompImageHDU(data, h, compression_type=kind, tile_size=(size, 1),
                                      quantize_level=16.0, quantize_method=1, dither_seed=1)
            fits.HDUList([fits.PrimaryHDU(), tiles]).writeto(folder / f"sun{size}-{name}.fits", overwrite=True)


if __name__ == "__main__":
    main()
