"""heliopos-archive on a local Dask cluster of two worker processes, against
heliopos-measure --detect run on each image."""
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

import numpy as np
import pytest

from conftest import BIN, ROOT
from solar_images import sun, write_fits

from heliopos import archive

SIZE = 384


def _spots(k):
    """One to three spots on a ring about the centre, turning from day to day, apart."""
    c = SIZE / 2
    return [(c + 70 * np.cos(0.3 * k + 2.1 * j), c + 70 * np.sin(0.3 * k + 2.1 * j), 4 + j) for j in range(1 + k % 3)]


@pytest.fixture(scope="module")
def images(tmp_path_factory):
    """Eighteen photographs of known spots on successive days, and the broken files of a
    real archive: one cut short, one that is no image, one without a time, one blank."""
    folder = tmp_path_factory.mktemp("images")
    paths = []
    for k in range(18):
        path = folder / f"sun{k:02d}.fits"
        write_fits(path, sun(SIZE, spots=_spots(k)), DATE_OBS=f"2015-01-{k + 1:02d}T10:00:00")
        paths.append(path)
    whole = (folder / "sun00.fits").read_bytes()
    (folder / "cut.fits").write_bytes(whole[:4000])
    (folder / "notes.fits").write_text("not an image\n")
    write_fits(folder / "untimed.fits", sun(SIZE))
    write_fits(folder / "blank.fits", np.zeros((SIZE, SIZE), np.float32), DATE_OBS="2015-02-01T10:00:00")
    return folder


@pytest.fixture(scope="module")
def detected(images, measure_program, cli, tmp_path_factory):
    """What --detect writes and says for each image, and heliopos-cli's count and
    butterfly of the tables it wrote."""
    out = tmp_path_factory.mktemp("detect")
    messages = {}
    for path in sorted(images.iterdir()):
        run = subprocess.run([measure_program, "--detect", str(path), "-o", str(out)], capture_output=True,
                             text=True, env={"QT_QPA_PLATFORM": "offscreen", "LC_ALL": "C"})
        messages[str(path)] = run.stderr.strip()
    tables = sorted(str(p) for p in out.glob("*.tsv"))
    count = subprocess.run([cli, "count"] + tables, capture_output=True, check=True).stdout
    subprocess.run([cli, "butterfly"] + tables + ["-o", str(out / "butterfly.svg")], check=True)
    return out, messages, count


def _rows(out):
    lines = (out / "index.tsv").read_text().splitlines()
    assert lines[0].split("\t") == list(archive.INDEX_COLUMNS)
    return [dict(zip(archive.INDEX_COLUMNS, line.split("\t"))) for line in lines[1:]]


def _assert_as_detect(out, images, detected):
    reference, messages, count = detected
    rows = _rows(out)
    assert [r["image"] for r in rows] == sorted(str(p) for p in images.iterdir())
    for row in rows:
        name = archive.output_name(row["image"])
        if row["status"] == "ok":
            for suffix in (".tsv", ".measure.json"):
                assert (out / (name + suffix)).read_bytes() == (reference / (name + suffix)).read_bytes(), name
            assert messages[row["image"]] == ""
        else:
            assert not (out / (name + ".tsv")).exists()
            # heliopos-measure's own line for it, less its program name and full stop.
            assert messages[row["image"]] == f"heliopos-measure: {row['reason']}."
    assert (out / "count.tsv").read_bytes() == count
    assert (out / "butterfly.svg").read_bytes() == (reference / "butterfly.svg").read_bytes()
    return rows


