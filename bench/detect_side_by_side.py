#!/usr/bin/python3
"""One full-resolution image measured by heliopos-measure --detect (a process per image,
as a shell loop or a cluster's task runs it) beside the same measuring written with
astropy + scipy (bench/archive_peer.py, in process, its imports not timed), in one run
on the same images: plain 32-bit float FITS and tile-compressed ones (Rice and gzip, one
row a tile), 2048 x 2048 and 4096 x 4096 (bench/solar_fits.py). The contestants take
turns, round after round, and each figure is its best round; --detect's peak memory
(maximum resident set) is its best round's too. The load average is printed at the start
and at the end: on a machine that other work keeps busy, the figures are the best that
the minute allowed.

--detect is also timed held to one core (taskset): the figure for a run that measures an
image on every core, where no core is left to share an image's tiles.

Usage: bench/detect_side_by_side.py [build/bin] [ROUNDS] [SIZE...]"""
import os
import pathlib
import resource
import subprocess
import sys
import tempfile
import time

here = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(here))

from archive_peer import measure_with_astropy  # noqa: E402


def main():
    bin_dir = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    sizes = [int(s) for s in sys.argv[3:]] or [2048, 4096]
    measure = str(bin_dir / "heliopos-measure")
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        subprocess.run([sys.executable, str(here / "solar_fits.py"), str(work)] + [str(s) for s in sizes], check=True)
        images = [work / f"sun{size}{kind}.fits" for size in sizes for kind in ("", "-rice", "-gzip")]
        out = work / "out"
        out.mkdir()
        # The peer's imports and astropy's first open before anything is timed.
        measure_with_astropy(str(images[0]), str(out))
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C")

        def detect(image, one_core=False):
            pin = ["taskset", "-c", "0"] if one_core else []
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            process = subprocess.run(pin + ["/usr/bin/time", "-f", "%M", measure, "--detect", str(image), "-o", str(out)],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                     check=True)
            wall = time.perf_counter() - start
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
            return wall, cpu, int(process.stderr.split()[-1]) / 1024

        def peer(image):
            start = time.perf_counter()
            measure_with_astropy(str(image), str(out))
            return time.perf_counter() - start

        load = os.getloadavg()
        best = {}
        for _ in range(rounds):
            for image in images:
                for name, run in (("detect", lambda: detect(image)), ("detect, one core",
                                                                        lambda: detect(image, True)),
                                  ("peer", lambda: (peer(image), 0.0, 0.0))):
                    wall, cpu, peak = run()
                    key = (image.name, name)
                    if key not in best or wall < best[key][0]:
                        best[key] = (wall, cpu, peak)
        end = os.getloadavg()

    print(f"best of {rounds} rounds, {os.cpu_count()} cores, load average {load[0]:.1f} at the start, "
          f"{end[0]:.1f} at the end")
    print(f"{'image':<22} {'--detect':>9} {'cpu':>7} {'peak':>8} {'1 core':>8} {'peer':>8} {'ratio':>7}")
    for image in images:
        wall, cpu, peak = best[(image.name, "detect")]
        one = best[(image.name, "detect, one core")][0]
        other = best[(image.name, "peer")][0]
        print(f"{image.name:<22} {wall:8.3f}s {cpu:6.3f}s {peak:6.0f}MB {one:7.3f}s {other:7.3f}s {other / wall:6.2f}x")


if __name__ == "__main__":
    main()
