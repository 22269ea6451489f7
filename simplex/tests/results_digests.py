#!/usr/bin/env python3
"""Keeps every byte of the simplex programs' results files as it is.

A fixed-seed set of generated models (sparse, dense, degenerate, with free
variables, infeasible, unbounded, badly scaled, with costs above the Big-M
penalty, with dependent rows, transportation and assignment models) is solved
by each program with display switch 0 and 1. The SHA-256 of every results file
(its first 64 bits) and the exit status are compared with a stored list made
by the programs as they were before any change for speed, so a change of a
single byte anywhere fails.

    results_digests.py --bin DIR --digests FILE [--group NAME]   compare
    results_digests.py --bin DIR --digests FILE --write          make the list

The console output (the computing-time line) is not part of a results file.
A change that is meant to change results files writes the list anew (--write)
and says so; a change for speed never does.
"""
import argparse
import concurrent.futures
import hashlib
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lpcommon",
                                "tests"))
import crosscheck  # noqa: E402

PROGRAMS = ["tabmex", "tabmex2", "revmex", "revmex2"]


def unbounded(rng, index):
    """A mixed model without its bounding row, so many are unbounded."""
    model = crosscheck.generate(rng, index, (2, 8), (2, 9))
    rows = [row for row in model.rows if row[0] != [1] * model.n] or model.rows[:1]
    return crosscheck.Model("Ray%d" % index, model.sense, model.costs, rows, model.free)


def bounded_sparse(rows, columns):
    """Sparse models (0/1 coefficients, about one in ten set) that always keep
    the row bounding the sum of their variables, so that most end optimal."""

    def make(rng, index):
        model = crosscheck.generate(rng, index, rows, columns, sparse=True)
        box = [1] * model.n
        if not any(row[0] == box for row in model.rows):
            model.rows.append((box, "<", 4 * model.n + rng.randint(2, 9)))
        return model

    return make


def free_variables(rng, index):
    """A mixed model in which every second variable is free."""
    model = crosscheck.generate(rng, index, (3, 10), (3, 12))
    free = list(range(0, model.n, 2))
    return crosscheck.Model("Free%d" % index, model.sense, model.costs, model.rows, free)


def infeasible(rng, index):
    """A mixed model with a row that contradicts the bounding row."""
    model = crosscheck.generate(rng, index, (2, 8), (2, 9))
    rows = list(model.rows)
    total = rng.randint(20, 40)
    rows.append(([1] * model.n, "<", total))
    rows.insert(rng.randrange(len(rows) + 1), ([1] * model.n, ">", total + rng.randint(1, 5)))
    return crosscheck.Model("Infeasible%d" % index, model.sense, model.costs, rows, [])


def two_objectives(rng, index):
    """A mixed model with a second objective row, for duomex, which runs the
    revised passes on cost rows of its own."""
    model = crosscheck.generate(rng, index, (2, 10), (2, 12))
    second = [rng.choice([0, 1, 2, 3, -1, -2, 4]) for _ in range(model.n)]
    model.objectives = [(model.sense, model.costs), (rng.choice(["max", "min"]), second)]
    return model


# name: (number of models, maker of model `index`, the switches it is solved with
# [, the programs, when not the four simplex programs]).
# Switch 1 prints every tableau, so the largest models are solved with switch 0 only.
GROUPS = {
    "mixed": (60, lambda rng, i: crosscheck.generate(rng, i, (2, 12), (2, 14)), (0, 1)),
    "dense": (16, lambda rng, i: crosscheck.generate(rng, i, (10, 40), (20, 80)), (0,)),
    "sparse": (30, bounded_sparse((8, 20), (16, 40)), (0, 1)),
    "sparse-large": (16, bounded_sparse((20, 40), (40, 80)), (0,)),
    "free": (30, free_variables, (0, 1)),
    "infeasible": (20, infeasible, (0, 1)),
    "unbounded": (30, unbounded, (0, 1)),
    "degenerate": (30, lambda rng, i: crosscheck.degenerate(rng, i, (4, 24)), (0, 1)),
    "scaled": (30, crosscheck.scaled, (0, 1)),
    "large-costs": (30, crosscheck.large_costs, (0, 1)),
    "dependent": (30, crosscheck.dependent, (0, 1)),
    "transport": (12, lambda rng, i: crosscheck.degenerate_transport(rng, i, rng.randint(3, 6)),
                  (0, 1)),
    "assignment": (12, lambda rng, i: crosscheck.assignment(rng, i, rng.randint(3, 7)), (0, 1)),
    "bicriteria": (40, two_objectives, (0,), ["duomex"]),
}


def group_models(name):
    count, make, switches = GROUPS[name][:3]
    # One seed per group, so that a group can be run and changed on its own.
    rng = random.Random("%s-%d" % (name, 7))
    return [(index, make(rng, index), switches) for index in range(1, count + 1)]


def group_programs(name, programs):
    return GROUPS[name][3] if len(GROUPS[name]) > 3 else programs


def digest(program, model_path, workdir, switch):
    results = os.path.join(workdir, "answer-%s-%d.lpx" % (os.path.basename(program), switch))
    if os.path.exists(results):
        os.remove(results)
    # The console output is read and dropped; the standard input is empty.
    done = subprocess.run([program, model_path, results, str(switch)], capture_output=True,
                          input=b"", timeout=120)
    if not os.path.exists(results):
        return "status %d no-file" % done.returncode
    with open(results, "rb") as f:
        return "status %d %s" % (done.returncode, hashlib.sha256(f.read()).hexdigest()[:16])


def run_model(bin_dir, programs, name, index, model, switches):
    """The lines "group index program switch status N digest" of one model."""
    with tempfile.TemporaryDirectory() as workdir:
        model_path = os.path.join(workdir, "model.lpx")
        if hasattr(model, "objectives"):
            crosscheck.write_objectives_model_file(model, model.objectives, model_path)
        else:
            crosscheck.write_model_file(model, model_path)
        lines = []
        for program in programs:
            for switch in switches:
                result = digest(os.path.join(bin_dir, program), model_path, workdir, switch)
                lines.append("%s %d %s %d %s" % (name, index, program, switch, result))
        return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder of the solver programs")
    parser.add_argument("--digests", required=True, help="the stored list")
    parser.add_argument("--group", nargs="+", choices=sorted(GROUPS), help="groups to run (all)")
    parser.add_argument("--programs", nargs="+", default=PROGRAMS)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--write", action="store_true", help="write the list instead of comparing")
    args = parser.parse_args()
    groups = args.group or sorted(GROUPS)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(run_model, args.bin, group_programs(name, args.programs), name, index,
                            model, switches)
                for name in groups for index, model, switches in group_models(name)]
        lines = [line for job in jobs for line in job.result()]

    if args.write:
        with open(args.digests, "w") as out:
            out.write("# group model program switch exit-status sha256-of-results-file (64 bits)\n")
            out.write("\n".join(lines) + "\n")
        print("%d results files" % len(lines))
        return 0

    stored = {}
    with open(args.digests) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            key, _, value = line.rstrip("\n").partition(" status ")
            stored[key] = "status " + value
    changed = []
    for line in lines:
        key, _, value = line.partition(" status ")
        if stored.get(key) != "status " + value:
            changed.append("%s: %s, stored %s" % (key, "status " + value, stored.get(key, "none")))
    print("%d results files compared, %d changed" % (len(lines), len(changed)))
    for line in changed:
        print("changed: " + line)
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