def test_an_archive_run_gives_what_detect_gives_for_each_image(images, detected, tmp_path_factory, capsys):
    # Beside the reference folder, so that the sidecars' relative image paths agree.
    out = tmp_path_factory.mktemp("archive")
    log = io.StringIO()
    status = archive.run([str(images)], str(out), workers=2, stream=log, show_bar=True)
    rows = _assert_as_detect(out, images, detected)
    assert status == 1
    # Dask's progress bar on standard output, to its end, instead of the log's lines.
    assert "] | 100% Completed |" in capsys.readouterr().out
    assert "22 of 22 images done" not in log.getvalue()
    assert log.getvalue().endswith(f"heliopos-archive: 18 of 22 images measured, 4 failed; {out / 'index.tsv'}\n")
    failed = {os.path.basename(r["image"]): r["reason"] for r in rows if r["status"] != "ok"}
    assert sorted(failed) == ["blank.fits", "cut.fits", "notes.fits", "untimed.fits"]
    assert "the image holds no time" in failed["untimed.fits"]
    ok = [r for r in rows if r["status"] == "ok"]
    assert [int(r["spots"]) for r in ok] == [len(_spots(k)) for k in range(18)]
    assert all(r["g"] and r["R"] == str(10 * int(r["g"]) + int(r["f"])) for r in ok)


def test_a_worker_killed_mid_run_loses_nothing_and_writes_nothing_twice(images, detected, tmp_path_factory):
    from dask.distributed import Client, LocalCluster

    out = tmp_path_factory.mktemp("archive")
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        pids = list(client.run(os.getpid).values())
        result = {}
        runner = threading.Thread(target=lambda: result.setdefault(
            "status", archive.run([str(images)], str(out), client=client)))
        runner.start()
        journal = out / archive.JOURNAL
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not (journal.exists() and journal.read_text().count("\n") >= 2):
            time.sleep(0.005)
        os.kill(pids[0], signal.SIGKILL)
        killed_after = journal.read_text().count("\n")
        runner.join(120)
    assert result["status"] == 1
    assert killed_after < 22  # the worker died with images still to measure
    _assert_as_detect(out, images, detected)
    lines = journal.read_text().splitlines()
    assert len(lines) == len(set(lines)) == 22


def test_an_interrupted_run_started_again_ends_as_one_run(images, detected, tmp_path_factory):
    # Beside the reference folder, so that the sidecars' relative image paths agree.
    out = tmp_path_factory.mktemp("archive")
    command = [sys.executable, "-m", "heliopos.archive", str(images), "-o", str(out), "--workers", "2"]
    first = subprocess.Popen(command, stderr=subprocess.PIPE, start_new_session=True)
    journal = out / archive.JOURNAL
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and not (journal.exists() and journal.read_text().count("\n") >= 5):
        time.sleep(0.005)
    os.killpg(first.pid, signal.SIGKILL)  # the runner and its cluster, at once
    first.wait()
    finished = journal.read_text().count("\n")
    assert not (out / "index.tsv").exists()

    second = subprocess.run(command, capture_output=True, text=True)
    assert second.returncode == 1, second.stderr
    rows = _assert_as_detect(out, images, detected)
    # The counts of the three lines agree: what was done before, what this run did, the
    # whole; a failed image is done but not measured (13 of 13 "measured" were 8).
    kept = [r for r in rows if r["image"] in archive.read_journal(str(out))]
    lines = second.stderr.splitlines()
    before = re.fullmatch(r"heliopos-archive: (\d+) of 22 images already done, (\d+) measured; (\d+) to measure",
                          lines[0])
    assert before, second.stderr
    done_before, measured_before, todo = map(int, before.groups())
    assert done_before == finished and todo == 22 - finished
    now = re.fullmatch(rf"heliopos-archive: {todo} of {todo} images done, (\d+) measured", lines[-2])
    assert now, second.stderr
    assert lines[-1] == (f"heliopos-archive: {measured_before + int(now.group(1))} of 22 images measured, "
                         f"4 failed; {out / 'index.tsv'}")
    assert sum(r["status"] == "ok" for r in kept) == 18
    # Not on a terminal: no bar, a line per hundred images and one at the end; Dask's INFO
    # lines (the killed run's stale lock files purged) are not shown.
    assert second.stdout == ""
    assert " - INFO - " not in second.stderr, second.stderr


