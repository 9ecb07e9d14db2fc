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
from ._heliopos import Error, ImageError, TimeError, WriteError

__all__ = [
    "Error", "ImageError", "TimeError", "WriteError", "Reduction", "Ephemeris", "Image", "Disc",
    "reduce", "number_text", "ephemeris", "read_image", "find_disc", "find_spots", "measure",
    "groups", "count", "measure_map", "flatten", "flatten_profile",
]

Reduction = _namedtuple("Reduction", "b l CMD error")
Reduction.__doc__ = """The reduced spots, each an array of the inputs' broadcast shape.

b      heliographic latitude, degrees, + north, -90 < b < 90
l      heliographic longitude, degrees: L0 + (l - L0) as the window and heliopos-cli give
       it, not reduced to 0..360 (take l % 360 for the Carrington range)
CMD    central meridian distance l - L0, degrees, + west, in (-180, 180]
error  "" for a reduced spot, else the reason (b, l and CMD are then NaN): "R is
       missing" (None), "Vz is not a number" (NaN), "R is infinite", "Vz is negative",
       "b0 is beyond +-90 degrees", or the reduction's own message: "Floating point
       division by zero" for a spot on the limb, "Invalid floating point operation" for
       Vz > R, ...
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


def _missing(value):
    """Where a column given as Python objects holds None (numpy would make it NaN), or
    None when it cannot hold one."""
    array = _np.asarray(value)
    if array.dtype != object:
        return None
    return _np.asarray(_np.equal(array, None), dtype=bool)


# The values the reduction would take without a word: each is that spot's error instead.
# A negative distance or radius would mirror the spot through the centre, b0 beyond the
# pole has no disc, and R = inf gives b = 0, l = 0 as if they were measured.
def _input_errors(names, values, columns):
    """The reason of each spot whose inputs cannot be reduced ("" for the others), or
    None when every spot's inputs can be."""
    missing = [_missing(v) for v in values]
    limits = {"R": (0, _np.inf), "Vz": (0, _np.inf), "S": (0, _np.inf), "b0": (-90, 90)}

    def taken(name, column):
        low, high = limits.get(name, (-_np.inf, _np.inf))
        return _np.all((column >= low) & (column <= high) & _np.isfinite(column))

    if all(m is None for m in missing) and all(taken(n, c) for n, c in zip(names, columns)):
        return None  # the common case, at numpy's speed
    shape = _np.broadcast_shapes(*(c.shape for c in columns))
    codes = _np.zeros(shape, dtype=_np.int16)
    texts = [""]

    def mark(where, text):
        texts.append(text)
        codes[_np.broadcast_to(where, shape) & (codes == 0)] = len(texts) - 1

    for name, where, column in zip(names, missing, columns):
        if where is not None:
            mark(where, f"{name} is missing")
        mark(_np.isnan(column), f"{name} is not a number")
        mark(_np.isinf(column), f"{name} is infinite")
    for name, column in zip(names, columns):
        if name == "b0":
            mark(_np.abs(column) > 90, "b0 is beyond +-90 degrees")
        elif name in limits:
            mark(column < 0, f"{name} is negative")
    return _np.array(texts, dtype=object)[codes.reshape(-1)].reshape(shape)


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
    names, values = ["R", "Vz", "Q", "P", "b0", "L0"], [R, Vz, Q, P, b0, L0]
    if exact:
        if S is None:
            raise ValueError("the exact reduction needs S, the apparent semi-diameter in arc minutes")
        names.append("S")
        values.append(S)
    columns = [_column(v) for v in values]
    refused = _input_errors(names, values, columns)
    shaped = _np.broadcast_arrays(*columns)
    shape = shaped[0].shape
    flat = [_np.ascontiguousarray(a).reshape(-1) for a in shaped]
    s = flat[6] if exact else _np.empty(0)
    b, l, cmd, error = _heliopos._reduce(*flat[:6], s, bool(exact))
    b, l, cmd, error = b.reshape(shape), l.reshape(shape), cmd.reshape(shape), error.reshape(shape)
    if refused is not None:
        bad = refused != ""
        b[bad] = l[bad] = cmd[bad] = _np.nan
        error[bad] = refused[bad]
    return Reduction(b, l, cmd, error)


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
    if times is None:
        raise TimeError("the time is missing")
    array = _np.asarray(times)
    if array.dtype.kind in "UO" or array.dtype.kind == "S":
        flat = array.reshape(-1)
        if all(isinstance(t, str) for t in flat):
            for k, t in enumerate(flat):
                if t.strip().lower() == "nat":
                    _missing_time(array, k)
            return array.shape, [str(t) for t in flat]
        array = _np.asarray([_np.datetime64(t) for t in flat]).reshape(array.shape)
    if array.dtype.kind != "M":
        raise TypeError("times must be numpy datetime64 values or ISO time texts")
    return array.shape, _nanoseconds(array)


