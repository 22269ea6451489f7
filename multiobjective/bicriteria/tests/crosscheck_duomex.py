#!/usr/bin/env python3
"""Cross-checks duomex against GLPK's glpsol on generated two-objective models.

The models have "<", "=" and ">" rows, negative right-hand sides, free
variables, and max and min objectives in every combination. For each model
glpsol finds the best and the worst value of both objectives; duomex must
agree:
  - no feasible solution: three infeasible messages and nothing after them;
  - objective 1 unbounded: the unbounded message ends the report;
  - objective 2 unbounded: the walk ends with its own unbounded message;
  - otherwise the negative ideal values equal glpsol's worst values (where
    bounded; an unbounded worst value gives the unbounded message), Z*1 and
    Z*2 equal glpsol's optima of objective 1 and 2.
The recorded solutions are checked through walk_trace, which runs the same
solves and walk: every solution satisfies the constraints and has the
objective values it is listed with, and no feasible solution has a better
Z1 at the same or a better Z2, nor a better Z2 at the same or a better Z1
(two more glpsol solves per solution). Along the solutions that the walk
records after its pivots Z1 never improves and Z2 never worsens.

Balanced transportation models (--transport N) add models whose "=" rows
hold one redundant row.

Small bounded models whose first objective has several optima (--optima N)
are also checked against every vertex of their feasible set, worked out
exactly here: every recorded solution is a vertex whose objective values no
other vertex or mix of vertices dominates, E1 is the best for objective 2 of
the optima of objective 1, and every corner of the nondominated edge in
objective space is recorded.

usage: crosscheck_duomex.py --bin BIN_DIR --trace WALK_TRACE [--count N]
                            [--transport N] [--optima N] [--seed S]
"""
import argparse
import importlib.util
import itertools
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "crosscheck", os.path.join(HERE, "..", "..", "..", "lpcommon", "tests", "crosscheck.py"))
cc = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(cc)

TOLERANCE = 1.0001e-4  # four printed decimals against glpsol's values
STEP_TOLERANCE = 1e-7  # monotonicity of the walk, feasibility of a solution

INFEASIBLE_MESSAGE = "* infeasible BLP problem *"
UNBOUNDED_MESSAGE = "* unbounded BLP problem *"
WALK_UNBOUNDED_MESSAGE = "* unbounded BLP problem 2 *"
NUMBER = re.compile(r"-?\d+\.\d{4}")


class TwoObjectiveModel:
    def __init__(self, base, senses, costs):
        self.base = base  # a crosscheck.Model: its rows and free variables
        self.senses = senses  # [sense 1, sense 2], "max" or "min"
        self.costs = costs  # [costs 1, costs 2]

    def single(self, d, sense=None, extra_rows=()):
        """Objective d alone as a crosscheck.Model, optionally in the other sense."""
        return cc.Model(self.base.title, sense or self.senses[d], self.costs[d],
                        list(self.base.rows) + list(extra_rows), self.base.free)


def generate(rng, index):
    base = cc.generate(rng, index)
    second = [rng.choice([0, 1, 2, 3, -1, -2, 4, 5]) for _ in range(base.n)]
    senses = [base.sense, rng.choice(["max", "min"])]
    return TwoObjectiveModel(base, senses, [base.costs, second])


def generate_transport(rng, index):
    """A balanced transportation model: every row "=", total supply equal to
    total demand, so one row is redundant and its artificial column stays
    basic at 0."""
    sources, sinks = rng.randint(2, 4), rng.randint(2, 4)
    supply = [rng.randint(2, 20) for _ in range(sources)]
    demand = [1] * sinks
    for _ in range(sum(supply) - sinks):
        demand[rng.randrange(sinks)] += 1
    arcs = [(i, j) for i in range(sources) for j in range(sinks)]
    rows = [([1 if a[0] == i else 0 for a in arcs], "=", supply[i]) for i in range(sources)]
    rows += [([1 if a[1] == j else 0 for a in arcs], "=", demand[j]) for j in range(sinks)]
    costs = [[rng.randint(1, 9) for _ in arcs] for _ in (0, 1)]
    base = cc.Model("Trans%d" % index, "min", costs[0], rows, [])
    return TwoObjectiveModel(base, ["min", rng.choice(["min", "max"])], costs)


