#!/usr/bin/env python3
"""Accuracy checks of the single-objective simplex programs on hard models.

Three groups of models, each solved by every program named (tabmex, tabmex2,
revmex, revmex2 and rangemex unless told otherwise) with display switch 0 and 1:

  big-m       two small models with coefficients (up to 500000) far above the
              Big-M penalty 9999; their optima are known, and glpsol --exact
              must find them too, from this script's LP file and from the one
              lpxconv writes.
  klee-minty  the Klee-Minty cubes of 3 to 16 variables: Dantzig's rule visits
              all 2^n vertices, so every program must end optimal with
              Z = 5^n after exactly 2^n - 1 passes (both phases added), exit
              status 0. Switch 1 only up to n = 10, its results file grows
              with every tableau.
  duals       a transportation model, an assignment model (each with one
              redundant row) and two models mixing "<", ">" and "=" rows:
              the DUAL PRICE column must be a solution of the dual, and
              equal the known prices where they are given (the
              transportation model's, and the unique ones of the min model).

At every optimum a program reports, the report must hold together:

  - the point keeps every row (recomputed from the printed values, and the
    printed G(x) against the right-hand side by relation), and Z = c.x;
  - the dual prices y are a dual solution of the maximisation form
    max c'x (c' = c for a max model, -c for a min model), Ax R b, x >= 0:
        sum_i b_i y_i = Z for max, -Z for min  (strong duality),
        sum_i a_ij y_i >= c'_j for each variable, = c'_j for a free one,
        y_i >= 0 for a "<" row, y_i <= 0 for a ">" row, any sign for "=".
    These are the signs of glpsol's row marginals for a max model and their
    opposites for a min model; the duals group checks glpsol's own marginals
    against the same rules on every model, and compares every program's prices
    with glpsol's where glpsol's optimum is primal and dual nondegenerate (so
    the dual solution is unique).

The tolerances allow for the four printed decimals, 1e-3 more on the sums of
the dual checks and the last digits (1e-7 relative) of large sums. One line
per failed check names the model, the program, the display switch and what
failed; the exit status is 1 when any check fails.

    accuracy_check.py --bin DIR [--group big-m|klee-minty|duals|all]
                      [--programs NAME ...] [--keep DIR]
"""
import argparse
import decimal
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAMS = ["tabmex", "tabmex2", "revmex", "revmex2", "rangemex"]
GROUPS = ["big-m", "klee-minty", "duals"]
HALF_UNIT = 0.5e-4  # half the last printed decimal


class Model:
    """One objective row and its constraints, in the variables' own names."""

    def __init__(self, title, sense, names, costs, rows, free=(), optimum=None, prices=None):
        self.title = title
        self.sense = sense  # "max" or "min"
        self.names = names  # variable names, in the order of the objective row
        self.costs = costs
        self.rows = rows  # (coefficients, relation, rhs), relation "<", "=" or ">"
        self.free = set(free)  # names of unrestricted variables
        self.optimum = optimum  # the known optimal value, None when only glpsol knows it
        self.prices = prices  # the known right dual prices, in the report's convention

    def max_costs(self):
        """The costs of the maximisation form the solvers work on."""
        return list(self.costs) if self.sense == "max" else [-c for c in self.costs]


