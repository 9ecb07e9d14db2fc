"""heliopos-archive: a whole archive of solar images measured on a Dask cluster.

    heliopos-archive IMAGES_OR_FOLDERS... -o OUT [--scheduler ADDRESS] [--workers N]
                     [--time-from-name PATTERN] [--north DEG] [--mirrored]

Each image is one task, measured as heliopos-measure --detect measures it: the same two
files (OUT/NAME.tsv, OUT/NAME.measure.json), byte for byte, and one row in OUT/index.tsv
(image, time, disc, spots, g, f, R, status, reason). The status is "ok", "failed" (the
image itself cannot be measured: the reason says why) or "error" (the run could not
measure or save it: a full disk, a system error, a worker lost). The run is resumable:
what a killed run finished is kept in OUT/.heliopos-archive.journal and skipped when the
run is started again; "error" rows are measured again. After the images, OUT/count.tsv
and OUT/butterfly.svg from the day tables, as heliopos-cli count and butterfly make them.
In the journal and the index, a backslash, tab, line feed or carriage return in a file
name or reason is written \\, \t, \n, \r, so that every name is kept exactly.

Without --scheduler a local cluster of worker processes runs on this machine (--workers,
default the number of cores); with one, the run goes to that Dask cluster. Memory: each
worker thread holds one image at a time; the runner holds one index row per image, the
scheduler at most IMAGES_PER_ROUND tasks. Progress: Dask's progress bar when standard
output is a terminal, else a line per hundred images on standard error.

Exit status as heliopos-measure's: 0 all measured, 1 some image could not be measured,
2 a usage error, 3 OUT cannot be written (an image's files or the summaries).
"""
from __future__ import annotations

import argparse
import os
import re
import sys

INDEX_COLUMNS = ("image", "time", "disc", "spots", "g", "f", "R", "status", "reason")
JOURNAL = ".heliopos-archive.journal"
IMAGE_SUFFIXES = (".fits", ".fts", ".fit", ".fits.gz", ".fts.gz", ".fit.gz", ".jp2", ".j2k", ".jpx",
                  ".png", ".jpg", ".jpeg", ".tif", ".tiff", ".webp", ".bmp")
# Tasks handed to the scheduler at once: Dask queues them and gives each worker thread
# one at a time; a round this size keeps the scheduler's memory small on an archive of
# millions of images, and one progress bar covers each round.
IMAGES_PER_ROUND = 20000


def output_name(path):
    """NAME of NAME.tsv, as --detect names it: the file name less .fits.gz (.fts.gz,
    .fit.gz) or its last extension."""
    name = os.path.basename(path)
    for suffix in (".fits.gz", ".fts.gz", ".fit.gz"):
        if len(name) > len(suffix) and name.endswith(suffix):
            return name[: -len(suffix)]
    stem, dot, _ = name.rpartition(".")
    return stem if dot and stem else name


def find_images(arguments):
    """The images named, folders searched (sorted, recursively) for image files."""
    for argument in arguments:
        if os.path.isdir(argument):
            for folder, folders, files in os.walk(argument):
                folders.sort()
                for name in sorted(files):
                    if name.lower().endswith(IMAGE_SUFFIXES):
                        yield os.path.join(folder, name)
        else:
            yield argument


_PATTERN_FIELDS = {"%Y": r"(?P<Y>\d{4})", "%m": r"(?P<m>\d{2})", "%d": r"(?P<d>\d{2})",
                   "%H": r"(?P<H>\d{2})", "%M": r"(?P<M>\d{2})", "%S": r"(?P<S>\d{2})"}


def name_time_reader(pattern):
    """A function giving the time a file name holds by PATTERN (%Y %m %d, and optionally
    %H %M %S, other characters literal), as "YYYY-MM-DD HH:MM:SS"; None when the name
    does not hold it."""
    parts = re.split(r"(%[YmdHMS])", pattern)
    regex = "".join(_PATTERN_FIELDS.get(p, re.escape(p)) for p in parts)
    if not all(f in pattern for f in ("%Y", "%m", "%d")):
        raise ValueError("--time-from-name needs %Y, %m and %d")
    compiled = re.compile(regex)

    def read(path):
        found = compiled.search(os.path.basename(path))
        if not found:
            return None
        g = found.groupdict()
        return f"{g['Y']}-{g['m']}-{g['d']} {g.get('H') or '00'}:{g.get('M') or '00'}:{g.get('S') or '00'}"

    return read


def _failed_row(path, status, reason):
    return dict(dict.fromkeys(INDEX_COLUMNS, ""), image=path, status=status, reason=reason)


