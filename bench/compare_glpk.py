#!/usr/bin/env python3
"""Times whole-process runs of the single-objective solvers against glpsol.

Several generated models per size are written as model files and in CPLEX LP
format; every program solves each with display switch 0 several times, each
run paired with a glpsol --lp run just before it (the machine's load changes
both alike). The optimal values must agree. One table is printed: model size,
density, our median wall time per program, glpsol's, the median ratio of the
pairs, and the peak memory of both (maximum resident set size, from
/usr/bin/time -v); with --before, the same figures for another build.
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

SIZES = [(10, 10), (50, 50), (50, 100), (100, 200), (200, 400), (400, 800)]


def generate(rng, rows, columns, sparse, index):
    """A feasible, bounded model with "<", "=" and ">" rows."""
    density = 0.1 if sparse else 1.0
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
    parser.add_argument("--max-rows", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    programs = [p for p in args.programs if os.path.exists(os.path.join(args.bin, p))]
    builds = [("", args.bin)] + ([("before ", args.before)] if args.before else [])
    rng = random.Random(args.seed)
    runs = args.models * args.repeats
    print("Medians of %d paired runs (%d models x %d runs); ratio: the median of the ratios of "
          "runs made one after the other." % (runs, args.models, args.repeats))
    heading = "| size | density | program | ours ms | glpsol ms | ratio |"
    if args.before:
        heading += " before ms | before ratio |"
    print(heading + " ours KiB | glpsol KiB | agree |")
    print("|---|---|---|" + "---:|" * (3 + (2 if args.before else 0) + 2) + "---|")
    bad = 0
    with tempfile.TemporaryDirectory() as work:
        for index, (rows, columns) in enumerate(SIZES):
            if not args.min_rows <= rows <= args.max_rows:
                continue
            for sparse in (False, True):
                times = {}  # (build label, program) -> list of (ours ms, glpsol ms)
                peaks = {}
                glpk_peak = 0
                agree = {program: True for program in programs}
                for k in range(args.models):
                    model = generate(rng, rows, columns, sparse, index * 100 + k)
                    lpx = os.path.join(work, "model.lpx")
                    crosscheck.write_model_file(model, lpx)
                    status, objective, _, _ = crosscheck.solve_glpk(model, work)
                    lp = os.path.join(work, "model.lp")
                    answer = os.path.join(work, "answer.lpx")
                    for program in programs:
                        ours, value, _, _ = crosscheck.solve_ours(
                            os.path.join(args.bin, program), lpx, answer)
                        # Four printed decimals, or nine significant digits on large optima.
                        tolerance = max(1.0001e-4, 1e-9 * abs(objective or 0.0))
                        agree[program] &= ours == status and (
                            status != "optimal" or abs(value - objective) <= tolerance)
                    for _ in range(args.repeats):
                        for program in programs:
                            for label, folder in builds:
                                glpk_ms, glpk_kib = run_once(
                                    ["glpsol", "--lp", lp, "-o", os.path.join(work, "glpsol.out")])
                                glpk_peak = max(glpk_peak, glpk_kib)
                                ours_ms, ours_kib = run_once(
                                    [os.path.join(folder, program), lpx, answer, "0"])
                                times.setdefault((label, program), []).append((ours_ms, glpk_ms))
                                peaks[(label, program)] = max(peaks.get((label, program), 0),
                                                              ours_kib)
                for program in programs:
                    pairs = times[("", program)]
                    line = "| %dx%d | %s | %s | %.1f | %.1f | %.2f |" % (
                        rows, columns, "10%" if sparse else "dense", program,
                        statistics.median(p[0] for p in pairs), statistics.median(p[1] for p in pairs),
                        statistics.median(p[0] / p[1] for p in pairs))
                    if args.before:
                        before = times[("before ", program)]
                        line += " %.1f | %.2f |" % (statistics.median(p[0] for p in before),
                                                   statistics.median(p[0] / p[1] for p in before))
                    line += " %d | %d | %s |" % (peaks[("", program)], glpk_peak,
                                                 "yes" if agree[program] else "NO")
                    bad += 0 if agree[program] else 1
                    print(line)
                    sys.stdout.flush()
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
