#!/usr/bin/python3
# The table of SunAtSiteTest.cpp from astropy, an independent reduction: the Sun's
# apparent place and the true celestial pole of date (TETE) carried into the site's
# AltAz frame (no refraction), and the position angle of the pole from the Sun there,
# counted from the zenith through increasing azimuth: the parallactic angle.
# Run: /usr/bin/python3 tests/observing/site/parallactic_table.py
import warnings

import astropy.units as u
from astropy.coordinates import AltAz, EarthLocation, SkyCoord, TETE, get_sun
from astropy.time import Time
from astropy.utils import iers

iers.conf.auto_download = False
warnings.simplefilter("ignore")

# name, latitude, longitude (east), height m, UTC
CASES = [
    ("PragueMorning", 50.0755, 14.4378, 240, "2021-06-15 06:30:00"),
    ("PragueAfternoon", 50.0755, 14.4378, 240, "2021-06-15 15:45:00"),
    ("PragueWinterNoon", 50.0755, 14.4378, 240, "2021-12-21 11:00:00"),
    ("SydneyMorning", -33.8688, 151.2093, 50, "2021-01-10 22:30:00"),
    ("SydneyAfternoon", -33.8688, 151.2093, 50, "2021-01-11 05:00:00"),
    ("BoulderMorning", 40.015, -105.2705, 1650, "2022-03-20 15:30:00"),
    ("BoulderAfternoon", 40.015, -105.2705, 1650, "2022-03-20 22:10:00"),
    ("QuitoMorning", -0.1807, -78.4678, 2850, "2021-09-01 13:00:00"),
    ("SantiagoAfternoon", -33.4489, -70.6693, 570, "2022-02-01 19:30:00"),
    ("NearZenithTropic", -23.0, 14.5, 0, "2021-12-21 10:55:00"),
    ("NearZenithEquator", 1.0, 103.8, 15, "2021-03-20 05:10:00"),
    ("NearHorizonPragueEvening", 50.0755, 14.4378, 240, "2021-06-15 18:55:00"),
    ("NearHorizonSydneyDawn", -33.8688, 151.2093, 50, "2021-01-10 19:10:00"),
    ("ArcticMidnightSun", 78.22, 15.65, 10, "2021-06-21 23:00:00"),
    ("AntarcticSummer", -77.85, 166.67, 20, "2021-12-21 12:00:00"),
]

for name, lat, lon, height, utc in CASES:
    t = Time(utc, scale="utc")
    site = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, height * u.m)
    frame = AltAz(obstime=t, location=site)
    sun = get_sun(t).transform_to(frame)
    pole = SkyCoord(ra=0 * u.deg, dec=90 * u.deg, frame=TETE(obstime=t)).transform_to(frame)
    q = sun.position_angle(pole).wrap_at(180 * u.deg).deg
    print(f'    {{"{name}", {lat}, {lon}, {height}, "{utc}", {sun.alt.deg:.4f}, {sun.az.deg:.4f}, {q:.4f}}},')
