#!/usr/bin/env python3
"""Cross-checks goalmex against GLPK's glpsol on generated multi-objective models.

Each model is solved by goalmex through a pseudo-terminal dialogue (display
switch 1): pairwise answers, then three cycles of goals (the positive ideal
values, the middle of each range, and goals beyond the positive ideal). Then:
  - every positive and negative ideal value equals glpsol's optimum of that
    objective in its own and in the opposite direction;
  - a model that glpsol finds infeasible or unbounded in one of those solves
    ends with the matching MOLP message after the first such solve;
  - in every cycle, the attainment level gamma of the printed compromise
    (the largest shortfall divided by its weight, at least 0) equals glpsol's
    optimum of the goal attainment problem built from the printed weights and
    goals, and the compromise satisfies every constraint;
  - the final report repeats the last compromise.

usage: crosscheck_goal.py --program GOALMEX [--count N] [--seed S] [--keep DIR]
"""
import argparse
import importlib.util
import os
import random
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, HERE)
import drive_goalmex  # noqa: E402


def load_crosscheck():
    path = os.path.join(HERE, "..", "..", "..", "lpcommon", "tests", "crosscheck.py")
    spec = importlib.util.spec_from_file_location("crosscheck", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


cc = load_crosscheck()


class MultiModel:
    """Constraints as crosscheck.Model holds them, and several objectives."""

    def __init__(self, title, objectives, rows, free):
        self.title = title
        self.objectives = objectives  # list of (sense, costs)
        self.rows = rows
        self.free = free
        self.n = len(objectives[0][1])

    def single(self, sense, costs):
        return cc.Model(self.title, sense, costs, self.rows, self.free)


def write_model_file(model, path):
    base = model.single(*model.objectives[0])
    cc.write_objectives_model_file(base, model.objectives, path)


def generate(rng, index):
    """A generated model of two or three objectives; some get a redundant "=" row."""
    if rng.random() < 0.15:
        return generate_balanced_transport(rng, index)
    base = cc.generate(rng, index)
    rows = list(base.rows)
    equalities = [row for row in rows if row[1] == "="]
    if equalities and rng.random() < 0.5:
        rows.append(rng.choice(equalities))  # the same row twice: one of them is redundant
    k = rng.choice([2, 2, 3])
    objectives = []
    for _ in range(k):
        costs = [rng.choice([0, 1, 2, 3, -1, -2, 4, 0.5]) for _ in range(base.n)]
        objectives.append((rng.choice(["max", "min"]), costs))
    return MultiModel("Gen%d" % index, objectives, rows, base.free)


def generate_balanced_transport(rng, index):
    """Supply and demand rows written as "=" with equal totals: one row is redundant."""
    sources, sinks = rng.randint(2, 3), rng.randint(2, 3)
    supply = [rng.randint(5, 20) for _ in range(sources)]
    demand = [rng.randint(1, 10) for _ in range(sinks - 1)]
    demand.append(sum(supply) - sum(demand))
    if demand[-1] < 0:
        demand[-1], supply[0] = 0, supply[0] - demand[-1]
    arcs = [(i, j) for i in range(sources) for j in range(sinks)]
    rows = [([1 if a[0] == i else 0 for a in arcs], "=", supply[i]) for i in range(sources)]
    rows += [([1 if a[1] == j else 0 for a in arcs], "=", demand[j]) for j in range(sinks)]
    objectives = [("min", [rng.randint(1, 9) for _ in arcs]) for _ in range(2)]
    if rng.random() < 0.5:
        objectives.append(("max", [rng.randint(0, 5) for _ in arcs]))
    return MultiModel("Trans%d" % index, objectives, rows, [])


# --- the results file, display switch 1 ---

NUMBER = r"-?\d+\.\d+"


def numbers(text):
    return [float(x) for x in re.findall(NUMBER, text)]


def sections(text, heading):
    """The text after every occurrence of heading, up to the next heading line."""
    parts = text.split(heading)[1:]
    return [re.split(r"\n   \* ", part, maxsplit=1)[0] for part in parts]


def value_lines(section):
    """Numbers of the value lines of a table whose heads are names (no decimals)."""
    values = []
    for line in section.split("\n"):
        values += numbers(line) if re.search(NUMBER, line) else []
    return values


def parse_results(text):
    parsed = {}
    weight_section = sections(text, "   * weight *\n")
    parsed["weights"] = value_lines(weight_section[0]) if weight_section else []
    ideal = sections(text, "   * negative ideal and positive ideal values *\n")
    parsed["ideal"] = []
    if ideal:
        for line in ideal[0].split("\n"):
            match = re.match(r"^    Z\s*(\d+)\s+(%s)\s*(%s)$" % (NUMBER, NUMBER), line)
            if match:
                parsed["ideal"].append((float(match.group(2)), float(match.group(3))))
    parsed["goals"] = [value_lines(s) for s in sections(text, "   * goals by Decision Maker *\n")]
    parsed["compromises"] = [value_lines(s) for s in sections(text, "   * compromise solution *\n")]
    final = sections(text, "   * best compromised solution *\n")
    parsed["final"] = []
    parsed["names"] = []  # the variables in the model's order of first appearance
    if final:
        for line in final[0].split("\n"):
            match = re.match(r"^    (\S+)\s+(%s)$" % NUMBER, line)
            if match:
                parsed["names"].append(match.group(1))
                parsed["final"].append(float(match.group(2)))
        objectives = sections(text, "   * objective functions *\n")
        for line in objectives[-1].split("\n") if objectives else []:
            match = re.match(r"^    Z\s*\d+\s+(%s)$" % NUMBER, line)
            if match:
                parsed["final"].append(float(match.group(1)))
    return parsed


def close(a, b, tolerance):
    return abs(a - b) <= tolerance * max(1.0, abs(b))


def glpk_optimum(single, workdir):
    status, objective, _, _ = cc.solve_glpk(single, workdir)
    return status, objective


def goal_problem(model, weights, goals):
    """min gamma subject to the constraints and, per objective, Z + w gamma >= goal (max) or
    Z - w gamma <= goal (min); gamma is the last variable."""
    rows = [(list(c) + [0], rel, rhs) for c, rel, rhs in model.rows]
    for (sense, costs), w, g in zip(model.objectives, weights, goals):
        if sense == "max":
            rows.append((list(costs) + [w], ">", g))
        else:
            rows.append((list(costs) + [-w], "<", g))
    return cc.Model("Goal", "min", [0] * model.n + [1], rows, model.free)


def attainment(model, weights, goals, values):
    """gamma of a solution: the largest weighted shortfall, at least 0."""
    gamma = 0.0
    for (sense, _), w, g, z in zip(model.objectives, weights, goals, values):
        shortfall = g - z if sense == "max" else z - g
        gamma = max(gamma, shortfall / w)
    return gamma


def pairwise_answers(rng, k):
    if k == 2:
        return [rng.choice(["1", "2", "3", "5", "9", "-2", "-4", "0.5"])]
    # consistent answers, so the printed weights are the weights used
    p, q = rng.choice([1, 2, 3]), rng.choice([1, 2, 4])
    return ["%d" % p, "%d" % (p * q), "%d" % q]


def run_goalmex(program, model_path, workdir, steps):
    results = os.path.join(workdir, "answer.lpx")
    if os.path.exists(results):
        os.remove(results)
    session = drive_goalmex.Session(program, [model_path, results, "1"], workdir)
    try:
        for prompt, answer in steps:
            session.expect(prompt)
            session.answer(answer)
        status = session.finish()
    finally:
        session.close()
    with open(results, "rb") as f:
        return status, f.read().decode("ascii").replace("\r\n", "\n")


def check_model(program, model, rng, workdir, tally):
    """Returns a list of problems found with this model; counts what was seen in tally."""
    k, n = len(model.objectives), model.n
    model_path = os.path.join(workdir, "model.lpx")
    write_model_file(model, model_path)
    answers = pairwise_answers(rng, k)
    ahp = drive_goalmex.pairwise(k, answers)

    # glpsol: every objective in its own direction and in the opposite one
    solves = []
    for sense, costs in model.objectives:
        for direction in (sense, "min" if sense == "max" else "max"):
            solves.append(glpk_optimum(model.single(direction, costs), workdir))
    failing = next((s for s in solves if s[0] != cc.OPTIMAL), None)
    problems = []
    if failing is not None:
        tally[failing[0]] = tally.get(failing[0], 0) + 1
        status, text = run_goalmex(program, model_path, workdir, ahp)
        message = "\n\n   * %s MOLP problem *\n\n" % failing[0]
        if status != 0:
            problems.append("exit status %d" % status)
        if not text.endswith(message) or text.count("MOLP problem") != 1:
            problems.append("glpsol finds a solve %s; goalmex ends %r" % (failing[0], text[-60:]))
        if "pay-off table" in text:
            problems.append("pay-off tables after a failed ideal-value solve")
        return problems

    tally["solved"] = tally.get("solved", 0) + 1
    positive = [solves[2 * i][1] for i in range(k)]
    negative = [solves[2 * i + 1][1] for i in range(k)]
    cycles = [positive,
              [(p + q) / 2 for p, q in zip(positive, negative)],
              [p + (p - q) / 2 for p, q in zip(positive, negative)]]
    cycle_goals = [["%.4f" % g for g in goals] for goals in cycles]
    steps = list(ahp)
    for number, goals in enumerate(cycle_goals):
        steps += drive_goalmex.goals(goals)
        steps += drive_goalmex.end("y" if number == len(cycle_goals) - 1 else "n")
    status, text = run_goalmex(program, model_path, workdir, steps)
    if status != 0:
        problems.append("exit status %d" % status)
    if "MOLP problem" in text:
        problems.append("a MOLP message for a model glpsol solves in every direction")
        return problems
    parsed = parse_results(text)
    if len(parsed["ideal"]) != k:
        return problems + ["no ideal values in the results file"]
    for i, (low, high) in enumerate(parsed["ideal"]):
        if not close(high, positive[i], 1.0001e-4):
            problems.append("Z%d positive ideal %.4f, glpsol %.6f" % (i + 1, high, positive[i]))
        if not close(low, negative[i], 1.0001e-4):
            problems.append("Z%d negative ideal %.4f, glpsol %.6f" % (i + 1, low, negative[i]))
    weights = parsed["weights"]
    if len(weights) != k or len(parsed["compromises"]) != len(cycles) \
            or len(parsed["names"]) != n:
        return problems + ["weights or compromises missing from the results file"]
    for number, (goals, compromise) in enumerate(zip(parsed["goals"], parsed["compromises"]), 1):
        shown, z = compromise[:n], compromise[n:]
        x = [0.0] * n
        for name, value in zip(parsed["names"], shown):
            x[int(name[1:]) - 1] = value  # names are v1, v2, ...
        gamma = attainment(model, weights, goals, z)
        status, best = glpk_optimum(goal_problem(model, weights, goals), workdir)
        tolerance = 1e-4 / min(weights) + 1e-5 * abs(best or 0)
        seen = "gamma 0" if best is not None and abs(best) <= 1e-9 else "gamma > 0"
        tally[seen] = tally.get(seen, 0) + 1
        if status != cc.OPTIMAL or abs(gamma - best) > tolerance:
            problems.append("cycle %d: gamma %.6f, glpsol %s %s" % (number, gamma, status, best))
        for i, (coefficients, relation, rhs) in enumerate(model.rows, start=1):
            g = sum(a * v for a, v in zip(coefficients, x))
            slack = 1e-3 * (1 + sum(abs(a) for a in coefficients))
            if (relation == "<" and g > rhs + slack) or (relation == ">" and g < rhs - slack) \
                    or (relation == "=" and abs(g - rhs) > slack):
                problems.append("cycle %d: row %d not satisfied (%.4f %s %s)"
                                % (number, i, g, relation, rhs))
    if parsed["final"] != parsed["compromises"][-1]:
        problems.append("the final report is not the last compromise")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="folder to keep failing models in")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    rng = random.Random(args.seed)
    failures = 0
    tally = {}
    with tempfile.TemporaryDirectory() as workdir:
        for index in range(1, args.count + 1):
            model = generate(rng, index)
            try:
                problems = check_model(program, model, rng, workdir, tally)
            except drive_goalmex.Failure as failure:
                problems = [str(failure)]
            if problems:
                failures += 1
                print("model %d (%s): %s" % (index, model.title, "; ".join(problems)))
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                    write_model_file(model, os.path.join(args.keep, "%s.lpx" % model.title))
    print("models: %d (%s), disagreements: %d"
          % (args.count, ", ".join("%s %d" % kv for kv in sorted(tally.items())), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