def measure_image(path, out, time, north, mirrored):
    """The task: one image measured and its two files written; its index row back. A
    fault of the image is "failed"; one outside it (its files not saved, the system) is
    "error", which a rerun measures again."""
    import heliopos

    try:
        m = heliopos.measure(path, time=time, north=north, mirrored=mirrored, write=True, folder=out)
    except heliopos.WriteError as error:
        return dict(_failed_row(path, "error", str(error)), unsaved=True)
    except heliopos.Error as error:
        return _failed_row(path, "failed", str(error))
    except (OSError, MemoryError) as error:
        return _failed_row(path, "error", str(error))
    row = dict.fromkeys(INDEX_COLUMNS, "")
    row["image"] = path
    d = m.disc
    row["time"] = d["time"]
    row["disc"] = " ".join(heliopos.number_text([d["x"], d["y"], d["radius"]]))
    row["spots"] = str(len(m.spots["x"]))
    status, text, messages = heliopos._heliopos._run_day_command("count", [m.table])
    lines = text.decode().splitlines()
    if len(lines) >= 2:
        fields = lines[1].split("\t")
        row["g"], row["f"], row["R"] = fields[1], fields[2], fields[3]
    reason = ""
    bad = [r for r in m.spots["error"] if r]
    if bad:
        reason = f"{len(bad)} spots not reduced: {bad[0]}"
    row.update(status="ok", reason=reason)
    return row


# Each field of a journal or index line as a name is kept: reversibly, so that a file
# whose name holds a tab or a line break is found again under its own name.
_ESCAPES = {"\\": "\\\\", "\t": "\\t", "\n": "\\n", "\r": "\\r"}
_UNESCAPES = {"\\": "\\", "t": "\t", "n": "\n", "r": "\r"}


def escape_field(text):
    return "".join(_ESCAPES.get(c, c) for c in str(text))


def unescape_field(text):
    """escape_field undone; None for a text escape_field cannot have written."""
    out, k = [], 0
    while k < len(text):
        c = text[k]
        if c == "\\":
            if k + 1 >= len(text) or text[k + 1] not in _UNESCAPES:
                return None
            out.append(_UNESCAPES[text[k + 1]])
            k += 2
        else:
            out.append(c)
            k += 1
    return "".join(out)


def _row_line(row):
    return "\t".join(escape_field(row[c]) for c in INDEX_COLUMNS) + "\n"


def read_journal(out):
    """The rows a previous run finished, by image; a torn last line is not a row."""
    rows = {}
    try:
        with open(os.path.join(out, JOURNAL), encoding="utf-8", errors="surrogateescape", newline="\n") as f:
            for line in f:
                if not line.endswith("\n"):
                    break
                fields = [unescape_field(field) for field in line[:-1].split("\t")]
                if len(fields) == len(INDEX_COLUMNS) and None not in fields:
                    rows[fields[0]] = dict(zip(INDEX_COLUMNS, fields))
    except FileNotFoundError:
        pass
    return rows


def _whole(out, path, row):
    """A finished row stands when its image itself failed, or when both its files are
    there (each is written whole: the safe writer renames a complete file into place).
    A row that failed for a reason outside the image ("error") is measured again."""
    if row["status"] == "failed":
        return True
    if row["status"] != "ok":
        return False
    name = output_name(path)
    return all(os.path.isfile(os.path.join(out, name + s)) for s in (".tsv", ".measure.json"))


def _ends_with_newline(path):
    with open(path, "rb") as f:
        f.seek(-1, os.SEEK_END)
        return f.read(1) == b"\n"


def write_whole(path, data):
    """Writes a file whole: a temporary file beside it, synced, renamed over it."""
    temporary = path + ".partial"
    try:
        with open(temporary, "wb") as f:
            f.write(data)
            f.flush()
            os.fsync(f.fileno())
        os.replace(temporary, path)
    except OSError as error:
        try:
            os.unlink(temporary)
        except OSError:
            pass
        # A full disk's write names no file: the message names the one not written.
        raise OSError(error.errno, error.strerror, path) from error


class Progress:
    """Progress as a line per hundred images on standard error, for a log; on a terminal
    Dask's own progress bar (DaskBar) shows it instead. An image is done when its row is
    written; measured only when that row is "ok"."""

    def __init__(self, total, stream=sys.stderr, lines=True):
        self.total, self.done, self.measured, self.stream, self.lines = total, 0, 0, stream, lines

    def step(self, row):
        self.done += 1
        self.measured += row["status"] == "ok"
        if self.lines and (self.done % 100 == 0 or self.done == self.total):
            self.stream.write(f"heliopos-archive: {self.done} of {self.total} images done, "
                              f"{self.measured} measured\n")
            self.stream.flush()


