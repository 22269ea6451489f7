#!/usr/bin/env python3
"""Times whole-process runs of the solvers against glpsol, lp_solve and clp.

Several generated models per size and density (dense, 10 % and 2 % nonzeros)
are written as model files, in CPLEX LP format, in lp_solve's LP format and in
free MPS; every program solves each with display switch 0 several times. Each
repeat runs glpsol --lp, lp_solve and clp (COIN-OR CLP's command line, its own
choice of method) on the model, then every program just after them (the
machine's load changes them alike). The optimal values must agree. One table is
printed: model size, density, our median wall time per program, each
reference's, the median ratio of ours to it over the repeats, and the peak
memory of ours and glpsol's (maximum resident set size, from /usr/bin/time -v);
with --before, the same figures for another build. With --netlib, the netlib
LP models of the test data (simplex/tests/netlib/models, converted by lpxconv
as the netlib tests do) are timed alike, each reference reading the original
MPS file, and every answer is checked against the published optimum. A
closing "targets" section says, with the figure behind it, whether fastmex
is within 1.2x of clp and ahead of glpsol and lp_solve from 200x400 up at
every density, and the same on the netlib set, where every answer must be
right.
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
from pathlib import Path

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lpcommon", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "simplex", "tests", "netlib"))
import crosscheck  # noqa: E402
import netlib_check  # noqa: E402

SIZES = [(10, 10), (50, 50), (50, 100), (100, 200), (200, 400), (400, 800), (800, 1600)]
DENSITIES = {"dense": 1.0, "10%": 0.1, "2%": 0.02}
LP_SOLVE = "lp_solve"
CLP = "clp"
REFERENCES = ["glpsol", "lp_solve", "clp"]
# fastmex's targets: within this ratio of clp, ahead (below 1) of glpsol and
# lp_solve, from this many rows up.
CLP_TARGET = 1.2
TARGET_FROM_ROWS = 200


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


def write_mps_file(model, path):
    """The model in free MPS. An MPS objective is minimised: a max objective is
    written with every sign changed, so clp's optimum is the negative of ours."""
    sign = -1 if model.sense == "max" else 1
    lines = ["NAME %s" % model.title, "ROWS", " N obj"]
    kinds = {"<": "L", "=": "E", ">": "G"}
    lines += [" %s c%d" % (kinds[relation], i) for i, (_, relation, _) in enumerate(model.rows, 1)]
    lines.append("COLUMNS")
    for j in range(model.n):
        name = model.name(j)
        if model.costs[j]:
            lines.append(" %s obj %r" % (name, sign * model.costs[j]))
        for i, (coefficients, _, _) in enumerate(model.rows, 1):
            if coefficients[j]:
                lines.append(" %s c%d %r" % (name, i, coefficients[j]))
    lines.append("RHS")
    lines += [" rhs c%d %r" % (i, rhs) for i, (_, _, rhs) in enumerate(model.rows, 1) if rhs]
    if model.free:
        lines.append("BOUNDS")
        lines += [" FR bnd %s" % model.name(j) for j in model.free]
    lines.append("ENDATA")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def solve_clp(path):
    """clp's status and optimal value (in the sense of the MPS file)."""
    done = subprocess.run([CLP, path, "-solve"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, check=False)
    match = re.search(rb"Optimal objective\s+(\S+)", done.stdout)
    if match:
        return crosscheck.OPTIMAL, float(match.group(1))
    if re.search(rb"[Pp]rimal infeasible|PrimalInfeasible", done.stdout):
        return crosscheck.INFEASIBLE, None
    if re.search(rb"[Dd]ual infeasible|DualInfeasible", done.stdout):
        return crosscheck.UNBOUNDED, None
    return "no answer", None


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


def generate(rng, rows, columns, density, index):
    """A feasible, bounded model with "<", "=" and ">" rows, about `density`
    of its coefficients nonzero."""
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


def run_once(command, output=None):
    """Wall time in ms and peak memory in KiB of one run of `command`. The
    file it writes, `output`, is removed first, outside the timed span: every
    run writes a file that does not exist yet, as a first run does. Rewriting
    the previous repeat's file instead times the file system as much as the
    program: ext4 starts writing out a file emptied and written again when it
    is closed (auto_da_alloc), and the next repeat's emptying waits for that
    (9 ms of fastmex's 37 on fit1d, whose report is 14 MB; glpsol's report
    is a few KB)."""
    if output and os.path.exists(output):
        os.remove(output)
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v"] + command, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, check=False)
    elapsed = (time.perf_counter() - start) * 1000.0
    match = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    return elapsed, int(match.group(1)) if match else 0


def median_ratio(pairs, k):
    """The median over paired runs of ours / reference k."""
    return statistics.median(p[0] / p[k] for p in pairs)


def time_model(commands, programs, builds, repeats, times, peaks):
    """Runs the references' `commands` and then every program `repeats` times;
    appends (ours ms, glpsol ms, lp_solve ms, clp ms) to times[(label,
    program)] and keeps each program's peak memory and glpsol's."""
    for _ in range(repeats):
        reference_ms = []
        for name in REFERENCES:
            ms, kib = run_once(commands[name], commands.get("outputs", {}).get(name))
            reference_ms.append(ms)
            if name == "glpsol":
                peaks["glpsol"] = max(peaks.get("glpsol", 0), kib)
        for program in programs:
            for label, folder in builds:
                ours_ms, ours_kib = run_once(commands["ours"](os.path.join(folder, program)),
                                             commands.get("outputs", {}).get("ours"))
                times.setdefault((label, program), []).append(tuple([ours_ms] + reference_ms))
                peaks[(label, program)] = max(peaks.get((label, program), 0), ours_kib)


def table_heading(before):
    """The table's two heading lines; `before` adds the other build's columns."""
    heading = "| model | density | program | ours ms |"
    for name in REFERENCES:
        heading += " %s ms | ratio |" % name
    if before:
        heading += " before ms |" + "".join(" before ratio %s |" % name for name in REFERENCES)
    heading += " ours KiB | glpsol KiB | agree |"
    columns = 1 + 2 * len(REFERENCES) + ((1 + len(REFERENCES)) if before else 0) + 2
    return heading + "\n|---|---|---|" + "---:|" * columns + "---|"


def table_line(name, density, program, times, peaks, before, agree):
    """One line of the table; returns it and the median ratios to the references."""
    pairs = times[("", program)]
    ratios = {ref: median_ratio(pairs, k) for k, ref in enumerate(REFERENCES, 1)}
    line = "| %s | %s | %s | %.1f |" % (name, density, program,
                                         statistics.median(p[0] for p in pairs))
    for k, ref in enumerate(REFERENCES, 1):
        line += " %.1f | %.2f |" % (statistics.median(p[k] for p in pairs), ratios[ref])
    if before:
        old = times[("before ", program)]
        line += " %.1f |" % statistics.median(p[0] for p in old)
        line += "".join(" %.2f |" % median_ratio(old, k) for k in range(1, len(REFERENCES) + 1))
    line += " %d | %d | %s |" % (peaks[("", program)], peaks.get("glpsol", 0), agree)
    return line, ratios


def time_generated(args, programs, builds, work, findings):
    """The table of the generated models; appends (rows, density, program,
    ratios) to findings["generated"]; returns the number of disagreements."""
    rng = random.Random(args.seed)
    bad = 0
    lpx = os.path.join(work, "model.lpx")
    lp = os.path.join(work, "model.lp")
    lps = os.path.join(work, "model.lps")
    mps = os.path.join(work, "model.mps")
    answer = os.path.join(work, "answer.lpx")
    commands = {
        "glpsol": ["glpsol", "--lp", lp, "-o", os.path.join(work, "glpsol.out")],
        "lp_solve": [LP_SOLVE, "-S1", lps],
        "clp": [CLP, mps, "-solve"],
        "ours": lambda program: [program, lpx, answer, "0"],
        "outputs": {"glpsol": os.path.join(work, "glpsol.out"), "ours": answer},
    }
    for index, (rows, columns) in enumerate(SIZES):
        if not args.min_rows <= rows <= args.max_rows:
            continue
        for density in args.densities:
            times, peaks = {}, {}
            agree = {program: True for program in programs}
            for k in range(args.models):
                model = generate(rng, rows, columns, DENSITIES[density], index * 100 + k)
                crosscheck.write_model_file(model, lpx)
                status, objective, _, _ = crosscheck.solve_glpk(model, work)  # writes model.lp
                write_lp_solve_file(model, lps)
                write_mps_file(model, mps)
                lps_objective = solve_lp_solve(lps)
                clp_status, clp_objective = solve_clp(mps)
                # Four printed decimals, or nine significant digits on large optima.
                tolerance = max(1.0001e-4, 1e-9 * abs(objective or 0.0))
                sign = -1 if model.sense == "max" else 1
                references_agree = status != "optimal" or (
                    lps_objective is not None and abs(lps_objective - objective) <= tolerance
                    and clp_status == status and abs(sign * clp_objective - objective) <= tolerance)
                for program in programs:
                    ours, value = solve_ours(os.path.join(args.bin, program), lpx, answer)
                    agree[program] &= references_agree and ours == status and (
                        status != "optimal" or abs(value - objective) <= tolerance)
                time_model(commands, programs, builds, args.repeats, times, peaks)
            for program in programs:
                line, ratios = table_line("%dx%d" % (rows, columns), density, program, times,
                                          peaks, args.before, "yes" if agree[program] else "NO")
                findings["generated"].append((rows, density, program, ratios))
                bad += 0 if agree[program] else 1
                print(line)
                sys.stdout.flush()
    return bad


def netlib_reference_value(name, command, cwd):
    """A reference's answer on a netlib file: "infeasible", a value or ""."""
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL, check=False)
    text = done.stdout.decode("latin-1", "replace")
    if name == "lp_solve":
        match = re.search(r"Value of objective function:\s*(\S+)", text)
        infeasible = "infeasible" in text
    else:
        match = re.search(r"Optimal objective\s+(\S+)", text)
        infeasible = re.search(r"[Pp]rimal ?[Ii]nfeasible", text) is not None
    if match and not infeasible:
        return float(match.group(1))
    return netlib_check.INFEASIBLE if infeasible else ""


