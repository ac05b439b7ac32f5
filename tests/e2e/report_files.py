#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The report pages out of qel-cli: `run --pdf` prints the summary page with every column
of its results table on the sheet, the total of each solved case among them, on A4 turned
to landscape only because that table is too wide for portrait (a narrow page stays
portrait), and written as every output is ("-" the standard output); the detailed page
carries its pictures in itself, so that a copy sent elsewhere keeps them.

usage: report_files.py CLI PROJECT WORKDIR
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys

problems = []


def main():
    cli, project, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    pdf = os.path.join(work, "summary.pdf")
    results = os.path.join(work, "run.json")
    detailed = os.path.join(work, "detailed.html")
    done = subprocess.run([cli, "run", project, "--quiet", "--pdf", pdf, "--json", results,
                           "--detailed", "1", "--detailed-report", detailed],
                          capture_output=True, text=True)
    if done.returncode != 0 or done.stderr:
        sys.exit(f"run --pdf: {done.returncode}\n{done.stderr}")

    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    if not re.search(r"Page size:\s+842 x 595 pts", info):
        problems.append(f"the results table is wider than portrait, the PDF not A4 landscape:\n{info}")
    # A page whose every column fits across a portrait sheet is printed portrait.
    narrow = os.path.join(work, "narrow.html")
    with open(narrow, "w") as f:
        f.write("<html><body><h1>Results</h1><table border=1><tr><td>1</td><td>total</td>"
                "</tr></table></body></html>")
    printer = os.path.join(os.path.dirname(os.path.abspath(cli)), "qel-print-pdf")
    done = subprocess.run([printer, narrow, os.path.join(work, "narrow.pdf")],
                          capture_output=True, text=True)
    info = subprocess.run(["pdfinfo", os.path.join(work, "narrow.pdf")], capture_output=True,
                          text=True).stdout
    if done.returncode != 0 or not re.search(r"Page size:\s+595 x 842 pts", info):
        problems.append(f"a narrow page is not printed on A4 portrait: {done.stderr}\n{info}")
    # "-" is the standard output, as for the other outputs.
    done = subprocess.run([cli, "run", project, "--quiet", "--pdf", "-"], capture_output=True)
    if done.returncode != 0 or not done.stdout.startswith(b"%PDF") or \
            os.path.exists(os.path.join(os.getcwd(), "-")):
        problems.append(f"run --pdf -: {done.returncode} {done.stderr!r}")
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          text=True).stdout
    with open(results) as f:
        cases = json.load(f)["cases"]
    if not cases:
        problems.append("no solved case to look for")
    # The results table's header and one row per case, the total and the carbon (the
    # last two columns) on the case's own line.
    header = [line for line in text.splitlines() if "preliminaries total" in line]
    if not header or "CO2e/m2" not in text:
        problems.append("the results table's last columns are not on the sheet")
    for case in cases:
        row = [line.split() for line in text.splitlines() if case["code"] in line.split()]
        total = f"{case['totalPerM2']:.2f}"
        if not row or total not in row[0] or str(round(case["carbonKgPerM2"])) != row[0][-1]:
            problems.append(f"{case['code']}: no row with the total {total} and the carbon "
                            f"{case['carbonKgPerM2']}: {row}")

    with open(detailed, "rb") as f:
        page = f.read().decode("latin-1")
    sources = re.findall(r'<img src="([^"]*)"', page)
    if len(sources) < 3:
        problems.append(f"the detailed page has {len(sources)} pictures")
    for source in sources:
        head, _, data = source.partition(",")
        if head not in ("data:image/png;base64", "data:image/gif;base64") or \
                not base64.b64decode(data).startswith((b"\x89PNG", b"GIF8")):
            problems.append(f"a picture not carried by the page: {source[:80]}")
    install = os.path.dirname(os.path.abspath(cli))
    if install in page:
        problems.append(f"the detailed page names the installation {install}")

    # Without the printer of the window program the run refuses at once, writing nothing.
    alone = os.path.join(work, "alone")
    os.makedirs(alone)
    shutil.copy(cli, alone)
    for folder in ("db", "db-new", "res"):
        os.symlink(os.path.join(install, folder), os.path.join(alone, folder))
    done = subprocess.run([os.path.join(alone, "qel-cli"), "run", project, "--pdf",
                           os.path.join(work, "never.pdf")], capture_output=True, text=True)
    if done.returncode != 2 or "qel-print-pdf" not in done.stderr or done.stdout or \
            os.path.exists(os.path.join(work, "never.pdf")):
        problems.append(f"run --pdf without the printer: {done.returncode}\n{done.stderr}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
