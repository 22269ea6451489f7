#!/usr/bin/env python3
"""Cross-checks the sensitivity analysis against `glpsol --ranges`.

Seeded random models (the generator of the solvers' cross-check, with costs
and right-hand sides scaled by 100 so that glpsol's printed ranges carry
enough digits) are solved by glpsol and analysed by sensitivity_dump. Where
glpsol's optimum is primal and dual nondegenerate, so that the optimal basis
is unique, every quantity must agree within 1e-6 relative (plus half a unit
in the last digit glpsol prints, for the values read from its ranges report):

- the dual price of every row: glpsol's row marginal, the same sign for a
  max model, the opposite sign for a min model;
- the reduced cost of every variable: minus glpsol's column marginal for a
  max model, the marginal itself for a min model (maximisation form);
- the cost ranges: glpsol's "Obj coef range" of the column, as distances
  from the cost;
- the right-hand-side ranges: for a row glpsol keeps at its bound, its
  "Activity range"; for a basic row, its slack on the side it may move
  towards and no limit on the other.

usage: crosscheck_ranges.py --dump PROGRAM [--count N] [--seed S]
"""
import argparse
import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "lpcommon", "tests"))
import crosscheck  # noqa: E402  (the model generator and glpsol driver of the solvers)

SCALE = 100
RELATIVE = 1e-6
STATUSES = ("BS", "NL", "NU", "NS", "NF")


def glpk_number(text):
    """A number of glpsol's ranges report and half a unit in its last printed digit."""
    if text == ".":
        return 0.0, 0.5e-5
    if text in ("+Inf", "-Inf"):
        return float(text.replace("Inf", "inf")), 0.0
    mantissa, _, exponent = text.partition("e")
    decimals = len(mantissa.partition(".")[2])
    return float(text), 0.5 * 10.0 ** (int(exponent or 0) - decimals)


def read_ranges(path):
    """{"rows"|"columns": {name: (number, status, activity range, cost range)}},
    each range a pair of (value, resolution) for its lower and upper end."""
    found = {"rows": {}, "columns": {}}
    target = None
    with open(path) as f:
        lines = f.read().split("\n")
    k = 0
    while k < len(lines):
        parts = lines[k].split()
        if "Row name" in lines[k]:
            target = found["rows"]
        elif "Column name" in lines[k]:
            target = found["columns"]
        elif target is not None and len(parts) >= 9 and parts[0].isdigit() and parts[2] in STATUSES:
            second = lines[k + 1].split()
            target[parts[1]] = (int(parts[0]), parts[2],
                                     (glpk_number(parts[6]), glpk_number(second[2])),
                                     (glpk_number(parts[7]), glpk_number(second[3])))
            k += 2
            continue
        k += 1
    return found


def ranges_by_glpk(model, workdir):
    lp = os.path.join(workdir, "model.lp")
    report = os.path.join(workdir, "ranges.txt")
    crosscheck.write_lp_file(model, lp)
    subprocess.run(["glpsol", "--lp", lp, "--nopresol", "--ranges", report],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return read_ranges(report)


def analysis_by_us(dump, model_path):
    done = subprocess.run([dump, model_path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=60, check=False)
    found = {"outcome": None, "vars": {}, "rows": {}, "exit": done.returncode}
    for line in done.stdout.decode("ascii", "replace").split("\n"):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "var":
            found["vars"][parts[1]] = [float(p) for p in parts[2:]]
        elif parts[0] == "row":
            found["rows"][int(parts[1])] = [float(p) for p in parts[2:]]
        elif parts[0] != "degenerate":
            found["outcome"] = parts[0]
    return found


def scaled(model):
    rows = [(coefficients, relation, rhs * SCALE) for coefficients, relation, rhs in model.rows]
    return crosscheck.Model(model.title, model.sense, [c * SCALE for c in model.costs], rows,
                            model.free)


def agrees(ours, theirs, resolution=0.0):
    if math.isinf(ours) or math.isinf(theirs):
        return ours == theirs
    return abs(ours - theirs) <= RELATIVE * max(abs(ours), abs(theirs)) + resolution


def distances(current, limits):
    """The allowable increase and decrease from glpsol's [lower, upper] limits,
    each with the resolution of the limit it comes from."""
    (lower, lower_resolution), (upper, upper_resolution) = limits
    return (upper - current, upper_resolution), (current - lower, lower_resolution)


def compare(model, glpk_rows, glpk_columns, ranges, ours):
    problems = []
    sign = 1.0 if model.sense == "max" else -1.0

    def check(what, mine, theirs, resolution=0.0):
        if not agrees(mine, theirs, resolution):
            problems.append("%s %.9g, glpsol %.9g" % (what, mine, theirs))

    for j in range(model.n):
        name = model.name(j)
        if name not in ours["vars"]:
            problems.append("%s missing" % name)
            continue
        _, reduced_cost, _, increase, decrease = ours["vars"][name]
        # glpsol numbers the columns in the order the LP file first names them.
        number, _, _, cost_range = ranges["columns"][name]
        _, _, marginal = glpk_columns[number]
        check("%s reduced cost" % name, reduced_cost, -sign * marginal)
        up, down = distances(model.costs[j], cost_range)
        check("%s cost increase" % name, increase, *up)
        check("%s cost decrease" % name, decrease, *down)
    for i, (_, relation, rhs) in enumerate(model.rows, start=1):
        _, _, _, dual_price, increase, decrease = ours["rows"][i]
        st, activity, marginal = glpk_rows[i]
        check("row %d dual price" % i, dual_price, sign * marginal)
        _, status, activity_range, _ = ranges["rows"]["c%d" % i]
        if status == "BS":
            room = (abs(activity - rhs), 0.0)
            up, down = (room, (math.inf, 0.0)) if relation == ">" else ((math.inf, 0.0), room)
        else:
            up, down = distances(rhs, activity_range)
        check("row %d rhs increase" % i, increase, *up)
        check("row %d rhs decrease" % i, decrease, *down)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dump", required=True, help="the sensitivity_dump test driver")
    parser.add_argument("--count", type=int, default=150)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="folder to keep failing models in")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    failures = []
    compared = 0
    with tempfile.TemporaryDirectory() as workdir:
        for index in range(1, args.count + 1):
            model = scaled(crosscheck.generate(rng, index))
            model_path = os.path.join(workdir, "model.lpx")
            crosscheck.write_model_file(model, model_path)
            status, _, glpk_rows, glpk_columns = crosscheck.solve_glpk(model, workdir)
            ours = analysis_by_us(args.dump, model_path)
            problems = []
            if ours["exit"] != 0:
                problems.append("exit status %d" % ours["exit"])
            elif ours["outcome"] != status:
                problems.append("outcome %s, glpsol %s" % (ours["outcome"], status))
            elif status == crosscheck.OPTIMAL and crosscheck.nondegenerate(model, glpk_rows,
                                                                           glpk_columns):
                compared += 1
                problems = compare(model, glpk_rows, glpk_columns,
                                   ranges_by_glpk(model, workdir), ours)
            if problems:
                failures.append((index, problems))
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                    crosscheck.write_model_file(model, os.path.join(args.keep, "gen%d.lpx" % index))
    print("models: %d  nondegenerate optima compared: %d" % (args.count, compared))
    for index, problems in failures:
        print("model %d: %s" % (index, "; ".join(problems)))
    if failures:
        print("%d disagreements" % len(failures))
        return 1
    if compared == 0:
        print("no model was compared")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