def generate_several_optima(rng, index):
    """A small bounded model whose objective 1 has an edge or a face of optima:
    objective 1 a multiple of a "<" row, two variables with the same column in
    the rows and in objective 1, or objective 1 blind to some variables. Some
    models add ">" and "=" rows through a feasible point, or repeat a row."""
    n = rng.randint(2, 4)
    point = [rng.randint(0, 3) for _ in range(n)]

    def through_point(relation):
        coefficients = [rng.choice([0, 0, 1, 1, 2, 3, -1]) for _ in range(n)]
        activity = sum(a * x for a, x in zip(coefficients, point))
        slack = 0 if relation == "=" else rng.randint(0, 4)
        return (coefficients, relation, activity + slack if relation == "<" else activity - slack)

    rows = [through_point("<") for _ in range(rng.randint(0, 2))]
    rows.append(([rng.choice([1, 1, 2]) for _ in range(n)], "<", sum(point) + rng.randint(2, 8)))
    for relation in (">", "="):
        if rng.random() < 0.3:
            rows.append(through_point(relation))
    if rng.random() < 0.2:
        rows.append(rng.choice(rows))
    kind = rng.choice(["row", "twin", "blind"])
    if kind == "row":
        limits = [r for r in rows if r[1] == "<"]
        first = [rng.choice([1, 2]) * a for a in rng.choice(limits)[0]]
    else:
        first = [rng.choice([1, 2, 3]) for _ in range(n)]
        j, k = rng.sample(range(n), 2)
        if kind == "twin":  # column k repeats column j
            rows = [(c[:k] + [c[j]] + c[k + 1:], rel, rhs) for c, rel, rhs in rows]
            first[k] = first[j]
        else:
            first[k] = 0
    second = [rng.choice([-2, -1, 0, 1, 2, 3]) for _ in range(n)]
    senses = [rng.choice(["max", "min"]), rng.choice(["max", "min"])]
    costs = [first if senses[0] == "max" else [-a for a in first],
             second if senses[1] == "max" else [-a for a in second]]
    base = cc.Model("Optima%d" % index, senses[0], costs[0], rows, [])
    return TwoObjectiveModel(base, senses, costs)


def solve_exactly(planes):
    """The point where the given (coefficients, rhs) planes meet, in
    fractions; None when they do not meet in a single point."""
    n = len(planes)
    a = [list(c) + [b] for c, b in planes]
    for col in range(n):
        pivot = next((r for r in range(col, n) if a[r][col] != 0), None)
        if pivot is None:
            return None
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(n):
            if r != col and a[r][col] != 0:
                f = a[r][col] / a[col][col]
                a[r] = [x - f * y for x, y in zip(a[r], a[col])]
    return tuple(a[r][n] / a[r][r] for r in range(n))


def vertices(model):
    """Every vertex of the feasible set of a model without free variables: the
    feasible points where n independent rows or bounds x_j >= 0 are tight."""
    n = model.base.n
    rows = [([Fraction(a) for a in c], rel, Fraction(rhs)) for c, rel, rhs in model.base.rows]
    planes = [(c, rhs) for c, _, rhs in rows]
    planes += [([Fraction(int(i == j)) for i in range(n)], Fraction(0)) for j in range(n)]
    found = set()
    for subset in itertools.combinations(planes, n):
        x = solve_exactly(subset)
        if x is None or any(v < 0 for v in x):
            continue
        activity = [sum(a * v for a, v in zip(c, x)) for c, _, _ in rows]
        if all((g <= rhs) if rel == "<" else (g >= rhs) if rel == ">" else (g == rhs)
               for g, (_, rel, rhs) in zip(activity, rows)):
            found.add(x)
    return sorted(found)


def efficient(p, images):
    """Whether the objective values p (maximisation form) maximise Z1 + t Z2
    over `images` for some t > 0: exactly the points that no feasible point
    dominates, for the feasible set is the hull of the vertices."""
    low, high = Fraction(0), None  # t > 0, t >= every lower bound, t <= high
    for v in images:
        a, b = p[0] - v[0], p[1] - v[1]  # a + t b >= 0
        if b > 0:
            low = max(low, -a / b)
        elif b < 0:
            high = a / -b if high is None else min(high, a / -b)
        elif a < 0:
            return False
    return high is None or (high > 0 and low <= high)


