"""measure_map: a SunPy Map measured with its own WCS for the disc, north and observer."""
from __future__ import annotations

import math

import numpy as np

from . import Measurement, _heliopos, _north


def _picture(wcs_x, wcs_y, height):
    """From numpy's pixel indices (origin at the centre of the first pixel, y up the
    array) to the picture shown: the first row at the bottom, pixel centres on halves."""
    return float(wcs_x) + 0.5, float(height) - float(wcs_y) - 0.5


def placement(m):
    """The disc centre, radius (pixels), solar north (degrees counter-clockwise from up
    on the picture shown), mirroring and observer B0/L0 of a map, from its WCS."""
    import astropy.units as u
    from astropy.coordinates import SkyCoord

    height = m.data.shape[0]
    frame = m.coordinate_frame
    radius_arcsec = m.rsun_obs.to_value(u.arcsec)
    centre = SkyCoord(0 * u.arcsec, 0 * u.arcsec, frame=frame)
    up = SkyCoord(0 * u.arcsec, radius_arcsec / 2 * u.arcsec, frame=frame)
    west = SkyCoord(radius_arcsec / 2 * u.arcsec, 0 * u.arcsec, frame=frame)
    cx, cy = _picture(*m.wcs.world_to_pixel(centre), height)
    nx, ny = _picture(*m.wcs.world_to_pixel(up), height)
    wx, wy = _picture(*m.wcs.world_to_pixel(west), height)
    # The radius from both directions, so that pixels not square still give the mean.
    radius = (math.hypot(nx - cx, ny - cy) + math.hypot(wx - cx, wy - cy))
    # Solar north rotated counter-clockwise by a from up lies at (-sin a, -cos a) on the
    # picture, y downwards.
    solar_north = math.degrees(math.atan2(-(nx - cx), -(ny - cy))) % 360.0
    # Direct image: west is north turned clockwise by 90 degrees as seen.
    cross = (nx - cx) * (wy - cy) - (ny - cy) * (wx - cx)
    mirrored = cross < 0
    b0 = l0 = None
    meta = {k.lower() for k in m.meta.keys()}
    if meta & {"crlt_obs", "hglt_obs"} and "crln_obs" in meta:
        b0 = float(m.meta.get("crlt_obs", m.meta.get("hglt_obs")))
        l0 = float(m.meta["crln_obs"]) % 360.0
    return dict(x=cx, y=cy, radius=radius, solar_north=solar_north, mirrored=mirrored, b0=b0, l0=l0)


def measure_map(m, *, north=None, mirrored=False, channel=None):
    """Measures a SunPy Map as heliopos-measure --detect measures an image file.

    The disc (centre and radius) and solar north come from the map's WCS and rsun_obs,
    the time from m.date (UTC); B0 and L0 from the map's observer keywords (CRLT_OBS or
    HGLT_OBS, CRLN_OBS) when it has them, else from the Earth ephemeris. north (celestial
    north, degrees counter-clockwise from up) and mirrored override. The map's meta tells
    its channel, as a file's header does (channel='white-light' overrides).
    Returned: a Measurement, as heliopos.measure gives one.
    """
    p = placement(m)
    pixels = np.ascontiguousarray(np.asarray(m.data, dtype=np.float32)[::-1])
    time = m.date.utc.isot
    name = str(m.meta.get("telescop", "map")) + " " + time
    fields = _heliopos._measure_pixels(pixels, name, time, _north(north), bool(mirrored), p["x"], p["y"],
                                       p["radius"], None if north is not None else p["solar_north"],
                                       p["mirrored"], p["b0"], p["l0"], dict(m.meta), channel)
    return Measurement(dict(fields, table=""))
