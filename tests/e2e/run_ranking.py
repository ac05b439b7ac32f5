#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs `qel-cli run PROJECT --json OUT` and compares the ranking with a reviewed file.

Codes, case numbers, ranks and the order are compared exactly; money (EUR/m2) within
0.05 EUR/m2 or 0.2 %, weights (kg/m2) within 0.05 kg/m2 or 0.2 %, storey heights within
5 mm, the floor area within 0.01 m2. QEL_UPDATE_EXPECTED=1 writes the expected file
instead (review the difference before committing it); the bills of quantities are not
kept in it.

Every case's bill is checked against its own totals as written: the beams' mass per
metre times length adds up to their mass and to the case's beam mass of one level, the
floors times that to the building's beam mass, the slabs to the slab area, the column
stacks to the column mass, the steel of the building to steelKgPerM2; the concrete
alternative's beams to its slab area and concrete volume.

usage: run_ranking.py CLI PROJECT EXPECTED.json OUT.json
"""
import json
import os
import subprocess
import sys


def close(actual, expected, absolute, relative):
    return abs(actual - expected) <= max(absolute, relative * abs(expected))


def compare_items(where, actual, expected, problems):
    if sorted(actual) != sorted(expected):
        problems.append(f"{where}: items {sorted(actual)} != {sorted(expected)}")
        return
    for key, value in expected.items():
        if not close(actual[key], value, 0.05, 0.002):
            problems.append(f"{where}: {key} {actual[key]} != {value}")


def compare(actual, expected):
    problems = []
    if not close(actual["floorArea"], expected["floorArea"], 0.01, 0.0):
        problems.append(f"floorArea {actual['floorArea']} != {expected['floorArea']}")
    if actual["levels"] != expected["levels"]:
        problems.append(f"levels {actual['levels']} != {expected['levels']}")
    for group in ("cases", "concrete"):
        got, want = actual[group], expected[group]
        if len(got) != len(want):
            problems.append(f"{group}: {len(got)} entries, expected {len(want)}")
            continue
        for a, e in zip(got, want):
            name = e.get("code", e.get("name"))
            for key in ("rank", "number", "code", "name", "orientation"):
                if key in e and a.get(key) != e[key]:
                    problems.append(f"{group} {name}: {key} {a.get(key)} != {e[key]}")
            if not close(a["storeyHeight"], e["storeyHeight"], 0.005, 0.0):
                problems.append(f"{name}: storeyHeight {a['storeyHeight']} != {e['storeyHeight']}")
            if "steelKgPerM2" in e and not close(a["steelKgPerM2"], e["steelKgPerM2"], 0.05, 0.002):
                problems.append(f"{name}: steelKgPerM2 {a['steelKgPerM2']} != {e['steelKgPerM2']}")
            if not close(a["totalPerM2"], e["totalPerM2"], 0.05, 0.002):
                problems.append(f"{name}: totalPerM2 {a['totalPerM2']} != {e['totalPerM2']}")
            compare_items(name, a["items"], e["items"], problems)
    return problems


def near(actual, expected, absolute):
    return abs(actual - expected) <= max(absolute, 2e-4 * abs(expected))


def check_bills(actual):
    """Problems of the bills of `actual` (each sum within the rounding of its terms)."""
    problems = []
    for case in actual["cases"]:
        name, bill = case["code"], case["bill"]
        level, building = bill["totals"]["level"], bill["totals"]["building"]
        beams = bill["beams"]
        slots = [b["slot"] for b in beams]
        if len(set(slots)) != len(slots) or len(beams) != level["beams"]:
            problems.append(f"{name}: {len(beams)} beams, {len(set(slots))} slots, "
                            f"level counts {level['beams']}")
        # The intermediate beams of a module are numbered 1..count, each once.
        places = {}
        for b in beams:
            if b["role"] == "intermediate":
                p = b["position"]
                places.setdefault((p["module"], p["count"]), []).append(p["index"])
        for (module, count), indices in places.items():
            if sorted(indices) != list(range(1, count + 1)):
                problems.append(f"{name}: intermediate beams of {module}: {sorted(indices)} "
                                f"of {count}")
        total = 0.0
        for b in beams:
            per_metre = sum(p["massPerMetre"] for p in b["parts"])
            if not near(per_metre * b["length"], b["mass"], 0.02 * b["length"] + 0.01):
                problems.append(f"{name} {b['label']}: {per_metre} kg/m x {b['length']} m "
                                f"!= {b['mass']} kg")
            total += b["mass"]
        terms = 0.01 * (len(beams) + 1)
        if not near(total, level["beamMass"], terms):
            problems.append(f"{name}: beams {total:.2f} kg != beamMass {level['beamMass']}")
        if not near(building["floors"] * level["beamMass"], building["beamMass"], 0.05):
            problems.append(f"{name}: {building['floors']} x {level['beamMass']} kg != "
                            f"building beamMass {building['beamMass']}")
        slab_area = sum(s["area"] for s in bill["slabs"])
        if not near(slab_area, level["slabArea"], 0.01 * (len(bill["slabs"]) + 1)):
            problems.append(f"{name}: slabs {slab_area:.2f} m2 != slabArea {level['slabArea']}")
        columns = sum(c["mass"] for c in bill["columns"])
        if not near(columns, building["columnMass"], 0.01 * (len(bill["columns"]) + 1)):
            problems.append(f"{name}: columns {columns:.2f} kg != columnMass "
                            f"{building['columnMass']}")
        steel = (building["beamMass"] + building["columnMass"] + building["bracingMass"] +
                 building["roofMass"])
        if not near(steel, building["steelMass"], 0.05):
            problems.append(f"{name}: steel {steel:.2f} kg != steelMass {building['steelMass']}")
        if building["usableArea"] > 0 and not near(
                building["steelMass"] / building["usableArea"], case["steelKgPerM2"], 0.006):
            problems.append(f"{name}: {building['steelMass']} kg / {building['usableArea']} m2 "
                            f"!= steelKgPerM2 {case['steelKgPerM2']}")
    for solution in actual["concrete"]:
        name, bill = solution["name"], solution["bill"]
        level = bill["totals"]["level"]
        area = sum(b["slabArea"] for b in bill["beams"])
        volume = sum(b["concreteVolume"] for b in bill["beams"])
        if not near(area, bill["slab"]["area"], 0.01 * (len(bill["beams"]) + 1)):
            problems.append(f"{name}: beams' slab {area:.2f} m2 != slab {bill['slab']['area']}")
        if not near(volume, level["concreteVolume"], 0.001 * (len(bill["beams"]) + 1)):
            problems.append(f"{name}: beams {volume:.3f} m3 != concreteVolume "
                            f"{level['concreteVolume']}")
    return problems


def without_bills(result):
    """`result` without the bills, as the expected files keep it."""
    for group in ("cases", "concrete"):
        for entry in result[group]:
            entry.pop("bill", None)
    return result


def check_sensitivity_line(stdout, actual):
    """The listing's last line is the break-even sentence of the JSON's `sensitivity`."""
    sensitivity = actual.get("sensitivity")
    lines = stdout.splitlines()
    if not actual["cases"] or sensitivity is None:
        return [] if not any(l.startswith("Sensitivity:") for l in lines) else [
            "a Sensitivity line without a sensitivity"]
    last = lines[-1] if lines else ""
    decisive = sensitivity["decisive"]
    if decisive is None:
        expected = f"Sensitivity: no driver changes the best case within \u00b1{sensitivity['rangePercent']:.0f} %"
        return [] if last == expected else [f"last line {last!r}, expected {expected!r}"]
    driver = next(d for d in sensitivity["drivers"] if d["driver"] == decisive)
    if driver["driver"] == "fireClass":
        change = "one class up" if driver["changePercent"] > 0 else "one class down"
    else:
        change = f"{driver['changePercent']:+.1f} %"
    tail = f" {change}: {driver['rival']} becomes the cheapest case"
    if last.startswith("Sensitivity: ") and last.endswith(tail):
        return []
    return [f"last line {last!r} does not end with {tail!r}"]


def main():
    cli, project, expected_path, out_path = sys.argv[1:5]
    if os.path.exists(out_path):
        os.remove(out_path)
    run = subprocess.run([cli, "run", project, "--json", out_path], capture_output=True, text=True)
    if run.returncode not in (0, 1):
        print(run.stdout, run.stderr, sep="\n")
        print(f"qel-cli run failed with status {run.returncode}")
        return 1
    with open(out_path, encoding="utf-8") as f:
        actual = json.load(f)
    if (run.returncode == 0) != bool(actual["cases"]):
        print(f"status {run.returncode} does not match {len(actual['cases'])} solved cases")
        return 1
    bill_problems = check_bills(actual)
    if os.environ.get("QEL_UPDATE_EXPECTED") == "1":
        with open(expected_path, "w", encoding="utf-8") as f:
            json.dump(without_bills(actual), f, indent=2)
            f.write("\n")
        print(f"wrote {expected_path}")
        for problem in bill_problems:
            print(problem)
        return 1 if bill_problems else 0
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    problems = bill_problems + compare(actual, expected) + check_sensitivity_line(run.stdout, actual)
    print(run.stdout)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
