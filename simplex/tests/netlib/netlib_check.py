#!/usr/bin/env python3
"""Runs the simplex programs over the netlib LP test models.

Each model (models/NAME.mps.gz) is decompressed into a temporary folder and
converted with `lpxconv NAME.mps NAME.lpx`; every program then solves the
model file (`PROGRAM NAME.lpx RESULTS 0`) under a time limit, and each run
gets one verdict:

  right    the published optimal value (to 1e-6 relative, or to the four
           printed decimals where the value is small), or "infeasible LP
           problem" for the infeasible models
  miss     exit status 2 with its one-line message: the program said it could
           not finish the solve
  wrong    exit status 0 with another value or another verdict
  timeout  still running at the time limit
  crash    any other exit

An MPS objective is minimised and lpxconv writes it as a `min` row, so the
printed Z is the published value itself (for a `max` row it would be its
negative). With --glpsol, glpsol solves each original MPS file as well
(without its presolver, as our programs have none), its value is checked
against the published one and its iteration count is shown beside ours.

The exit status is 1 on a wrong answer, a crash, a timeout, a model that does
not convert or a glpsol disagreement; a stated miss is no failure unless
--require-right is given, which asks for every run to be right.
"""
import argparse
import concurrent.futures
import gzip
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
MODELS_DIR = HERE / "models"
DEFAULT_BIN = HERE.parents[2] / "build" / "bin"
PROGRAMS = ["tabmex", "tabmex2", "revmex", "revmex2", "rangemex"]

INFEASIBLE = "infeasible"

# The optimal values published with the netlib LP test set (lp/data/readme);
# klein1 and woodinfe come from its infeasible set (lp/infeas).
PUBLISHED = {
    "afiro": -4.6475314286e+02,
    "adlittle": 2.2549496316e+05,
    "agg": -3.5991767287e+07,
    "agg2": -2.0239252356e+07,
    "agg3": 1.0312115935e+07,
    "bandm": -1.5862801845e+02,
    "beaconfd": 3.3592485807e+04,
    "blend": -3.0812149846e+01,
    "boeing1": -3.3521356751e+02,
    "boeing2": -3.1501872802e+02,
    "bore3d": 1.3730803942e+03,
    "brandy": 1.5185098965e+03,
    "capri": 2.6900129138e+03,
    "degen2": -1.4351780000e+03,
    "e226": -1.8751929066e+01,
    "etamacro": -7.5571521774e+02,
    "finnis": 1.7279096547e+05,
    "fit1d": -9.1463780924e+03,
    "forplan": -6.6421873953e+02,
    "gfrd-pnc": 6.9022359995e+06,
    "grow7": -4.7787811815e+07,
    "israel": -8.9664482186e+05,
    "kb2": -1.7499001299e+03,
    "lotfi": -2.5264706062e+01,
    "recipe": -2.6661600000e+02,
    "sc105": -5.2202061212e+01,
    "sc205": -5.2202061212e+01,
    "sc50a": -6.4575077059e+01,
    "sc50b": -7.0000000000e+01,
    "scagr25": -1.4753433061e+07,
    "scagr7": -2.3313892548e+06,
    "scfxm1": 1.8416759028e+04,
    "scorpion": 1.8781248227e+03,
    "scsd1": 8.6666666743e+00,
    "sctap1": 1.4122500000e+03,
    "seba": 1.5711600000e+04,
    "share1b": -7.6589318579e+04,
    "share2b": -4.1573224074e+02,
    "ship04s": 1.7987147004e+06,
    "stair": -2.5126695119e+02,
    "standata": 1.2576995000e+03,
    "standgub": 1.2576995000e+03,
    "standmps": 1.4060175000e+03,
    "stocfor1": -4.1131976219e+04,
    "tuff": 2.9214776509e-01,
    "vtp.base": 1.2983146246e+05,
    "klein1": INFEASIBLE,
    "woodinfe": INFEASIBLE,
}

# Files whose row or column names hold blanks: fixed-format MPS proper.
FIXED_MPS = {"forplan"}

# The models of the ctest runs: all but the three on which a program can run
# up to its iteration limit for ten seconds and more (the timings are in
# README.md), which leaves all five programs well within three minutes on two
# cores.
SLOW = {"fit1d", "stair", "tuff"}
CI_SET = [model for model in PUBLISHED if model not in SLOW]

VERDICTS = ["right", "miss", "wrong", "timeout", "crash"]
FAILURES = {"wrong", "timeout", "crash"}

