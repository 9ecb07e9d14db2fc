"""heliopos in Python against the programs: the same digits, the same messages."""
import json
import math
import subprocess
import threading

import numpy as np
import pytest

import heliopos
from solar_images import sun, write_fits, write_png


# --- reduce --------------------------------------------------------------------------

# (name, R, Vz, Q, P, b0, L0, b text, l text, error)
REDUCTION_CASES = [
    ("centre of the disc", 100, 0, 0, 0, 5, 200, "5.00", "200.00", ""),
    ("thirty degrees north", 100, 50, 0, 0, 0, 0, "30.00", "0.00", ""),
    ("east of the centre", 100, 50, 90, 0, 0, 100, "0.00", "70.00", ""),
    ("west, longitude not reduced", 100, 50, 270, 0, 0, 350, "0.00", "380.00", ""),
    ("worked example", 120, 60.4, 45.7, -18.5, -3.2, 250.3, "9.82", "222.92", ""),
    ("spot on the limb", 100, 100, 10, 0, 0, 0, "NAN", "NAN", "Floating point division by zero"),
    ("spot beyond the limb", 100, 101, 10, 0, 0, 0, "NAN", "NAN", "Invalid floating point operation"),
    ("empty fields", 0, 0, 0, 0, 0, 0, "NAN", "NAN", "Invalid floating point operation"),
    ("no radius", 0, 5, 0, 0, 0, 0, "NAN", "NAN", "Floating point division by zero"),
    ("pole at the centre", 100, 0, 0, 0, 90, 0, "NAN", "NAN", "Floating point division by zero"),
]


@pytest.mark.parametrize("case", REDUCTION_CASES, ids=[c[0] for c in REDUCTION_CASES])
def test_reduce_cases(case):
    _, R, Vz, Q, P, b0, L0, b, l, error = case
    r = heliopos.reduce(R, Vz, Q, P, b0, L0)
    assert (heliopos.number_text(r.b), heliopos.number_text(r.l), r.error[()]) == (b, l, error)


# Values the reduction would take silently: NaN or INF gave NaN, or 0, with an empty
# error, R = inf gave b = 0, l = 0 as valid; a negative distance or radius mirrored the
# spot through the centre, and b0 beyond the pole was taken.
@pytest.mark.parametrize("name, R, Vz, b0, error", [
    ("R is NaN", math.nan, 50, 0, "R is not a number"),
    ("R is infinite", math.inf, 50, 0, "R is infinite"),
    ("Vz is NaN", 120, math.nan, 0, "Vz is not a number"),
    ("Vz is minus infinity", 120, -math.inf, 0, "Vz is infinite"),
    ("R is None", None, 50, 0, "R is missing"),
    ("b0 is NaN", 120, 50, math.nan, "b0 is not a number"),
    ("a negative distance", 120, -50, 0, "Vz is negative"),
    ("a negative radius", -120, 50, 0, "R is negative"),
    ("b0 beyond the north pole", 120, 50, 90.5, "b0 is beyond +-90 degrees"),
    ("b0 beyond the south pole", 120, 50, -91, "b0 is beyond +-90 degrees"),
], ids=lambda c: c if isinstance(c, str) else None)
def test_reduce_gives_the_reason_of_a_value_it_cannot_take(name, R, Vz, b0, error):
    r = heliopos.reduce([R, 120], [Vz, 60.4], 45.7, -18.5, [b0, -3.2], 250.3)
    assert r.error[0] == error
    assert np.isnan([r.b[0], r.l[0], r.CMD[0]]).all()
    # The other spot of the call is reduced as ever.
    assert (r.error[1], heliopos.number_text(r.b[1]), heliopos.number_text(r.l[1])) == ("", "9.82", "222.92")


def test_reduce_of_a_single_value_and_the_exact_reduction_name_it_too():
    assert heliopos.reduce(None, 50, 0, 0, 0, 0).error[()] == "R is missing"
    assert heliopos.reduce(120, math.nan, 0, 0, 0, 0).error[()] == "Vz is not a number"
    exact = heliopos.reduce(100, 50, 90, 0, 0, 100, exact=True, S=[16.0, math.inf, -1])
    assert list(exact.error) == ["", "S is infinite", "S is negative"]


