#!/usr/bin/python3
"""The peer of heliopos-cli's batch mode: the same job as a short numpy script.

Reads lines of six tab-separated fields R L0 b0 P Vz Q (decimal comma or point) from
standard input, reduces them with the same formulas vectorised in double precision and
writes b and l with two decimals, tab-separated, one line per spot.
"""
import sys

import numpy as np

text = sys.stdin.buffer.read().replace(b",", b".")
R, L0, b0, P, Vz, Q = np.loadtxt(text.splitlines(), delimiter="\t", unpack=True, ndmin=2)
rho = np.arcsin(Vz / R)
b0 = np.radians(b0)
pq = np.radians(P - Q)
b = np.arcsin(np.sin(b0) * np.cos(rho) + np.cos(b0) * np.sin(rho) * np.cos(pq))
l = L0 + np.degrees(np.arcsin(np.sin(rho) * np.sin(pq) / np.cos(b)))
np.savetxt(sys.stdout.buffer, np.column_stack((np.degrees(b), l)), fmt="%.2f", delimiter="\t")
