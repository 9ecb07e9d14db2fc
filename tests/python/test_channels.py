"""The light an image was taken in: spots are looked for on white light and continuum
only, in find_spots, measure and the archive runner, and a refusal names the channel."""
import os

import numpy as np
import pytest

from solar_images import sun, write_fits

import heliopos
from heliopos import archive

SUNPY = os.path.join(os.path.dirname(__file__), "..", "data", "sunpy")

# Hand-written headers of the channels an observer meets, each with what the refusal says.
WRITTEN = {
    "halpha.fits": (dict(WAVELNTH=6562.8, WAVEUNIT="angstrom"), "this is H\u03b1 6562.8 \u00c5"),
    "calcium.fits": (dict(WAVELNTH=393.37, WAVEUNIT="nm"), "this is Ca II K 3933.7 \u00c5"),
    "magnetogram.fits": (dict(CONTENT="MAGNETOGRAM", BUNIT="Gauss"), "this is a magnetogram (CONTENT = MAGNETOGRAM)"),
    "dopplergram.fits": (dict(CONTENT="DOPPLERGRAM"), "this is a Dopplergram (CONTENT = DOPPLERGRAM)"),
}
REAL = {
    "aia_171_level1.fits": "this is EUV 171 \u00c5 (WAVELNTH = 171, WAVEUNIT = angstrom; SDO/AIA)",
    "efz20040301.000010_s.fits": "this is EUV 195 \u00c5 (WAVELNTH = 195; SOHO EIT)",
    "2013_06_24__17_31_30_84__SDO_AIA_AIA_193.jp2": "this is EUV 193 \u00c5",
}


@pytest.fixture(scope="module")
def images(tmp_path_factory):
    """The hand-written channels, a white-light disc with two spots, and the real EUV files."""
    folder = tmp_path_factory.mktemp("channels")
    picture = sun(256, spots=[(100.0, 110.0, 6.0), (160.0, 140.0, 5.0)])
    for name, (cards, _) in WRITTEN.items():
        write_fits(folder / name, picture, DATE_OBS="2015-01-01T10:00:00", **cards)
    write_fits(folder / "white.fits", picture, DATE_OBS="2015-01-01T10:00:00")
    for name in ("aia_171_level1.fits", "efz20040301.000010_s.fits"):
        os.symlink(os.path.abspath(os.path.join(SUNPY, name)), folder / name)
    return folder


@pytest.mark.parametrize("name", sorted(WRITTEN) + sorted(REAL))
def test_measure_and_find_spots_refuse_another_channel_by_name(images, name):
    path = images / name if name in WRITTEN else os.path.join(SUNPY, name)
    said = WRITTEN[name][1] if name in WRITTEN else REAL[name]
    with pytest.raises(heliopos.Error, match="spots are found on white-light and continuum images only, and "
                       + said.replace("(", r"\(").replace(")", r"\)") + ".*channel='white-light'"):
        heliopos.measure(path, time="2015-01-01 10:00")
    image = heliopos.read_image(path)
    assert image.channel == said.split(" (")[0].removeprefix("this is ")
    with pytest.raises(heliopos.Error, match="cannot find spots: spots are found on white-light"):
        heliopos.find_spots(image, (128, 128, 100))


def test_the_override_and_white_light_find_the_spots(images):
    white = heliopos.measure(images / "white.fits")
    assert len(white.spots["x"]) == 2
    overridden = heliopos.measure(images / "halpha.fits", channel="white-light")
    assert list(overridden.spots["x"]) == list(white.spots["x"])
    image = heliopos.read_image(images / "magnetogram.fits")
    disc = heliopos.find_disc(image)  # the disc works on every channel
    assert len(heliopos.find_spots(image, disc, channel="continuum")["x"]) == 2
    # Bare pixels carry no header: white light, as a photograph is.
    assert len(heliopos.find_spots(image.pixels, disc)["x"]) == 2
    with pytest.raises(ValueError, match="channel must be 'white-light' or 'continuum'"):
        heliopos.measure(images / "halpha.fits", channel="euv")


def test_the_archive_records_a_refused_channel_as_the_images_row(images, tmp_path):
    out = tmp_path / "out"
    status = archive.run([str(images)], str(out), workers=1, show_bar=False, stream=open(os.devnull, "w"))
    assert status == 1
    lines = (out / "index.tsv").read_text().splitlines()
    rows = {os.path.basename(r["image"]): r for r in
            (dict(zip(archive.INDEX_COLUMNS, line.split("\t"))) for line in lines[1:])}
    assert rows["white.fits"]["status"] == "ok" and rows["white.fits"]["spots"] == "2"
    for name in list(WRITTEN) + ["aia_171_level1.fits", "efz20040301.000010_s.fits"]:
        said = WRITTEN[name][1] if name in WRITTEN else REAL[name]
        assert rows[name]["status"] == "failed", name
        assert "spots are found on white-light and continuum images only, and " + said in rows[name]["reason"]
        assert not (out / (archive.output_name(rows[name]["image"]) + ".tsv")).exists()


def test_measure_map_reads_the_maps_channel():
    sunpy_map = pytest.importorskip("sunpy.map")
    euv = sunpy_map.Map(os.path.join(SUNPY, "aia_171_level1.fits"))
    with pytest.raises(heliopos.Error, match="this is EUV 171 \u00c5"):
        heliopos.measure_map(euv)
    assert heliopos.measure_map(euv, channel="white-light").disc["disc_from"]
    continuum = sunpy_map.Map(os.path.join(SUNPY, "resampled_hmi.fits"))
    assert heliopos.measure_map(continuum).disc["disc_from"] == "header"
