#!/usr/bin/env python3
"""Checks lpxconv against GLPK's glpsol, in both directions.

export     generated models and the example models, converted to CPLEX LP, free
           MPS and fixed MPS, solve in glpsol (--lp, --freemps, --mps) to the
           optimum revmex2 finds for the model file (an MPS file holds a max
           objective with its signs changed); a fixed MPS file says so in its
           first line.
import     generated models with bounds, ranged rows and free variables are
           read by glpsol and written back with --wlp, --wfreemps and --wmps;
           each written file, converted to a model file, solves in revmex2 to
           the optimum glpsol finds for that same file.
roundtrip  model file -> LP, free MPS or fixed MPS -> model file solve to the
           same optimum as the model file itself.
netlib     hand-written fixed MPS files (glpsol --mps) import and solve.
integer    generated integer models (MPS with MARKER runs and BV, LI and UI
           bounds; LP with General, Integer and Binary sections) converted to
           a model file and from there to LP and MPS again: glpsol's integer
           optimum is the same for the file read and for both files written.

Statuses (optimal, infeasible, unbounded) must agree everywhere.
"""
import argparse
import glob
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "lpcommon", "tests"))
import crosscheck  # noqa: E402  (the project's model generator and revmex2 driver)

OPTIMAL, INFEASIBLE, UNBOUNDED = crosscheck.OPTIMAL, crosscheck.INFEASIBLE, crosscheck.UNBOUNDED


def glpsol(kind, path, workdir, extra=()):
    """Status and optimal value of glpsol on a file; kind is lp, freemps or mps."""
    sol = os.path.join(workdir, "glpk.sol")
    if os.path.exists(sol):
        os.remove(sol)
    subprocess.run(["glpsol", "--" + kind, path, "--nopresol", "-w", sol] + list(extra),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    if not os.path.exists(sol):
        return "glpsol could not read the file", None
    with open(sol) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0] == "s":
                primal, dual, value = parts[4], parts[5], float(parts[6])
                if primal == "f" and dual == "f":
                    return OPTIMAL, value
                if primal in ("n", "i"):
                    return INFEASIBLE, None
                if primal == "f" and dual == "n":
                    return UNBOUNDED, None
                return "glpk:%s%s" % (primal, dual), None
    return "no status line", None


def glpsol_mip(kind, path, workdir):
    """Status and integer optimum of glpsol on a file with integer columns."""
    sol = os.path.join(workdir, "glpk_mip.sol")
    if os.path.exists(sol):
        os.remove(sol)
    subprocess.run(["glpsol", "--" + kind, path, "-w", sol], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False, timeout=120)
    if not os.path.exists(sol):
        return "glpsol could not read the file", None
    with open(sol) as f:
        for line in f:
            parts = line.split()
            if parts[:2] == ["s", "mip"]:
                if parts[4] == "o":
                    return OPTIMAL, float(parts[5])
                if parts[4] == "n":
                    return INFEASIBLE, None
                return "glpk:%s" % parts[4], None
            if parts[:2] == ["s", "bas"]:
                return "no integer columns", None
    return "no status line", None


def lpxconv(args, source, target, extra=()):
    done = subprocess.run([args.lpxconv] + list(extra) + [source, target], capture_output=True,
                          text=True, stdin=subprocess.DEVNULL, timeout=60)
    return done.returncode, done.stderr


def ours(args, model_path, workdir):
    status, value, _, exit_status = crosscheck.solve_ours(
        args.revmex2, model_path, os.path.join(workdir, "answer.lpx"))
    if exit_status != 0:
        return "exit status %d" % exit_status, None
    return status, value


def agree(expected, found, tolerance=1.0001e-4):
    """Both (status, value) pairs say the same, values to the four printed decimals."""
    if expected[0] != found[0]:
        return False
    return expected[0] != OPTIMAL or abs(expected[1] - found[1]) <= tolerance + 1e-9 * abs(
        expected[1])