@pytest.mark.parametrize("pattern, name, time", [
    ("%Y%m%d_%H%M%S", "hmi_20150101_103015_ic.fits", "2015-01-01 10:30:15"),
    ("%Y.%m.%d_%H_%M_%S", "hmi.ic_45s.2014.03.01_00_00_45_TAI.fits", "2014-03-01 00:00:45"),
    ("%Y-%m-%d", "drawing 1957-10-04.png", "1957-10-04 00:00:00"),
    ("%Y%m%d_%H%M%S", "no time here.fits", None),
], ids=["compact", "HMI's series name", "a day only", "a name without it"])
def test_the_time_is_read_from_the_name_by_its_pattern(pattern, name, time):
    assert archive.name_time_reader(pattern)("/archive/" + name) == time


@pytest.mark.parametrize("path, name", [
    ("a/sun.fits", "sun"), ("a/sun.fits.gz", "sun"), ("b/sun.2.jp2", "sun.2"), ("c/.hidden", ".hidden"),
])
def test_output_names_are_those_of_detect(path, name):
    assert archive.output_name(path) == name


def _small_folder(folder, names):
    """Photographs of one spot, one per name, on successive days."""
    folder.mkdir(parents=True, exist_ok=True)
    for k, name in enumerate(names):
        write_fits(folder / name, sun(256, spots=[(168, 128, 4)]), DATE_OBS=f"2015-03-{k + 1:02d}T10:00:00")
    return folder


def test_a_row_that_failed_outside_the_image_is_measured_again_and_a_bad_image_is_kept(tmp_path):
    # On a full disk the rows "failed: No space left on device" were counted as done and
    # never retried. A folder where an image's table should go fails its save the same way.
    images = _small_folder(tmp_path / "images", ["a.fits", "b.fits", "c.fits"])
    (images / "bad.fits").write_text("not an image\n")
    out = tmp_path / "out"
    (out / "b.tsv").mkdir(parents=True)
    log = io.StringIO()
    assert archive.run([str(images)], str(out), workers=2, stream=log) == 3
    rows = {os.path.basename(r["image"]): r for r in _rows(out)}
    assert rows["b.fits"]["status"] == "error" and "b.tsv" in rows["b.fits"]["reason"], rows["b.fits"]
    assert rows["bad.fits"]["status"] == "failed"
    assert "2 of 4 images measured, 1 failed, 1 not measured for an error outside the image" in log.getvalue()

    (out / "b.tsv").rmdir()  # the space freed
    log = io.StringIO()
    assert archive.run([str(images)], str(out), workers=2, stream=log) == 1
    assert log.getvalue().startswith("heliopos-archive: 3 of 4 images already done, 2 measured; 1 to measure\n")
    rows = {os.path.basename(r["image"]): r for r in _rows(out)}
    assert [rows[n]["status"] for n in ("a.fits", "b.fits", "bad.fits", "c.fits")] == ["ok", "ok", "failed", "ok"]
    assert (out / "b.tsv").is_file()
    # The journal keeps the failure as a failure: a run on a fresh OUT gives the same index.
    fresh = tmp_path / "fresh"
    archive.run([str(images)], str(fresh), workers=2, stream=io.StringIO())
    assert (fresh / "index.tsv").read_text() == (out / "index.tsv").read_text()


def test_names_with_tabs_and_line_breaks_are_kept_exactly(tmp_path):
    # A tab and a line break became spaces: x<TAB>z.fits stood in for a later x z.fits,
    # x y.fits was listed twice, and a tab-named image was measured on every resume.
    names = ["x\tz.fits", "x y.fits", "x\ny.fits", "back\\slash\\t.fits"]
    images = _small_folder(tmp_path / "images", names)
    out = tmp_path / "out"
    assert archive.run([str(images)], str(out), workers=2, stream=io.StringIO()) == 0
    (images / "x z.fits").write_bytes((images / "x y.fits").read_bytes())  # added later
    log = io.StringIO()
    assert archive.run([str(images)], str(out), workers=2, stream=log) == 0
    assert log.getvalue().startswith("heliopos-archive: 4 of 5 images already done, 4 measured; 1 to measure\n")
    lines = (out / "index.tsv").read_text().splitlines()
    assert len(lines) == 6  # the header and one line for each image, none broken
    images_listed = [archive.unescape_field(line.split("\t")[0]) for line in lines[1:]]
    assert sorted(images_listed) == sorted(str(images / n) for n in names + ["x z.fits"])
    assert all(line.split("\t")[7] == "ok" for line in lines[1:])
    # Nothing is measured again on a third run.
    log = io.StringIO()
    archive.run([str(images)], str(out), workers=2, stream=log)
    assert "5 of 5 images already done, 5 measured; 0 to measure" in log.getvalue()


