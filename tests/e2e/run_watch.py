#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""`qel-cli run PROJECT --watch`: the ranking is printed at once, then again after each
change of the file, with the change of the best case since the ranking before; a file cut
short says so on stderr and is waited for; Ctrl+C ends with status 0. The figures of each
ranking are those of `qel-cli run` of the file as it was.

usage: run_watch.py CLI PROJECT WORKDIR
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import time


class Output:
    """The standard output of the watching process, read as it comes."""

    def __init__(self, process):
        self.fd = process.stdout.fileno()
        self.pending = ""

    def until(self, marker, seconds):
        """The lines up to and with the first line starting with `marker`."""
        end = time.monotonic() + seconds
        while True:
            lines = self.pending.split("\n")
            for i, line in enumerate(lines[:-1]):
                if line.startswith(marker):
                    self.pending = "\n".join(lines[i + 1:])
                    return "\n".join(lines[:i + 1]) + "\n"
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no line starting with {marker!r} after: {self.pending!r}")
            ready, _, _ = select.select([self.fd], [], [], min(left, 0.2))
            if ready:
                chunk = os.read(self.fd, 65536)
                if not chunk:
                    raise EOFError(f"output ended before {marker!r}: {self.pending!r}")
                self.pending += chunk.decode()


def listing(block):
    """The lines of a ranking as `run` prints them (the watch's own lines left out)."""
    return [l for l in block.splitlines() if not l.startswith(("==", "best:"))]


def replace(path, text):
    """Writes the file as an editor saving it does, through a temporary beside it."""
    with open(path + ".tmp", "w", encoding="latin-1", newline="") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    cli, project, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    watched = os.path.join(work, "watched.qel")
    wider = os.path.join(work, "wider.qel")
    with open(project, encoding="latin-1", newline="") as f:
        original = f.read()
    edited = original.replace('"E| 30"', '"E| 31.5"')
    assert edited != original
    for path, text in ((watched, original), (wider, edited)):
        with open(path, "w", encoding="latin-1", newline="") as f:
            f.write(text)
    # The watch re-ranks without the sensitivity variants, so run's break-even line is not
    # part of what it prints.
    fresh = {path: "".join(l for l in subprocess.run([cli, "run", path], capture_output=True,
                                                     text=True).stdout.splitlines(True)
                           if not l.startswith("Sensitivity:"))
             for path in (watched, wider)}

    problems = []
    process = subprocess.Popen([cli, "run", watched, "--watch"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    output = Output(process)
    try:
        first = output.until("best:", 60)
        if listing(first) != fresh[watched].splitlines():
            problems.append(f"first ranking differs from run:\n{first}")
        if not first.splitlines()[-1].startswith("best: -2-ICP3-X 1195.29 EUR/m2"):
            problems.append(f"first best line: {first.splitlines()[-1]!r}")

        replace(watched, edited)
        second = output.until("best:", 30)
        if listing(second) != fresh[wider].splitlines():
            problems.append(f"edited ranking differs from run:\n{second}")
        if "(+0.91 EUR/m2)" not in second.splitlines()[-1]:
            problems.append(f"no change of the best case: {second.splitlines()[-1]!r}")

        replace(watched, original[:200])  # cut short
        broken = output.until("cannot open the project", 30)
        if "==" not in broken:
            problems.append(f"broken file: {broken!r}")

        replace(watched, original)
        third = output.until("best:", 30)
        if listing(third) != fresh[watched].splitlines():
            problems.append(f"ranking after the broken file differs from run:\n{third}")

        process.send_signal(signal.SIGINT)
        status = process.wait(timeout=10)
        if status != 0:
            problems.append(f"Ctrl+C gave status {status}")
        errors = process.stderr.read().decode()
        if "past end of file" not in errors:
            problems.append(f"stderr does not say why the cut file failed: {errors!r}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

    # --watch prints the ranking only.
    for extra in (["--json", os.path.join(work, "out.json")],
                  ["--xlsx", os.path.join(work, "out.xlsx")], ["--quiet"]):
        done = subprocess.run([cli, "run", watched, "--watch"] + extra, capture_output=True,
                              text=True, timeout=30)
        if done.returncode != 2 or "--watch" not in done.stderr:
            problems.append(f"--watch {extra[0]}: status {done.returncode} {done.stderr!r}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
