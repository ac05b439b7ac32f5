#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs `qel-cli run PROJECT --quiet --csv OUT.csv --json OUT.json` and checks the CSV
against the JSON of the same run: nothing on stdout, one row per solved case in ranking
order with the same codes and figures (the carbon, then the accuracy band of the total in
the last columns), then the concrete alternative, every row as wide as the header.

usage: run_csv.py CLI PROJECT WORKDIR
"""
import csv
import json
import os
import subprocess
import sys

# CSV column -> key of a case's "items" in the JSON.
ITEMS = {
    "steel_eur_m2": "frame", "overhead_eur_m2": "overhead", "fire_protection_eur_m2": "fire",
    "slab_eur_m2": "slab", "ground_floor_eur_m2": "groundFloor",
    "foundations_eur_m2": "foundations", "waterproofing_eur_m2": "waterproofing",
    "facade_eur_m2": "facade", "internal_finishing_eur_m2": "internalFinishing",
    "services_eur_m2": "services", "preliminaries_eur_m2": "preliminaries",
}


def check(rows, run, problems):
    cases, concrete = run["cases"], run["concrete"]
    if len(rows) != len(cases) + len(concrete):
        problems.append(f"{len(rows)} rows for {len(cases)} cases and {len(concrete)} concrete")
        return
    for row, case in zip(rows, cases):
        where = case["code"]
        if row["rank"] != str(case["rank"]) or row["code"] != case["code"]:
            problems.append(f"{where}: rank/code {row['rank']} {row['code']}")
        pairs = [("total_eur_m2", case["totalPerM2"]),
                 ("total_steel_kg_m2", case["steelKgPerM2"]),
                 ("floor_height_m", round(case["storeyHeight"], 2))]
        pairs += [(column, case["items"][key]) for column, key in ITEMS.items()]
        pairs.append(("carbon_kgco2e_m2", case["carbonKgPerM2"]))
        pairs.append(("total_low_eur_m2", case["accuracy"]["low"]))
        pairs.append(("total_high_eur_m2", case["accuracy"]["high"]))
        for column, want in pairs:
            if abs(float(row[column]) - want) > 0.0051:
                problems.append(f"{where}: {column} {row[column]} != {want}")
        beams, columns = float(row["steel_beams_eur_m2"]), float(row["steel_columns_eur_m2"])
        if abs(beams + columns - float(row["steel_eur_m2"])) > 0.011:
            problems.append(f"{where}: beams {beams} + columns {columns} != steel")
    for row, alternative in zip(rows[len(cases):], concrete):
        if row["rank"] != "" or row["code"] != alternative["name"]:
            problems.append(f"concrete row {row['rank']!r} {row['code']!r}")
        if abs(float(row["total_eur_m2"]) - alternative["totalPerM2"]) > 0.0051:
            problems.append(f"concrete total {row['total_eur_m2']}")
        if row["total_steel_kg_m2"] != "":
            problems.append("concrete row has steel")
        if abs(float(row["carbon_kgco2e_m2"]) - alternative["carbonKgPerM2"]) > 0.0051:
            problems.append(f"concrete carbon {row['carbon_kgco2e_m2']}")
        for column, key in (("total_low_eur_m2", "low"), ("total_high_eur_m2", "high")):
            if abs(float(row[column]) - alternative["accuracy"][key]) > 0.0051:
                problems.append(f"concrete {column} {row[column]}")


def main():
    cli, project, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    out_csv, out_json = os.path.join(work, "run.csv"), os.path.join(work, "run.json")
    for path in (out_csv, out_json):
        if os.path.exists(path):
            os.remove(path)
    done = subprocess.run([cli, "run", project, "--quiet", "--csv", out_csv, "--json", out_json],
                          capture_output=True, text=True)
    problems = []
    if done.returncode != 0 or done.stdout != "":
        problems.append(f"status {done.returncode}, stdout {done.stdout!r}, stderr {done.stderr!r}")
    with open(out_csv, newline="", encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\r\n")
    if lines[-1] != "" or any("\n" in line for line in lines):
        problems.append("lines are not ended by CR LF")
    table = list(csv.reader(lines[:-1]))
    width = len(table[0])
    if (width != 25 or table[0][-3:] != ["carbon_kgco2e_m2", "total_low_eur_m2", "total_high_eur_m2"]
            or any(len(r) != width for r in table)):
        problems.append(f"rows of {sorted(set(len(r) for r in table))} fields, header {width}")
    rows = [dict(zip(table[0], r)) for r in table[1:]]
    with open(out_json, encoding="utf-8") as f:
        check(rows, json.load(f), problems)
    if not rows:
        problems.append("no rows")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