def _dask_bar(futures):
    """Dask's progress bar (distributed's TextProgressBar, on standard output) over the
    round's tasks, drawn from the scheduler on a thread of its own. Returns an event set
    once the bar follows the tasks (until then no task may be forgotten, or the bar
    would wait for it for ever) and the thread, which ends with the bar."""
    import threading

    from distributed.diagnostics.progressbar import TextProgressBar

    following = threading.Event()

    class Bar(TextProgressBar):
        def _draw_bar(self, **kwargs):
            following.set()
            super()._draw_bar(**kwargs)

        def _draw_stop(self, **kwargs):
            following.set()
            super()._draw_stop(**kwargs)

    client = futures[0].client

    def show():
        try:
            Bar(futures, scheduler=client.scheduler.address)
        except Exception:  # the bar is a courtesy: the run goes on without it
            pass
        finally:
            following.set()

    thread = threading.Thread(target=show, name="heliopos-archive progress", daemon=True)
    thread.start()
    return following, thread


def _client(scheduler, workers):
    from dask.distributed import Client, LocalCluster

    if scheduler:
        return Client(scheduler), None
    # No dashboard; the scheduler's own HTTP server (health, metrics) on a free port of
    # this machine only, rather than 8787 on every interface, which another cluster may hold.
    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=None,
                           scheduler_kwargs={"dashboard": False, "dashboard_address": "127.0.0.1:0"})
    client = Client(cluster)
    # Every worker registered before the run: one still starting when a short run ends
    # and the cluster closes would report itself unknown to the scheduler.
    client.wait_for_workers(workers, timeout=120)
    return client, cluster


def run(images, out, *, scheduler=None, workers=None, time_from_name=None, north=None, mirrored=False,
        client=None, stream=sys.stderr, show_bar=None):
    """The archive run; returns the exit status. show_bar: Dask's progress bar (default:
    when standard output is a terminal), else a line per hundred images on stream."""
    from dask.distributed import as_completed

    import heliopos

    os.makedirs(out, exist_ok=True)
    out = os.path.abspath(out)
    name_time = name_time_reader(time_from_name) if time_from_name else None
    done = read_journal(out)

    # The images in order; two giving the same NAME.tsv are one output, so the later
    # one is refused rather than overwriting the other's.
    order, rows, todo, owners = [], {}, [], {}
    for path in find_images(images):
        if path in rows:
            continue
        order.append(path)
        name = output_name(path)
        if name in owners:
            rows[path] = _failed_row(path, "failed", f"the same output name {name}.tsv as '{owners[name]}'")
            continue
        owners[name] = path
        if path in done and _whole(out, path, done[path]):
            rows[path] = done[path]
        else:
            todo.append(path)
            rows[path] = None
    if kept := len(order) - len(todo):
        measured = sum(1 for p in order if rows[p] is not None and rows[p]["status"] == "ok")
        stream.write(f"heliopos-archive: {kept} of {len(order)} images already done, {measured} measured; "
                     f"{len(todo)} to measure\n")

    own_client = client is None and bool(todo)
    cluster = None
    if own_client:
        client, cluster = _client(scheduler, workers or os.cpu_count() or 1)
    bar = show_bar if show_bar is not None else sys.stdout.isatty()
    progress = Progress(len(todo), stream, lines=not bar)
    try:
        with open(os.path.join(out, JOURNAL), "a", encoding="utf-8", errors="surrogateescape") as journal:
            # A line torn by a kill ends here, so that the next row starts a line of its own.
            if journal.tell() > 0 and not _ends_with_newline(os.path.join(out, JOURNAL)):
                journal.write("\n")
            rounds = range(0, len(todo), IMAGES_PER_ROUND)
            for first in rounds:
                part = todo[first:first + IMAGES_PER_ROUND]
                if len(rounds) > 1:
                    stream.write(f"heliopos-archive: images {first + 1}-{first + len(part)} of {len(todo)}\n")
                    stream.flush()
                paths, futures = {}, []
                for k, path in enumerate(part):
                    time = name_time(path) if name_time else None
                    # A key of its own per image and run: a resumed run never meets an
                    # old run's results on a shared scheduler.
                    key = f"heliopos-measure-{os.getpid()}-{first + k}"
                    paths[key] = path
                    futures.append(client.submit(measure_image, path, out, time, north, mirrored, key=key,
                                                 retries=2))
                following, drawing = _dask_bar(futures) if bar else (None, None)
                for future in as_completed(futures):
                    try:
                        row = future.result()
                    except Exception as error:  # the task's worker died too often, or Python failed
                        row = _failed_row(paths[future.key], "error", f"the task failed: {error}")
                    rows[row["image"]] = row
                    journal.write(_row_line(row))
                    journal.flush()
                    progress.step(row)
                    # Its result forgotten at once: a worker that dies later holds no
                    # finished image that Dask would measure again.
                    if following is not None and not following.is_set():
                        following.wait(30)
                    future.release()
                del futures
                if drawing is not None:
                    drawing.join(10)  # the bar's last drawing, at 100 %, before what follows
            os.fsync(journal.fileno())
    finally:
        if own_client:
            client.close()
            if cluster is not None:
                cluster.close()

    index = "\t".join(INDEX_COLUMNS) + "\n" + "".join(_row_line(rows[p]) for p in order)
    write_whole(os.path.join(out, "index.tsv"), index.encode("utf-8", "surrogateescape"))
    status = 1 if any(rows[p]["status"] != "ok" for p in order) else 0
    # A file that could not be written is OUT's fault: as heliopos-measure, 3.
    if any(rows[p].get("unsaved") for p in order):
        status = 3

    # The day tables of the measured images, in order, as heliopos-cli reads them.
    tables = [os.path.join(out, output_name(p) + ".tsv") for p in order if rows[p]["status"] == "ok"]
    if tables:
        code, text, messages = heliopos._heliopos._run_day_command("count", tables)
        if messages:
            stream.write(messages)
        write_whole(os.path.join(out, "count.tsv"), text)
        code, _, messages = heliopos._heliopos._run_day_command(
            "butterfly", tables + ["-o", os.path.join(out, "butterfly.svg")])
        if messages:
            stream.write(messages)
        if code == 3:
            status = 3
    failed = sum(1 for p in order if rows[p]["status"] == "failed")
    lost = sum(1 for p in order if rows[p]["status"] == "error")
    measured = len(order) - failed - lost
    stream.write(f"heliopos-archive: {measured} of {len(order)} images measured"
                 + (f", {failed} failed" if failed else "")
                 + (f", {lost} not measured for an error outside the image (run it again to retry them)"
                    if lost else "")
                 + f"; {os.path.join(out, 'index.tsv')}\n")
    return status


