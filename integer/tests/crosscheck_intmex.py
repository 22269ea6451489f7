#!/usr/bin/env python3
"""intmex against glpsol's integer optimum on generated models: 0-1
knapsacks, set covering, small facility location and general integer models
with mixed rows (<, =, >), 10 to 30 variables, the last also with a row of
right-hand side 1e9, 1e12 or 1e16 that never binds. Each model is written as
a model file for intmex and as an LP file with a General section for glpsol
(the model without its row that never binds, which glpsol's own rounding
misjudges beside 1e16). The statuses and Z must agree, every point intmex
reports must meet the rows and be integral in its integer variables, and
every node it branched on must have a value fractional to the printed
precision (a value such as 7.999999 is rounding, not a fraction).

usage: crosscheck_intmex.py --intmex PROGRAM [--count N] [--seed S] [--bench]
       crosscheck_intmex.py --intmex PROGRAM --lpxconv PROGRAM MODEL...
--bench instead times intmex and glpsol on 0-1 knapsacks of 20 to 40 items
and prints nodes and seconds of both. With model files, each is solved by
intmex as it stands and by glpsol from lpxconv's LP export of it; the
statuses and Z must agree.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

OPTIMAL, INFEASIBLE = "optimal", "integer infeasible"
VALUE_LINE = re.compile(r"^    (\S+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)$")
Z_LINE = re.compile(r"^    Z\s+(-?\d+\.\d+)$")
NODES_LINE = re.compile(r"^   no\. of nodes : (\d+)$")
# A line of the tree whose node was branched on or pruned with a fractional value: the node,
# the variable and its value.
FRACTIONAL_NODE_LINE = re.compile(
    r"^ +(\d+) +\d+  .*  (\S+) +(-?\d+\.\d+)  (?:branched|pruned by bound) ")


class Model:
    """sense 'max' or 'min'; rows of (coefficients dict, relation, rhs); integer names."""

    def __init__(self, title, sense, objective):
        self.title, self.sense, self.objective = title, sense, objective
        self.rows, self.integer = [], []
        self.names = list(objective)
        self.reference = None  # the model glpsol solves in its place, when not this one

    def row(self, coefficients, relation, rhs):
        for name in coefficients:
            if name not in self.names:
                self.names.append(name)
        self.rows.append((coefficients, relation, rhs))


def terms(coefficients):
    text = ""
    for name, value in coefficients.items():
        sign = "-" if value < 0 else "+"
        size = abs(value)
        number = "" if size == 1 else ("%g" % size)
        text += ("%s " % sign if text or sign == "-" else "") + number + name + " "
    return text.strip() or "0" + next(iter(coefficients))


def write_model_file(model, path):
    lines = [model.title, "%s %s;" % (model.sense, terms(model.objective)), "s.t."]
    for coefficients, relation, rhs in model.rows:
        # The model files take no exponent: a whole number is written out in full.
        number = "%d" % rhs if rhs == int(rhs) else "%g" % rhs
        lines.append("%s %s %s;" % (terms(coefficients), relation, number))
    lines.append("int " + " ".join(model.integer) + " end")
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def write_lp_file(model, path):
    def lp(coefficients):
        return " ".join("%+g %s" % (v, n) for n, v in coefficients.items())
    lines = ["Maximize" if model.sense == "max" else "Minimize", " obj: " + lp(model.objective),
             "Subject To"]
    for i, (coefficients, relation, rhs) in enumerate(model.rows):
        lines.append(" c%d: %s %s %g" % (i + 1, lp(coefficients),
                                          {"<": "<=", ">": ">=", "=": "="}[relation], rhs))
    lines += ["General"] + [" " + n for n in model.integer] + ["End"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def knapsack(rng, index, items=None):
    items = items or rng.randint(10, 30)
    weights = [rng.randint(5, 40) for _ in range(items)]
    model = Model("Knapsack%d" % index, "max",
                  {"x%d" % (j + 1): rng.randint(5, 50) for j in range(items)})
    model.row({"x%d" % (j + 1): weights[j] for j in range(items)}, "<", sum(weights) // 2)
    for j in range(items):
        model.row({"x%d" % (j + 1): 1}, "<", 1)
    model.integer = ["x%d" % (j + 1) for j in range(items)]
    return model


def set_covering(rng, index):
    sets, elements = rng.randint(10, 20), rng.randint(6, 12)
    model = Model("Cover%d" % index, "min", {"s%d" % (j + 1): rng.randint(1, 9) for j in range(sets)})
    for e in range(elements):
        members = rng.sample(range(sets), rng.randint(2, 4))
        model.row({"s%d" % (j + 1): 1 for j in sorted(members)}, ">", 1)
    for j in range(sets):
        model.row({"s%d" % (j + 1): 1}, "<", 1)
    model.integer = ["s%d" % (j + 1) for j in range(sets)]
    return model


def facility_location(rng, index):
    plants, customers = rng.randint(2, 4), rng.randint(3, 6)
    objective = {"y%d" % (p + 1): rng.randint(20, 60) for p in range(plants)}
    for p in range(plants):
        for c in range(customers):
            objective["t%d%d" % (p + 1, c + 1)] = rng.randint(1, 15)
    model = Model("Facility%d" % index, "min", objective)
    for c in range(customers):
        model.row({"t%d%d" % (p + 1, c + 1): 1 for p in range(plants)}, "=", 1)
    for p in range(plants):
        for c in range(customers):
            model.row({"t%d%d" % (p + 1, c + 1): 1, "y%d" % (p + 1): -1}, "<", 0)
        model.row({"y%d" % (p + 1): 1}, "<", 1)
    model.integer = ["y%d" % (p + 1) for p in range(plants)]
    return model


def general_integer(rng, index):
    n, m = rng.randint(10, 16), rng.randint(4, 8)
    names = ["v%d" % (j + 1) for j in range(n)]
    point = {v: rng.randint(0, 4) for v in names}
    model = Model("General%d" % index, rng.choice(["max", "min"]),
                  {v: rng.randint(-5, 9) or 1 for v in names})
    for i in range(m):
        coefficients = {v: rng.randint(-3, 6) for v in rng.sample(names, rng.randint(2, 6))}
        coefficients = {v: c for v, c in coefficients.items() if c != 0} or {names[i]: 1}
        value = sum(c * point[v] for v, c in coefficients.items())
        relation = rng.choice("<<>=")
        rhs = value + {"<": rng.randint(0, 5), ">": -rng.randint(0, 5), "=": 0}[relation]
        model.row(coefficients, relation, rhs + (0.5 if relation != "=" and rng.random() < .3 else 0))
    for v in names:
        model.row({v: 1}, "<", 8)  # bounded
    model.integer = [v for v in names if rng.random() < 0.8]
    return model


def wide_general_integer(rng, index):
    """A general integer model with one more row that never binds: a right-hand side of
    1e9, 1e12 or 1e16 (by index) over every variable, last or (even index) first, so one
    basic value of every node is that large. Every variable is at most 8, so the row cannot
    bind: glpsol solves the model without it."""
    model = general_integer(rng, index)
    reference = Model(model.title, model.sense, model.objective)
    reference.rows, reference.integer = list(model.rows), model.integer
    model.title = "Wide%d" % index
    model.row({v: 1 for v in model.names}, "<", (1e9, 1e12, 1e16)[index % 3])
    if index % 2 == 0:
        model.rows.insert(0, model.rows.pop())
    model.reference = reference
    return model


def glpsol(model, workdir):
    path = os.path.join(workdir, "model.lp")
    write_lp_file(model.reference or model, path)
    return glpsol_file(path, workdir)


def glpsol_file(path, workdir):
    """glpsol's end of the LP file at `path`: (status, Z), nodes, seconds."""
    sol = os.path.join(workdir, "model.sol")
    if os.path.exists(sol):
        os.remove(sol)
    start = time.monotonic()
    done = subprocess.run(["glpsol", "--lp", path, "-w", sol], capture_output=True, text=True,
                          timeout=300)
    seconds = time.monotonic() - start
    nodes = None
    for line in done.stdout.split("\n"):
        found = re.search(r"\((\d+); (\d+)\)", line)
        if line.startswith("+") and found:
            nodes = int(found.group(1)) + int(found.group(2))
    with open(sol) as f:
        for line in f:
            parts = line.split()
            if parts[:2] == ["s", "mip"]:
                if parts[4] == "o":
                    return (OPTIMAL, float(parts[5])), nodes, seconds
                return (INFEASIBLE, None), nodes, seconds
    return ("no status", None), nodes, seconds