def test_reduce_broadcasts_and_keeps_each_failure_to_its_spot():
    Vz = np.array([[0.0], [50.0], [150.0]])   # three distances down
    Q = np.array([0.0, 90.0])                  # two angles across
    r = heliopos.reduce(100, Vz, Q, 0, 0, 100)
    assert r.b.shape == r.l.shape == r.CMD.shape == r.error.shape == (3, 2)
    assert list(r.error[2]) == ["Invalid floating point operation"] * 2
    assert np.isnan(r.b[2]).all() and not np.isnan(r.b[:2]).any()
    assert heliopos.number_text(r.CMD[1]) == ["0.00", "-30.00"]


def test_exact_reduction_needs_the_semi_diameter_and_differs_from_the_drawing_one():
    with pytest.raises(ValueError, match="semi-diameter"):
        heliopos.reduce(100, 50, 90, 0, 0, 100, exact=True)
    drawn = heliopos.reduce(100, 50, 90, 0, 0, 100)
    exact = heliopos.reduce(100, [50, 100, 101], 90, 0, 0, 100, exact=True, S=16.0)
    # Seen from about 215 solar radii, halfway out on the drawing is S/2 nearer the centre
    # at the Sun's centre: sin(rho + S/2) = sin(S/2) / sin(S), rho = 30 deg - 8'.
    assert heliopos.number_text([drawn.CMD, exact.CMD[0]]) == ["-30.00", "-29.87"]
    assert heliopos.number_text(exact.CMD[1]) == "-89.73"  # the limb: 90 - S
    assert exact.error[2] == "Vz is larger than R: the spot lies outside the drawn disc"


def _random_spots(n, seed):
    rng = np.random.default_rng(seed)
    R = rng.uniform(40, 200, n)
    # About one in twenty beyond the limb, and some exactly on it.
    Vz = R * rng.uniform(0, 1.05, n)
    Vz[::997] = R[::997]
    return (R, rng.uniform(0, 360, n), rng.uniform(-7.25, 7.25, n), rng.uniform(-26.3, 26.3, n), Vz,
            rng.uniform(0, 360, n))


def test_reduce_gives_heliopos_cli_digits_on_100000_random_spots(cli):
    R, L0, b0, P, Vz, Q = _random_spots(100_000, 24)
    # The fields as heliopos-cli reads them: each number's shortest exact text.
    lines = "".join(f"{r!r}\t{l0!r}\t{b!r}\t{p!r}\t{v!r}\t{q!r}\n" for r, l0, b, p, v, q in zip(R, L0, b0, P, Vz, Q))
    run = subprocess.run([cli], input=lines.encode(), capture_output=True, env={"LC_ALL": "C"})
    expected = run.stdout.decode().splitlines()
    r = heliopos.reduce(R, Vz, Q, P, b0, L0)
    got = [f"error: {e}." if e else f"{b}\t{l}"
           for b, l, e in zip(heliopos.number_text(r.b), heliopos.number_text(r.l), r.error)]
    assert len(expected) == 100_000
    assert sum(1 for e in r.error if e) > 1000  # the failures are part of the comparison
    assert got == expected


# --- ephemeris -----------------------------------------------------------------------

def test_ephemeris_of_texts_and_datetime64_agree_with_heliopos_cli(cli):
    run = subprocess.run([cli, "ephemeris", "2026-12-15 10:30"], capture_output=True, text=True, check=True)
    printed = run.stdout
    e = heliopos.ephemeris("2026-12-15 10:30")
    for value in (e.P, e.B0, e.L0):
        assert f"{value:.2f}" in printed
    by_date = heliopos.ephemeris(np.array(["2026-12-15T10:30", "2026-12-16T10:30"], dtype="datetime64[s]"))
    assert by_date.P.shape == (2,) and by_date.P[0] == e.P and by_date.L0[0] == e.L0
    # A day turns the Sun by about 13.2 degrees, L0 decreasing.
    assert (by_date.L0[0] - by_date.L0[1]) % 360 == pytest.approx(13.2, abs=0.1)


@pytest.mark.parametrize("text", ["17.12.2026 9:15", "17. 12. 2026 9:15", "2026-12-17 9:15", "2026-12-17T09:15Z"])
def test_ephemeris_reads_every_form_of_the_programs_time(text):
    assert heliopos.ephemeris(text) == heliopos.ephemeris("2026-12-17 09:15")