def frontier_corners(images):
    """The corners of the nondominated edge: from the best Z1 (then Z2) on,
    each next corner the one losing least Z1 per unit of Z2 gained, the
    farthest of those on one line."""
    current = max(images)
    corners = [current]
    while True:
        ahead = [v for v in images if v[1] > current[1]]
        if not ahead:
            return corners
        current = min(ahead, key=lambda v: ((current[0] - v[0]) / (v[1] - current[1]), -v[1]))
        corners.append(current)


def check_vertices(model, solutions, tally):
    """The recorded solutions against the vertices of a bounded model."""
    points = vertices(model)
    if not points:
        return []
    signs = [1 if s == "max" else -1 for s in model.senses]
    images = {x: tuple(signs[d] * sum(Fraction(a) * v for a, v in zip(model.costs[d], x))
                       for d in (0, 1)) for x in points}
    values = sorted(set(images.values()))
    best = max(values)
    if sum(1 for v in values if v[0] == best[0]) > 1:
        tally["several optima"] += 1
    problems = []
    recorded = []
    for k, (kind, _, _, x) in enumerate(solutions, start=1):
        near = [p for p in points if max(abs(float(a) - b) for a, b in zip(p, x)) <= 1e-6]
        if not near:
            problems.append("E%d (%s) %s is not a vertex" % (k, kind, x))
            continue
        image = images[near[0]]
        recorded.append(image)
        if not efficient(image, values):
            problems.append("E%d (%s) Z (%s, %s) is dominated" % (k, kind, image[0], image[1]))
        if k == 1 and image != best:
            problems.append("E1 Z (%s, %s), the best of the optima of objective 1 is (%s, %s)"
                            % (image + best))
    for corner in frontier_corners(values):
        if corner not in recorded:
            problems.append("corner Z (%s, %s) is not recorded" % corner)
    return problems


def write_model_file(model, path):
    objectives = [(model.senses[d], model.costs[d]) for d in (0, 1)]
    cc.write_objectives_model_file(model.base, objectives, path)


def glpk_value(lp_model, workdir):
    status, objective, _, _ = cc.solve_glpk(lp_model, workdir)
    return status, objective


def read_report(path):
    with open(path, "rb") as f:
        return f.read().decode("ascii", "replace").replace("\r\n", "\n")


def listed_solutions(report):
    """The value lines of the nondominated listing, continuation lines joined."""
    start = report.index("* nondominated solutions *")
    end = report.index("* negative ideal and positive ideal values *")
    solutions, current = [], None
    for line in report[start:end].split("\n"):
        if line.startswith("    E"):
            current = [float(v) for v in NUMBER.findall(line[10:])]
            solutions.append(current)
        elif current is not None and line.startswith("          ") and line.strip():
            current.extend(float(v) for v in NUMBER.findall(line))
        else:
            current = None
    return solutions


def ideal_values(report):
    """{d: (negative ideal, positive ideal)} from the report."""
    values = {}
    block = report[report.index("* negative ideal and positive ideal values *"):]
    for match in re.finditer(r"^    Z\s+(\d)\s+(-?\d+\.\d{4})\s*(-?\d+\.\d{4})$", block, re.M):
        values[int(match.group(1))] = (float(match.group(2)), float(match.group(3)))
        if len(values) == 2:
            break
    return values


def read_trace(text):
    trace = {"solutions": []}
    for line in text.split("\n"):
        parts = line.split()
        if not parts:
            continue
        if parts[0] == "status":
            trace["status"] = parts[1]
        elif parts[0] == "names":
            trace["names"] = parts[1:]
        elif parts[0] == "worst":
            trace["worst"] = [float(parts[1]), float(parts[2])]
        elif parts[0] == "solution":
            values = [float(v) for v in parts[3:]]
            trace["solutions"].append((parts[2], values[0], values[1], values[2:]))
    return trace


def row_activity(coefficients, x):
    return sum(a * v for a, v in zip(coefficients, x))


def feasible(model, x):
    for j, v in enumerate(x):
        if j not in model.base.free and v < -STEP_TOLERANCE:
            return False
    for coefficients, relation, rhs in model.base.rows:
        g = row_activity(coefficients, x)
        scale = STEP_TOLERANCE * (1 + abs(rhs))
        if relation == "<" and g > rhs + scale:
            return False
        if relation == ">" and g < rhs - scale:
            return False
        if relation == "=" and abs(g - rhs) > scale:
            return False
    return True


