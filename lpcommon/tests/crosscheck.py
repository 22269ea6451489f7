#!/usr/bin/env python3
"""Cross-checks the single-objective solvers against GLPK's glpsol.

Seeded random models with "<", "=" and ">" rows, negative right-hand sides
and free variables are written both as model files and in CPLEX LP format.
Every program named on the command line solves each model (display switch 0);
glpsol solves the LP file. The statuses must agree, the optimal values must
agree to the four printed decimals, and where glpsol's optimum is primal and
dual nondegenerate (so the optimal basis and the row duals are unique) every
reported dual price must equal glpsol's row dual: the same sign for a max
model, the opposite sign for a min model.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

OPTIMAL, INFEASIBLE, UNBOUNDED = "optimal", "infeasible", "unbounded"


class Model:
    def __init__(self, title, sense, costs, rows, free):
        self.title = title
        self.sense = sense  # "max" or "min"
        self.costs = costs  # list of n coefficients
        self.rows = rows  # list of (coefficients, relation, rhs)
        self.free = free  # indices (0-based) of unrestricted variables

    @property
    def n(self):
        return len(self.costs)

    def name(self, j):
        return "v%d" % (j + 1)


def number(value):
    text = ("%.4f" % abs(value)).rstrip("0").rstrip(".")
    return text


def terms(coefficients, model):
    parts = []
    for j, a in enumerate(coefficients):
        if a == 0:
            continue
        sign = "-" if a < 0 else "+"
        parts.append("%s %s%s" % (sign, number(a), model.name(j)))
    if not parts:
        parts.append("+ 0%s" % model.name(0))
    text = " ".join(parts)
    return text[2:] if text.startswith("+ ") else text


def write_objectives_model_file(model, objectives, path):
    """The model file of `model`'s rows and free variables with the objective
    rows `objectives`, a list of (sense, costs), in that order."""
    lines = [model.title]
    lines += ["%s %s;" % (sense, terms(costs, model)) for sense, costs in objectives]
    lines.append("s.t.")
    for coefficients, relation, rhs in model.rows:
        rhs_text = ("-" if rhs < 0 else "") + number(rhs)
        lines.append("%s %s %s;" % (terms(coefficients, model), relation, rhs_text))
    if model.free:
        lines.append("unrst %s end" % " ".join(model.name(j) for j in model.free))
    else:
        lines.append("end")
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def write_model_file(model, path):
    write_objectives_model_file(model, [(model.sense, model.costs)], path)


def lp_terms(coefficients, model):
    parts = ["%s %s %s" % ("-" if a < 0 else "+", repr(float(abs(a))), model.name(j))
             for j, a in enumerate(coefficients) if a != 0]
    return " ".join(parts) if parts else "0 %s" % model.name(0)


def write_lp_file(model, path):
    sense = "Maximize" if model.sense == "max" else "Minimize"
    lines = [sense, " obj: " + lp_terms(model.costs, model), "Subject To"]
    for i, (coefficients, relation, rhs) in enumerate(model.rows, start=1):
        op = {"<": "<=", "=": "=", ">": ">="}[relation]
        lines.append(" c%d: %s %s %s" % (i, lp_terms(coefficients, model), op, repr(float(rhs))))
    lines.append("Bounds")
    for j in range(model.n):
        lines.append(" %s free" % model.name(j) if j in model.free else " %s >= 0" % model.name(j))
    lines.append("End")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def generate(rng, index, rows_range=(2, 6), vars_range=(2, 7), sparse=False):
    """A random model; most are built around a feasible point. A sparse model
    has 0/1 coefficients, about one in ten set, as larger teaching models do."""
    m = rng.randint(*rows_range)
    n = rng.randint(*vars_range)
    free = sorted(rng.sample(range(n), rng.randint(0, min(2, n)))) if rng.random() < 0.35 else []
    point = [rng.randint(0, 4) for _ in range(n)]
    for j in free:
        point[j] = rng.randint(-4, 4)
    feasible_point = rng.random() < 0.8

    def coefficient():
        if sparse:
            return 1 if rng.random() < 0.1 else 0
        if rng.random() < 0.3:
            return 0
        return rng.choice([1, 1, 2, 3, -1, -2, 4, 5, -3, 0.5, 1.5])

    rows = []
    for _ in range(m):
        coefficients = [coefficient() for _ in range(n)]
        relation = rng.choice(["<", "<", "=", ">", ">"])
        activity = sum(a * x for a, x in zip(coefficients, point))
        if feasible_point:
            slack = 0 if relation == "=" else rng.randint(0, 5)
            rhs = activity + slack if relation == "<" else activity - slack
        else:
            rhs = rng.randint(-8, 12)
        rows.append((coefficients, relation, rhs))
    # Occasionally make a row box in its variables so more models stay bounded.
    if rng.random() < 0.6:
        rows.append(([1] * n, "<", sum(abs(x) for x in point) + rng.randint(2, 9)))
    costs = [rng.choice([0, 1, 2, 3, 4, -1, -2, 5]) for _ in range(n)]
    sense = rng.choice(["max", "min"])
    return Model("Gen%d" % index, sense, costs, rows, free)


def generate_transport(rng, index, sources=20, sinks=40, arcs=120):
    """A transportation model over a random bipartite network: "<" supply rows,
    ">" demand rows, one variable per arc, costs to minimise."""
    pairs = set()
    for j in range(sinks):  # every sink reachable from two sources
        for i in rng.sample(range(sources), 2):
            pairs.add((i, j))
    while len(pairs) < arcs:
        pairs.add((rng.randrange(sources), rng.randrange(sinks)))
    pairs = sorted(pairs)
    supply = [rng.randint(10, 30) for _ in range(sources)]
    rows = []
    for i in range(sources):
        rows.append(([1 if p[0] == i else 0 for p in pairs], "<", supply[i]))
    for j in range(sinks):
        rows.append(([1 if p[1] == j else 0 for p in pairs], ">", rng.randint(1, 6)))
    costs = [rng.randint(1, 9) for _ in pairs]
    return Model("Trans%d" % index, "min", costs, rows, [])


def solve_glpk(model, workdir):
    lp = os.path.join(workdir, "model.lp")
    sol = os.path.join(workdir, "model.sol")
    write_lp_file(model, lp)
    subprocess.run(["glpsol", "--lp", lp, "--nopresol", "-w", sol],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    rows, columns, status, objective = {}, {}, None, None
    with open(sol) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "s":
                primal, dual, objective = parts[4], parts[5], float(parts[6])
                if primal == "f" and dual == "f":
                    status = OPTIMAL
                elif primal == "n" or primal == "i":
                    status = INFEASIBLE
                elif primal == "f" and dual == "n":
                    status = UNBOUNDED
                else:
                    status = "glpk:%s%s" % (primal, dual)
            elif parts[0] in ("i", "j"):
                entry = (parts[2], float(parts[3]), float(parts[4]))
                (rows if parts[0] == "i" else columns)[int(parts[1])] = entry
    return status, objective, rows, columns


def nondegenerate(model, rows, columns):
    """True when glpsol's optimal basis is primal and dual nondegenerate."""
    eps = 1e-7
    for i, (st, activity, dual) in rows.items():
        rhs = model.rows[i - 1][2]
        if st == "b" and abs(activity - rhs) <= eps:
            return False
        if st != "b" and abs(dual) <= eps:
            return False
    for j, (st, value, dual) in columns.items():
        if st == "b" and abs(value) <= eps:
            return False
        if st != "b" and abs(dual) <= eps:
            return False
    return True