@pytest.mark.parametrize("text", ["plain", "a\tb", "a\nb\r", "\\t is not a tab", "\\", ""])
def test_journal_fields_are_escaped_reversibly(text):
    escaped = archive.escape_field(text)
    assert not any(c in escaped for c in "\t\n\r")
    assert archive.unescape_field(escaped) == text


def _run_archive(command, images, out, env):
    """The command on the folder with two workers; a run that does not end in 120 s is
    a failure (the script without its main guard never ended)."""
    # A killed run's stale lock files, which Dask purges with an INFO line each.
    scratch = out.parent / "dask-temporary"
    for space in ("dask-worker-space", "dask-scratch-space"):
        (scratch / space / "worker-stale").mkdir(parents=True)
        (scratch / space / "worker-stale.dirlock").touch()
    env = dict(env, DASK_TEMPORARY_DIRECTORY=str(scratch))
    run = subprocess.Popen(command + [str(images), "-o", str(out), "--workers", "2"], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, env=env, start_new_session=True)
    try:
        stdout, stderr = run.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        os.killpg(run.pid, signal.SIGKILL)  # the script and every cluster it started
        stdout, stderr = run.communicate()
        pytest.fail(f"{command[0]} did not finish in 120 s: {stderr[-600:]!r}")
    return subprocess.CompletedProcess(run.args, run.returncode, stdout, stderr)


def _assert_small_run(run, out):
    assert run.returncode == 1, run.stderr
    assert run.stderr == (f"heliopos-archive: 3 of 3 images done, 2 measured\n"
                          f"heliopos-archive: 2 of 3 images measured, 1 failed; {out / 'index.tsv'}\n")
    assert [r["status"] for r in _rows(out)] == ["failed", "ok", "ok"]


@pytest.fixture(scope="module")
def small_images(tmp_path_factory):
    folder = _small_folder(tmp_path_factory.mktemp("small"), ["sun1.fits", "sun2.fits"])
    (folder / "bad.fits").write_text("not an image\n")
    return folder


def test_the_installed_script_finishes_on_two_workers(small_images, tmp_path):
    # Installed by cmake --install (make install) into a prefix of its own.
    build = os.environ.get("HELIOPOS_BUILD")
    if not build:
        pytest.skip("HELIOPOS_BUILD names no build tree to install from")
    prefix = tmp_path / "prefix"
    subprocess.run(["cmake", "--install", build, "--prefix", str(prefix), "--component", "python"], check=True,
                   capture_output=True)
    script = prefix / "bin" / "heliopos-archive"
    packages = [str(p.parent) for p in prefix.glob("lib/python3*/dist-packages/heliopos/__init__.py")]
    assert len(packages) == 1, list(prefix.rglob("*"))
    env = dict(os.environ, PYTHONPATH=os.path.dirname(packages[0]))
    run = _run_archive([str(script)], small_images, tmp_path / "out", env)
    _assert_small_run(run, tmp_path / "out")


@pytest.mark.parametrize("where", ["build/bin", "the source tree"])
def test_the_build_trees_and_the_source_trees_scripts_finish_on_two_workers(where, small_images, tmp_path):
    # make python's build/bin/heliopos-archive finds the module built beside it; the
    # source tree's script, with PYTHONPATH=build/python as the README gives it, no longer
    # imports its own folder's heliopos/ (the sources without the module).
    env = dict(os.environ)
    if where == "build/bin":
        script = BIN / "heliopos-archive"
        env.pop("PYTHONPATH", None)
    else:
        script = ROOT / "python" / "heliopos-archive"
    run = _run_archive([str(script)], small_images, tmp_path / "out", env)
    _assert_small_run(run, tmp_path / "out")