@pytest.mark.parametrize("text, message", [
    ("2026-13-01", "'2026-13-01' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])"),
    ("32.12.2026 9:15",
     "'32.12.2026 9:15' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])"),
    ("2300-01-01", "2300-01-01 is outside the years 1800-2200"),
    ("2026-12-17 10:15 CET", "the time zone 'CET' is not read: give the time in UT (UTC, Z) or TT"),
])
def test_ephemeris_refuses_a_bad_time_with_the_programs_message(text, message):
    with pytest.raises(heliopos.TimeError) as raised:
        heliopos.ephemeris([text])
    assert str(raised.value) == message
    assert isinstance(raised.value, ValueError) and isinstance(raised.value, heliopos.Error)


# Each unit of datetime64 is checked in its own unit before it becomes nanoseconds: the
# conversion wrapped year 10000 to 2032-07-31 and 10**12 days to 2195-02-18 silently.
@pytest.mark.parametrize("times, message", [
    (np.array([10000], "datetime64[Y]"), "11970 is outside the years 1800-2200"),
    (np.array([10**12], "datetime64[D]"), "2737908976-12-27 is outside the years 1800-2200"),
    (np.array([-10**9], "datetime64[h]"), "-112110-07-17T08 is outside the years 1800-2200"),
    (np.array([2**62], "datetime64[us]"), "148108-07-06T14:00:27.387904 is outside the years 1800-2200"),
    (np.array([100], "datetime64[10Y]"), "2970 is outside the years 1800-2200"),
    (np.array(["2300-01-01"], "datetime64[D]"), "2300-01-01 is outside the years 1800-2200"),
    (np.array(["NaT"], "datetime64[ns]"), "the time is missing"),
    (np.array(["NaT"]), "the time is missing"),
    (np.datetime64("NaT"), "the time is missing"),
    (None, "the time is missing"),
    ([None], "the time is missing"),
    (np.array(["2026-12-15", "NaT"], "datetime64[D]"), "the time is missing at index (1,)"),
], ids=["year 10000", "10**12 days", "hours before the nanoseconds' range", "microseconds beyond it",
        "decades", "2300 in days", "NaT", "the text NaT", "a NaT scalar", "None", "[None]", "NaT second"])
def test_ephemeris_checks_every_unit_and_names_a_missing_time(times, message):
    with pytest.raises(heliopos.TimeError) as raised:
        heliopos.ephemeris(times)
    assert str(raised.value) == message


def test_measure_checks_a_datetime64_time_as_ephemeris_does(photograph_fits):
    with pytest.raises(heliopos.TimeError, match="11970 is outside the years 1800-2200"):
        heliopos.measure(photograph_fits, time=np.datetime64(10000, "Y"))
    with pytest.raises(heliopos.TimeError, match="the time is missing"):
        heliopos.measure(photograph_fits, time=np.datetime64("NaT"))
    given = heliopos.measure(photograph_fits, time=np.datetime64("2015-01-01T10:00:00", "s"))
    assert given.disc["time"].replace("T", " ").startswith("2015-01-01 10:00:00")


def test_ephemeris_of_coarse_units_is_that_of_the_same_moment_in_seconds():
    coarse = heliopos.ephemeris(np.array(["2026-12", "1850-01"], "datetime64[M]"))
    fine = heliopos.ephemeris(np.array(["2026-12-01T00:00:00", "1850-01-01T00:00:00"], "datetime64[s]"))
    assert list(coarse.L0) == list(fine.L0)


# --- images --------------------------------------------------------------------------

SPOTS = [(100.0, 90.0, 6.0), (160.0, 150.0, 4.0)]


@pytest.fixture()
def photograph_fits(tmp_path):
    path = tmp_path / "sun.fits"
    write_fits(path, sun(spots=SPOTS), DATE_OBS="2015-01-01T10:00:00")
    return path


