"""heliopos for Python: the heliographic reduction, the Sun's orientation, and the
measuring of solar images, calling the same C++ code as heliopos-cli and
heliopos-measure, so that the digits are theirs.

Angles are in degrees everywhere. Positions on an image are pixels of the picture as
shown: x to the right, y downwards, (0, 0) the top-left corner of the top-left pixel,
so a pixel's centre is at (i + 0.5, j + 0.5); a FITS image is shown with its first row
at the bottom, as astronomical viewers show it.

The work runs with the GIL released. Failures raise heliopos.Error (or ImageError,
TimeError) with the message the programs print.
"""
from __future__ import annotations

import datetime as _datetime
import math as _math
from collections import namedtuple as _namedtuple

import numpy as _np

from . import _heliopos
from ._heliopos import Error, ImageError, TimeError

__all__ = [
    "Error", "ImageError", "TimeError", "Reduction", "Ephemeris", "Image", "Disc",
    "reduce", "number_text", "ephemeris", "read_image", "find_disc", "find_spots", "measure",
    "groups", "count", "measure_map", "flatten", "flatten_profile",
]

Reduction = _namedtuple("Reduction", "b l CMD error")
Reduction.__doc__ = """The reduced spots, each an array of the inputs' broadcast shape.

b      heliographic latitude, degrees, + north, -90 < b < 90
l      heliographic longitude, degrees: L0 + (l - L0) as the window and heliopos-cli give
       it, not reduced to 0..360 (take l % 360 for the Carrington range)
CMD    central meridian distance l - L0, degrees, + west, in (-180, 180]
error  "" for a reduced spot, else the reason (b, l and CMD are then NaN), the
       reduction's own message: "Floating point division by zero" for a spot on the limb,
       "Invalid floating point operation" for Vz > R, ...
"""

Ephemeris = _namedtuple("Ephemeris", "P B0 L0 S CR")
Ephemeris.__doc__ = """The Sun's orientation seen from the centre of the Earth, as heliopos-cli ephemeris.

P   position angle of the northern end of the rotation axis, degrees, east of north
B0  heliographic latitude of the disc centre, degrees
L0  Carrington longitude of the disc centre, degrees, [0, 360)
S   apparent semi-diameter, arc minutes
CR  fractional Carrington rotation number
"""

Disc = _namedtuple("Disc", "x y radius rms arc")
Disc.__doc__ = """A disc found on an image: centre x, y and radius in pixels of the picture shown;
rms the root mean square distance of the limb points used from the circle, pixels; arc
the part of the limb those points cover, degrees."""


def _column(value):
    return _np.asarray(value, dtype=_np.float64)


def reduce(R, Vz, Q, P, b0, L0, *, exact=False, S=None):
    """Heliographic positions of spots marked on drawings (or images) of the disc.

    Given (numpy arrays or numbers, broadcast against each other):
      R    radius of the drawn disc (any length unit)
      Vz   distance of the spot from the disc centre (the unit of R)
      Q    position angle of the spot, degrees, from celestial north through east
      P    position angle of the northern end of the rotation axis, degrees, as Q
      b0   heliographic latitude of the disc centre, degrees, + north
      L0   heliographic longitude of the disc centre, degrees
      exact  False: the window's reduction, the Sun seen from infinitely far,
             rho = arcsin(Vz / R), 80-bit arithmetic, the digits of heliopos-cli;
             True: rho corrected for the Sun's apparent semi-diameter S (arc minutes,
             required then), as heliopos-cli spots --exact
    Returned: Reduction(b, l, CMD, error); a spot that cannot be reduced is NaN with its
      reason in error, never an exception for the whole array.
    """
    columns = [_column(v) for v in (R, Vz, Q, P, b0, L0)]
    if exact:
        if S is None:
            raise ValueError("the exact reduction needs S, the apparent semi-diameter in arc minutes")
        columns.append(_column(S))
    shaped = _np.broadcast_arrays(*columns)
    shape = shaped[0].shape
    flat = [_np.ascontiguousarray(a).reshape(-1) for a in shaped]
    s = flat[6] if exact else _np.empty(0)
    b, l, cmd, error = _heliopos._reduce(*flat[:6], s, bool(exact))
    return Reduction(b.reshape(shape), l.reshape(shape), cmd.reshape(shape), error.reshape(shape))


