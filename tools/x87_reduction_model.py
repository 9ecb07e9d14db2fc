#!/usr/bin/env python3
"""The heliographic reduction as the x87 unit evaluates it, in exact arithmetic.

Where the expected texts of the large-angle rows in the reduction's tests come from,
independently of the C++ code: every 80-bit operation is done exactly and rounded to a
64-bit significand, every double to 53 bits, at the points the reduction fixes; sine and
cosine reduce their argument by the unit's 66-bit pi (0xC90FDAA22168C234C / 2^66) and
give 0 from 2^63 on. Needs python3-mpmath.

Usage: tools/x87_reduction_model.py < spots   (lines "R L0 b0 P Vz Q"; --exact reduces
by pi itself, as a library sine that reduces exactly does, for comparison)
"""
import sys
from fractions import Fraction as F

import mpmath as mp

mp.mp.prec = 600


def round_to(x, bits):
    """x rounded to nearest (ties to even) with a significand of the given bits."""
    x = F(x)
    if x == 0:
        return x
    sign, a = (-1 if x < 0 else 1), abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while F(2) ** e > a:
        e -= 1
    while F(2) ** (e + 1) <= a:
        e += 1
    m = a * F(2) ** (bits - 1 - e)
    q, r = divmod(m.numerator, m.denominator)
    if 2 * r > m.denominator or (2 * r == m.denominator and q % 2):
        q += 1
    return sign * F(q) / F(2) ** (bits - 1 - e)


def extended(x):
    return round_to(x, 64)


def double(x):
    return round_to(x, 53)


def to_mpf(x):
    return mp.mpf(x.numerator) / x.denominator


def to_fraction(m):
    sign, man, exp, _ = mp.mpf(m)._mpf_
    if man == 0:
        return F(0)
    v = F(man) * F(2) ** exp
    return -v if sign else v


PI80 = extended(to_fraction(mp.pi))
PI66 = F(int(mp.floor(mp.pi * 2 ** 64 + mp.mpf(0.5))), 2 ** 64)
EXACT = "--exact" in sys.argv


def reduced(x, function):
    """function(x) after reduction by a multiple of the unit's pi, to 64 bits."""
    x = F(x)
    if abs(x) >= 2 ** 63:
        return F(0)
    if EXACT:
        return extended(to_fraction(function(to_mpf(x))))
    n = round(x / PI66)
    value = function(to_mpf(x - n * PI66))
    return extended(to_fraction(-value if n % 2 else value))


def sine(x):
    return reduced(x, mp.sin)


def cosine(x):
    return reduced(x, mp.cos)


def degrees_to_radians(x):
    return double(extended(extended(F(x) / 180) * PI80))


def arcsin_degrees(x):
    x = F(x)
    cos_squared = extended(1 - extended(x * x))
    if cos_squared <= 0:
        raise ArithmeticError("arcsine argument %r" % float(x))
    root = extended(to_fraction(mp.sqrt(to_mpf(cos_squared))))
    radians = extended(to_fraction(mp.atan2(to_mpf(extended(x / root)), 1)))
    return double(extended(extended(radians / PI80) * 180))


def heliographic_coordinates(R, L0, b0, P, Vz, Q):
    rho = arcsin_degrees(double(extended(Vz / R)))
    rad_rho, rad_b0 = degrees_to_radians(rho), degrees_to_radians(b0)
    a = extended(cosine(rad_rho) * sine(rad_b0))
    c = extended(sine(rad_rho) * cosine(rad_b0))
    rad_pq = degrees_to_radians(double(extended(P - Q)))
    b = arcsin_degrees(double(extended(extended(cosine(rad_pq) * c) + a)))
    d = extended(sine(rad_pq) * sine(rad_rho))
    ratio = double(extended(d / cosine(degrees_to_radians(b))))
    return b, double(extended(arcsin_degrees(ratio) + L0))


if __name__ == "__main__":
    for line in sys.stdin:
        fields = line.replace(",", ".").split()
        if len(fields) != 6:
            continue
        try:
            b, l = heliographic_coordinates(*(F(float(v)) for v in fields))
            print("%.2f\t%.2f" % (float(b), float(l)))
        except ArithmeticError as error:
            print(error)
