#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs `qel-cli run PROJECT --quiet --xlsx OUT.xlsx --json OUT.json`, reads the workbook
back (the zip archive and its sheets' XML, with Python's own zipfile and XML parser) and
checks it against the JSON of the same run: the sheet "Cases" has one row per ranked case
with its code, items, total and carbon as numbers; each sheet "Case N" has the bill of the
case of rank N (beams, slabs, columns, totals); the sheet "Concrete" has the concrete
alternatives' totals and bills. A second run, later, writes the same bytes (the window's
run under a locale with a decimal comma: tests/gui/ReportExportsTest.cpp).

usage: run_xlsx.py CLI PROJECT WORKDIR
"""
import json
import os
import re
import subprocess
import sys
import time
import xml.etree.ElementTree as ET
import zipfile

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def column_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    n = 0
    for c in letters:
        n = n * 26 + ord(c) - 64
    return n - 1


def read_workbook(path):
    """{sheet name: [rows of cell values]}; numbers as floats, texts as str."""
    with zipfile.ZipFile(path) as z:
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                strings.append("".join(t.text or "" for t in si.iter(f"{{{NS['m']}}}t")))
        rels = {r.get("Id"): r.get("Target")
                for r in ET.fromstring(z.read("xl/_rels/workbook.xml.rels")).iter(f"{REL}Relationship")}
        sheets = {}
        for sheet in ET.fromstring(z.read("xl/workbook.xml")).iter(f"{{{NS['m']}}}sheet"):
            target = rels[sheet.get(f"{{{NS['r']}}}id")]
            root = ET.fromstring(z.read("xl/" + target.lstrip("/").removeprefix("xl/")))
            rows = []
            for row in root.iter(f"{{{NS['m']}}}row"):
                r = int(row.get("r")) - 1
                while len(rows) <= r:
                    rows.append([])
                cells = rows[r]
                for c in row.findall("m:c", NS):
                    i = column_index(c.get("r"))
                    while len(cells) <= i:
                        cells.append(None)
                    v = c.find("m:v", NS)
                    if c.get("t") == "s":
                        cells[i] = strings[int(v.text)]
                    elif v is not None:
                        cells[i] = float(v.text)
            sheets[sheet.get("name")] = rows
        return sheets


def table_after(rows, title):
    """The header and the rows of the table under the row whose first cell is `title`."""
    for i, row in enumerate(rows):
        if row and row[0] == title:
            header = rows[i + 1]
            body = []
            for r in rows[i + 2:]:
                if not r or all(c is None for c in r):
                    break
                body.append(dict(zip(header, r)))
            return header, body
    return None, []


def near(a, b, tol):
    return isinstance(a, float) and abs(a - b) <= tol


def check(sheets, run, problems):
    cases = run["cases"]
    names = ["Cases"] + [f"Case {k + 1}" for k in range(len(cases))] + ["Concrete"]
    if list(sheets) != names:
        problems.append(f"sheets {list(sheets)}")
        return
    header, *rows = sheets["Cases"]
    items = {"Frame [EUR/m2]": "frame", "Overhead [EUR/m2]": "overhead",
             "Fire protection [EUR/m2]": "fire", "Slab [EUR/m2]": "slab",
             "Ground floor [EUR/m2]": "groundFloor", "Foundations [EUR/m2]": "foundations",
             "Waterproofing [EUR/m2]": "waterproofing", "Facade [EUR/m2]": "facade",
             "Internal finishing [EUR/m2]": "internalFinishing", "Services [EUR/m2]": "services",
             "Preliminaries [EUR/m2]": "preliminaries"}
    if len(rows) != len(cases):
        problems.append(f"{len(rows)} case rows for {len(cases)} cases")
    for row, case in zip(rows, cases):
        r = dict(zip(header, row))
        where = case["code"]
        if r["Rank"] != case["rank"] or r["Code"] != case["code"]:
            problems.append(f"{where}: rank/code {r['Rank']} {r['Code']}")
        pairs = [("Total [EUR/m2]", case["totalPerM2"]), ("Steel [kg/m2]", case["steelKgPerM2"]),
                 ("Storey height [m]", case["storeyHeight"]),
                 ("Carbon [kgCO2e/m2]", case["carbonKgPerM2"])]
        pairs += [(column, case["items"][key]) for column, key in items.items()]
        for column, want in pairs:
            if not near(r.get(column), want, 0.0051):
                problems.append(f"{where}: {column} {r.get(column)!r} != {want}")
    for k, case in enumerate(cases):
        sheet = sheets[f"Case {k + 1}"]
        bill = case["bill"]
        _, beams = table_after(sheet, "Beams of one level")
        _, slabs = table_after(sheet, "Slabs of one level")
        _, columns = table_after(sheet, "Columns")
        _, totals = table_after(sheet, "Totals")
        where = f"Case {k + 1}"
        if (len(beams), len(slabs), len(columns)) != (len(bill["beams"]), len(bill["slabs"]),
                                                     len(bill["columns"])):
            problems.append(f"{where}: {len(beams)} beams, {len(slabs)} slabs, {len(columns)} columns")
            continue
        for got, want in zip(beams, bill["beams"]):
            if got["Slot"] != want["slot"] or got["Label"] != want["label"] or \
                    not near(got["Mass [kg]"], want["mass"], 0.0051) or \
                    not near(got["Cost [EUR]"], want["cost"], 0.0051) or \
                    not near(got["Length [m]"], want["length"], 0.0005) or \
                    got["Governing table"] != want["governing"]["table"]:
                problems.append(f"{where}: beam {got} != {want['label']}")
        for got, want in zip(slabs, bill["slabs"]):
            if got["Name"] != want["name"] or not near(got["Area [m2]"], want["area"], 0.0051) \
                    or not near(got["Cost [EUR]"], want["cost"], 0.0051):
                problems.append(f"{where}: slab {got['Name']}")
        for got, want in zip(columns, bill["columns"]):
            if got["Label"] != want["label"] or not near(got["Mass [kg]"], want["mass"], 0.0051) \
                    or not near(got["Cost [EUR]"], want["cost"], 0.0051) \
                    or got["Storeys"] != len(want["storeys"]):
                problems.append(f"{where}: column {got['Label']}")
        total = {t["Item"]: t["Value"] for t in totals}
        level, building = bill["totals"]["level"], bill["totals"]["building"]
        for item, want in (("Beam mass of one level", level["beamMass"]),
                           ("Beam cost of one level", level["beamCost"]),
                           ("Slab area of one level", level["slabArea"]),
                           ("Steel mass of the building", building["steelMass"]),
                           ("Total usable area", building["usableArea"]),
                           ("Total per m2", case["totalPerM2"])):
            if not near(total.get(item), want, 0.0051):
                problems.append(f"{where}: {item} {total.get(item)!r} != {want}")
    header, *rows = sheets["Concrete"]
    alternatives = []
    for r in rows:  # the first table, up to the first empty row
        if not r:
            break
        alternatives.append(dict(zip(header, r)))
    if [a["Alternative"] for a in alternatives] != [c["name"] for c in run["concrete"]]:
        problems.append(f"concrete alternatives {[a['Alternative'] for a in alternatives]}")
    for got, want in zip(alternatives, run["concrete"]):
        if not near(got["Total [EUR/m2]"], want["totalPerM2"], 0.0051):
            problems.append(f"{want['name']}: total {got['Total [EUR/m2]']}")
        for part, title in (("beams", "beams of one level"), ("columns", "columns")):
            _, table = table_after(sheets["Concrete"], f"{want['name']}: {title}")
            bill = want["bill"][part]
            if len(table) != len(bill) or any(
                    g["Label"] != w["label"] or not near(g["Cost [EUR]"], w["cost"], 0.0051)
                    for g, w in zip(table, bill)):
                problems.append(f"{want['name']}: {part} differ from the bill")


def main():
    cli, project, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    out_xlsx, out_json = os.path.join(work, "run.xlsx"), os.path.join(work, "run.json")
    for path in (out_xlsx, out_json):
        if os.path.exists(path):
            os.remove(path)
    done = subprocess.run([cli, "run", project, "--quiet", "--xlsx", out_xlsx, "--json", out_json],
                          capture_output=True, text=True)
    problems = []
    if done.returncode != 0 or done.stdout != "":
        print(f"status {done.returncode}, stdout {done.stdout!r}, stderr {done.stderr!r}")
        return 1
    with open(out_json, encoding="utf-8") as f:
        check(read_workbook(out_xlsx), json.load(f), problems)
    with open(out_xlsx, "rb") as f:
        first = f.read()
    time.sleep(1.1)  # a clock in the file would show
    again = os.path.join(work, "again.xlsx")
    subprocess.run([cli, "run", project, "--quiet", "--xlsx", again], check=True)
    with open(again, "rb") as f:
        if f.read() != first:
            problems.append("a second run writes other bytes")
    for p in problems[:40]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