def test_read_image_gives_the_values_without_a_copy_and_the_header(photograph_fits, data):
    image = heliopos.read_image(photograph_fits)
    assert image.kind == "fits" and image.pixels.dtype == np.float32 and image.pixels.shape == (256, 256)
    assert not image.pixels.flags.owndata          # a view on the reader's buffer
    np.testing.assert_array_equal(image.pixels, sun(spots=SPOTS))  # row 0 at the top as shown
    assert image.header["NAXIS1"] == 256 and image.header["DATE-OBS"] == "2015-01-01T10:00:00"
    assert image.time == "2015-01-01 10:00:00" and image.placement["centre"] is None

    hmi = heliopos.read_image(data / "sunpy" / "resampled_hmi.fits")
    assert hmi.placement["radius_from"] == "RSUN_OBS" and hmi.placement["from_space"]
    assert hmi.placement["solar_north"] == pytest.approx(180.07, abs=0.01)
    assert hmi.header["CROTA2"] == pytest.approx(179.93, abs=0.01)


@pytest.mark.parametrize("name, content, reason", [
    ("p.png", None, "a photograph, which heliopos in Python does not decode"),
    ("p.jpg", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00" + b"\x00" * 64, "a photograph, which heliopos in Python does not decode"),
    ("p.tif", b"II*\x00" + b"\x00" * 64, "a photograph, which heliopos in Python does not decode"),
    ("notes.fits", b"not an image\n", "not an image of a known format"),
], ids=["PNG", "JPEG", "TIFF", "neither"])
def test_read_image_refuses_photographs_and_names_the_way_on(tmp_path, name, content, reason):
    path = tmp_path / name
    if content is None:
        write_png(path, np.zeros((4, 5, 3), np.uint8))
    else:
        path.write_bytes(content)
    with pytest.raises(heliopos.ImageError) as raised:
        heliopos.read_image(path)
    assert str(raised.value).startswith(f"cannot open '{path}': {reason}")
    with pytest.raises(heliopos.ImageError):
        heliopos.measure(path, time="2015-01-01 10:00")


def test_a_photographs_colours_find_the_disc_detect_finds_on_its_file(tmp_path, measure_program):
    # The pixels as Pillow or imageio would decode them: heliopos-measure's grey of them.
    grey = sun(200, spots=[(80.0, 90.0, 6.0)]) * (255 / 1000)
    rgb = np.stack([np.clip(grey * f, 0, 255) for f in (1.0, 0.8, 0.55)], axis=-1).astype(np.uint8)
    write_png(tmp_path / "photo.png", rgb)
    run = subprocess.run([measure_program, "--detect", str(tmp_path / "photo.png"), "--time", "2015-01-01 10:00",
                          "-o", str(tmp_path)], capture_output=True, text=True,
                         env={"QT_QPA_PLATFORM": "offscreen", "LC_ALL": "C"})
    assert run.returncode == 0, run.stderr
    disc = heliopos.find_disc(rgb)
    # The disc the program saved, to the last bit of each double.
    saved = json.loads((tmp_path / "photo.measure.json").read_text())["disc"]
    assert [disc.x, disc.y, disc.radius] == saved["centre"] + [saved["radius"]]


def test_paths_holding_a_nul_are_refused(photograph_fits, tmp_path):
    # read_image(path + "\0x") read path.
    for call in (heliopos.read_image, heliopos.measure):
        with pytest.raises(ValueError, match="NUL"):
            call(str(photograph_fits) + "\0x")
        with pytest.raises(ValueError, match="NUL"):
            call(bytes(photograph_fits) + b"\0x")
    with pytest.raises(ValueError, match="NUL"):
        heliopos.measure(photograph_fits, write=True, folder=str(tmp_path) + "\0/elsewhere")


def test_a_measurement_that_cannot_be_saved_is_a_write_error(photograph_fits, tmp_path):
    (tmp_path / "out" / "sun.tsv").mkdir(parents=True)
    with pytest.raises(heliopos.WriteError) as raised:
        heliopos.measure(photograph_fits, write=True, folder=tmp_path / "out")
    assert isinstance(raised.value, OSError) and isinstance(raised.value, heliopos.Error)
    assert "sun.tsv" in str(raised.value)


@pytest.mark.parametrize("name, content, reason", [
    ("missing.fits", None, "no such file"),
    ("cut.fits", b"SIMPLE  =                    T" + b" " * 50, "the FITS file is cut short"),
])
def test_read_image_refuses_with_the_readers_reason(tmp_path, name, content, reason):
    path = tmp_path / name
    if content is not None:
        path.write_bytes(content)
    with pytest.raises(heliopos.ImageError, match=reason):
        heliopos.read_image(path)


def test_find_disc_and_find_spots_on_a_known_sun(photograph_fits):
    pixels = heliopos.read_image(photograph_fits).pixels
    disc = heliopos.find_disc(pixels)
    assert (disc.x, disc.y, disc.radius) == pytest.approx((128.3, 127.8, 256 * 0.42), abs=0.3)
    spots = heliopos.find_spots(pixels, disc)
    assert len(spots["x"]) == 2
    for k, (x, y, r) in enumerate(SPOTS):  # largest first
        assert (spots["x"][k], spots["y"][k]) == pytest.approx((x, y), abs=0.5)
        # As seen: the drawn circle's area over the disc's, in millionths.
        assert spots["area_msd"][k] == pytest.approx(r * r / disc.radius ** 2 * 1e6, rel=0.15)
        assert spots["area_msh"][k] > spots["area_msd"][k] / 2  # corrected for foreshortening
    assert np.isnan(spots["b"]).all()
    placed = heliopos.find_spots(pixels, disc, time="2015-01-01 10:00")
    # North up at the centre's latitude B0 of the day: the upper spot lies north.
    assert placed["b"][0] > placed["b"][1] and not np.isnan(placed["l"]).any()


def test_find_disc_refuses_a_blank_image():
    with pytest.raises(heliopos.Error):
        heliopos.find_disc(np.zeros((64, 64), np.float32))


def test_measure_gives_what_detect_prints_and_writes_the_same_files(photograph_fits, measure_program, tmp_path):
    ours, theirs = tmp_path / "ours", tmp_path / "theirs"
    ours.mkdir(), theirs.mkdir()
    m = heliopos.measure(photograph_fits, write=True, folder=ours)
    run = subprocess.run([measure_program, "--detect", str(photograph_fits), "-o", str(theirs)],
                         capture_output=True, text=True, env={"QT_QPA_PLATFORM": "offscreen", "LC_ALL": "C"})
    assert run.returncode == 0, run.stderr
    assert run.stdout.split("\n", 1)[1] == m.rows
    assert m.disc["disc_from"] == "Find disc" and m.disc["time_from"] == "header"
    for name in ("sun.tsv", "sun.measure.json"):
        assert (ours / name).read_bytes() == (theirs / name).read_bytes()
    assert m.table == str(ours / "sun.tsv")
    assert heliopos.number_text(m.spots["b"]) == [row.split("\t")[6] for row in m.rows.splitlines()[1:]]


def test_measure_without_a_time_says_what_heliopos_measure_says(tmp_path):
    path = tmp_path / "untimed.fits"
    write_fits(path, sun())
    with pytest.raises(heliopos.Error) as raised:
        heliopos.measure(path)
    assert str(raised.value) == f"cannot measure '{path}': the image holds no time; give --time"
    assert len(heliopos.measure(path, time="2015-01-01 10:00").spots["x"]) == 0


def test_the_work_runs_beside_other_python_threads():
    # With the GIL held, the counter could not move while the C++ loop runs.
    R, L0, b0, P, Vz, Q = _random_spots(2_000_000, 1)
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)

    t = threading.Thread(target=tick)
    t.start()
    before = len(ticks)
    heliopos.reduce(R, Vz, Q, P, b0, L0)
    during = len(ticks) - before
    stop.set()
    t.join()
    assert during > 100