def number_text(values):
    """The texts the window and heliopos-cli write for numbers: two decimals, "." as the
    separator, rounded from the value's 18-digit form, never "-0.00"; "NAN", "INF".
    Given an array, a list of texts in its flat order; given a number, one text."""
    array = _np.asarray(values, dtype=_np.float64)
    texts = _heliopos._number_texts(_np.ascontiguousarray(array).reshape(-1))
    return texts[0] if array.ndim == 0 else texts


def _times(times):
    """The moments as int64 nanoseconds since 1970 (UTC), or as time texts."""
    if isinstance(times, str):
        return None, [times]
    if isinstance(times, _datetime.datetime):
        if times.tzinfo is not None:
            times = times.astimezone(_datetime.timezone.utc).replace(tzinfo=None)
        times = _np.datetime64(times)
    array = _np.asarray(times)
    if array.dtype.kind in "UO" or array.dtype.kind == "S":
        flat = array.reshape(-1)
        if all(isinstance(t, str) for t in flat):
            return array.shape, [str(t) for t in flat]
        array = _np.asarray([_np.datetime64(t) for t in flat]).reshape(array.shape)
    if array.dtype.kind != "M":
        raise TypeError("times must be numpy datetime64 values or ISO time texts")
    return array.shape, array.astype("datetime64[ns]").view(_np.int64).reshape(-1)


def ephemeris(times):
    """The Sun's P, B0, L0, semi-diameter and Carrington rotation at the moments.

    Given:    times  numpy datetime64 values (UTC, as numpy counts: no leap seconds), a
              datetime, or time texts as heliopos-cli reads them ("2026-12-15 10:30",
              "2026-12-15T10:30:00Z", "... TT"); an array or a single value
    Returned: Ephemeris(P, B0, L0, S, CR) in degrees (S in arc minutes), arrays of the
              times' shape (scalars for one text)
    Raises:   TimeError for a text that is not a time, or a time outside 1800-2200
    """
    shape, values = _times(times)
    if isinstance(values, list):
        result = _heliopos._ephemeris_texts(values)
    else:
        result = _heliopos._ephemeris_posix(_np.ascontiguousarray(values))
    if shape is None:
        return Ephemeris(*(float(a[0]) for a in result))
    return Ephemeris(*(a.reshape(shape) for a in result))


class Image:
    """An image as heliopos-measure reads it.

    pixels     FITS and JPEG 2000: the values as float32 (height, width), BSCALE and
               BZERO applied, NaN for no data, row 0 at the top as shown (the FITS
               image's first row is the last), no copy
    header     the FITS header's cards (of a JPEG 2000 file: its XML box) as a dict
    placement  what the header gives: centre (x, y) and radius in pixels, solar_north
               (degrees counter-clockwise from up), mirrored, time (UTC text), the
               observer's B0/L0, with the keyword each came from ('radius_from', ...)
    time       the moment the file gives, "YYYY-MM-DD HH:MM:SS[.f]" UTC, or ""
    kind       "fits", "jpeg2000" or "ser"
    warnings   what was read but should be known
    """

    def __init__(self, fields):
        self.pixels = fields["pixels"]
        self.header = fields["header"]
        self.placement = fields["placement"]
        self.time = fields["time"]
        self.time_warning = fields["time_warning"]
        self.time_needs_utc_offset = fields["time_needs_utc_offset"]
        self.kind = fields["kind"]
        self.warnings = fields["warnings"]

    def __repr__(self):
        h, w = self.pixels.shape[:2]
        return f"<heliopos.Image {self.kind} {w} x {h}, time {self.time or 'none'}>"


