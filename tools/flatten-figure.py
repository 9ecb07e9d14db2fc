#!/usr/bin/python3
# The README's picture of --flatten: an SDO/HMI continuum image from tests/data/sunpy/
# beside the same image flattened by the built program.
#   tools/flatten-figure.py BUILD OUTPUT.png
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np
from astropy.io import fits

build, output = sys.argv[1], sys.argv[2]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
source = os.path.join(root, "tests", "data", "sunpy", "resampled_hmi.fits")
with tempfile.TemporaryDirectory() as folder:
    flat_name = os.path.join(folder, "flat.fits")
    printed = subprocess.run([os.path.join(build, "bin", "heliopos-measure"), "--flatten", source, "-o", flat_name],
                             check=True, capture_output=True, text=True).stdout
    original = fits.getdata(source).astype(float)
    flat = fits.getdata(flat_name).astype(float)
profile = printed.splitlines()[1].split("\t")[1]
figure, axes = plt.subplots(1, 2, figsize=(8, 4.6), dpi=100)
axes[0].imshow(original, origin="lower", cmap="gray", vmin=0, vmax=np.nanpercentile(original, 99.5))
axes[0].set_title("SDO/HMI continuum (tests/data/sunpy)")
axes[1].imshow(flat, origin="lower", cmap="gray", vmin=0.75, vmax=1.1)
axes[1].set_title("heliopos-measure --flatten")
for a in axes:
    a.set_xticks([])
    a.set_yticks([])
figure.text(0.5, 0.03, profile, ha="center")
figure.tight_layout(rect=(0, 0.06, 1, 0.97))
figure.savefig(output)
