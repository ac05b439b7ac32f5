#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs `qel-cli run PROJECT --json` and `qel-cli ifc PROJECT --case RANK OUT.ifc`, reads
the IFC file back with a reader of ISO 10303-21 of its own and checks it against the bill
of the case of that rank in the JSON: one storey per level, the grid's axes, one beam and
one slab per bill row and floor, one column per bill column and storey, the footings when
asked, every member with an extruded I profile of its section, its placement and its
quantity set, the property sets' costs, the cost schedule's items summing to the case's
total and agreeing with the JSON's items, unique GlobalIds, and the same bytes from a
second export.

usage: ifc_model.py CLI PROJECT WORKDIR RANK [EXPECT]
EXPECT: "footings" when the project includes pad foundations, "cellular" when the case has
cellular beams (drawn as deep as designed), "none" (the default) for neither.
"""
import json
import os
import re
import subprocess
import sys


# ---- a reader of the exchange structure -------------------------------------------------

class Ref:
    def __init__(self, n):
        self.n = n


class Typed:
    def __init__(self, name, value):
        self.name, self.value = name, value


class Enum:
    def __init__(self, name):
        self.name = name


def decode_string(body):
    """The text of a STEP string without its apostrophes ('' and \\X2\\ decoded)."""
    out, i = [], 0
    while i < len(body):
        if body.startswith("''", i):
            out.append("'")
            i += 2
        elif body.startswith("\\\\", i):
            out.append("\\")
            i += 2
        elif body.startswith("\\X2\\", i):
            end = body.index("\\X0\\", i)
            hexes = body[i + 4:end]
            units = [int(hexes[k:k + 4], 16) for k in range(0, len(hexes), 4)]
            out.append(bytes(b for u in units for b in u.to_bytes(2, "big")).decode("utf-16-be"))
            i = end + 4
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def parse_values(text, i):
    """The parameter list that starts after '(' at text[i]; returns (values, next index)."""
    values = []
    while True:
        while text[i] == " ":
            i += 1
        c = text[i]
        if c == ")":
            return values, i + 1
        if c == ",":
            i += 1
            continue
        if c == "'":
            j = i + 1
            while True:
                if text[j] == "'" and text.startswith("''", j):
                    j += 2
                elif text[j] == "'":
                    break
                else:
                    j += 1
            values.append(decode_string(text[i + 1:j]))
            i = j + 1
        elif c == "(":
            inner, i = parse_values(text, i + 1)
            values.append(inner)
        elif c == "#":
            m = re.compile(r"#(\d+)").match(text, i)
            values.append(Ref(int(m.group(1))))
            i = m.end()
        elif c == "$":
            values.append(None)
            i += 1
        elif c == "*":
            values.append("*")
            i += 1
        elif c == ".":
            m = re.compile(r"\.([A-Z_0-9]+)\.").match(text, i)
            values.append(Enum(m.group(1)))
            i = m.end()
        elif c.isalpha():
            m = re.compile(r"([A-Z0-9_]+)\(").match(text, i)
            inner, i = parse_values(text, m.end())
            values.append(Typed(m.group(1), inner[0]))
        else:
            m = re.compile(r"[-+0-9.Ee]+").match(text, i)
            token = m.group(0)
            if not re.fullmatch(r"[-+]?\d+(\.\d*)?([Ee][-+]?\d+)?", token):
                raise ValueError(f"bad number {token!r}")
            values.append(float(token) if ("." in token or "E" in token) else int(token))
            i = m.end()


def read_step(text):
    header, data = text.split("DATA;\n", 1)
    if not header.startswith("ISO-10303-21;\nHEADER;\n"):
        raise ValueError("no ISO-10303-21 header")
    schema = re.search(r"FILE_SCHEMA\(\('([^']*)'\)\);", header).group(1)
    body, tail = data.rsplit("ENDSEC;\n", 1)
    if tail != "END-ISO-10303-21;\n":
        raise ValueError("bad end")
    entities = {}
    for line in body.splitlines():
        m = re.match(r"#(\d+)=([A-Z0-9_]+)\(", line)
        if not m or not line.endswith(");"):
            raise ValueError(f"bad line {line[:60]!r}")
        values, end = parse_values(line, m.end())
        if line[end:] != ";":
            raise ValueError(f"trailing text in {line[:60]!r}")
        n = int(m.group(1))
        if n in entities:
            raise ValueError(f"#{n} twice")
        entities[n] = (m.group(2), values)
    for n, (_, values) in entities.items():
        stack = list(values)
        while stack:
            v = stack.pop()
            if isinstance(v, list):
                stack.extend(v)
            elif isinstance(v, Ref) and v.n not in entities:
                raise ValueError(f"#{n} refers to missing #{v.n}")
    return schema, entities


# ---- the checks ---------------------------------------------------------------------------

def main():
    cli, project, work, rank = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    expect = sys.argv[5] if len(sys.argv) > 5 else "none"
    os.makedirs(work, exist_ok=True)
    out_json, out_ifc, again = (os.path.join(work, n) for n in ("run.json", "case.ifc", "again.ifc"))
    problems = []
    for args in (["run", project, "--quiet", "--json", out_json],
                 ["ifc", project, "--case", str(rank), out_ifc],
                 ["ifc", project, "--case", str(rank), again]):
        done = subprocess.run([cli] + args, capture_output=True, text=True)
        if done.returncode != 0:
            print(f"{args[0]}: status {done.returncode}, stderr {done.stderr!r}")
            return 1
    with open(out_json, encoding="utf-8") as f:
        run = json.load(f)
    case = run["cases"][rank - 1]
    bill = case["bill"]
    floors = bill["totals"]["building"]["floors"]
    with open(out_ifc, encoding="ascii") as f:
        text = f.read()
    with open(again, encoding="ascii") as f:
        if f.read() != text:
            problems.append("a second export differs")
    schema, e = read_step(text)
    if schema != "IFC4":
        problems.append(f"schema {schema}")

    def of(name):
        return [n for n, (kind, _) in e.items() if kind == name]

    def get(ref):
        return e[ref.n]

    def near(a, b, tol):
        return abs(a - b) <= tol

    # Relations: what defines, contains and associates each element.
    qto, pset, container = {}, {}, {}
    for n in of("IFCRELDEFINESBYPROPERTIES"):
        values = e[n][1]
        kind, definition = get(values[5])
        for obj in values[4]:
            if kind == "IFCELEMENTQUANTITY":
                qto[obj.n] = (definition[2], {get(q)[1][0]: get(q)[1][3] for q in definition[5]})
            elif kind == "IFCPROPERTYSET" and definition[2] == "QEL_Member":
                pset[obj.n] = {get(p)[1][0]: get(p)[1][2].value for p in definition[4]}
    for n in of("IFCRELCONTAINEDINSPATIALSTRUCTURE"):
        for obj in e[n][1][4]:
            if obj.n in container:
                problems.append(f"#{obj.n} in two storeys")
            container[obj.n] = e[n][1][5].n
    material = {}
    for n in of("IFCRELASSOCIATESMATERIAL"):
        name = get(e[n][1][5])[1][0]
        for obj in e[n][1][4]:
            material[obj.n] = name

    # Project, units, storeys, grid.
    if len(of("IFCPROJECT")) != 1 or len(of("IFCSITE")) != 1 or len(of("IFCBUILDING")) != 1:
        problems.append("not one project, site and building")
    units = get(e[of("IFCPROJECT")[0]][1][8])[1][0]
    kinds = {get(u)[1][1].name if get(u)[0] == "IFCSIUNIT" else get(u)[1][0] for u in units}
    for want in ("LENGTHUNIT", "AREAUNIT", "VOLUMEUNIT", "MASSUNIT", "EUR"):
        if want not in kinds:
            problems.append(f"unit {want} missing")
    storeys = of("IFCBUILDINGSTOREY")
    if len(storeys) != floors + 1:
        problems.append(f"{len(storeys)} storeys for {floors} floors")
    height = case["bill"]["totals"]["building"]["columnStoreyHeight"]
    elevations = sorted(e[s][1][9] for s in storeys)
    if any(not near(z, k * height, 1e-3) for k, z in enumerate(elevations)):
        problems.append(f"storey elevations {elevations}")
    grids = of("IFCGRID")
    tags = set()
    if len(grids) != 1:
        problems.append(f"{len(grids)} grids")
    else:
        for axes in (e[grids[0]][1][7], e[grids[0]][1][8]):
            tags |= {get(a)[1][0] for a in axes}
    for b in bill["beams"]:
        for corner in b["label"].split("-"):
            letters, digits = re.match(r"([A-Z]+)(\d+)", corner).groups()
            if letters not in tags or digits not in tags:
                problems.append(f"beam {b['label']}: {corner} not on the grid axes")

    def body(element):
        """(profile entity, depth) of the element's extruded body."""
        shape = get(e[element][1][6])
        rep = get(shape[1][2][0])
        solid = get(rep[1][3][0])
        if rep[1][2] != "SweptSolid" or solid[0] != "IFCEXTRUDEDAREASOLID":
            return None, 0
        return get(solid[1][0]), solid[1][3]

    def placed(element):
        place = get(e[element][1][5])
        return place[0] == "IFCLOCALPLACEMENT" and get(place[1][1])[0] == "IFCAXIS2PLACEMENT3D"

    # Beams: floors x the bill's, each with its section, length, quantities and costs.
    beams = of("IFCBEAM")
    if len(beams) != floors * len(bill["beams"]):
        problems.append(f"{len(beams)} beams for {len(bill['beams'])} x {floors}")
    by_slot = {b["slot"]: b for b in bill["beams"]}
    mass = cost = 0.0
    cellular = 0
    for n in beams:
        b = by_slot.get(int(e[n][1][7]))
        profile, depth = body(n)
        if b is None or profile is None or profile[0] != "IFCISHAPEPROFILEDEF" or not placed(n):
            problems.append(f"beam #{n}: no slot, body or placement")
            continue
        part = b["parts"][0]
        name = " / ".join(f"{p['series']} {p['size']}" for p in b["parts"])
        if profile[1][1] != name or not all(v > 0 for v in profile[1][3:7]):
            problems.append(f"beam #{n}: profile {profile[1][1]}, not {name}")
        if len(b["parts"]) > 1:
            cellular += 1
            depth_of_section = int(re.match(r"\d+", part["size"]).group(0)) / 1000
            if not near(profile[1][4], pset.get(n, {}).get("OverallDepth", 0), 1e-9) or \
                    not profile[1][4] > 1.2 * depth_of_section:
                problems.append(f"beam #{n}: cellular depth {profile[1][4]} of {name}")
        if not near(depth, b["length"], 2e-3):
            problems.append(f"beam #{n}: extruded {depth} m, length {b['length']}")
        name, q = qto.get(n, ("", {}))
        if name != "Qto_BeamBaseQuantities" or not near(q.get("Length", -1), b["length"], 1e-3):
            problems.append(f"beam #{n}: quantities {name} {q}")
        mass += q.get("GrossWeight", 0)
        p = pset.get(n, {})
        cost += p.get("Cost", 0)
        if p.get("GoverningTable") != b["governing"]["table"] or p.get("Series") != part["series"]:
            problems.append(f"beam #{n}: properties {p}")
        if material.get(n) != "S" + part["grade"]:
            problems.append(f"beam #{n}: material {material.get(n)}")
        if container.get(n) not in storeys:
            problems.append(f"beam #{n}: in no storey")
    if (cellular > 0) != (expect == "cellular"):
        problems.append(f"{cellular} cellular beams, expected: {expect}")
    level = bill["totals"]["level"]
    if not near(mass, floors * level["beamMass"], 0.05 * floors):
        problems.append(f"beam mass {mass} != {floors} x {level['beamMass']}")
    if not near(cost, floors * level["beamCost"], 0.01 * floors):
        problems.append(f"beam cost {cost} != {floors} x {level['beamCost']}")

    # Slabs.
    slabs = of("IFCSLAB")
    if len(slabs) != floors * len(bill["slabs"]):
        problems.append(f"{len(slabs)} slabs for {len(bill['slabs'])} x {floors}")
    area = 0.0
    for n in slabs:
        profile, depth = body(n)
        name, q = qto.get(n, ("", {}))
        if profile is None or name != "Qto_SlabBaseQuantities" or not near(depth, q.get("Width", -1), 1e-6):
            problems.append(f"slab #{n}: body or quantities")
            continue
        if not near(profile[1][3] * profile[1][4], q["GrossArea"], 0.01 * q["GrossArea"] + 0.01):
            problems.append(f"slab #{n}: {profile[1][3]} x {profile[1][4]} m, area {q['GrossArea']}")
        area += q["GrossArea"]
    if not near(area, floors * level["slabArea"], 0.01 * floors):
        problems.append(f"slab area {area} != {floors} x {level['slabArea']}")

    # Columns: one per storey of each bill column.
    columns = of("IFCCOLUMN")
    pieces = sum(len(c["storeys"]) for c in bill["columns"])
    if len(columns) != pieces:
        problems.append(f"{len(columns)} columns for {pieces} storeys")
    column_mass = column_cost = 0.0
    for n in columns:
        profile, depth = body(n)
        name, q = qto.get(n, ("", {}))
        if profile is None or profile[0] != "IFCISHAPEPROFILEDEF" or not placed(n) or \
                name != "Qto_ColumnBaseQuantities" or not near(depth, height, 1e-3):
            problems.append(f"column #{n}: body, placement or quantities")
            continue
        column_mass += q["GrossWeight"]
        column_cost += pset.get(n, {}).get("Cost", 0)
    bill_mass = sum(c["mass"] for c in bill["columns"])
    bill_cost = sum(c["cost"] for c in bill["columns"])
    if not near(column_mass, bill_mass, 0.01 * len(bill["columns"])):
        problems.append(f"column mass {column_mass} != {bill_mass}")
    if not near(column_cost, bill_cost, 0.006 * len(bill["columns"])):
        problems.append(f"column cost {column_cost} != {bill_cost}")

    # Footings.
    footings = of("IFCFOOTING")
    want = len(bill["columns"]) if expect == "footings" else 0
    if len(footings) != want:
        problems.append(f"{len(footings)} footings, {want} wanted")
    for n in footings:
        profile, depth = body(n)
        name, q = qto.get(n, ("", {}))
        if e[n][1][8].name != "PAD_FOOTING" or profile is None or name != "Qto_FootingBaseQuantities" \
                or not near(depth, q.get("Height", -1), 1e-6) or not q.get("GrossVolume", 0) > 0:
            problems.append(f"footing #{n}: type, body or quantities")

    # The cost schedule: an estimate whose root item nests the case's items.
    schedules = of("IFCCOSTSCHEDULE")
    if len(schedules) != 1 or e[schedules[0]][1][6].name != "ESTIMATE":
        problems.append("no cost schedule of type ESTIMATE")
    assigned = [e[n][1][4] for n in of("IFCRELASSIGNSTOCONTROL") if e[n][1][6].n in schedules]
    if len(assigned) != 1 or len(assigned[0]) != 1:
        problems.append("the schedule does not control one root item")
    else:
        root = assigned[0][0].n

        def values(item):
            return {get(v)[1][6]: get(v)[1][2].value for v in e[item][1][7]}

        nested = [e[n][1][5] for n in of("IFCRELNESTS") if e[n][1][4].n == root]
        items = [r.n for r in nested[0]] if nested else []
        rates = {e[i][1][5]: values(i) for i in items}
        root_values = values(root)
        if not near(sum(v["per m2"] for v in rates.values()), root_values["per m2"], 0.0051):
            problems.append(f"items per m2 sum to {sum(v['per m2'] for v in rates.values())}, "
                            f"root {root_values['per m2']}")
        if not near(sum(v["total"] for v in rates.values()), root_values["total"], 0.0051):
            problems.append("items in total do not sum to the root's total")
        if not near(root_values["per m2"], case["totalPerM2"], 0.0051):
            problems.append(f"root per m2 {root_values['per m2']} != {case['totalPerM2']}")
        usable = bill["totals"]["building"]["usableArea"]
        # The JSON gives the total per m2 to the cent.
        if not near(root_values["total"], case["totalPerM2"] * usable, 0.0051 * usable):
            problems.append(f"root total {root_values['total']} != {case['totalPerM2']} x {usable}")
        keys = {"frame": "frame", "overhead": "overhead", "fire": "fire", "concrete_slab": "slab",
                "groundfloor": "groundFloor", "foundations": "foundations",
                "waterproofing": "waterproofing", "facade": "facade",
                "internal_finishing": "internalFinishing", "services": "services",
                "preliminaries": "preliminaries"}
        if set(rates) != set(keys):
            problems.append(f"cost items {sorted(rates)}")
        for key, item in keys.items():
            if key in rates and not near(rates[key]["per m2"], case["items"][item], 0.0051):
                problems.append(f"{key}: {rates[key]['per m2']} != {case['items'][item]}")
        if expect == "footings" and not rates.get("foundations", {}).get("per m2", 0) > 0:
            problems.append("foundations priced at 0 with footings")

    ids = [values[0] for _, values in e.values() if values and isinstance(values[0], str)
           and re.fullmatch(r"[0-9A-Za-z_$]{22}", values[0])]
    roots = [n for n, (kind, values) in e.items() if kind.startswith("IFCREL") or kind in (
        "IFCPROJECT", "IFCSITE", "IFCBUILDING", "IFCBUILDINGSTOREY", "IFCBEAM", "IFCCOLUMN",
        "IFCSLAB", "IFCFOOTING", "IFCGRID", "IFCELEMENTQUANTITY", "IFCPROPERTYSET",
        "IFCCOSTSCHEDULE", "IFCCOSTITEM")]
    if len(ids) != len(roots) or len(set(ids)) != len(ids):
        problems.append(f"{len(set(ids))} unique GlobalIds for {len(roots)} rooted entities")

    for p in problems[:40]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