def read_image(path, frame=None):
    """Reads a FITS (plain, gzip- or tile-compressed) or JPEG 2000 file, or a SER video,
    the kind told by its content. A video is read as the mean of its frames, or as the
    frame given (0-based), with that frame's timestamp.

    Raises ImageError with the reason, as heliopos-measure gives it. A photograph or
    scan (PNG, JPEG, TIFF, ...) is refused: the module has no decoder of its own for
    them; decode one with Pillow or imageio and give its (height, width, 3) colours to
    find_disc and find_spots, which read them as heliopos-measure does.
    """
    return Image(_heliopos._read_image(_path(path), None if frame is None else int(frame)))


def _path(path):
    import os
    return os.fsdecode(path)


def _luminance(pixels):
    """What the disc and spot searches read: the values, or a photograph's grey."""
    array = _np.asarray(pixels)
    if array.ndim == 3 and array.shape[2] >= 3:
        rgb = array[..., :3].astype(_np.int32)
        # (11 R + 16 G + 5 B) / 32, the grey heliopos-measure takes of a photograph.
        return ((11 * rgb[..., 0] + 16 * rgb[..., 1] + 5 * rgb[..., 2]) // 32).astype(_np.float32)
    if array.ndim != 2:
        raise ValueError("pixels must be (height, width) values or (height, width, 3) colours")
    return _np.ascontiguousarray(array, dtype=_np.float32)


def find_disc(pixels):
    """Find disc: the limb of the Sun found on the image, as heliopos-measure finds it.

    Given:    pixels  (height, width) values (brighter is more light; NaN no data) or
              (height, width, 3) colours
    Returned: Disc(x, y, radius, rms, arc), pixels of the picture shown
    Raises:   Error when the image holds no disc the search can trust
    """
    d = _heliopos._find_disc(_luminance(pixels))
    return Disc(d["x"], d["y"], d["radius"], d["rms"], d["arc"])


def _disc_of(disc):
    if isinstance(disc, dict):
        return float(disc["x"]), float(disc["y"]), float(disc["radius"])
    x, y, radius = tuple(disc)[:3]
    return float(x), float(y), float(radius)


def find_spots(pixels, disc, *, time=None, north=None, mirrored=False):
    """Find spots: the spots on a white-light image (or a drawing) of the disc.

    Given:    pixels  as find_disc takes them; disc  (x, y, radius) in pixels, a Disc;
              time  the moment (a text as heliopos-cli reads it), which b, l and CMD
              need; north  the direction of celestial north on the image, degrees
              counter-clockwise from up (default: north up); mirrored  east-west reversed
    Returned: a dict of columns (numpy arrays, one entry per spot, largest first):
              x, y  the spot's position, pixels; b, l (Carrington, [0, 360)), CMD
              (-180, 180], degrees, NaN without a time; Vz (pixels), Q (degrees, east of
              north); area_msh  the area corrected for foreshortening, millionths of the
              hemisphere; area_msd  the area as seen, millionths of the disc; umbra_msh;
              umbrae  umbral cores; pixels  the pixels it covers; error  "" or why the
              spot could not be reduced
    """
    x, y, radius = _disc_of(disc)
    values = _luminance(pixels)
    if time is None:
        return _heliopos._find_spots(values, x, y, radius)
    result = _heliopos._measure_pixels(values, "pixels", _time_text(time), _north(north), bool(mirrored),
                                       x, y, radius, None, False, None, None)
    return result["spots"]


def _time_text(time):
    if time is None:
        return None
    if isinstance(time, str):
        return time
    value = _np.datetime64(time, "ns")
    return _np.datetime_as_string(value, unit="ns").rstrip("0").rstrip(".")


def _north(north):
    return None if north is None else float(north)


class Measurement:
    """One image measured as heliopos-measure --detect measures it.

    spots  the columns find_spots gives, with b, l, CMD
    disc   x, y, radius (pixels), north (celestial north, degrees counter-clockwise from
           up), time, and where each came from (disc_from, north_from, time_from,
           angles_from)
    rows   the lines --detect prints for the image
    table  the measurement file written (NAME.tsv, with NAME.measure.json), or ""
    """

    def __init__(self, fields):
        self.spots = fields["spots"]
        self.disc = fields["disc"]
        self.rows = fields["rows"]
        self.table = fields["table"]

    def __repr__(self):
        return f"<heliopos.Measurement {len(self.spots['x'])} spots, disc from {self.disc['disc_from']}>"


def measure(path, time=None, north=None, mirrored=False, *, write=False, folder=None):
    """What heliopos-measure --detect does for one image.

    Given:    path  the image; time  overrides the file's time (a text as heliopos-cli
              reads it, or a datetime64); north  celestial north on the image, degrees
              counter-clockwise from up, overriding the header's; mirrored; write  also
              write NAME.tsv and NAME.measure.json (in folder, else beside the image),
              the same bytes as --detect -o FOLDER writes
    Returned: a Measurement
    Raises:   ImageError for a file that cannot be read; Error "cannot measure 'PATH':
              ..." for an image without a usable time or disc; Error for a file that
              cannot be written
    """
    import os
    target = "" if folder is None else os.fsdecode(folder)
    return Measurement(_heliopos._measure(_path(path), _time_text(time), _north(north), bool(mirrored),
                                          bool(write), target))


def _table_text(table):
    """A mapping of column names to columns as the text of a tab-separated table."""
    names = list(table.keys())
    if not names:
        raise ValueError("the table has no columns")
    columns = [_np.asarray(table[name]).reshape(-1) for name in names]
    rows = len(columns[0])
    if any(len(c) != rows for c in columns):
        raise ValueError("the table's columns differ in length")

    def cell(value):
        if isinstance(value, (float, _np.floating)):
            return "" if _math.isnan(value) else repr(float(value))
        if isinstance(value, (int, _np.integer)):
            return str(int(value))
        if value is None:
            return ""
        text = str(value)
        return text.replace("\t", " ").replace("\n", " ").replace("\r", " ")

    lines = ["\t".join(str(n) for n in names)]
    for k in range(rows):
        lines.append("\t".join(cell(c[k]) for c in columns))
    return "\n".join(lines) + "\n"


def _arrays(columns):
    return {name: _np.asarray(values) for name, values in columns.items()}


def _days(table, exact):
    result = _heliopos._days(_table_text(table), bool(exact))
    if result["errors"] and not result["count"]["time"]:
        line, message = result["errors"][0]
        raise Error(f"line {line}: {message}")
    return result


def groups(table, *, exact=False):
    """The groups of each observation, as heliopos-cli groups.

    Given:    table  a mapping of column names to columns (a pandas DataFrame is one):
              time, R, L0, b0, P, Vz, Q (or the other forms of a spot table), group, n,
              class, A, as heliopos-cli reads a day table; exact  the exact reduction
    Returned: a dict of columns: time, group, n, b, l, CMD, LL (degrees), area (MSH, NaN
              without areas), class, check
    """
    return _arrays(_days(table, exact)["groups"])


def count(table, *, exact=False):
    """The numbers of each observation, as heliopos-cli count: a dict of columns time,
    g, f, R (the relative number 10 g + f) and the same for the northern (gN, fN, RN) and
    southern (gS, fS, RS) hemispheres."""
    return _arrays(_days(table, exact)["count"])


def measure_map(m, *, north=None, mirrored=False):
    """measure for a SunPy Map: the disc, north and observer from the map's own WCS."""
    from .maps import measure_map as _measure_map
    return _measure_map(m, north=north, mirrored=mirrored)


from .flatten import flatten, flatten_profile  # noqa: E402  (it takes _luminance from here)