def _missing_time(array, k):
    raise TimeError("the time is missing" if array.size == 1 else
                    f"the time is missing at index {_np.unravel_index(k, array.shape)}")


def _nanoseconds(array):
    """datetime64 of any unit as int64 nanoseconds, each value checked before the
    conversion, which would wrap a year outside 1678-2261 silently."""
    flat = array.reshape(-1)
    missing = _np.isnat(flat)
    if missing.any():
        _missing_time(array, int(_np.argmax(missing)))
    unit, _ = _np.datetime_data(flat.dtype)
    # Units finer than the nanosecond cover less than a year about 1970: they convert.
    if unit not in ("ns", "ps", "fs", "as"):
        # The bounds in the array's own unit, so that the comparison converts nothing.
        earliest = _np.datetime64("1700-01-01").astype(flat.dtype)
        latest = _np.datetime64("2250-01-01").astype(flat.dtype)
        outside = (flat < earliest) | (flat >= latest)
        if outside.any():
            text = _np.datetime_as_string(flat[int(_np.argmax(outside))])
            raise TimeError(f"{text} is outside the years 1800-2200")
    return flat.astype("datetime64[ns]").view(_np.int64)


def ephemeris(times):
    """The Sun's P, B0, L0, semi-diameter and Carrington rotation at the moments.

    Given:    times  numpy datetime64 values (UTC, as numpy counts: no leap seconds), a
              datetime, or time texts as every heliopos program reads them
              ("2026-12-15 10:30", "2026-12-15T10:30:00Z", "15.12.2026 10:30",
              "15. 12. 2026 10:30", "... TT"); an array or a single value
    Returned: Ephemeris(P, B0, L0, S, CR) in degrees (S in arc minutes), arrays of the
              times' shape (scalars for one text)
    Raises:   TimeError for a text that is not a time, a time outside 1800-2200, or a
              missing one (NaT, None): "the time is missing"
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
    channel    the light its header names: "white light", "continuum", "EUV 193 Å",
               "Hα", "a magnetogram", ...; find_spots reads white light and continuum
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
        self.channel = fields["channel"]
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
    """A file's name as the libraries take it; one holding a NUL is refused, since the
    system would read the name only to the NUL (another file)."""
    import os
    text = os.fsdecode(path)
    if "\0" in text:
        raise ValueError(f"the path {text!r} holds a NUL character, which no file name can hold")
    return text


def _luminance(pixels):
    """What the disc and spot searches read: the values, or a photograph's grey."""
    array = _np.asarray(pixels.pixels if isinstance(pixels, Image) else pixels)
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
              (height, width, 3) colours, or an Image (read_image); any channel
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


def find_spots(pixels, disc, *, time=None, north=None, mirrored=False, channel=None):
    """Find spots: the spots on a white-light image (or a drawing) of the disc.

    Given:    pixels  as find_disc takes them, or an Image (read_image), whose header
              tells its channel; disc  (x, y, radius) in pixels, a Disc;
              time  the moment (a text as heliopos-cli reads it), which b, l and CMD
              need; north  the direction of celestial north on the image, degrees
              counter-clockwise from up (default: north up); mirrored  east-west reversed
    Returned: a dict of columns (numpy arrays, one entry per spot, largest first):
              x, y  the spot's position, pixels; b, l (Carrington, [0, 360)), CMD
              (-180, 180], degrees, NaN without a time; Vz (pixels), Q (degrees, east of
              north); area_msh  the area corrected for foreshortening, millionths of the
              hemisphere; area_msd  the area as seen, millionths of the disc; umbra_msh;
              umbrae  umbral cores; pixels  the pixels it covers; error  "" or why the
              spot could not be reduced;
              channel  'white-light' (or 'continuum') over an Image's header that is wrong
    Raises:   Error when an Image's header names another channel (EUV, Hα, Ca II K, a
              magnetogram, a Dopplergram): spots are found on white light only
    """
    x, y, radius = _disc_of(disc)
    header = {}
    if isinstance(pixels, Image):
        header, pixels = pixels.header, pixels.pixels
    refusal = _heliopos._spot_refusal(header, channel)
    if refusal:
        raise Error(f"cannot find spots: {refusal}")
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
    # Checked in its own unit first, as ephemeris checks it: the conversion would wrap.
    value = _nanoseconds(_np.asarray([_np.datetime64(time)])).view("datetime64[ns]")[0]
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