STATUSES = {}


def check(failures, label, expected, found):
    STATUSES[expected[0]] = STATUSES.get(expected[0], 0) + 1
    if not agree(expected, found):
        failures.append("%s: expected %s, found %s" % (label, expected, found))


def negated(result):
    status, value = result
    return status, (-value if value is not None else None)


# --- export -------------------------------------------------------------------------------


def export_one(args, model_path, sense, workdir, failures, label):
    expected = ours(args, model_path, workdir)
    lp, mps = os.path.join(workdir, "export.lp"), os.path.join(workdir, "export.mps")
    fixed = os.path.join(workdir, "export_fixed.mps")
    for target, extra in ((lp, ()), (mps, ()), (fixed, ("--to", "fixed-mps"))):
        status, errors = lpxconv(args, model_path, target, extra)
        if status != 0:
            failures.append("%s: lpxconv to %s exit %d: %s" % (label, target, status, errors))
            return
    check(failures, label + " as LP", expected, glpsol("lp", lp, workdir))
    for kind, path, what in (("freemps", mps, " as MPS"), ("mps", fixed, " as fixed MPS")):
        found = glpsol(kind, path, workdir)
        check(failures, label + what, expected, negated(found) if sense == "max" else found)
    with open(fixed) as f:
        first = f.readline()
    if not first.startswith("* Problem: ") or "(fixed MPS" not in first:
        failures.append("%s: the fixed MPS file does not say so in its first line: %r"
                        % (label, first))


def export_checks(args, rng, workdir, failures):
    model_path = os.path.join(workdir, "model.lpx")
    for index in range(1, args.count + 1):
        model = crosscheck.generate(rng, index)
        crosscheck.write_model_file(model, model_path)
        export_one(args, model_path, model.sense, workdir, failures, "generated model %d" % index)
    for path in sorted(glob.glob(os.path.join(args.examples, "*.lpx"))):
        with open(path, "rb") as f:
            sense = "max" if b"\nmax" in f.read().lower() else "min"
        export_one(args, path, sense, workdir, failures, os.path.basename(path))


# --- import -------------------------------------------------------------------------------


