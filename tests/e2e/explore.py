#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""`qel-cli explore PROJECT`: the grids of equal bays over the office's outline, ranked best
first, the same from one thread as from many; the project's own grid among them with what
`run` gives; a progress line on a terminal only; the ranges giving exactly the bay counts whose bays lie in them; the CSV and
the page; nonsense ranges and projects refused with status 2 and a message naming them.

usage: explore.py CLI PROJECT SINGLE_MODULE_PROJECT WORKDIR
"""
import json
import os
import pty
import shutil
import subprocess
import sys

problems = []


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


def main():
    cli, project, single, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    out = lambda name: os.path.join(work, name)

    explored = {}
    for name, extra in (("serial", ["--jobs", "1"]), ("parallel", [])):
        done = run(cli, "explore", project, "--json", out(name + ".json"), "--csv",
                   out(name + ".csv"), "--report", out(name + ".html"), *extra)
        if done.returncode != 0 or done.stderr:
            sys.exit(f"{name}: status {done.returncode}\n{done.stderr}")
        with open(out(name + ".json"), encoding="utf-8") as f:
            explored[name] = f.read()
        explored[name + " listing"] = done.stdout
    if explored["serial"] != explored["parallel"]:
        problems.append("one thread and many give other JSON")
    if explored["serial listing"] != explored["parallel listing"]:
        problems.append("one thread and many give other listings")
    e = json.loads(explored["serial"])
    variants = e["variants"]
    grids = sorted((v["xBays"], v["yBays"]) for v in variants)
    if grids != [(x, y) for x in (3, 4, 5, 6) for y in (3, 4, 5)]:
        problems.append(f"grids {grids}")
    if [v["rank"] for v in variants] != list(range(1, len(variants) + 1)):
        problems.append("ranks are not 1..n")
    totals = [v["best"]["totalPerM2"] for v in variants]
    if totals != sorted(totals):
        problems.append(f"not best first: {totals}")
    for v in variants:
        if abs(v["xBays"] * v["xBay"] - 30) > 0.01 or abs(v["yBays"] * v["yBay"] - 27) > 0.01:
            problems.append(f"bays do not fill the outline: {v}")
        if not (5 <= v["xBay"] <= 12 and 5 <= v["yBay"] <= 12):
            problems.append(f"bay outside 5..12 m: {v}")

    # The project's own grid gives what `run` gives.
    own = [v for v in variants if v["current"]]
    done = run(cli, "run", project, "--json", out("run.json"), "--quiet")
    with open(out("run.json"), encoding="utf-8") as f:
        ran = json.load(f)
    if len(own) != 1 or (own[0]["xBays"], own[0]["yBays"]) != (4, 3):
        problems.append(f"own grid {own}")
    else:
        best, case = own[0]["best"], ran["cases"][0]
        for key in ("code", "totalPerM2", "steelKgPerM2", "carbonKgPerM2", "storeyHeight"):
            if best[key] != case[key]:
                problems.append(f"own grid {key} {best[key]} but run gives {case[key]}")
        cheaper = min(ran["concrete"], key=lambda c: c["totalPerM2"])
        if (own[0]["concrete"]["code"], own[0]["concrete"]["totalPerM2"]) != (
                cheaper["name"], cheaper["totalPerM2"]):
            problems.append(f"own concrete {own[0]['concrete']} but run gives {cheaper}")
    if e["currentGrid"] != {"xBays": 4, "yBays": 3}:
        problems.append(f"currentGrid {e['currentGrid']}")

    with open(out("serial.csv"), encoding="utf-8", newline="") as f:
        rows = f.read().split("\r\n")
    if len(rows) != len(variants) + 2 or rows[-1] != "" or not rows[0].startswith("rank,x_bays"):
        problems.append(f"CSV rows {rows[:2]} ... ({len(rows)})")
    elif rows[1].split(",")[7] != "%.2f" % variants[0]["best"]["totalPerM2"]:
        problems.append(f"CSV first row {rows[1]}")
    with open(out("serial.html"), encoding="cp1252") as f:
        page = f.read()
    if "4 x 3 (7.50 x 9.00 m) *" not in page or "data:image/svg+xml;base64," not in page:
        problems.append("the page lacks the own grid or the chart")

    # On a terminal a progress line counts the grids; elsewhere (above) stderr stays empty.
    leader, follower = pty.openpty()
    done = subprocess.run([cli, "explore", project, "--quiet"], stderr=follower,
                          stdout=subprocess.PIPE)
    os.close(follower)
    shown = b""
    try:
        while True:
            chunk = os.read(leader, 4096)
            if not chunk:
                break
            shown += chunk
    except OSError:
        pass
    os.close(leader)
    if done.returncode != 0 or not shown.endswith(b"\rexplore: 12 of 12 grids\r\n"):
        problems.append(f"progress on a terminal: status {done.returncode}, {shown[-60:]!r}")

    # Ranges: exactly the bay counts whose bays lie in them, the ends included.
    for ranges, expected in ((["--x-bay", "6..7.5", "--y-bay", "9..9"], [(4, 3), (5, 3)]),
                             (["--x-bay", "10..40", "--y-bay", "13.5..27"],
                              [(1, 1), (1, 2), (2, 1), (2, 2), (3, 1), (3, 2)])):
        done = run(cli, "explore", project, "--quiet", "--json", out("ranged.json"), *ranges)
        with open(out("ranged.json"), encoding="utf-8") as f:
            got = sorted((v["xBays"], v["yBays"]) for v in json.load(f)["variants"])
        if done.returncode not in (0, 1) or got != expected:
            problems.append(f"{ranges}: {got}, status {done.returncode}")

    # Refused: status 2, the first stderr line naming the value and the range.
    refused = [
        (["--x-bay", "1..12"], "X bay minimum 1 m is outside 2.4 to 40 m"),
        (["--y-bay", "12..5"], "Y bay range 12..5 m: the minimum is above the maximum"),
        (["--x-bay", "5-12"], "--x-bay: MIN..MAX in m, not '5-12'"),
        (["--x-bay", "31..40"], "X outline (30 m) within 31..40 m"),
        (["--jobs", "0"], "--jobs: a number of threads from 1 to 256, not '0'"),
        (["--rank-by", "weight"], "--rank-by: cost or carbon, not 'weight'"),
    ]
    for extra, text in refused:
        done = run(cli, "explore", project, "--quiet", *extra)
        first = done.stderr.splitlines()[0] if done.stderr else ""
        if done.returncode != 2 or text not in first or done.stdout:
            problems.append(f"{extra}: status {done.returncode}, {first!r}")
    missing = out(os.path.join("no-such-folder", "grids.json"))
    done = run(cli, "explore", project, "--quiet", "--json", missing)
    if done.returncode != 2 or "cannot write" not in done.stderr or os.path.exists(missing):
        problems.append(f"unwritable JSON: status {done.returncode} {done.stderr!r}")
    done = run(cli, "explore", single, "--quiet")
    if done.returncode != 2 or "several modules" not in done.stderr:
        problems.append(f"single module: status {done.returncode} {done.stderr!r}")

    if problems:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