Z_LINE = re.compile(r"^    Z\s+(\S+)\s*$")
ITERATIONS = re.compile(r"no\. of iterations :\s*(\d*)\s*$")
PHASE = re.compile(r"^\s+phase [12] :\s*(\d+)\s*$")
# lpxconv drops an objective row's right-hand side with this warning; glpsol
# adds it to the objective as a constant term.
OBJECTIVE_CONSTANT = re.compile(r"right-hand side (\S+) of the objective row")
GLPSOL_STATUS = re.compile(r"^Status:\s+(.*?)\s*$", re.M)
GLPSOL_OBJECTIVE = re.compile(r"^Objective:\s+.* = (\S+)", re.M)
GLPSOL_PASS = re.compile(r"^[ *]\s*(\d+): obj =", re.M)


@dataclass
class Run:
    """One program's run on one model, or glpsol's."""
    verdict: str
    z: str = ""
    passes: str = ""
    seconds: float = 0.0
    note: str = ""


def close_enough(value, expected):
    """The published value to 1e-6 relative, or to the printed %.4f where
    that is coarser (|value| below 50), with a hair for binary rounding."""
    return abs(value - expected) <= max(1e-6 * abs(expected), 5e-5 + 1e-9)


def last_line(text):
    lines = [line.strip() for line in text.splitlines() if line.strip()]
    return lines[-1] if lines else ""


def timed(command, cwd, timeout):
    """(completed process or None on timeout, seconds)."""
    start = time.monotonic()
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, timeout=timeout,
                              stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        done = None
    except OSError as error:  # a program that is gone or cannot run: a crash
        done = subprocess.CompletedProcess(command, 127, b"", str(error).encode())
    return done, time.monotonic() - start


def read_results(path):
    """(Z text or "", passes or "", "infeasible"/"unbounded"/"") of a results file."""
    try:
        lines = path.read_bytes().decode("latin-1").split("\r\n")
    except OSError:
        return "", "", ""
    z, passes, status = "", None, ""
    for i, line in enumerate(lines):
        if "* infeasible LP problem *" in line:
            status = INFEASIBLE
        elif "* unbounded LP problem *" in line:
            status = "unbounded"
        match = ITERATIONS.search(line)
        if match and passes is None:
            if match.group(1):
                passes = int(match.group(1))
            else:
                phases = [PHASE.match(l) for l in lines[i + 1:i + 3]]
                passes = sum(int(m.group(1)) for m in phases if m)
        match = Z_LINE.match(line)
        if match and not z:
            z = match.group(1)
    return z, "" if passes is None else str(passes), status


def judge(z, status, expected):
    """The verdict of a finished run and a note when it is wrong."""
    if expected == INFEASIBLE:
        if status == INFEASIBLE:
            return "right", ""
        return "wrong", "said %s" % (status or "optimal")
    if status:
        return "wrong", "said " + status
    try:
        value = float(z)
    except ValueError:
        return "wrong", "no objective value"
    if close_enough(value, expected):
        return "right", ""
    return "wrong", "expected %.4f" % expected


def run_program(program, bin_dir, work, model, expected, timeout):
    results = work / ("%s.%s.out" % (model, program))
    done, seconds = timed([str(bin_dir / program), model + ".lpx", results.name, "0"],
                          work, timeout)
    if done is None:
        return Run("timeout", seconds=seconds, note="stopped after %g s" % timeout)
    z, passes, status = read_results(results)
    if done.returncode == 0:
        verdict, note = judge(z, status, expected)
        return Run(verdict, status or z, passes, seconds, note)
    message = last_line(done.stderr.decode("latin-1", "replace"))
    if done.returncode == 2:
        return Run("miss", z, passes, seconds, message)
    code = done.returncode
    how = "killed by signal %d" % -code if code < 0 else "exit status %d" % code
    return Run("crash", z, passes, seconds, (how + ": " + message) if message else how)


def run_glpsol(work, model, expected, timeout):
    solution = work / (model + ".glpsol")
    done, seconds = timed(["glpsol", "--mps", model + ".mps", "--nopresol", "-o", solution.name],
                          work, timeout)
    if done is None:
        return Run("timeout", seconds=seconds)
    log = done.stdout.decode("latin-1", "replace")
    passes = GLPSOL_PASS.findall(log)
    try:
        text = solution.read_text(encoding="latin-1")
    except OSError:
        return Run("crash", seconds=seconds, note=last_line(log))
    status = GLPSOL_STATUS.search(text)
    status = status.group(1) if status else "no status"
    objective = GLPSOL_OBJECTIVE.search(text)
    z = objective.group(1) if objective else ""
    passes = passes[-1] if passes else ""
    said = [word for word in (INFEASIBLE, "unbounded") if word.upper() in status]
    if status != "OPTIMAL" and not said:
        return Run("wrong", z, passes, seconds, status)
    verdict, note = judge(z, said[0] if said else "", expected)
    return Run(verdict, said[0] if said else z, passes, seconds, note)


