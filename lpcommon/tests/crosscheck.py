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
import decimal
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
    """|value| written out in full as a decimal, without an exponent."""
    text = format(decimal.Decimal(repr(float(abs(value)))), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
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


def scaled(rng, index):
    """A badly scaled model: every row and every column carries its own power
    of ten, so coefficients and right-hand sides run from 1e-4 to 1e5."""
    model = generate(rng, index, (3, 6), (3, 7))
    row_scale = [10.0 ** rng.randint(-2, 2) for _ in model.rows]
    column_scale = [10.0 ** rng.randint(-2, 3) for _ in range(model.n)]
    rows = []
    for (coefficients, relation, rhs), r in zip(model.rows, row_scale):
        # With x_j = y_j / s_j the model's feasible point stays feasible.
        rows.append(([float(repr(a * r * s)) for a, s in zip(coefficients, column_scale)],
                     relation, float(repr(rhs * r))))
    costs = [float(repr(c * s)) for c, s in zip(model.costs, column_scale)]
    return Model("Scaled%d" % index, model.sense, costs, rows, model.free)


def large_costs(rng, index):
    """Costs far above the Big-M penalty on models with ">" and "=" rows."""
    model = generate(rng, index, (2, 6), (2, 7))
    costs = [c * 10 ** rng.randint(3, 5) for c in model.costs]
    return Model("Costly%d" % index, model.sense, costs, model.rows, model.free)


def dependent(rng, index):
    """Duplicate rows and rows that are sums of others, often as "=" rows."""
    model = generate(rng, index, (2, 5), (2, 6))
    rows = list(model.rows)
    for _ in range(rng.randint(1, 3)):
        a, b = rng.choice(model.rows), rng.choice(model.rows)
        if rng.random() < 0.5 or a[1] != "=" or b[1] != "=":
            rows.insert(rng.randrange(len(rows) + 1), a)
        else:
            combined = [x + y for x, y in zip(a[0], b[0])]
            rows.insert(rng.randrange(len(rows) + 1), (combined, "=", a[2] + b[2]))
    return Model("Dependent%d" % index, model.sense, model.costs, rows, model.free)


def degenerate(rng, index, rows_range):
    """Many rows through the origin and repeated ratios: a vertex where many
    rows meet, the ground on which the simplex method cycles."""
    m = rng.randint(*rows_range)
    n = rng.randint(max(2, m // 2), m + 5)
    rows = []
    for i in range(m):
        coefficients = [rng.choice([0, 0, 1, -1, 2, -2, 3, -3]) for _ in range(n)]
        relation = rng.choice(["<", "<", ">"]) if i % 3 else "<"
        rhs = 0 if rng.random() < 0.8 else rng.randint(1, 3)
        rows.append((coefficients, relation, rhs if relation == "<" else 0))
    rows.append(([1] * n, "<", rng.randint(1, 4)))
    costs = [rng.choice([0, 1, 2, 3, -1, -2, 5]) for _ in range(n)]
    return Model("Degenerate%d" % index, rng.choice(["max", "min"]), costs, rows, [])


def degenerate_transport(rng, index, size):
    """A balanced transportation model whose demands are its supplies in
    another order, so many partial sums coincide: the classic degenerate case
    of the method (and one "=" row is redundant)."""
    supply = [rng.randint(1, 4) * 5 for _ in range(size)]
    demand = list(supply)
    rng.shuffle(demand)
    pairs = [(i, j) for i in range(size) for j in range(size)]
    rows = []
    for i in range(size):
        rows.append(([1 if p[0] == i else 0 for p in pairs], "=", supply[i]))
    for j in range(size):
        rows.append(([1 if p[1] == j else 0 for p in pairs], "=", demand[j]))
    costs = [rng.randint(1, 9) for _ in pairs]
    return Model("DTrans%d" % index, "min", costs, rows, [])


def assignment(rng, index, size):
    """An assignment problem: every row total 1, every basis degenerate."""
    pairs = [(i, j) for i in range(size) for j in range(size)]
    rows = []
    for i in range(size):
        rows.append(([1 if p[0] == i else 0 for p in pairs], "=", 1))
    for j in range(size):
        rows.append(([1 if p[1] == j else 0 for p in pairs], rng.choice(["=", "<"]), 1))
    costs = [rng.randint(1, 20) for _ in pairs]
    return Model("Assign%d" % index, rng.choice(["min", "max"]), costs, rows, [])


WIDE_SIZES = (1e10, 1e12, 1e16)


def wide_rhs(rng, index, workdir):
    """A generated model that glpsol finds optimal or infeasible, its costs a
    thousand times larger (so that 1e-6 of Z shows in the printed decimals),
    with one more row that never binds: the sum of the variables (and, for
    an "=" row, of a new variable) at most 1e10, 1e12 or 1e16, as a "<", "="
    or ">" row. Its slack is then a basic value of that size at every
    basis, and every other row must still be met beside its own terms."""
    while True:
        base = generate(rng, index, (3, 8), (3, 9))
        base.free = []  # a free variable could make the sum negative and the row bind
        if solve_glpk(base, workdir)[0] in (OPTIMAL, INFEASIBLE):
            break
    size = WIDE_SIZES[index % len(WIDE_SIZES)]
    relation = "<=>"[(index // len(WIDE_SIZES)) % 3]
    costs = [1000 * c for c in base.costs]
    n = base.n
    if relation == "<":
        rows = base.rows + [([1] * n, "<", size)]
    elif relation == ">":
        rows = base.rows + [([-1] * n, ">", -size)]
    else:
        costs.append(0)
        rows = [(a + [0], r, b) for a, r, b in base.rows] + [([1] * (n + 1), "=", size)]
    return Model("Wide%d" % index, base.sense, costs, rows, [])


def solve_glpk(model, workdir, exact=False):
    lp = os.path.join(workdir, "model.lp")
    sol = os.path.join(workdir, "model.sol")
    write_lp_file(model, lp)
    subprocess.run(["glpsol", "--lp", lp, "--nopresol"] + (["--exact"] if exact else []) + ["-w", sol],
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
VALUE_LINE = re.compile(r"^    (\S+)\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s*$")
ROW_LINE = re.compile(r"^    G\s*(\d+)\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s+(-?\d+\.\d{4})\s*$")


def solve_ours(program, model_path, results_path):
    if os.path.exists(results_path):
        os.remove(results_path)
    done = subprocess.run([program, model_path, results_path, "0"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=60)
    with open(results_path, "rb") as f:
        text = f.read().decode("ascii", "replace").replace("\r\n", "\n")
    if "* unbounded LP problem *" in text:
        return UNBOUNDED, None, ({}, {}), done.returncode
    if "* infeasible LP problem *" in text:
        return INFEASIBLE, None, ({}, {}), done.returncode
    objective, duals, values = None, {}, {}
    after_objective = False
    for line in text.split("\n"):
        if "* objective function *" in line:
            after_objective = True
        match = VALUE_LINE.match(line)
        if match and not after_objective:
            values[match.group(1)] = float(match.group(2))
        match = Z_LINE.match(line)
        if match and after_objective and objective is None:
            objective = float(match.group(1))
        match = ROW_LINE.match(line)
        if match:
            duals[int(match.group(1))] = float(match.group(5))
    result = OPTIMAL if objective is not None else "no report"
    return result, objective, (duals, values), done.returncode


def row_violations(model, values):
    """The rows that the reported solution breaks, allowing for the rounding
    of the printed values to four decimals."""
    # A variable with no coefficient anywhere is not in the model file at all.
    unused = [all(row[0][j] == 0 for row in model.rows) and model.costs[j] == 0
              for j in range(model.n)]
    x = [values.get(model.name(j), 0.0 if unused[j] else float("nan")) for j in range(model.n)]
    broken = []
    for i, (coefficients, relation, rhs) in enumerate(model.rows, start=1):
        activity = sum(a * v for a, v in zip(coefficients, x))
        slack = 0.5001e-4 * sum(abs(a) for a in coefficients) + 1e-9 * abs(rhs)
        if (relation != ">" and activity > rhs + slack) or (relation != "<" and
                                                          activity < rhs - slack) or activity != activity:
            broken.append(i)
    for j in range(model.n):
        if j not in model.free and x[j] < 0:
            broken.append("x%d<0" % (j + 1))
    return broken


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
    parser.add_argument("--family", choices=["mixed", "scaled", "large-costs", "dependent",
                                             "degenerate", "degenerate-transport", "assignment",
                                             "wide-rhs"],
                        default="mixed", help="the kind of model to generate")
    parser.add_argument("--relative", type=float, default=1e-9,
                        help="share of |Z| added to the tolerance of optimal values and duals")
    parser.add_argument("--exact", action="store_true", help="glpsol in exact arithmetic")
    parser.add_argument("--vars", type=int, nargs=2, default=(2, 7), metavar=("MIN", "MAX"),
                        help="range of the number of variables")
    args = parser.parse_args()

    def tolerance(expected):
        # Four printed decimals, and the last digits of a large value.
        return args.tolerance + args.relative * abs(expected)

    rng = random.Random(args.seed)
    failures = []
    checked_duals = 0
    statuses = {}
    with tempfile.TemporaryDirectory() as workdir:
        for index in range(1, args.count + 1):
            if args.transport:
                model = generate_transport(rng, index)
            elif args.family == "scaled":
                model = scaled(rng, index)
            elif args.family == "large-costs":
                model = large_costs(rng, index)
            elif args.family == "dependent":
                model = dependent(rng, index)
            elif args.family == "degenerate":
                model = degenerate(rng, index, tuple(args.rows))
            elif args.family == "degenerate-transport":
                model = degenerate_transport(rng, index, rng.randint(*args.rows) // 2)
            elif args.family == "assignment":
                model = assignment(rng, index, rng.randint(*args.rows) // 2)
            elif args.family == "wide-rhs":
                model = wide_rhs(rng, index, workdir)
            else:
                model = generate(rng, index, tuple(args.rows), tuple(args.vars), args.sparse)
            model_path = os.path.join(workdir, "model.lpx")
            write_model_file(model, model_path)
            status, objective, glpk_rows, glpk_columns = solve_glpk(model, workdir, args.exact)
            statuses[status] = statuses.get(status, 0) + 1
            compare_duals = status == OPTIMAL and nondegenerate(model, glpk_rows, glpk_columns)
            for program in args.programs:
                ours, value, (duals, values), exit_status = solve_ours(
                    os.path.join(args.bin, program), model_path, os.path.join(workdir, "answer.lpx"))
                problems = []
                if exit_status != 0:
                    problems.append("exit status %d" % exit_status)
                if ours != status:
                    problems.append("status %s, glpsol %s" % (ours, status))
                elif status == OPTIMAL and abs(value - objective) > tolerance(objective):
                    problems.append("Z %.4f, glpsol %.6f" % (value, objective))
                elif status == OPTIMAL and row_violations(model, values):
                    problems.append("rows broken: %s" % row_violations(model, values))
                elif compare_duals:
                    checked_duals += 1
                    sign = 1.0 if model.sense == "max" else -1.0
                    for i, (_, _, dual) in glpk_rows.items():
                        if not abs(duals.get(i, float("nan")) - sign * dual) <= tolerance(dual):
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