def netlib_right(value, published, constant):
    """An answer is right when it is the published optimum, with or without the
    objective constant that some readers add (e226's)."""
    if published == netlib_check.INFEASIBLE or value in ("", netlib_check.INFEASIBLE):
        return value == published
    return any(netlib_check.close_enough(value, published + c) for c in (0.0, constant, -constant))


def time_netlib(args, programs, builds, work, findings):
    """The table of the netlib models; appends (model, program, ours ms, the
    references' ms, right) to findings["netlib"]; returns the number of
    models a reference got wrong."""
    folder = Path(work) / "netlib"
    folder.mkdir()
    models = netlib_check.CI_SET if args.netlib_set == "ci" else list(netlib_check.PUBLISHED)
    bad = 0
    for model in models:
        error, constant, sign = netlib_check.convert(model, Path(args.bin), folder)
        if error:
            print("| %s | %s |" % (model, error))
            bad += 1
            continue
        published = netlib_check.PUBLISHED[model]
        mps = model + ".mps"
        commands = {  # the netlib files are fixed MPS: glpsol --mps, lp_solve -mps
            "glpsol": ["glpsol", "--mps", str(folder / mps), "-o", str(folder / "glpsol.out")],
            "lp_solve": [LP_SOLVE, "-mps", str(folder / mps), "-S1"],
            "clp": [CLP, str(folder / mps), "-solve"],
            "ours": lambda program: [program, str(folder / (model + ".lpx")),
                                     str(folder / "answer.lpx"), "0"],
            "outputs": {"glpsol": str(folder / "glpsol.out"), "ours": str(folder / "answer.lpx")},
        }
        glpsol_run = netlib_check.run_glpsol(folder, model,
                                             netlib_check.expectation(published, 1, constant), 600)
        references_right = glpsol_run.verdict == "right"
        for name, command in (("lp_solve", [LP_SOLVE, "-mps", str(folder / mps), "-S4"]),
                              ("clp", commands["clp"])):
            references_right &= netlib_right(netlib_reference_value(name, command, folder),
                                             published, constant)
        bad += 0 if references_right else 1
        times, peaks = {}, {}
        time_model(commands, programs, builds, args.repeats, times, peaks)
        for program in programs:
            run = netlib_check.run_program(program, Path(args.bin), folder, model,
                                           netlib_check.expectation(published, sign), 600)
            right = run.verdict == "right"
            agree = "yes" if right and references_right else (
                "NO (%s %s)" % (run.verdict, run.note) if not right else "NO (a reference)")
            line, _ = table_line(model, "netlib", program, times, peaks, args.before, agree)
            pairs = times[("", program)]
            findings["netlib"].append(
                (model, program, statistics.median(p[0] for p in pairs),
                 [statistics.median(p[k] for p in pairs) for k in range(1, len(REFERENCES) + 1)],
                 right))
            print(line)
            sys.stdout.flush()
    return bad