# --- days ----------------------------------------------------------------------------

DAY = {
    "time": ["2015-01-01 10:00"] * 4 + ["2015-01-02 10:00"],
    "group": ["a", "a", "b", "c", ""],
    "n": [1, 2, 1, 1, 0],
    "R": [100.0, 100, 100, 100, math.nan],
    "L0": [200.0, 200, 200, 200, math.nan],
    "b0": [-3.0, -3, -3, -3, math.nan],
    "P": [2.0, 2, 2, 2, math.nan],
    "Vz": [30.0, 32, 50, 60, math.nan],
    "Q": [20.0, 25, 150, 300, math.nan],
}


def test_groups_and_count_are_heliopos_cli_s(cli, tmp_path):
    table = tmp_path / "day.tsv"
    table.write_text(heliopos._table_text(DAY))
    printed = subprocess.run([cli, "count", str(table)], capture_output=True, text=True, check=True).stdout
    c = heliopos.count(DAY)
    ours = "time\tg\tf\tR\tgN\tfN\tRN\tgS\tfS\tRS\n" + "".join(
        "\t".join([c["time"][k]] + [str(c[n][k]) for n in ("g", "f", "R", "gN", "fN", "RN", "gS", "fS", "RS")])
        + "\n" for k in range(len(c["time"])))
    assert ours == printed
    assert list(c["R"]) == [3 * 10 + 5, 0] and list(c["gS"]) == [1, 0]
    g = heliopos.groups(DAY)
    printed = subprocess.run([cli, "groups", str(table)], capture_output=True, text=True, check=True).stdout
    rows = [line.split("\t") for line in printed.splitlines()[1:]]
    assert [r[1] for r in rows] == list(g["group"]) == ["a", "b", "c"]
    assert [r[3] for r in rows] == heliopos.number_text(g["b"])


