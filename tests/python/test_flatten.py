"""heliopos.flatten: the same values as heliopos-measure --flatten, a SunPy Map kept a map
with its WCS, a synthetic disc of a known law flat to 1 % within 0.95 R; and a SER video
read as the mean of its frames or as one of them."""
import subprocess

import numpy as np
import pytest

import heliopos


def test_the_values_are_the_programs_flattened_fits(data, measure_program, tmp_path):
    path = data / "sunpy" / "resampled_hmi.fits"
    out = tmp_path / "flat.fits"
    printed = subprocess.run([measure_program, "--flatten", str(path), "-o", str(out)], check=True,
                             capture_output=True, text=True).stdout
    from astropy.io import fits
    program = fits.getdata(out)[::-1]  # FITS rows bottom first; the picture's top first
    flat = heliopos.flatten(heliopos.read_image(path).pixels)
    assert flat.dtype == np.float32 and flat.shape == program.shape
    assert np.array_equal(np.isnan(flat), np.isnan(program))
    assert np.array_equal(flat[~np.isnan(flat)], program[~np.isnan(program)])
    profile = heliopos.flatten_profile(heliopos.read_image(path).pixels)
    assert profile["profile"] in printed
    assert sum(profile["coefficients"]) == pytest.approx(1.0, abs=1e-12)


def test_a_map_stays_a_map_with_its_wcs(data):
    sunpy_map = pytest.importorskip("sunpy.map")
    m = sunpy_map.Map(str(data / "sunpy" / "resampled_hmi.fits"))
    flat = heliopos.flatten(m)
    assert isinstance(flat, sunpy_map.GenericMap)
    assert flat.data.shape == m.data.shape
    assert flat.wcs.wcs.compare(m.wcs.wcs)
    assert flat.date == m.date
    assert "heliopos flatten: divided by the quiet Sun's limb darkening I(mu)/I(1) = " in flat.meta["history"]
    # The map's rows as the map has them: its first row the bottom.
    as_array = heliopos.flatten(np.asarray(m.data, dtype=np.float32)[::-1])[::-1]
    assert np.array_equal(np.nan_to_num(flat.data, nan=-1), np.nan_to_num(as_array, nan=-1))


@pytest.mark.parametrize("u,v", [(0.6, 0.0), (0.93, -0.23)], ids=["linear", "allen_550nm"])
def test_a_known_law_comes_out_flat(u, v):
    h, w, cx, cy, r = 700, 760, 381.5, 348.25, 320.0
    y, x = np.mgrid[0:h, 0:w]
    rho2 = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) / r**2
    mu = np.sqrt(np.clip(1 - rho2, 0, 1))
    image = np.where(rho2 < 1, 5000.0 * (1 - u * (1 - mu) - v * (1 - mu**2)), 2.0).astype(np.float32)
    flat = heliopos.flatten(image)
    inside = rho2 < 0.95**2
    assert np.nanmax(np.abs(flat[inside] - 1)) < 0.01
    # Blank beyond the limb found (within a few hundredths of a pixel of the drawn one).
    assert np.all(np.isnan(flat[rho2 > 1.01]))


def test_a_ser_video_is_read_as_its_mean_or_one_frame(data):
    path = data / "ser" / "mono8.ser"
    mean = heliopos.read_image(path)
    assert mean.kind == "ser"
    assert mean.pixels.shape == (4, 6)
    assert mean.pixels[3, 5] == 10 + 5 + 18  # (0 + 10 + 20) / 3 over the frames, plus x + 6 y
    assert mean.time == "2026-12-16 10:00:00.500"
    last = heliopos.read_image(path, frame=2)
    assert last.pixels[0, 0] == 20
    assert last.time == "2026-12-16 10:00:01.000"
    with pytest.raises(heliopos.ImageError, match="has no frame 4"):
        heliopos.read_image(path, frame=3)
    with pytest.raises(heliopos.ImageError, match="a frame is chosen only of a SER video"):
        heliopos.read_image(data / "sunpy" / "resampled_hmi.fits", frame=0)