def print_targets(findings, args):
    """Whether fastmex meets its targets, with the figure behind each verdict."""
    generated = [(rows, density, ratios) for rows, density, program, ratios
                 in findings["generated"] if program == "fastmex" and rows >= TARGET_FROM_ROWS]
    netlib = [entry for entry in findings["netlib"] if entry[1] == "fastmex"]
    if not generated and not netlib:
        return
    print("\n### Targets\n")
    print("| target | figure | verdict |")
    print("|---|---|---|")

    def verdict(met):
        """The verdict's word."""
        return "met" if met else "missed"

    for ref, limit, wording in (("clp", CLP_TARGET, "within %.1fx of clp" % CLP_TARGET),
                                ("glpsol", 1.0, "ahead of glpsol"),
                                ("lp_solve", 1.0, "ahead of lp_solve")):
        for density in args.densities:
            cases = [(rows, ratios[ref]) for rows, d, ratios in generated if d == density]
            if not cases:
                continue
            worst_rows, worst = max(cases, key=lambda case: case[1])
            met = worst < limit if limit == 1.0 else worst <= limit
            print("| fastmex %s from %dx%d up, %s | largest median ratio %.2f (%dx%d) | %s |" % (
                wording, TARGET_FROM_ROWS, 2 * TARGET_FROM_ROWS, density, worst, worst_rows,
                2 * worst_rows, verdict(met)))
    if netlib:
        count = len(netlib)
        ours_total = sum(entry[2] for entry in netlib)
        for k, (ref, limit, wording) in enumerate(
                (("glpsol", 1.0, "ahead of glpsol"), ("lp_solve", 1.0, "ahead of lp_solve"),
                 ("clp", CLP_TARGET, "within %.1fx of clp" % CLP_TARGET))):
            index = REFERENCES.index(ref)
            total = sum(entry[3][index] for entry in netlib)
            ahead = sum(1 for entry in netlib if entry[2] / entry[3][index] < limit)
            ratio = ours_total / total
            met = ratio < limit if limit == 1.0 else ratio <= limit
            print("| fastmex %s on the netlib set (%d models) | %.0f ms against %.0f ms: "
                  "%.2f; %d of %d models within | %s |" % (
                      wording, count, ours_total, total, ratio, ahead, count, verdict(met)))
        right = sum(1 for entry in netlib if entry[4])
        whole = len(netlib_check.PUBLISHED)
        if right < count:
            said = "missed"
        else:
            said = verdict(True) if count == whole else "not run (the ci set: --netlib-set all)"
        print("| fastmex right on all %d netlib models | %d of %d right | %s |" % (
            whole, right, count, said))


