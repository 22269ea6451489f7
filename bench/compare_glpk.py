#!/usr/bin/env python3
"""Times whole-process runs of the single-objective solvers against glpsol and lp_solve.

Several generated models per size are written as model files, in CPLEX LP
format and in lp_solve's LP format; every program solves each with display
switch 0 several times, each run paired with a glpsol --lp run and an
lp_solve run just before it (the machine's load changes them alike). The
optimal values must agree. One table is printed: model size, density, our
median wall time per program, glpsol's, the median ratio of the pairs, the
same for lp_solve, and the peak memory of ours and glpsol's (maximum resident
set size, from /usr/bin/time -v); with --before, the same figures for another
build.
"""
import argparse
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lpcommon", "tests"))
import crosscheck  # noqa: E402

SIZES = [(10, 10), (50, 50), (50, 100), (100, 200), (200, 400), (400, 800), (800, 1600)]
LP_SOLVE = "lp_solve"


def write_lp_solve_file(model, path):
    """The model in lp_solve's own LP format (variables are nonnegative unless declared free)."""
    def terms(coefficients):
        parts = ["%+d %s" % (a, model.name(j)) for j, a in enumerate(coefficients) if a != 0]
        return " ".join(parts) if parts else "0 %s" % model.name(0)

    lines = ["%s: %s;" % (model.sense, terms(model.costs))]
    for i, (coefficients, relation, rhs) in enumerate(model.rows, start=1):
        op = {"<": "<=", "=": "=", ">": ">="}[relation]
        lines.append("c%d: %s %s %s;" % (i, terms(coefficients), op, rhs))
    if model.free:
        lines.append("free %s;" % ", ".join(model.name(j) for j in model.free))
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def solve_ours(program, lpx, answer):
    """Our status and optimal value; the large models take longer than the
    tests' time limit, so the program runs here without one."""
    if os.path.exists(answer):
        os.remove(answer)
    subprocess.run([program, lpx, answer, "0"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, check=False)
    with open(answer, "rb") as f:
        text = f.read().decode("ascii", "replace").replace("\r\n", "\n")
    if "* unbounded LP problem *" in text:
        return crosscheck.UNBOUNDED, None
    if "* infeasible LP problem *" in text:
        return crosscheck.INFEASIBLE, None
    after_objective = False
    for line in text.split("\n"):
        after_objective |= "* objective function *" in line
        match = crosscheck.Z_LINE.match(line)
        if match and after_objective:
            return crosscheck.OPTIMAL, float(match.group(1))
    return "no report", None


def solve_lp_solve(path):
    """lp_solve's optimal value, or None when it reports none."""
    done = subprocess.run([LP_SOLVE, "-S4", path], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, check=False)
    match = re.search(rb"Value of objective function:\s*(\S+)", done.stdout)
    return float(match.group(1)) if match else None


DENSITIES = {"dense": 1.0, "10%": 0.1, "2%": 0.02}


def generate(rng, rows, columns, density, index):
    """A feasible, bounded model with "<", "=" and ">" rows, each coefficient
    nonzero with chance `density`."""
    point = [rng.randint(0, 3) for _ in range(columns)]
    model_rows = []
    for _ in range(rows):
        coefficients = [rng.randint(1, 9) if rng.random() < density else 0 for _ in range(columns)]
        if not any(coefficients):
            coefficients[rng.randrange(columns)] = 1
        relation = rng.choice(["<", "<", "<", "=", ">"])
        activity = sum(a * x for a, x in zip(coefficients, point))
        slack = rng.randint(1, 10)
        rhs = activity if relation == "=" else activity + slack if relation == "<" else activity - slack
        model_rows.append((coefficients, relation, rhs))
    model_rows.append(([1] * columns, "<", sum(point) + 10))
    costs = [rng.randint(1, 9) for _ in range(columns)]
    return crosscheck.Model("Bench%d" % index, "max", costs, model_rows, [])


def run_once(command):
    """Wall time in ms and peak memory in KiB of one run of `command`."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v"] + command, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, check=False)
    elapsed = (time.perf_counter() - start) * 1000.0
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    return elapsed, int(match.group(1)) if match else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--before", help="folder of other builds of the programs, timed alike")
    parser.add_argument("--programs", nargs="+", default=["tabmex", "tabmex2", "revmex", "revmex2"])
    parser.add_argument("--repeats", type=int, default=3, help="paired runs per model")
    parser.add_argument("--models", type=int, default=3, help="generated models per size")
    parser.add_argument("--min-rows", type=int, default=0)
    parser.add_argument("--max-rows", type=int, default=800)
    parser.add_argument("--densities", nargs="+", choices=list(DENSITIES), default=["dense", "10%"])
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    programs = [p for p in args.programs if os.path.exists(os.path.join(args.bin, p))]
    builds = [("", args.bin)] + ([("before ", args.before)] if args.before else [])
    rng = random.Random(args.seed)
    runs = args.models * args.repeats
    print("Medians of %d paired runs (%d models x %d runs); ratio: the median of the ratios of "
          "runs made one after the other." % (runs, args.models, args.repeats))
    heading = "| size | density | program | ours ms | glpsol ms | ratio | lp_solve ms | ratio |"
    if args.before:
        heading += " before ms | before ratio | before ratio lp_solve |"
    print(heading + " ours KiB | glpsol KiB | agree |")
    print("|---|---|---|" + "---:|" * (5 + (3 if args.before else 0) + 2) + "---|")
    bad = 0
    with tempfile.TemporaryDirectory() as work:
        for index, (rows, columns) in enumerate(SIZES):
            if not args.min_rows <= rows <= args.max_rows:
                continue
            for density_label, density in DENSITIES.items():
                if density_label not in args.densities:
                    continue
                times = {}  # (build label, program) -> list of (ours ms, glpsol ms, lp_solve ms)
                peaks = {}
                glpk_peak = 0
                agree = {program: True for program in programs}
                for k in range(args.models):
                    model = generate(rng, rows, columns, density, index * 100 + k)
                    lpx = os.path.join(work, "model.lpx")
                    crosscheck.write_model_file(model, lpx)
                    status, objective, _, _ = crosscheck.solve_glpk(model, work)
                    lp = os.path.join(work, "model.lp")
                    lps = os.path.join(work, "model.lps")
                    write_lp_solve_file(model, lps)
                    lps_objective = solve_lp_solve(lps)
                    answer = os.path.join(work, "answer.lpx")
                    for program in programs:
                        ours, value = solve_ours(os.path.join(args.bin, program), lpx, answer)
                        # Four printed decimals, or nine significant digits on large optima.
                        tolerance = max(1.0001e-4, 1e-9 * abs(objective or 0.0))
                        agree[program] &= ours == status and (
                            status != "optimal" or abs(value - objective) <= tolerance)
                        agree[program] &= status != "optimal" or (
                            lps_objective is not None and abs(lps_objective - objective) <= tolerance)
                    for _ in range(args.repeats):
                        for program in programs:
                            for label, folder in builds:
                                glpk_ms, glpk_kib = run_once(
                                    ["glpsol", "--lp", lp, "-o", os.path.join(work, "glpsol.out")])
                                glpk_peak = max(glpk_peak, glpk_kib)
                                lps_ms, _ = run_once([LP_SOLVE, "-S1", lps])
                                ours_ms, ours_kib = run_once(
                                    [os.path.join(folder, program), lpx, answer, "0"])
                                times.setdefault((label, program), []).append((ours_ms, glpk_ms, lps_ms))
                                peaks[(label, program)] = max(peaks.get((label, program), 0),
                                                              ours_kib)
                for program in programs:
                    pairs = times[("", program)]
                    line = "| %dx%d | %s | %s | %.1f | %.1f | %.2f | %.1f | %.2f |" % (
                        rows, columns, density_label, program,
                        statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs),
                        statistics.median(p[0] / p[1] for p in pairs),
                        statistics.median(p[2] for p in pairs),
                        statistics.median(p[0] / p[2] for p in pairs))
                    if args.before:
                        before = times[("before ", program)]
                        line += " %.1f | %.2f | %.2f |" % (
                            statistics.median(p[0] for p in before),
                            statistics.median(p[0] / p[1] for p in before),
                            statistics.median(p[0] / p[2] for p in before))
                    line += " %d | %d | %s |" % (peaks[("", program)], glpk_peak,
                                                 "yes" if agree[program] else "NO")
                    bad += 0 if agree[program] else 1
                    print(line)
                    sys.stdout.flush()
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
