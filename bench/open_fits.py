#!/usr/bin/env python3
"""Opening a FITS image the astropy/numpy way, the peer of heliopos's open: read it,
take the 0.5 and 99.5 percentiles and stretch it into 8-bit grey.
Usage: open_fits.py FILE.fits"""
import statistics
import sys
import time

import numpy as np
from astropy.io import fits

runs = []
for _ in range(7):
    start = time.perf_counter()
    data = fits.getdata(sys.argv[1]).astype(np.float32)
    low, high = np.percentile(data, [0.5, 99.5])
    grey = (np.clip((data - low) / (high - low), 0, 1) * 255).astype(np.uint8)
    runs.append(time.perf_counter() - start)
print(f"astropy/numpy open and stretch {data.shape[1]}x{data.shape[0]}: {statistics.median(runs):.3f} s "
      "(median of 7)")