Z_LINE = re.compile(r"^    Z\s+(-?\d+\.\d{4})\s*$")
ROW_LINE = re.compile(r"^    G\s*(\d+)\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s*$")


def solve_ours(program, model_path, results_path):
    if os.path.exists(results_path):
        os.remove(results_path)
    done = subprocess.run([program, model_path, results_path, "0"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=60)
    with open(results_path, "rb") as f:
        text = f.read().decode("ascii", "replace").replace("\r\n", "\n")
    if "* unbounded LP problem *" in text:
        return UNBOUNDED, None, {}, done.returncode
    if "* infeasible LP problem *" in text:
        return INFEASIBLE, None, {}, done.returncode
    objective, duals = None, {}
    after_objective = False
    for line in text.split("\n"):
        if "* objective function *" in line:
            after_objective = True
        match = Z_LINE.match(line)
        if match and after_objective and objective is None:
            objective = float(match.group(1))
        match = ROW_LINE.match(line)
        if match:
            duals[int(match.group(1))] = float(match.group(5))
    return (OPTIMAL if objective is not None else "no report"), objective, duals, done.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder of the solver programs")
    parser.add_argument("--programs", nargs="+", required=True)
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="folder to keep failing models in")
    parser.add_argument("--rows", type=int, nargs=2, default=(2, 6), metavar=("MIN", "MAX"),
                        help="range of the number of constraints")
    parser.add_argument("--tolerance", type=float, default=1.0001e-4,
                        help="largest difference of optimal values and dual prices")
    parser.add_argument("--transport", action="store_true",
                        help="transportation models of 60 rows and 120 variables")
    parser.add_argument("--sparse", action="store_true", help="0/1 coefficients, 10%% set")
    parser.add_argument("--vars", type=int, nargs=2, default=(2, 7), metavar=("MIN", "MAX"),
                        help="range of the number of variables")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    failures = []
    checked_duals = 0
    statuses = {}
    with tempfile.TemporaryDirectory() as workdir:
        for index in range(1, args.count + 1):
            if args.transport:
                model = generate_transport(rng, index)
            else:
                model = generate(rng, index, tuple(args.rows), tuple(args.vars), args.sparse)
            model_path = os.path.join(workdir, "model.lpx")
            write_model_file(model, model_path)
            status, objective, glpk_rows, glpk_columns = solve_glpk(model, workdir)
            statuses[status] = statuses.get(status, 0) + 1
            compare_duals = status == OPTIMAL and nondegenerate(model, glpk_rows, glpk_columns)
            for program in args.programs:
                ours, value, duals, exit_status = solve_ours(
                    os.path.join(args.bin, program), model_path, os.path.join(workdir, "answer.lpx"))
                problems = []
                if exit_status != 0:
                    problems.append("exit status %d" % exit_status)
                if ours != status:
                    problems.append("status %s, glpsol %s" % (ours, status))
                elif status == OPTIMAL and abs(value - objective) > args.tolerance:
                    problems.append("Z %.4f, glpsol %.6f" % (value, objective))
                elif compare_duals:
                    checked_duals += 1
                    sign = 1.0 if model.sense == "max" else -1.0
                    for i, (_, _, dual) in glpk_rows.items():
                        if not abs(duals.get(i, float("nan")) - sign * dual) <= args.tolerance:
                            problems.append("row %d dual %s, glpsol %.6f" % (i, duals.get(i), dual))
                if problems:
                    failures.append((index, program, problems))
                    if args.keep:
                        os.makedirs(args.keep, exist_ok=True)
                        write_model_file(model, os.path.join(args.keep, "gen%d.lpx" % index))
    print("models: %d  glpsol statuses: %s  dual comparisons: %d"
          % (args.count, ", ".join("%s %d" % kv for kv in sorted(statuses.items())), checked_duals))
    for index, program, problems in failures:
        print("model %d, %s: %s" % (index, program, "; ".join(problems)))
    if failures:
        print("%d disagreements" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
