#!/usr/bin/env python3
"""Cross-checks wendix on generated two-objective models against the exact
vertex enumeration of the duomex cross-check, against glpsol, and against
duomex itself.

  - Small models without free variables: every vertex of the feasible set is
    worked out in fractions; wendix's points must be exactly the corners of
    the nondominated frontier of their images, in order, each once. No vertex
    means the model is infeasible, which wendix must say.
  - Other models (free variables, transportation models): the statuses
    agree with glpsol, and the frontier's ends are glpsol's optima.
  - An objective that wendix calls unbounded is unbounded for glpsol.
  - duomex on the same model (and on duomex's own test models): when it
    lists solutions, wendix lists a frontier, and every solution duomex
    records lies on it, at one of its points or on the edge between two
    neighbours.

usage: crosscheck_wendix.py --wendix WENDIX --duomex DUOMEX [--models DIR]
                            [--count N] [--transport N] [--optima N] [--seed S]
"""
import argparse
import glob
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "bicriteria", "tests"))
import crosscheck_duomex as cd  # noqa: E402
cc = cd.cc

TOLERANCE = 1.0001e-4  # four printed decimals
NUMBER = re.compile(r"-?\d+\.\d{4}")
UNBOUNDED = re.compile(r"\* unbounded problem: Z\s+(\d)")


def generate_small(rng, index):
    """A model small enough to enumerate its vertices, any rows and senses."""
    base = cc.generate(rng, index, rows_range=(2, 5), vars_range=(2, 4))
    senses = [base.sense, rng.choice(["max", "min"])]
    second = [rng.choice([0, 1, 2, 3, -1, -2, 4, 5]) for _ in range(base.n)]
    return cd.TwoObjectiveModel(base, senses, [base.costs, second])


