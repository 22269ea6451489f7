#!/usr/bin/env python3
"""cutmex against glpsol's integer optimum on generated small pure integer
models: 2 to 5 variables, 2 to 4 rows with
integer coefficients and mixed relations (<, =, >), every variable bounded.
The statuses and Z must agree and the reported point must meet the rows and
be integral; a run that stops at the cut limit (exit status 2 with its
message) is left out of the comparison.

usage: crosscheck_cutmex.py --cutmex PROGRAM [--count N] [--seed S]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from crosscheck_intmex import (INFEASIBLE, OPTIMAL, VALUE_LINE, Z_LINE, Model,  # noqa: E402
                               disagreements, write_lp_file, write_model_file)

LIMIT = b"* Gomory's fractional cuts stopped after 100 cuts"


def small_integer(rng, index):
    n, m = rng.randint(2, 5), rng.randint(2, 4)
    names = ["x%d" % (j + 1) for j in range(n)]
    point = {v: rng.randint(0, 3) for v in names}
    model = Model("Small%d" % index, rng.choice(["max", "min"]),
                  {v: rng.randint(-4, 9) or 1 for v in names})
    for i in range(m):
        coefficients = {v: rng.randint(-3, 7) for v in names}
        coefficients = {v: c for v, c in coefficients.items() if c != 0} or {names[i % n]: 2}
        value = sum(c * point[v] for v, c in coefficients.items())
        relation = rng.choice("<<>=")
        rhs = value + {"<": rng.randint(0, 6), ">": -rng.randint(0, 6), "=": 0}[relation]
        if relation == "=" and rng.random() < 0.2:
            rhs += 1  # now and then no integer point
        model.row(coefficients, relation, rhs)
    for v in names:
        model.row({v: 1}, "<", 6)  # bounded
    model.integer = list(names)
    return model


def glpsol(model, workdir):
    """glpsol's verdict, without its MIP presolver (which fails an assertion on
    some small models with = rows)."""
    path = os.path.join(workdir, "model.lp")
    sol = os.path.join(workdir, "model.sol")
    write_lp_file(model, path)
    if os.path.exists(sol):
        os.remove(sol)
    subprocess.run(["glpsol", "--lp", path, "--nointopt", "-w", sol], capture_output=True,
                   timeout=300)
    with open(sol) as f:
        for line in f:
            parts = line.split()
            if parts[:2] == ["s", "mip"]:
                return (OPTIMAL, float(parts[5])) if parts[4] == "o" else (INFEASIBLE, None)
    return ("no status", None)


def cutmex(program, model, workdir):
    path = os.path.join(workdir, "model.lpx")
    results = os.path.join(workdir, "answer.lpx")
    write_model_file(model, path)
    done = subprocess.run([program, path, results, "0"], capture_output=True, timeout=300)
    with open(results, "rb") as f:
        raw = f.read()
    text = raw.decode("ascii", "replace").replace("\r\n", "\n")
    if done.returncode == 2 and LIMIT in raw:
        return ("cut limit", None), {}
    if done.returncode != 0:
        return ("exit status %d" % done.returncode, None), {}
    if "* infeasible integer problem" in text or "* infeasible LP problem" in text:
        return (INFEASIBLE, None), {}
    values, z, in_solution, after_objective = {}, None, False, False
    for line in text.split("\n"):
        if "* integer optimum *" in line:
            in_solution = True
        if "* objective function *" in line:
            after_objective = True
        match = VALUE_LINE.match(line)
        if match and in_solution and not after_objective:
            values[match.group(1)] = float(match.group(2))
        match = Z_LINE.match(line)
        if match and after_objective and z is None:
            z = float(match.group(1))
    return ((OPTIMAL, z) if z is not None else ("no report", None)), values


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cutmex", required=True)
    parser.add_argument("--count", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures, compared = [], 0
    with tempfile.TemporaryDirectory() as workdir:
        for index in range(1, args.count + 1):
            model = small_integer(rng, index)
            ours, values = cutmex(args.cutmex, model, workdir)
            if ours[0] == "cut limit":
                continue
            theirs = glpsol(model, workdir)
            compared += 1
            failures += disagreements("model %d" % index, "cutmex", model, ours, values, theirs)
    for failure in failures:
        print(failure)
    print("%d models compared, %d disagreements" % (compared, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
