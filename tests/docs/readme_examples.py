#!/usr/bin/env python3
"""Runs the README's examples as a user would type them, and compares what they print.

    readme_examples.py README.md BUILD-DIR

Each fenced block whose lines show a "$ " prompt is a shell session: every command runs
in bash, one after the other in one scratch folder that sees the source's docs/, tests/,
tools/ and python/ and the build as build/, and its standard output and error together
are compared with the lines the README shows under it. A line "..." (or "…") stands for
any number of lines; trailing spaces are not compared. A program named bare
("heliopos-cli") is the installed one: the build is installed with cmake --install into
the scratch folder first, as "Installing" describes, and its bin/ leads PATH; build/bin/...
is the build's. Each ```python block runs under Debian's /usr/bin/python3 with the
build's module (PYTHONPATH=build/python); one that shows ">>> " prompts is a doctest, its
output compared with "..." allowed.

An HTML comment on the line before a block tells how it is run:
    <!-- readme-test: skip: REASON -->   not run here (a real cluster, a GUI step)
    <!-- readme-test: xfail: REASON -->  run; its failure is reported, not counted
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ELLIPSIS = {"...", "…"}
MARK = re.compile(r"<!--\s*readme-test:\s*(skip|xfail):\s*(.*?)\s*-->")


def blocks(text):
    """(line number, language, lines, mark, reason) of each fenced block."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        fence = re.match(r"^(\s*)```(\w*)\s*$", lines[i])
        if not fence:
            i += 1
            continue
        indent, language, start = fence.group(1), fence.group(2), i
        body = []
        i += 1
        while i < len(lines) and not re.match(r"^\s*```\s*$", lines[i]):
            body.append(lines[i][len(indent):] if lines[i].startswith(indent) else lines[i].lstrip())
            i += 1
        i += 1
        mark = reason = None
        before = start - 1
        while before >= 0 and not lines[before].strip():
            before -= 1
        if before >= 0:
            found = MARK.search(lines[before])
            if found:
                mark, reason = found.group(1), found.group(2)
        yield start + 1, language, body, mark, reason


def session(body):
    """The commands of a shell block, each with the output lines shown under it."""
    steps = []
    i = 0
    while i < len(body):
        if not body[i].startswith("$ "):
            i += 1
            continue
        command = body[i][2:]
        while command.endswith("\\") and i + 1 < len(body):
            i += 1
            command = command[:-1] + "\n" + body[i]
        i += 1
        shown = []
        while i < len(body) and not body[i].startswith("$ "):
            shown.append(body[i])
            i += 1
        while shown and not shown[-1].strip():
            shown.pop()
        steps.append((command, shown))
    return steps


def matches(shown, printed):
    """Whether the printed lines are the shown ones, each "..." any number of lines."""
    shown = [line.rstrip() for line in shown]
    printed = [line.rstrip() for line in printed]

    def match(s, p):
        if s == len(shown):
            return p == len(printed)
        if shown[s].strip() in ELLIPSIS:
            return any(match(s + 1, q) for q in range(p, len(printed) + 1))
        return p < len(printed) and shown[s] == printed[p] and match(s + 1, p + 1)

    return match(0, 0)


def main():
    readme, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    source = readme.parent
    work = Path(tempfile.mkdtemp(prefix="heliopos-readme-"))
    installed = work / "installed"
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(installed)],
                   check=True, stdout=subprocess.DEVNULL)
    here = work / "here"
    here.mkdir()
    for name in ("docs", "tests", "tools", "python"):
        (here / name).symlink_to(source / name)
    (here / "build").symlink_to(build)
    (work / "home").mkdir()
    environment = {
        "PATH": f"{installed / 'bin'}:/usr/bin:/bin",
        "HOME": str(work / "home"),
        "LC_ALL": "C.UTF-8",
        "PYTHONPATH": str(build / "python"),
        "TMPDIR": str(work),
    }
    for name in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"):
        if name in os.environ:
            environment[name] = os.environ[name]

    counts = {"passed": 0, "failed": 0, "skipped": 0, "expected failures": 0}
    for line, language, body, mark, reason in blocks(readme.read_text(encoding="utf-8")):
        if language == "python":
            kind, steps = "python", [("\n".join(body), None)]
        elif any(text.startswith("$ ") for text in body):
            kind, steps = "shell", session(body)
        else:
            continue
        where = f"README.md:{line}"
        if mark == "skip":
            counts["skipped"] += 1
            print(f"skip - {where}: {reason}")
            continue
        problems = []
        for command, shown in steps:
            if kind == "python":
                script = work / f"block-{line}.txt" if ">>> " in command else work / f"block-{line}.py"
                script.write_text(command + "\n", encoding="utf-8")
                argv = ["/usr/bin/python3", "-m", "doctest", "-o", "ELLIPSIS", str(script)] \
                    if script.suffix == ".txt" else ["/usr/bin/python3", str(script)]
            else:
                argv = ["bash", "-c", command]
            try:
                run = subprocess.run(argv, cwd=here, env=environment, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
                printed, status = run.stdout.decode("utf-8", "replace").splitlines(), run.returncode
            except subprocess.TimeoutExpired:
                printed, status = ["(no end after 300 s)"], None
            if kind == "python":
                if status != 0:
                    problems.append(("python block", printed))
            elif not matches(shown, printed):
                problems.append((f"$ {command}", printed, shown))
        title = steps[0][0].split("\n")[0] if kind == "shell" else "python block"
        if not problems:
            counts["passed"] += 1
            print(f"ok - {where}: {title}" + (f" (expected to fail: {reason}; passes now)" if mark else ""))
            continue
        counts["expected failures" if mark == "xfail" else "failed"] += 1
        print(f"{'xfail' if mark == 'xfail' else 'FAIL'} - {where}: {title}" + (f" ({reason})" if mark else ""))
        for problem in problems:
            print(f"  {problem[0]}")
            if len(problem) == 3:
                print("  shown:")
                print("\n".join("    | " + text for text in problem[2]))
            print("  printed:")
            print("\n".join("    | " + text for text in problem[1][:60]))
    # Every picture the README shows is there.
    for picture in re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", readme.read_text(encoding="utf-8")):
        if not (source / picture).is_file():
            counts["failed"] += 1
            print(f"FAIL - README.md shows {picture}, which is not there")
    print(", ".join(f"{number} {name}" for name, number in counts.items()) + " (README blocks)")
    subprocess.run(["rm", "-rf", str(work)])
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