def measure(path, time=None, north=None, mirrored=False, *, write=False, folder=None, channel=None):
    """What heliopos-measure --detect does for one image.

    Given:    path  the image; time  overrides the file's time (a text as heliopos-cli
              reads it, or a datetime64); north  celestial north on the image, degrees
              counter-clockwise from up, overriding the header's; mirrored; write  also
              write NAME.tsv and NAME.measure.json (in folder, else beside the image),
              the same bytes as --detect -o FOLDER writes; channel  'white-light' (or
              'continuum') over a header that names another channel wrongly
    Returned: a Measurement
    Raises:   ImageError for a file that cannot be read; Error "cannot measure 'PATH':
              ..." for an image without a usable time or disc, or one whose header names
              a channel other than white light or a continuum (EUV, Hα, Ca II K, a
              magnetogram, a Dopplergram); WriteError (an Error and an OSError) when its
              files cannot be written
    """
    import os
    target = "" if folder is None else _path(folder)
    return Measurement(_heliopos._measure(_path(path), _time_text(time), _north(north), bool(mirrored),
                                          bool(write), target, channel))


def _table_text(table):
    """A mapping of column names to columns as the text of a tab-separated table."""
    names = list(table.keys())
    if not names:
        raise ValueError("the table has no columns")
    for name in names:
        if any(c in str(name) for c in "\t\n\r"):
            raise ValueError(f"the column name {str(name)!r} holds a tab or a line break, which would split the header")
    columns = [_np.asarray(table[name]).reshape(-1) for name in names]
    rows = len(columns[0])
    if any(len(c) != rows for c in columns):
        raise ValueError("the table's columns differ in length")

    def cell(value):
        if isinstance(value, (float, _np.floating)):
            # NaN as the text heliopos-cli reads: refused where a number is needed (a
            # distance, n), taken as nothing on a day without spots, as on the command line.
            if _math.isnan(value):
                return "nan"
            # A whole number as one (a column of counts holding a NaN is float in numpy
            # and pandas: n = 1.0 is still a count).
            if value.is_integer() and abs(value) < 2.0**53:
                return str(int(value))
            return repr(float(value))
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
    """The table read as heliopos-cli reads it; a row it refuses is refused here too,
    named by its position in the columns (the text's line less the header's)."""
    result = _heliopos._days(_table_text(table), bool(exact))
    if result["errors"]:
        line, message = result["errors"][0]
        message = message.removeprefix(f"line {line}: ")
        more = len(result["errors"]) - 1
        where = f"row {line - 2}" if line >= 2 else "the column names"
        raise Error(f"{where}: {message}" + (f" (and {more} more rows)" if more else ""))
    return result


def groups(table, *, exact=False):
    """The groups of each observation, as heliopos-cli groups.

    Given:    table  a mapping of column names to columns (a pandas DataFrame is one):
              time, R, L0, b0, P, Vz, Q (or the other forms of a spot table), group, n,
              class, A, as heliopos-cli reads a day table; exact  the exact reduction
    Returned: a dict of columns: time, group, n, b, l, CMD, LL (degrees), area (MSH, NaN
              without areas), class, check
    Raises:   Error "row K: ..." for a row heliopos-cli refuses (a NaN n or distance; NaN
              is nothing only on a day without spots); ValueError for a column name
              holding a tab or a line break
    """
    return _arrays(_days(table, exact)["groups"])


def count(table, *, exact=False):
    """The numbers of each observation, as heliopos-cli count: a dict of columns time,
    g, f, R (the relative number 10 g + f) and the same for the northern (gN, fN, RN) and
    southern (gS, fS, RS) hemispheres. Refuses what groups refuses."""
    return _arrays(_days(table, exact)["count"])


def measure_map(m, *, north=None, mirrored=False, channel=None):
    """measure for a SunPy Map: the disc, north and observer from the map's own WCS."""
    from .maps import measure_map as _measure_map
    return _measure_map(m, north=north, mirrored=mirrored, channel=channel)


from .flatten import flatten, flatten_profile  # noqa: E402  (it takes _luminance from here)