def intmex(program, model, workdir):
    path = os.path.join(workdir, "model.lpx")
    write_model_file(model, path)
    return intmex_file(program, path, workdir)


def intmex_file(program, path, workdir):
    """intmex's end of the model file at `path`: (status, Z), values, nodes, seconds and
    the tree's nodes that were branched on (or pruned at) a value integral to the printed
    precision."""
    results = os.path.join(workdir, "answer.lpx")
    start = time.monotonic()
    done = subprocess.run([program, path, results, "0"], capture_output=True, timeout=300)
    seconds = time.monotonic() - start
    with open(results, "rb") as f:
        text = f.read().decode("ascii", "replace").replace("\r\n", "\n")
    nodes, values, z, integral_branches = None, {}, None, []
    after_objective = False
    for line in text.split("\n"):
        match = FRACTIONAL_NODE_LINE.match(line)
        if match and float(match.group(3)) == round(float(match.group(3))):
            integral_branches.append("node %s branched on %s = %s" % match.groups())
        if NODES_LINE.match(line):
            nodes = int(NODES_LINE.match(line).group(1))
        if "* objective function *" in line:
            after_objective = True
        match = VALUE_LINE.match(line)
        if match and not after_objective and nodes is not None:
            values[match.group(1)] = float(match.group(2))
        match = Z_LINE.match(line)
        if match and after_objective and z is None:
            z = float(match.group(1))
    if done.returncode != 0:
        return ("exit status %d" % done.returncode, None), values, nodes, seconds, []
    if "* infeasible integer problem" in text or "* infeasible LP problem" in text:
        return (INFEASIBLE, None), values, nodes, seconds, integral_branches
    status = (OPTIMAL, z) if z is not None else ("no report", None)
    return status, values, nodes, seconds, integral_branches