def run(program, model_path, results):
    if os.path.exists(results):
        os.remove(results)
    done = subprocess.run([program, model_path, results, "0"], stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    return done.returncode, cd.read_report(results) if os.path.exists(results) else ""


def wendix_answer(report):
    """("infeasible"|"unbounded d"|"frontier", [(Z1, Z2), ...] in the model's sign)."""
    if "* infeasible problem" in report:
        return "infeasible", []
    match = UNBOUNDED.search(report)
    if match:
        return "unbounded %s" % match.group(1), []
    block = report[report.index("* nondominated extreme points *"):
                   report.index("* weights for which each point is optimal *")]
    rows = []
    for line in block.split("\n"):
        if line.startswith("    E"):
            rows.append([float(v) for v in NUMBER.findall(line[10:])])
        elif rows and line.startswith("          ") and line.strip():
            rows[-1].extend(float(v) for v in NUMBER.findall(line))
    return "frontier", [tuple(r[-2:]) for r in rows]


def near(a, b):
    return all(abs(float(x) - float(y)) <= TOLERANCE * (1 + abs(float(y))) for x, y in zip(a, b))


def max_form(model, z):
    return tuple(z[d] if model.senses[d] == "max" else -z[d] for d in (0, 1))


def on_frontier(p, points):
    """Whether p lies at a point of the frontier or on an edge between two
    neighbours (all in maximisation form, Z1 falling)."""
    if any(near(p, q) for q in points):
        return True
    for a, b in zip(points, points[1:]):
        if b[0] - TOLERANCE <= p[0] <= a[0] + TOLERANCE:
            along = (a[0] - p[0]) / (a[0] - b[0])
            expected = a[1] + along * (b[1] - a[1])
            if abs(p[1] - expected) <= TOLERANCE * (1 + abs(expected)) * 10:
                return True
    return False


def glpk_status(model, d, workdir):
    status, value = cd.glpk_value(model.single(d), workdir)
    return status, value


def check_against_vertices(model, answer, points):
    vertices = cd.vertices(model)
    if not vertices:
        return [] if answer == "infeasible" else ["no vertex, wendix says %s" % answer]
    if answer != "frontier":
        return None  # an unbounded objective: glpsol decides
    signs = [1 if s == "max" else -1 for s in model.senses]
    images = sorted({tuple(signs[d] * sum(Fraction(a) * v for a, v in zip(model.costs[d], x))
                           for d in (0, 1)) for x in vertices})
    corners = cd.frontier_corners(images)
    found = [max_form(model, p) for p in points]
    if len(found) != len(corners) or not all(near(f, c) for f, c in zip(found, corners)):
        return ["wendix lists %s, the corners of the frontier are %s"
                % (found, [tuple(float(v) for v in c) for c in corners])]
    return []


def check_against_glpk(model, answer, points, workdir):
    problems = []
    results = [glpk_status(model, d, workdir) for d in (0, 1)]
    statuses = [s for s, _ in results]
    if cc.INFEASIBLE in statuses:
        expected = "infeasible"
    elif statuses[0] == cc.UNBOUNDED:
        expected = "unbounded 1"
    elif statuses[1] == cc.UNBOUNDED:
        expected = "unbounded 2"
    else:
        expected = "frontier"
    if answer != expected:
        return ["wendix says %s, glpsol %s" % (answer, statuses)]
    if answer == "frontier":
        if not near([points[0][0]], [results[0][1]]):
            problems.append("E1 Z1 %s, glpsol's optimum %s" % (points[0][0], results[0][1]))
        if not near([points[-1][1]], [results[1][1]]):
            problems.append("last Z2 %s, glpsol's optimum %s" % (points[-1][1], results[1][1]))
    return problems


def check_duomex(duomex, model_path, model_for_signs, answer, points, workdir):
    status, report = run(duomex, model_path, os.path.join(workdir, "duomex.lpx"))
    if status != 0 or "* nondominated solutions *" not in report:
        return [], 0
    if answer != "frontier":
        return ["duomex lists solutions, wendix says %s" % answer], 0
    frontier = [max_form(model_for_signs, p) for p in points]
    problems = []
    solutions = cd.listed_solutions(report)
    for k, values in enumerate(solutions, start=1):
        z = max_form(model_for_signs, values[-2:])
        if not on_frontier(z, frontier):
            problems.append("duomex E%d Z %s is not on the frontier %s" % (k, z, frontier))
    return problems, len(solutions)


class Senses:
    """The objective senses of a model file, for the duomex check of given files."""

    def __init__(self, path):
        with open(path, "rb") as f:
            text = f.read().decode("ascii", "replace")
        self.senses = re.findall(r"^\s*(max|min)\b", text, re.M)[:2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wendix", required=True)
    parser.add_argument("--duomex", required=True)
    parser.add_argument("--models", help="a folder of two-objective model files for duomex's check")
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--transport", type=int, default=0)
    parser.add_argument("--optima", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    failures = []
    tally = dict.fromkeys(["vertex checks", "infeasible", "unbounded", "frontiers", "points",
                           "duomex solutions"], 0)
    with tempfile.TemporaryDirectory() as workdir:
        model_path = os.path.join(workdir, "model.lpx")
        results = os.path.join(workdir, "answer.lpx")
        total = args.count + args.transport + args.optima
        for index in range(1, total + 1):
            if index <= args.count:
                model = generate_small(rng, index)
            elif index <= args.count + args.transport:
                model = cd.generate_transport(rng, index)
            else:
                model = cd.generate_several_optima(rng, index)
            cd.write_model_file(model, model_path)
            status, report = run(args.wendix, model_path, results)
            if status != 0:
                failures.append((index, ["wendix ended with status %d" % status]))
                continue
            answer, points = wendix_answer(report)
            tally["frontiers" if answer == "frontier" else answer.split()[0]] += 1
            tally["points"] += len(points)
            problems = None
            small = not model.base.free and model.base.n <= 4
            if small:
                tally["vertex checks"] += 1
                problems = check_against_vertices(model, answer, points)
            if problems is None or not small:
                problems = check_against_glpk(model, answer, points, workdir)
            more, listed = check_duomex(args.duomex, model_path, model, answer, points, workdir)
            tally["duomex solutions"] += listed
            if problems + more:
                failures.append((index, problems + more))
        for path in sorted(glob.glob(os.path.join(args.models or "", "*.lpx"))) if args.models else []:
            senses = Senses(path)
            if len(senses.senses) != 2:
                continue
            status, report = run(args.wendix, path, results)
            answer, points = wendix_answer(report) if status == 0 else ("status %d" % status, [])
            problems, listed = check_duomex(args.duomex, path, senses, answer, points, workdir)
            tally["duomex solutions"] += listed
            if problems:
                failures.append((os.path.basename(path), problems))
    return cd.report_tally(total, tally, failures)


if __name__ == "__main__":
    sys.exit(main())