def main(argv=None):
    # Dask's INFO lines (a stale lock file purged, a worker started) are not the user's
    # business; its warnings and errors still show. Set before distributed is imported,
    # so that the worker processes take it too.
    os.environ.setdefault("DASK_LOGGING__DISTRIBUTED", "warning")
    parser = argparse.ArgumentParser(
        prog="heliopos-archive",
        description="Measures solar images on a Dask cluster as heliopos-measure --detect measures them.",
        formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="""OUT holds each image's NAME.tsv and NAME.measure.json, index.tsv (a row per image:
status ok, failed for an image that cannot be measured, or error for one the run could
not measure or save), count.tsv and butterfly.svg. Run again, the run goes on where it
stopped: it skips what is done and measures the error rows again.

Exit status: 0 all measured, 1 some image could not be measured, 2 a usage error,
3 OUT cannot be written.""")
    parser.add_argument("images", nargs="+", metavar="IMAGES_OR_FOLDERS")
    parser.add_argument("-o", dest="out", required=True, metavar="OUT", help="the folder of the results")
    parser.add_argument("--scheduler", metavar="ADDRESS", help="an existing Dask scheduler (tcp://host:8786)")
    parser.add_argument("--workers", type=int, metavar="N",
                        help="worker processes of the local cluster (default: the cores)")
    parser.add_argument("--time-from-name", metavar="PATTERN",
                        help="the time in the file names, such as %%Y%%m%%d_%%H%%M%%S")
    parser.add_argument("--north", type=float, metavar="DEG", help="celestial north, degrees counter-clockwise from up")
    parser.add_argument("--mirrored", action="store_true", help="the images are east-west reversed")
    args = parser.parse_args(argv)
    if args.workers is not None and args.workers < 1:
        parser.error("--workers must be 1 or more")
    if args.time_from_name:
        try:
            name_time_reader(args.time_from_name)
        except ValueError as error:
            parser.error(str(error))
    try:
        return run(args.images, args.out, scheduler=args.scheduler, workers=args.workers,
                   time_from_name=args.time_from_name, north=args.north, mirrored=args.mirrored)
    except OSError as error:
        sys.stderr.write(f"heliopos-archive: {error}\n")
        return 3
    except KeyboardInterrupt:
        sys.stderr.write("\nheliopos-archive: interrupted; run it again to go on\n")
        return 130


if __name__ == "__main__":
    sys.exit(main())