def point_faults(model, values):
    """Rows the reported point breaks (to the printed precision) and fractional integers."""
    faults = []
    for name in model.integer:
        if abs(values.get(name, 0.0) - round(values.get(name, 0.0))) > 1e-4:
            faults.append("%s = %g is not integral" % (name, values[name]))
    for i, (coefficients, relation, rhs) in enumerate(model.rows):
        lhs = sum(c * values.get(v, 0.0) for v, c in coefficients.items())
        slack = 1e-3 * (1 + sum(abs(c) for c in coefficients.values()))
        if (relation == "<" and lhs > rhs + slack) or (relation == ">" and lhs < rhs - slack) or (
                relation == "=" and abs(lhs - rhs) > slack):
            faults.append("row %d: %g %s %g" % (i + 1, lhs, relation, rhs))
    return faults


def disagreements(label, program, model, ours, values, theirs):
    """What keeps our end from being glpsol's: another verdict, another Z (1e-4 relative),
    or a reported point that breaks a row of `model` or is not integral (the point is not
    looked at when `model` is None)."""
    if ours[0] != theirs[0] or (
            ours[0] == OPTIMAL and abs(ours[1] - theirs[1]) > 1e-4 * (1 + abs(theirs[1]))):
        return ["%s: %s %s, glpsol %s" % (label, program, ours, theirs)]
    if ours[0] == OPTIMAL and model is not None:
        return ["%s: %s" % (label, fault) for fault in point_faults(model, values)]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--intmex", required=True)
    parser.add_argument("--count", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--bench", action="store_true")
    parser.add_argument("--lpxconv")
    parser.add_argument("models", nargs="*")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures, compared = [], 0
    with tempfile.TemporaryDirectory() as workdir:
        if args.bench:
            print("items  intmex nodes  seconds   glpsol nodes  seconds")
            for items in range(20, 41, 5):
                model = knapsack(rng, items, items)
                ours, _, nodes, seconds, _ = intmex(args.intmex, model, workdir)
                theirs, glpk_nodes, glpk_seconds = glpsol(model, workdir)
                print("%5d  %12s  %7.3f   %12s  %7.3f%s" % (
                    items, nodes, seconds, glpk_nodes, glpk_seconds,
                    "" if ours == theirs else "   (Z differs: %s, %s)" % (ours, theirs)))
            return 0
        if args.models:
            for path in args.models:
                lp = os.path.join(workdir, "export.lp")
                subprocess.run([args.lpxconv, path, lp], capture_output=True, check=True,
                               timeout=60)
                ours, _, _, _, integral = intmex_file(args.intmex, path, workdir)
                theirs, _, _ = glpsol_file(lp, workdir)
                compared += 1
                label = os.path.basename(path)
                failures += disagreements(label, "intmex", None, ours, {}, theirs)
                failures += ["%s: %s" % (label, fault) for fault in integral]
        else:
            for index in range(1, args.count + 1):
                for make in (knapsack, set_covering, facility_location, general_integer,
                             wide_general_integer):
                    model = make(rng, index)
                    label = "%s %d" % (make.__name__, index)
                    ours, values, _, _, integral = intmex(args.intmex, model, workdir)
                    theirs, _, _ = glpsol(model, workdir)
                    compared += 1
                    failures += disagreements(label, "intmex", model, ours, values, theirs)
                    failures += ["%s: %s" % (label, fault) for fault in integral]
    for failure in failures:
        print(failure)
    print("%d models compared, %d disagreements" % (compared, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