def general_model(rng, index):
    """A free MPS file with L, G, E and ranged rows and every kind of bound,
    built around a point that meets its bounds (most rows hold there too)."""
    n = rng.randint(2, 6)
    m = rng.randint(2, 5)
    columns, bounds, point = [], [], []
    for j in range(n):
        name = "x%d" % (j + 1)
        kind = rng.choice(["none", "none", "lo", "lo-neg", "up", "box", "fx", "fr", "mi", "mi-up"])
        lo, up, x = None, None, rng.randint(0, 4)
        if kind == "lo":
            lo = rng.randint(1, 3)
            x = lo + rng.randint(0, 2)
        elif kind == "lo-neg":
            lo = -rng.randint(1, 4)
            x = rng.randint(lo, 2)
        elif kind == "up":
            up = rng.randint(1, 6)
            x = rng.randint(0, up)
        elif kind == "box":
            lo = rng.randint(-3, 2)
            up = lo + rng.randint(1, 5)
            x = rng.randint(lo, up)
        elif kind == "fx":
            x = rng.randint(-2, 3)
        elif kind in ("fr", "mi"):
            x = rng.randint(-4, 4)
        elif kind == "mi-up":
            up = rng.randint(-3, 3)
            x = up - rng.randint(0, 3)
        columns.append(name)
        bounds.append((kind, lo, up, x))
        point.append(x)
    rows = []
    for i in range(m):
        coefficients = [0 if rng.random() < 0.3 else rng.choice([1, 2, 3, -1, -2, 0.5, 1.5])
                        for _ in range(n)]
        activity = sum(a * x for a, x in zip(coefficients, point))
        kind = rng.choice(["L", "G", "E", "range-L", "range-G", "range-E+", "range-E-"])
        slack = rng.randint(0, 4) if rng.random() < 0.85 else -rng.randint(1, 3)
        rows.append((coefficients, kind, activity, slack, rng.randint(1, 5)))
    box = [1] * n  # keeps most models bounded
    rows.append((box, "L", sum(abs(x) for x in point) + 6, 0, 0))
    costs = [rng.choice([0, 1, 2, 3, -1, -2, 4]) for _ in range(n)]

    lines = ["NAME Gen%d" % index, "ROWS", " N cost"]
    names = ["r%d" % (i + 1) for i in range(len(rows))]
    row_type = {"L": "L", "G": "G", "E": "E", "range-L": "L", "range-G": "G", "range-E+": "E",
                "range-E-": "E"}
    for name, (_, kind, _, _, _) in zip(names, rows):
        lines.append(" %s %s" % (row_type[kind], name))
    lines.append("COLUMNS")
    for j, column in enumerate(columns):
        entries = [("cost", costs[j])] + [(names[i], rows[i][0][j]) for i in range(len(rows))]
        entries = [e for e in entries if e[1] != 0] or [("cost", 0)]
        for name, value in entries:
            lines.append(" %s %s %s" % (column, name, value))
    lines.append("RHS")
    ranges = []
    for name, (_, kind, activity, slack, width) in zip(names, rows):
        if kind in ("L", "range-L"):
            rhs = activity + slack
        elif kind in ("G", "range-G"):
            rhs = activity - slack
        elif kind == "range-E+":
            rhs = activity - slack
        elif kind == "range-E-":
            rhs = activity + slack
        else:
            rhs = activity
        lines.append(" RHS %s %s" % (name, rhs))
        if kind.startswith("range"):
            ranges.append((name, -(slack + width) if kind == "range-E-" else slack + width))
    if ranges:
        lines.append("RANGES")
        lines += [" RNG %s %s" % r for r in ranges]
    lines.append("BOUNDS")
    for column, (kind, lo, up, x) in zip(columns, bounds):
        if kind in ("lo", "lo-neg"):
            lines.append(" LO BND %s %s" % (column, lo))
        elif kind == "up":
            lines.append(" UP BND %s %s" % (column, up))
        elif kind == "box":
            lines += [" LO BND %s %s" % (column, lo), " UP BND %s %s" % (column, up)]
        elif kind == "fx":
            lines.append(" FX BND %s %s" % (column, x))
        elif kind == "fr":
            lines.append(" FR BND %s" % column)
        elif kind == "mi":
            lines.append(" MI BND %s" % column)
        elif kind == "mi-up":
            lines += [" MI BND %s" % column, " UP BND %s %s" % (column, up)]
    lines.append("ENDATA")
    return "\n".join(lines) + "\n"


def import_one(args, path, glpsol_kind, workdir, failures, label, extra=()):
    expected = glpsol(glpsol_kind, path, workdir)
    model_path = os.path.join(workdir, "imported.lpx")
    status, errors = lpxconv(args, path, model_path, extra)
    if status != 0:
        failures.append("%s: lpxconv exit %d: %s" % (label, status, errors))
        return
    with open(model_path, "rb") as f:
        text = f.read()
    if b"\n" in text.replace(b"\r\n", b""):
        failures.append("%s: the model file has a line end other than CR LF" % label)
    check(failures, label, expected, ours(args, model_path, workdir))