# NaN counted as one spot (n) and as a northern spot (Vz); a negative distance or radius
# (the spot mirrored through the centre) and a b0 beyond a pole reduced without a word.
# The command line refuses each, and so must the module, naming the row and the reason.
@pytest.mark.parametrize("column, value, message", [
    ("n", math.nan, "row 1: n 'nan' is not a count of spots (a whole number from 0 to 100000)"),
    ("Vz", math.nan, "row 1: 'nan' is not a valid number"),
    ("Vz", -32.0, "row 1: Vz '-32' is negative: a distance from the centre is 0 or more"),
    ("R", -100.0, "row 1: R '-100' is negative: a disc's radius is 0 or more"),
    ("b0", 90.5, "row 1: b0 '90.5' lies beyond the poles: a latitude is from -90 to 90 degrees"),
    ("b0", np.float32(-91), "row 1: b0 '-91' lies beyond the poles: a latitude is from -90 to 90 degrees"),
], ids=["n is NaN", "Vz is NaN", "Vz is negative", "R is negative", "b0 beyond the north pole",
        "b0 beyond the south pole, a numpy float"])
def test_count_refuses_what_heliopos_cli_count_refuses(cli, tmp_path, column, value, message):
    day = {k: list(v) for k, v in DAY.items()}
    day[column][1] = value
    table = tmp_path / "day.tsv"
    table.write_text(heliopos._table_text(day))
    printed = subprocess.run([cli, "count", str(table)], capture_output=True, text=True)
    assert printed.returncode == 1 and message.split(": ", 1)[1] in printed.stderr
    for summary in (heliopos.count, heliopos.groups):
        with pytest.raises(heliopos.Error) as raised:
            summary(day)
        assert str(raised.value) == message


# The poles themselves are latitudes: a b0 of 90 or -90 is counted.
@pytest.mark.parametrize("b0", [90.0, -90.0])
def test_count_takes_a_b0_at_a_pole(b0):
    day = {k: list(v) for k, v in DAY.items()}
    day["b0"][:4] = [b0] * 4
    assert list(heliopos.count(day)["g"]) == [3, 0]


@pytest.mark.parametrize("name", ["Vz\tQ", "group\n", "A\r"])
def test_count_refuses_column_names_that_would_split_the_header(name):
    day = dict(DAY)
    day[name] = [1] * 5
    with pytest.raises(ValueError, match="tab or a line break"):
        heliopos.count(day)


def test_a_table_without_times_is_refused():
    with pytest.raises(heliopos.Error, match="time"):
        heliopos.count({k: v for k, v in DAY.items() if k != "time"})


# --- SunPy ---------------------------------------------------------------------------

def test_measure_map_places_the_disc_from_the_maps_wcs_as_the_header_does(data):
    sunpy_map = pytest.importorskip("sunpy.map")
    path = data / "sunpy" / "resampled_hmi.fits"
    m = heliopos.measure_map(sunpy_map.Map(str(path)))
    f = heliopos.measure(path)
    for key in ("x", "y", "radius", "north"):
        assert m.disc[key] == pytest.approx(f.disc[key], abs=0.02), key
    assert m.disc["angles_from"] == "header (spacecraft)"
    assert len(m.spots["x"]) == len(f.spots["x"]) == 1
    assert (m.spots["b"][0], m.spots["l"][0]) == pytest.approx((f.spots["b"][0], f.spots["l"][0]), abs=0.02)