def better_value_exists(model, d, z, workdir):
    """Whether a feasible solution reaches the other objective at least as
    well as z does and objective d (0 or 1) better (z in maximisation form)."""
    other = 1 - d
    # sign * c x >= z of the other objective, in the sense of its own coefficients.
    if model.senses[other] == "max":
        row = (model.costs[other], ">", z[other] - STEP_TOLERANCE)
    else:
        row = (model.costs[other], "<", -z[other] + STEP_TOLERANCE)
    status, best = glpk_value(model.single(d, extra_rows=[row]), workdir)
    if status != cc.OPTIMAL:
        return status == cc.UNBOUNDED
    best_max_form = best if model.senses[d] == "max" else -best
    return best_max_form > z[d] + TOLERANCE


def check_model(model, args, workdir, tally, vertex_check=False):
    problems = []
    model_path = os.path.join(workdir, "model.lpx")
    results_path = os.path.join(workdir, "answer.lpx")
    trace_results = os.path.join(workdir, "trace.lpx")
    write_model_file(model, model_path)

    opposite = {"max": "min", "min": "max"}
    best, worst = [], []
    for d in (0, 1):
        best.append(glpk_value(model.single(d), workdir))
        worst.append(glpk_value(model.single(d, opposite[model.senses[d]]), workdir))

    if os.path.exists(results_path):
        os.remove(results_path)
    done = subprocess.run([os.path.join(args.bin, "duomex"), model_path, results_path, "0"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=60)
    if done.returncode != 0:
        return ["exit status %d" % done.returncode]
    report = read_report(results_path)
    echo_end = report.index("S.T.")
    after_echo = report[echo_end:]
    infeasible_count = after_echo.count(INFEASIBLE_MESSAGE)
    unbounded_count = after_echo.count(UNBOUNDED_MESSAGE)
    listing = "* nondominated solutions *" in report
    worst_unbounded = [worst[d][0] == cc.UNBOUNDED for d in (0, 1)]

    if best[0][0] == cc.INFEASIBLE:
        tally["infeasible"] += 1
        if infeasible_count != 3 or unbounded_count or listing:
            problems.append("glpsol infeasible; duomex %d infeasible, %d unbounded messages%s"
                            % (infeasible_count, unbounded_count,
                               ", a listing" if listing else ""))
        return problems
    if infeasible_count:
        problems.append("%d infeasible messages for a feasible model" % infeasible_count)
    expected_unbounded = sum(worst_unbounded) + (1 if best[0][0] == cc.UNBOUNDED else 0)
    if unbounded_count != expected_unbounded:
        problems.append("%d unbounded messages, glpsol gives %d unbounded solves"
                        % (unbounded_count, expected_unbounded))
    tally["worst unbounded"] += sum(worst_unbounded)
    if best[0][0] == cc.UNBOUNDED:
        tally["Z1 unbounded"] += 1
        if listing or not report.rstrip().endswith(UNBOUNDED_MESSAGE):
            problems.append("objective 1 unbounded, but the report does not end there")
        return problems
    if best[0][0] != cc.OPTIMAL:
        return problems + ["glpsol status %s" % best[0][0]]

    trace_run = subprocess.run([args.trace, model_path, trace_results], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=60)
    trace = read_trace(trace_run.stdout.decode("ascii", "replace"))
    # The reader numbers the variables in the order the file first names them.
    order = [trace["names"].index(model.base.name(j)) if model.base.name(j) in trace["names"]
             else None for j in range(model.base.n)]
    solutions = [(kind, z1, z2, [x[i] if i is not None else 0.0 for i in order])
                 for kind, z1, z2, x in trace["solutions"]]

    tally["solutions"] += len(solutions)
    tally["tie solutions"] += sum(1 for s in solutions if s[0] == "tie")
    if best[1][0] == cc.UNBOUNDED:
        tally["Z2 unbounded"] += 1
        if listing or not report.rstrip().endswith(WALK_UNBOUNDED_MESSAGE):
            problems.append("objective 2 unbounded, but the walk does not end with its message")
    elif not listing:
        problems.append("no nondominated listing")
    else:
        ideal = ideal_values(report)
        for d in (0, 1):
            if abs(ideal[d + 1][1] - best[d][1]) > TOLERANCE:
                problems.append("Z*%d %.4f, glpsol optimum %.6f" % (d + 1, ideal[d + 1][1],
                                                                    best[d][1]))
            if worst[d][0] == cc.OPTIMAL and abs(ideal[d + 1][0] - worst[d][1]) > TOLERANCE:
                problems.append("Z-%d %.4f, glpsol worst value %.6f" % (d + 1, ideal[d + 1][0],
                                                                        worst[d][1]))
        listed = listed_solutions(report)
        if len(listed) != len(solutions):
            problems.append("%d listed solutions, %d traced" % (len(listed), len(solutions)))
        else:
            signs = [1 if s == "max" else -1 for s in model.senses]
            for k, (row, (_, z1, z2, x)) in enumerate(zip(listed, trace["solutions"]), start=1):
                traced = x + [signs[0] * z1, signs[1] * z2]
                if any(abs(a - b) > TOLERANCE for a, b in zip(row, traced)):
                    problems.append("E%d listed %s, traced %s" % (k, row, traced))

    previous = None
    checked = set()
    for k, (kind, z1, z2, x) in enumerate(solutions, start=1):
        signs = [1 if s == "max" else -1 for s in model.senses]
        if not feasible(model, x):
            problems.append("E%d (%s) is not feasible: %s" % (k, kind, x))
        for d, z in ((0, z1), (1, z2)):
            value = signs[d] * row_activity(model.costs[d], x)
            if abs(value - z) > STEP_TOLERANCE * (1 + abs(z)):
                problems.append("E%d Z%d %.6f, its values give %.6f" % (k, d + 1, z, value))
        if args.dominance and (z1, z2) not in checked:
            checked.add((z1, z2))
            for d in (0, 1):
                if better_value_exists(model, d, (z1, z2), workdir):
                    problems.append("E%d (%s) is dominated: Z%d can improve" % (k, kind, d + 1))
        if kind != "pivot":
            continue
        if previous is not None:
            if z1 > previous[0] + STEP_TOLERANCE:
                problems.append("Z1 improves at E%d: %.6f after %.6f" % (k, z1, previous[0]))
            if z2 < previous[1] - STEP_TOLERANCE:
                problems.append("Z2 worsens at E%d: %.6f after %.6f" % (k, z2, previous[1]))
        previous = (z1, z2)
    if vertex_check and listing:
        problems += check_vertices(model, solutions, tally)
    return problems


def report_tally(total, tally, failures):
    """Prints the counts and every model that disagreed; returns the exit status."""
    print("models: %d  %s" % (total, ", ".join("%s %d" % kv for kv in tally.items())))
    for index, problems in failures:
        print("model %s: %s" % (index, "; ".join(problems)))
    if failures:
        print("%d models disagree" % len(failures))
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder of duomex")
    parser.add_argument("--trace", required=True, help="the walk_trace test helper")
    parser.add_argument("--count", type=int, default=150)
    parser.add_argument("--transport", type=int, default=0,
                        help="balanced transportation models checked after the others")
    parser.add_argument("--optima", type=int, default=0,
                        help="models whose objective 1 has several optima, checked last")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-dominance", dest="dominance", action="store_false",
                        help="skip the glpsol solve per recorded solution")
    parser.add_argument("--keep", help="folder to keep failing models in")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    failures = []
    tally = dict.fromkeys(["infeasible", "Z1 unbounded", "Z2 unbounded", "worst unbounded",
                           "solutions", "tie solutions", "several optima"], 0)
    total = args.count + args.transport + args.optima
    with tempfile.TemporaryDirectory() as workdir:
        for index in range(1, total + 1):
            if index <= args.count:
                model = generate(rng, index)
            elif index <= args.count + args.transport:
                model = generate_transport(rng, index)
            else:
                model = generate_several_optima(rng, index)
            problems = check_model(model, args, workdir, tally,
                                   vertex_check=index > args.count + args.transport)
            if problems:
                failures.append((index, problems))
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                    write_model_file(model, os.path.join(args.keep, "gen%d.lpx" % index))
    return report_tally(total, tally, failures)


if __name__ == "__main__":
    sys.exit(main())
