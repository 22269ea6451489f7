#!/usr/bin/env python3
"""Times whole-process runs of the single-objective solvers against glpsol.

Each generated model is written as a model file and in CPLEX LP format; every
program solves it with display switch 0 several times, glpsol --lp likewise.
The optimal values must agree. One table is printed: model size, density,
our median wall time per program, glpsol's, the ratio, and the peak memory of
both (maximum resident set size, from /usr/bin/time -v).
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


def timed(command, repeats):
    """Median wall time in ms and peak memory in KiB of `command`."""
    times, peak = [], 0
    for _ in range(repeats):
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-v"] + command, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, check=False)
        times.append((time.perf_counter() - start) * 1000.0)
        match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
        if match:
            peak = max(peak, int(match.group(1)))
    return statistics.median(times), peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--programs", nargs="+", default=["tabmex", "tabmex2", "revmex", "revmex2"])
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--max-rows", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    programs = [p for p in args.programs if os.path.exists(os.path.join(args.bin, p))]
    rng = random.Random(args.seed)
    print("| size | density | program | ours ms | glpsol ms | ratio | ours KiB | glpsol KiB | agree |")
    print("|---|---|---|---:|---:|---:|---:|---:|---|")
    bad = 0
    with tempfile.TemporaryDirectory() as work:
        for index, (rows, columns) in enumerate(SIZES):
            if rows > args.max_rows:
                continue
            for sparse in (False, True):
                model = generate(rng, rows, columns, sparse, index)
                lpx = os.path.join(work, "model.lpx")
                crosscheck.write_model_file(model, lpx)
                status, objective, _, _ = crosscheck.solve_glpk(model, work)
                lp = os.path.join(work, "model.lp")
                glpk_ms, glpk_kib = timed(["glpsol", "--lp", lp, "-o", os.path.join(work, "glpsol.out")],
                                            args.repeats)
                for program in programs:
                    path = os.path.join(args.bin, program)
                    answer = os.path.join(work, "answer.lpx")
                    ours_ms, ours_kib = timed([path, lpx, answer, "0"], args.repeats)
                    ours, value, _, _ = crosscheck.solve_ours(path, lpx, answer)
                    # Four printed decimals, or nine significant digits on large optima.
                    tolerance = max(1.0001e-4, 1e-9 * abs(objective or 0.0))
                    agree = ours == status and (status != "optimal" or abs(value - objective) <= tolerance)
                    bad += 0 if agree else 1
                    print("| %dx%d | %s | %s | %.1f | %.1f | %.2f | %d | %d | %s |" % (
                        rows, columns, "10%" if sparse else "dense", program, ours_ms, glpk_ms,
                        ours_ms / glpk_ms, ours_kib, glpk_kib,
                        "yes" if agree else "NO (%s %s, glpsol %s %s)" % (ours, value, status, objective)))
                    sys.stdout.flush()
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
