#!/bin/sh
# Find spots on a 4096 x 4096 photograph and opening an 8000 x 8000 16-bit FITS, heliopos
# beside the numpy/scipy and astropy/numpy scripts, one after the other in one run on
# the same files. Needs Debian's python3-numpy, python3-scipy and python3-astropy:
#   sudo apt-get install python3-numpy python3-scipy python3-astropy
# Usage: bench/photo_side_by_side.sh BUILD_DIR   (the photo_bench target built in it)
set -e
bench=$1/bin/photo_bench
here=$(dirname "$0")
# Debian's own Python, where its numpy, scipy and astropy are installed.
python=${PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" make-photo "$work/photo4096.fits" 4096
"$bench" make-fits16 "$work/disc8000.fits" 8000
"$bench" find-spots "$work/photo4096.fits"
"$python" "$here/find_spots.py" "$work/photo4096.fits"
"$bench" open "$work/disc8000.fits"
"$python" "$here/open_fits.py" "$work/disc8000.fits"