def main():
    """Times what the command line asks for and prints the tables and the targets."""
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--before", help="folder of other builds of the programs, timed alike")
    parser.add_argument("--programs", nargs="+", default=["tabmex", "tabmex2", "revmex", "revmex2"])
    parser.add_argument("--repeats", type=int, default=3, help="runs per model")
    parser.add_argument("--models", type=int, default=3, help="generated models per size")
    parser.add_argument("--min-rows", type=int, default=0)
    parser.add_argument("--max-rows", type=int, default=800)
    parser.add_argument("--densities", nargs="+", choices=list(DENSITIES),
                        default=list(DENSITIES))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--netlib", action="store_true",
                        help="time the netlib models too (the programs need lpxconv beside them)")
    parser.add_argument("--netlib-set", choices=["ci", "all"], default="ci")
    parser.add_argument("--no-generated", action="store_true", help="only the netlib models")
    args = parser.parse_args()
    args.bin = os.path.abspath(args.bin)
    if args.before:
        args.before = os.path.abspath(args.before)
    programs = [p for p in args.programs if os.path.exists(os.path.join(args.bin, p))]
    builds = [("", args.bin)] + ([("before ", args.before)] if args.before else [])
    print("Medians of %d runs per model (%d models per size); ratio: the median of the ratios "
          "of ours to the reference run just before it; clp: `clp MODEL.mps -solve`." % (
              args.repeats, args.models, ))
    print(table_heading(args.before))
    findings = {"generated": [], "netlib": []}
    bad = 0
    with tempfile.TemporaryDirectory() as work:
        if not args.no_generated:
            bad += time_generated(args, programs, builds, work, findings)
        if args.netlib:
            bad += time_netlib(args, programs, builds, work, findings)
    print_targets(findings, args)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