def convert(model, bin_dir, work):
    """Writes NAME.mps and NAME.lpx in `work`; (error or "", objective
    constant, sign of the printed Z against the published value)."""
    with gzip.open(MODELS_DIR / (model + ".mps.gz"), "rb") as packed:
        (work / (model + ".mps")).write_bytes(packed.read())
    command = [str(bin_dir / "lpxconv")]
    if model in FIXED_MPS:
        command += ["--from", "fixed-mps"]
    done, _ = timed(command + [model + ".mps", model + ".lpx"], work, 60)
    if done is None or done.returncode != 0:
        message = last_line(done.stderr.decode("latin-1", "replace")) if done else "timed out"
        return "lpxconv failed: " + message, 0.0, 1
    constant = OBJECTIVE_CONSTANT.search(done.stderr.decode("latin-1", "replace"))
    with open(work / (model + ".lpx"), encoding="latin-1") as lpx:
        lpx.readline()
        sense = lpx.readline().split()[:1]
    return "", float(constant.group(1)) if constant else 0.0, -1 if sense == ["max"] else 1


def expectation(published, sign=1, constant=0.0):
    """What a solver should print for a model of this published value."""
    return published if published == INFEASIBLE else sign * published + constant


def print_row(name, run):
    print("  %-9s %-8s %16s %8s %8.2f  %s" % (name, run.verdict, run.z, run.passes, run.seconds,
                                              run.note))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", type=Path, default=DEFAULT_BIN,
                        help="folder of the programs and lpxconv (default %(default)s)")
    parser.add_argument("--programs", nargs="+", default=PROGRAMS, metavar="PROGRAM",
                        help="programs to run (default %s)" % " ".join(PROGRAMS))
    chosen = parser.add_mutually_exclusive_group()
    chosen.add_argument("--models", nargs="+", metavar="NAME", choices=sorted(PUBLISHED),
                        help="models by name, as in models/NAME.mps.gz")
    chosen.add_argument("--set", choices=["ci", "all"], default="all",
                        help="ci: the models of the ctest runs; all: all %d (default)"
                        % len(PUBLISHED))
    parser.add_argument("--timeout", type=float, default=600, metavar="S",
                        help="seconds a run may take (default %(default)g)")
    parser.add_argument("--jobs", type=int, default=1, metavar="N", help="runs at once")
    parser.add_argument("--glpsol", action="store_true",
                        help="also solve each MPS file with glpsol and show its iterations")
    parser.add_argument("--require-right", action="store_true",
                        help="fail unless every run is right")
    args = parser.parse_args()
    models = args.models or (CI_SET if args.set == "ci" else list(PUBLISHED))
    missing = [name for name in ["lpxconv"] + args.programs if not (args.bin / name).is_file()]
    if missing:
        parser.error("no %s in %s" % (", ".join(missing), args.bin))
    if args.glpsol and not shutil.which("glpsol"):
        parser.error("glpsol is not on the PATH")

    tally = {program: dict.fromkeys(VERDICTS, 0) for program in args.programs}
    seconds = dict.fromkeys(args.programs, 0.0)
    failed = False
    with tempfile.TemporaryDirectory(prefix="netlib.") as folder, \
            concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        work = Path(folder)
        queued = []
        for model in models:
            error, constant, sign = convert(model, args.bin, work)
            expected = expectation(PUBLISHED[model], sign)
            runs = {}
            if not error:
                runs = {program: pool.submit(run_program, program, args.bin, work, model,
                                             expected, args.timeout)
                        for program in args.programs}
                if args.glpsol:
                    # glpsol adds the objective constant the model file leaves out.
                    runs["glpsol"] = pool.submit(run_glpsol, work, model,
                                                 expectation(PUBLISHED[model], 1, constant),
                                                 args.timeout)
            queued.append((model, error, runs))

        print("  %-9s %-8s %16s %8s %8s" % ("program", "verdict", "Z", "passes", "seconds"))
        for model, error, runs in queued:
            published = PUBLISHED[model]
            print("%s (published %s)" % (model, published if published == INFEASIBLE
                                         else "%.4f" % published))
            if error:
                print("  " + error)
                failed = True
            for name, future in runs.items():
                run = future.result()
                print_row(name, run)
                if name == "glpsol":
                    failed |= run.verdict != "right"
                    continue
                tally[name][run.verdict] += 1
                seconds[name] += run.seconds
                failed |= run.verdict in FAILURES
                failed |= args.require_right and run.verdict != "right"
            sys.stdout.flush()

    print("\n%-9s %s %9s" % ("program", " ".join("%7s" % v for v in VERDICTS), "seconds"))
    for program in args.programs:
        print("%-9s %s %9.1f" % (program, " ".join("%7d" % tally[program][v] for v in VERDICTS),
                                  seconds[program]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