def import_checks(args, rng, workdir, failures):
    source = os.path.join(workdir, "general.mps")
    for index in range(1, args.count + 1):
        with open(source, "w") as f:
            f.write(general_model(rng, index))
        sense = rng.choice(["--min", "--max"])
        written = {name: os.path.join(workdir, name) for name in ("w.lp", "w.mps", "wfixed.mps")}
        subprocess.run(["glpsol", "--freemps", source, sense, "--check",
                        "--wlp", written["w.lp"], "--wfreemps", written["w.mps"],
                        "--wmps", written["wfixed.mps"]],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        label = "general model %d (%s)" % (index, sense)
        import_one(args, written["w.lp"], "lp", workdir, failures, label + " from --wlp")
        import_one(args, written["w.mps"], "freemps", workdir, failures,
                   label + " from --wfreemps")
        import_one(args, written["wfixed.mps"], "mps", workdir, failures,
                   label + " from --wmps, read as fixed MPS", ["--from", "fixed-mps"])


# --- integer marks ----------------------------------------------------------------------


def integer_mps(rng, index):
    """A free MPS file, min, every column boxed: integer columns in MARKER runs,
    others integer by BV, LI or UI bounds, and some continuous."""
    n = rng.randint(3, 8)
    m = rng.randint(2, 5)
    kinds = [rng.choice(["marker", "marker", "bv", "li", "ui", "real"]) for _ in range(n)]
    lines = ["NAME int%d" % index, "ROWS", " N cost"]
    types = [rng.choice("LLGE") for _ in range(m)]
    lines += [" %s r%d" % (t, i + 1) for i, t in enumerate(types)]
    lines.append("COLUMNS")
    point = [rng.randint(0, 1) if k == "bv" else rng.randint(1, 4) for k in kinds]
    coefficients = [[rng.choice([0, 0, 1, 2, 3, -1, -2, 4]) for _ in range(n)] for _ in range(m)]
    marker, in_run = 0, False
    for j in range(n):
        if (kinds[j] == "marker") != in_run:
            in_run = not in_run
            marker += 1
            lines.append(" M%d 'MARKER' '%s'" % (marker, "INTORG" if in_run else "INTEND"))
        lines.append(" x%d cost %d" % (j + 1, rng.randint(-6, 3)))
        for i in range(m):
            if coefficients[i][j]:
                lines.append(" x%d r%d %d" % (j + 1, i + 1, coefficients[i][j]))
    if in_run:
        lines.append(" M%d 'MARKER' 'INTEND'" % (marker + 1))
    lines.append("RHS")
    for i in range(m):
        at_point = sum(coefficients[i][j] * point[j] for j in range(n))
        slack = {"L": rng.randint(0, 3), "G": -rng.randint(0, 3), "E": 0}[types[i]]
        lines.append(" RHS r%d %s" % (i + 1, at_point + slack + (0.5 if rng.random() < 0.3 else 0)))
    lines.append("BOUNDS")
    for j in range(n):
        name = "x%d" % (j + 1)
        if kinds[j] == "bv":
            lines.append(" BV BND %s" % name)
        elif kinds[j] == "li":
            lines.append(" LI BND %s %d" % (name, rng.randint(-2, 1)))
            lines.append(" UP BND %s %d" % (name, rng.randint(4, 7)))
        else:
            lines.append(" %s BND %s %d" % ("UI" if kinds[j] == "ui" else "UP", name,
                                            rng.randint(4, 7)))
    lines.append("ENDATA")
    return "\n".join(lines) + "\n"


def integer_lp(rng, index):
    """An LP file, max, with General, Integer and Binary sections."""
    n = rng.randint(3, 8)
    names = ["y%d" % (j + 1) for j in range(n)]
    lines = ["Maximize", " obj: " + " + ".join("%d %s" % (rng.randint(1, 9), v) for v in names),
             "Subject To"]
    for i in range(rng.randint(2, 4)):
        terms = " + ".join("%d %s" % (rng.randint(1, 7), v) for v in names)
        lines.append(" c%d: %s <= %d" % (i + 1, terms, rng.randint(10, 40)))
    sections = {"General": [], "Integer": [], "Binary": []}
    for v in names:
        choice = rng.choice(["General", "Integer", "Binary", None])
        if choice:
            sections[choice].append(v)
    for heading, members in sections.items():
        if members:
            lines.append(heading)
            lines += [" " + v for v in members]
    lines.append("End")
    return "\n".join(lines) + "\n"


def integer_checks(args, rng, workdir, failures):
    for index in range(1, args.count + 1):
        for kind, text in (("freemps", integer_mps(rng, index)), ("lp", integer_lp(rng, index))):
            source = os.path.join(workdir, "int." + ("mps" if kind == "freemps" else "lp"))
            with open(source, "w") as f:
                f.write(text)
            label = "integer model %d (%s)" % (index, kind)
            expected = glpsol_mip(kind, source, workdir)
            model_path = os.path.join(workdir, "int.lpx")
            status, errors = lpxconv(args, source, model_path)
            if status != 0:
                failures.append("%s: lpxconv exit %d: %s" % (label, status, errors))
                continue
            with open(model_path, "rb") as f:
                if expected[0] != "no integer columns" and b"\r\nint " not in f.read():
                    failures.append("%s: the model file lists no integer variable" % label)
            for target, target_kind in (("back.lp", "lp"), ("back.mps", "freemps")):
                target_path = os.path.join(workdir, target)
                status, errors = lpxconv(args, model_path, target_path)
                if status != 0:
                    failures.append("%s: lpxconv to %s exit %d: %s" % (label, target, status,
                                                                      errors))
                    continue
                found = glpsol_mip(target_kind, target_path, workdir)
                if target_kind == "freemps" and kind == "lp":
                    found = negated(found)  # the MPS file minimises the negated objective
                check(failures, "%s through %s" % (label, target), expected, found)


# --- round trip ---------------------------------------------------------------------------


def roundtrip_checks(args, rng, workdir, failures):
    model_path = os.path.join(workdir, "model.lpx")
    for index in range(1, args.count + 1):
        model = crosscheck.generate(rng, index)
        crosscheck.write_model_file(model, model_path)
        expected = ours(args, model_path, workdir)
        for middle in ("trip.lp", "trip.mps", "trip_fixed.mps"):
            middle_path = os.path.join(workdir, middle)
            back = os.path.join(workdir, "back.lpx")
            fixed = ("--to", "fixed-mps") if "fixed" in middle else ()
            if (lpxconv(args, model_path, middle_path, fixed)[0]
                    or lpxconv(args, middle_path, back, ("--from", "fixed-mps") if fixed else ())[0]):
                failures.append("model %d: the round trip through %s failed" % (index, middle))
                continue
            found = ours(args, back, workdir)
            if middle.endswith(".mps") and model.sense == "max":
                found = negated(found)  # the MPS file minimises the negated objective
            check(failures, "model %d through %s" % (index, middle), expected, found)


def netlib_checks(args, workdir, failures):
    for path in sorted(glob.glob(os.path.join(args.netlib, "*.mps"))):
        label = os.path.basename(path)
        import_one(args, path, "mps", workdir, failures, label + " read as fixed MPS",
                   ["--from", "fixed-mps"])
        import_one(args, path, "mps", workdir, failures, label + " read as free MPS")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--lpxconv", required=True)
    parser.add_argument("--revmex2", required=True)
    parser.add_argument("--examples", help="folder of example model files")
    parser.add_argument("--netlib", help="folder of hand-written fixed MPS files")
    parser.add_argument("--part", choices=["export", "import", "roundtrip", "netlib", "integer"],
                        required=True)
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures = []
    with tempfile.TemporaryDirectory() as workdir:
        if args.part == "export":
            export_checks(args, rng, workdir, failures)
        elif args.part == "import":
            import_checks(args, rng, workdir, failures)
        elif args.part == "roundtrip":
            roundtrip_checks(args, rng, workdir, failures)
        elif args.part == "integer":
            integer_checks(args, rng, workdir, failures)
        else:
            netlib_checks(args, workdir, failures)
    for failure in failures:
        print(failure)
    print("%s: %d comparisons (%s), %d disagreements"
          % (args.part, sum(STATUSES.values()),
             ", ".join("%s %d" % kv for kv in sorted(STATUSES.items())), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
