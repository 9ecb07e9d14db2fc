"""flatten: the disc divided by its fitted limb darkening, as heliopos-measure --flatten."""
from __future__ import annotations

import numpy as np

from . import _heliopos, _luminance


def flatten(image):
    """The image divided by the quiet Sun's limb darkening fitted on it.

    Given:    image  (height, width) values (row 0 the picture's top, as read_image gives
              them; NaN no data), (height, width, 3) colours (their grey is flattened),
              or a SunPy Map
    Returned: for an array, float32 values of the same shape: the quiet photosphere 1,
              NaN outside the disc; for a map, a map of those values with the map's own
              meta (and so its WCS), a HISTORY line naming the profile added;
              flatten_profile gives the disc and the profile divided by
    Raises:   Error when the image holds no disc the search can trust
    """
    if hasattr(image, "data") and hasattr(image, "meta") and hasattr(image, "wcs"):
        return _flatten_map(image)
    return _heliopos._flatten(_luminance(image))["values"]


def flatten_profile(image):
    """The disc and the limb darkening flatten divides by: a dict with x, y, radius
    (pixels of the picture shown), coefficients (a0, a1, a2 of I(mu)/I(1)), centre
    (I(1) in the image's units) and profile (the text heliopos-measure --flatten prints).
    """
    if hasattr(image, "data") and hasattr(image, "meta") and hasattr(image, "wcs"):
        image = np.asarray(image.data, dtype=np.float32)[::-1]
    result = _heliopos._flatten(_luminance(image))
    del result["values"]
    return result


def _flatten_map(m):
    import sunpy.map

    # A map's first row is its bottom (FITS order); the picture's row 0 is the top.
    result = _heliopos._flatten(np.ascontiguousarray(np.asarray(m.data, dtype=np.float32)[::-1]))
    meta = m.meta.copy()
    line = ("heliopos flatten: divided by the quiet Sun's limb darkening " + result["profile"] +
            " times I(1) = %.4f" % result["centre"])
    history = meta.get("history", "")
    meta["history"] = (history + "\n" if history else "") + line
    return sunpy.map.Map(np.ascontiguousarray(result["values"][::-1]), meta)