def number(value):
    """|value| written out in full, without an exponent."""
    text = format(decimal.Decimal(repr(abs(value))), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def terms(coefficients, names, keep_zeros=False):
    """'3x1 - x2 + 0x3': a coefficient 1 is left out, a 0 kept only on request."""
    parts = []
    for a, name in zip(coefficients, names):
        if a == 0 and not keep_zeros:
            continue
        size = "" if abs(a) == 1 else number(a)
        if not parts:
            parts.append(("- " if a < 0 else "") + size + name)
        else:
            parts.append(("- " if a < 0 else "+ ") + size + name)
    return " ".join(parts)


def write_model_file(model, path):
    # Every variable appears in the objective row, zero costs included, so
    # the report lists them in the model's order.
    lines = [model.title, "%s %s;" % (model.sense, terms(model.costs, model.names, True)), "s.t."]
    for coefficients, relation, rhs in model.rows:
        lines.append("%s %s %s%s;" % (terms(coefficients, model.names), relation,
                                     "-" if rhs < 0 else "", number(rhs)))
    if model.free:
        lines.append("unrst %s end" % " ".join(n for n in model.names if n in model.free))
    else:
        lines.append(" end")
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def write_lp_file(model, path):
    def lp_terms(coefficients):
        parts = ["%s %s %s" % ("-" if a < 0 else "+", number(a), name)
                 for a, name in zip(coefficients, model.names) if a != 0]
        return " ".join(parts) if parts else "0 %s" % model.names[0]

    lines = ["Maximize" if model.sense == "max" else "Minimize", " obj: " + lp_terms(model.costs),
             "Subject To"]
    for i, (coefficients, relation, rhs) in enumerate(model.rows, start=1):
        op = {"<": "<=", "=": "=", ">": ">="}[relation]
        lines.append(" r%d: %s %s %s%s" % (i, lp_terms(coefficients), op, "-" if rhs < 0 else "",
                                           number(rhs)))
    lines.append("Bounds")
    for name in model.names:
        lines.append(" %s free" % name if name in model.free else " %s >= 0" % name)
    lines.append("End")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- the models

def model_h():
    return Model("H", "max", ["x2", "x7"], [0, 1],
                 [([-30000, 0], "=", -85499),
                  ([1, -300], "<", 0),
                  ([0, 1], "<", 76)], optimum=76)


def model_w():
    return Model("W", "min", ["x1", "x2", "x4", "x7"], [0, 0, 0, -1],
                 [([1, 0, -500000, 0], ">", 0),
                  ([100000, 0, 0, 0], ">", 0),
                  ([0, 5000, -1, 0], "=", 0),
                  ([0, 0, 1, 1], "<", 76)], optimum=-76)


def klee_minty(n):
    """max sum 2^(n-j) x_j s.t. sum_{j<i} 2^(i-j+1) x_j + x_i <= 5^i."""
    names = ["x%d" % j for j in range(1, n + 1)]
    costs = [2 ** (n - j) for j in range(1, n + 1)]
    rows = []
    for i in range(1, n + 1):
        coefficients = [2 ** (i - j + 1) if j < i else (1 if j == i else 0) for j in range(1, n + 1)]
        rows.append((coefficients, "<", 5 ** i))
    return Model("KleeMinty%d" % n, "max", names, costs, rows, optimum=5 ** n)


def transportation():
    """Three plants, four warehouses, the supplies adding up to the demands:
    any one of the seven "=" rows follows from the other six."""
    cost = [[464, 513, 654, 867], [352, 416, 690, 791], [995, 682, 388, 685]]
    supply, demand = [75, 125, 100], [80, 65, 70, 85]
    names = ["x%d%d" % (i + 1, j + 1) for i in range(3) for j in range(4)]
    rows = [([1 if k // 4 == i else 0 for k in range(12)], "=", s) for i, s in enumerate(supply)]
    rows += [([1 if k % 4 == j else 0 for k in range(12)], "=", d) for j, d in enumerate(demand)]
    return Model("PandT", "min", names, [c for line in cost for c in line], rows, optimum=152535,
                 prices=[-867, -770, -685, 418, 354, 297, 0])


def assignment():
    """Four workers, four jobs, every row "= 1" (one of them redundant); the
    optimum x12 = x21 = x33 = x44 = 1 costs 13 and every basis is degenerate."""
    cost = [[9, 2, 7, 8], [6, 4, 3, 7], [5, 8, 1, 8], [7, 6, 9, 4]]
    names = ["x%d%d" % (i + 1, j + 1) for i in range(4) for j in range(4)]
    rows = [([1 if k // 4 == i else 0 for k in range(16)], "=", 1) for i in range(4)]
    rows += [([1 if k % 4 == j else 0 for k in range(16)], "=", 1) for j in range(4)]
    return Model("Assign4", "min", names, [c for line in cost for c in line], rows, optimum=13)


def mixed_max():
    """"<", ">" (one with a negative right-hand side) and "=" rows; rows 6
    and 7 repeat rows 1 and 3 (row 7 as twice row 3), so an artificial column
    stays in the optimal basis at level 0."""
    return Model("MixMax", "max", ["x1", "x2", "x3", "x4"], [3, 2, -1, 1],
                 [([1, 1, 1, 1], "<", 10),
                  ([1, -1, 0, 0], ">", -2),
                  ([2, 1, 3, 0], "=", 12),
                  ([0, 1, 0, 1], ">", 1),
                  ([1, 0, 0, 0], "<", 4),
                  ([1, 1, 1, 1], "<", 10),
                  ([4, 2, 6, 0], "=", 24)], optimum=22)


def mixed_min():
    """A min model with a free variable and a primal and dual nondegenerate
    optimum (Z = 17/3): its dual prices are unique, those of a ">" row
    nonpositive and of a "<" row nonnegative."""
    return Model("MixMin", "min", ["x1", "x2", "x3", "x4", "y"], [2, 3, 1, 4, 1],
                 [([1, 1, 1, 0, 0], ">", 6),
                  ([2, 0, -1, 0, 1], "=", 3),
                  ([0, 1, 0, 1, -1], "<", 5),
                  ([1, 0, 0, 2, 0], ">", 2),
                  ([0, 0, 1, 0, 0], "<", 4)], free=["y"], optimum=17 / 3,
                 prices=[-4 / 3, -1 / 3, 2 / 3, 0, 0])


# ----------------------------------------------------------- running things

class Report:
    """What a results file says about the solve."""

    def __init__(self):
        self.status = None  # "optimal", "infeasible", "unbounded", "stopped" or None
        self.message = ""
        self.iterations = None  # passes, both phases added
        self.values = {}  # name -> value
        self.objective = None
        self.rows = []  # (activity, slack, rhs, dual price)


NUMBER = r"-?(?:\d+\.\d{4}|nan|inf)"


def numbers(text):
    # Wide values fill their columns and may touch the next one, so the
    # numbers are told apart by their four decimals, not by blanks.
    return [float(t) for t in re.findall(NUMBER, text)]


def read_report(path):
    report = Report()
    try:
        with open(path, "rb") as f:
            text = f.read().decode("ascii", "replace").replace("\r\n", "\n")
    except OSError:
        report.message = "no results file"
        return report
    lines = text.split("\n")
    for line in lines:
        if "* unbounded LP problem *" in line:
            report.status = "unbounded"
        elif "* infeasible LP problem *" in line:
            report.status = "infeasible"
        elif "the method stopped after" in line:
            report.status, report.message = "stopped", line.strip()
    counts = [k for k, line in enumerate(lines) if "no. of iterations" in line]
    if counts:
        k = counts[-1]
        tail = lines[k].split(":", 1)[1].strip()
        if tail:
            report.iterations = int(tail)
        else:
            phases = [int(lines[k + d].split(":")[1]) for d in (1, 2)
                      if k + d < len(lines) and "phase" in lines[k + d]]
            report.iterations = sum(phases) if phases else None
    starts = [k for k, line in enumerate(lines) if "* optimal solution *" in line]
    if not starts or report.status is not None:
        return report
    report.status = "optimal"
    part = None
    for line in lines[starts[-1]:]:
        if "* objective function *" in line:
            part = "objective"
        elif "* row information" in line:
            part = "rows"
        elif "* ranges" in line:
            break
        elif line.startswith("    ") and line.strip():
            name = line.split()[0]
            if part is None and name != "value":
                found = numbers(line[4 + len(name):])
                if len(found) == 2:
                    report.values[name] = found[0]
            elif part == "objective" and name == "Z":
                found = numbers(line[5:])
                if found:
                    report.objective = found[0]
            elif part == "rows":
                match = re.match(r"^    G\s*(\d+)   ", line)
                if match:
                    found = numbers(line[match.end():])
                    if len(found) == 4:
                        report.rows.append(tuple(found))
    if report.objective is None:
        report.status, report.message = None, "optimal solution without Z"
    return report


def run_program(binary, model_path, results_path, switch):
    if os.path.exists(results_path):
        os.remove(results_path)
    try:
        done = subprocess.run([binary, model_path, results_path, str(switch)],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=60)
    except subprocess.TimeoutExpired:
        report = Report()
        report.message = "no answer in 60 s"
        return None, report
    return done.returncode, read_report(results_path)


def solve_glpsol(lp_path, sol_path, exact):
    """glpsol's status, optimal value, row (status, activity, dual) and column
    (status, value, reduced cost) entries."""
    subprocess.run(["glpsol", "--lp", lp_path, "--nopresol"] + (["--exact"] if exact else []) +
                   ["-w", sol_path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False, timeout=60)
    status, objective, rows, columns = "no solution file", None, {}, {}
    if not os.path.exists(sol_path):
        return status, objective, rows, columns
    with open(sol_path) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "s":
                primal, dual = parts[4], parts[5]
                objective = float(parts[6])
                status = "optimal" if primal == dual == "f" else "glpsol %s %s" % (primal, dual)
            elif parts[0] in ("i", "j"):
                entry = (parts[2], float(parts[3]), float(parts[4]))
                (rows if parts[0] == "i" else columns)[int(parts[1])] = entry
    return status, objective, rows, columns


def nondegenerate(model, rows, columns, eps=1e-7):
    """True when glpsol's optimal basis is primal and dual nondegenerate."""
    for i, (status, activity, dual) in rows.items():
        if status == "b" and abs(activity - model.rows[i - 1][2]) <= eps:
            return False
        if status != "b" and abs(dual) <= eps:
            return False
    for status, value, reduced in columns.values():
        if (status == "b" and abs(value) <= eps) or (status != "b" and abs(reduced) <= eps):
            return False
    return True


# ------------------------------------------------------------------- checks

def close(a, b, tolerance):
    return abs(a - b) <= tolerance  # False for a nan


def listed(items, limit=6):
    text = ", ".join(items[:limit])
    return text + (", ... (%d in all)" % len(items) if len(items) > limit else "")


def dual_failures(model, y, z):
    """What keeps the prices y (one per row, maximisation form) from being
    a dual solution of `model` whose optimal value is z."""
    failures = []
    c = model.max_costs()
    b = [rhs for _, _, rhs in model.rows]
    dual_value = sum(bi * yi for bi, yi in zip(b, y))
    target = z if model.sense == "max" else -z
    # The printed rounding of Z and of every price, and the last digits of
    # large sums.
    tolerance = (1e-3 + HALF_UNIT * (1 + sum(abs(bi) for bi in b)) +
                 1e-7 * (abs(z) + sum(abs(bi * yi) for bi, yi in zip(b, y))))
    if not close(dual_value, target, tolerance):
        failures.append("dual objective sum b*y = %.4f, should be %s = %.4f"
                        % (dual_value, "Z" if model.sense == "max" else "-Z", target))
    broken = []
    for j, name in enumerate(model.names):
        column = [row[0][j] for row in model.rows]
        priced = sum(a * yi for a, yi in zip(column, y))
        tolerance = (1e-3 + HALF_UNIT * sum(abs(a) for a in column) +
                     1e-7 * (abs(c[j]) + sum(abs(a * yi) for a, yi in zip(column, y))))
        if name in model.free:
            if not close(priced, c[j], tolerance):
                broken.append("%s (a'y %.4f != c' %g)" % (name, priced, c[j]))
        elif not priced >= c[j] - tolerance:
            broken.append("%s (a'y %.4f < c' %g)" % (name, priced, c[j]))
    if broken:
        failures.append("dual infeasible in columns " + listed(broken))
    signs = []
    for i, ((_, relation, _), yi) in enumerate(zip(model.rows, y), start=1):
        if (relation == "<" and not yi >= -1e-4) or (relation == ">" and not yi <= 1e-4):
            signs.append("G %d %s %.4f" % (i, relation, yi))
    if signs:
        failures.append("dual prices of the wrong sign: " + listed(signs))
    return failures


def optimum_failures(model, report):
    """What is wrong with a reported optimum of `model`."""
    failures = []
    missing = [name for name in model.names if name not in report.values]
    if missing:
        return ["variables missing from the report: " + listed(missing)]
    if len(report.rows) != len(model.rows):
        return ["%d row information lines for %d rows" % (len(report.rows), len(model.rows))]
    x = [report.values[name] for name in model.names]
    if model.optimum is not None and not close(report.objective, model.optimum,
                                               1.0001e-4 + 1e-9 * abs(model.optimum)):
        failures.append("Z %.4f, the optimum is %.4f" % (report.objective, model.optimum))

    negative = [name for name, v in zip(model.names, x) if name not in model.free and not v >= 0]
    if negative:
        failures.append("negative values: " + listed(negative))
    broken, printed_broken, disagree = [], [], []
    for i, ((coefficients, relation, rhs), (activity, _, rhs_shown, _)) in enumerate(
            zip(model.rows, report.rows), start=1):
        computed = sum(a * v for a, v in zip(coefficients, x))
        tolerance = (HALF_UNIT * sum(abs(a) for a in coefficients) +
                     1e-9 * (abs(rhs) + sum(abs(a * v) for a, v in zip(coefficients, x))) + 1e-6)

        def breaks(value, slack):
            return ((relation != ">" and value > rhs + slack) or
                    (relation != "<" and value < rhs - slack) or value != value)

        if breaks(computed, tolerance):
            broken.append("G %d %.4f %s %s" % (i, computed, relation, number(rhs)))
        if breaks(activity, 2 * HALF_UNIT + 1e-9 * abs(rhs)):
            printed_broken.append("G %d %.4f %s %s" % (i, activity, relation, number(rhs)))
        if not close(activity, computed, tolerance + HALF_UNIT):
            disagree.append("G %d %.4f, a*x %.4f" % (i, activity, computed))
        if not close(rhs_shown, rhs, HALF_UNIT + 1e-12 * abs(rhs)):
            disagree.append("G %d RHS %.4f, the model's %s" % (i, rhs_shown, number(rhs)))
    if broken:
        failures.append("the point breaks rows: " + listed(broken))
    if printed_broken:
        failures.append("G(x) breaks its relation: " + listed(printed_broken))
    if disagree:
        failures.append("row information does not match the point: " + listed(disagree))
    cx = sum(c * v for c, v in zip(model.costs, x))
    tolerance = (HALF_UNIT * (1 + sum(abs(c) for c in model.costs)) +
                 1e-9 * sum(abs(c * v) for c, v in zip(model.costs, x)))
    if not close(cx, report.objective, tolerance):
        failures.append("Z %.4f, c*x %.4f" % (report.objective, cx))

    y = [row[3] for row in report.rows]
    failures += dual_failures(model, y, report.objective)
    if model.prices is not None:
        wrong = [str(i) for i, (yi, e) in enumerate(zip(y, model.prices), start=1)
                 if not close(yi, e, 1.0001e-4 + 1e-9 * abs(e))]
        if wrong:
            failures.append("dual prices %s, should be %s (rows %s differ)"
                            % (" ".join("%.4f" % v for v in y),
                               " ".join("%g" % e for e in model.prices), " ".join(wrong)))
    return failures


class Checks:
    def __init__(self, args, workdir):
        self.args = args
        self.workdir = workdir
        self.failures = []
        self.count = 0
        self.glpsol = shutil.which("glpsol")
        self.lpxconv = os.path.join(args.bin, "lpxconv")

    def fail(self, where, what):
        self.failures.append("%s: %s" % (where, what))
        print("FAIL %s: %s" % (where, what), flush=True)

    def check(self, where, problems):
        self.count += 1
        for problem in problems:
            self.fail(where, problem)

    def paths(self, model):
        base = os.path.join(self.workdir, model.title)
        return base + ".lpx", base + ".lp", base + ".sol"

    def solve_all(self, model, switches, extra=None):
        """Every program on `model` at each display switch; `extra(report)`
        adds checks of the group's own."""
        model_path, _, _ = self.paths(model)
        write_model_file(model, model_path)
        for program in self.args.programs:
            for switch in switches:
                results = os.path.join(self.workdir, "%s.%s.%d.lpx" % (model.title, program, switch))
                exit_status, report = run_program(os.path.join(self.args.bin, program), model_path,
                                                  results, switch)
                where = "%s, %s, switch %d" % (model.title, program, switch)
                problems = []
                if exit_status != 0:
                    problems.append("exit status %s" % exit_status)
                if report.status != "optimal":
                    problems.append("not optimal: %s" % (report.message or report.status or
                                                         "no solution in the results file"))
                else:
                    if extra:
                        problems += extra(report)
                    problems += optimum_failures(model, report)
                self.check(where, problems)
                if not self.args.keep and os.path.exists(results):
                    os.remove(results)

    def glpsol_optimum(self, model, exact, through_lpxconv=False):
        """Checks glpsol's optimum of `model` against the known one and returns
        glpsol's (status, objective, rows, columns)."""
        model_path, lp_path, sol_path = self.paths(model)
        where = "%s, glpsol%s%s" % (model.title, " --exact" if exact else "",
                                    " (LP file by lpxconv)" if through_lpxconv else "")
        if through_lpxconv:
            lp_path = lp_path[:-3] + ".lpxconv.lp"
            write_model_file(model, model_path)
            if os.path.exists(lp_path):
                os.remove(lp_path)
            done = subprocess.run([self.lpxconv, model_path, lp_path], stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
            if done.returncode != 0 or not os.path.exists(lp_path):
                self.check(where, ["lpxconv exit status %d: %s"
                                   % (done.returncode, done.stderr.decode(errors="replace").strip())])
                return None
        else:
            write_lp_file(model, lp_path)
        if os.path.exists(sol_path):
            os.remove(sol_path)
        answer = solve_glpsol(lp_path, sol_path, exact)
        status, objective = answer[0], answer[1]
        problems = []
        if status != "optimal":
            problems.append("status %s" % status)
        elif model.optimum is not None and not close(objective, model.optimum,
                                                     1e-7 * (1 + abs(model.optimum))):
            problems.append("Z %.6f, the optimum is %.6f" % (objective, model.optimum))
        self.check(where, problems)
        return answer if status == "optimal" else None

    # ------------------------------------------------------------ the groups

    def big_m(self):
        for model in (model_h(), model_w()):
            if self.glpsol:
                self.glpsol_optimum(model, exact=True)
                if os.path.exists(self.lpxconv):
                    self.glpsol_optimum(model, exact=True, through_lpxconv=True)
            self.solve_all(model, (0, 1))

    def klee_minty(self):
        for n in range(3, 17):
            model = klee_minty(n)
            passes = 2 ** n - 1

            def pass_count(report, n=n, passes=passes):
                if report.iterations != passes:
                    return ["%s passes, 2^%d - 1 = %d expected" % (report.iterations, n, passes)]
                return []

            self.solve_all(model, (0, 1) if n <= 10 else (0,), pass_count)

    def duals(self):
        for model in (transportation(), assignment(), mixed_max(), mixed_min()):
            answer = self.glpsol_optimum(model, exact=False) if self.glpsol else None
            same_as_glpsol = None
            if answer:
                _, objective, rows, columns = answer
                sign = 1 if model.sense == "max" else -1
                expected = [sign * rows[i][2] for i in range(1, len(model.rows) + 1)]
                # The sign rules above, tried on glpsol's own row marginals.
                self.check("%s, glpsol" % model.title,
                           ["its row marginals as prices: " + problem
                            for problem in dual_failures(model, expected, objective)])
                if nondegenerate(model, rows, columns):
                    def same_as_glpsol(report, expected=expected):
                        y = [row[3] for row in report.rows]
                        wrong = ["G %d %.4f (glpsol %.4f)" % (i, a, e) for i, (a, e) in
                                 enumerate(zip(y, expected), start=1)
                                 if not close(a, e, 1.0001e-4 + 1e-9 * abs(e))]
                        return ["dual prices differ from glpsol's: " + listed(wrong)] if wrong else []
            self.solve_all(model, (0, 1), same_as_glpsol)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin", required=True, help="folder of the solver programs")
    parser.add_argument("--group", choices=GROUPS + ["all"], default="all")
    parser.add_argument("--programs", nargs="+", default=PROGRAMS, metavar="NAME",
                        help="programs to run (default: %s)" % " ".join(PROGRAMS))
    parser.add_argument("--keep", metavar="DIR",
                        help="write the models and results files here instead of a temporary folder")
    args = parser.parse_args()
    for program in args.programs:
        if not os.access(os.path.join(args.bin, program), os.X_OK):
            print("no program %s in %s" % (program, args.bin))
            return 2

    groups = GROUPS if args.group == "all" else [args.group]
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
        workdir, cleanup = args.keep, None
    else:
        cleanup = tempfile.TemporaryDirectory(prefix="accuracy_")
        workdir = cleanup.name
    try:
        checks = Checks(args, workdir)
        if not checks.glpsol and args.group in ("all", "big-m", "duals"):
            print("glpsol not found: its cross-checks are left out")
        for group in groups:
            {"big-m": checks.big_m, "klee-minty": checks.klee_minty, "duals": checks.duals}[group]()
    finally:
        if cleanup:
            cleanup.cleanup()
    print("%s: %d runs checked, %d failed checks" % (", ".join(groups), checks.count,
                                                      len(checks.failures)))
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
