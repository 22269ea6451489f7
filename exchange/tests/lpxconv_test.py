#!/usr/bin/env python3
"""lpxconv on the command line: exit statuses, messages, line ends, and that
the file read is never written over."""
import argparse
import os
import subprocess
import sys
import tempfile

SAMPLE = b"Sample problem 1\r\nmax 3x1 + 2x2;\r\ns.t.\r\nx1 + x2 < 4;\r\nx1 + 3x2 < 6;\r\nend\r\n"
TWO_OBJECTIVES = b"Two\r\nmax x1;\r\nmin x2;\r\ns.t.\r\nx1 + x2 < 4;\r\nend\r\n"
LP = b"Maximize\n obj: 3 x + 2 y\nSubject To\n c1: x + y <= 4\nGenerals\n y\nEnd\n"
LP_AS_LPX = (b"a\r\nmax 3x + 2y;\r\ns.t.\r\nx + y < 4;\r\nint y end\r\n"
             b"Rows of this model and what they come from in the LP file:\r\n  G 1  c1\r\n")
BAD_LP = b"Maximize\n obj: 3 x + 2 y\nSubject To\n c1: x + y <=\nEnd\n"

# name, files to make, arguments, exit status, text on stdout, text on stderr,
# the file that must exist afterwards (or None), the bytes it must hold (or None).
CASES = [
    ("no arguments", {}, [], 0, "There is no factor", "", None, None),
    ("one argument", {"a.lpx": SAMPLE}, ["a.lpx"], 0, "lpxconv [--from FORMAT]", "", None, None),
    ("three arguments", {"a.lpx": SAMPLE}, ["a.lpx", "b.lp", "c.lp"], 0, "There is no factor", "",
     "b.lp!", None),
    ("option without its format", {"a.lpx": SAMPLE}, ["a.lpx", "--to"], 0, "There is no factor",
     "", "--to!", None),
    ("unknown option", {"a.lpx": SAMPLE}, ["--force", "a.lpx", "b.lp"], 0, "There is no factor",
     "", "b.lp!", None),
    ("--help alone", {}, ["--help"], 0, "Usage: lpxconv [--from FORMAT]", "", None, None),
    ("--version alone", {}, ["--version"], 0, "lpxconv (Ordamex) ", "", None, None),
    ("--help among files", {"a.lpx": SAMPLE}, ["--help", "a.lpx", "b.lp"], 0,
     "There is no factor", "", "b.lp!", None),
    ("model file to LP", {"a.lpx": SAMPLE}, ["a.lpx", "b.lp"], 0, "", "", "b.lp", None),
    ("model file to MPS, with a note", {"a.lpx": SAMPLE}, ["a.lpx", "b.mps"], 0, "",
     "opposite sign", "b.mps", None),
    ("two objectives, with a note", {"a.lpx": TWO_OBJECTIVES}, ["a.lpx", "b.lp"], 0, "",
     "The model has 2 objective rows", "b.lp", None),
    ("LP to model file, integer variables listed", {"a.lp": LP}, ["a.lp", "b.lpx"], 0, "",
     "", "b.lpx", LP_AS_LPX),
    ("formats named", {"a.txt": LP}, ["--from", "lp", "--to", "lpx", "a.txt", "b.out"], 0, "",
     "", "b.out", LP_AS_LPX),
    ("missing input", {}, ["none.lp", "b.lpx"], 255, "", "No file: none.lp", "b.lpx!", None),
    ("input is a folder", {"dir/x": b""}, ["dir", "b.lpx", "--from", "lp"], 255, "", "No file",
     "b.lpx!", None),
    ("bad model names the line", {"a.lp": BAD_LP, "b.lpx": b"old"}, ["a.lp", "b.lpx"], 2, "",
     "Error in LP file, line 5: a number was expected as the right-hand side", "b.lpx", b"old"),
    ("bad model file names the line", {"a.lpx": b"t\r\nmax x;\r\ns.t.\r\nx < ;\r\nend\r\n"},
     ["a.lpx", "b.lp"], 2, "", "Error in model file, line 4:", "b.lp!", None),
    ("same file", {"a.lpx": SAMPLE}, ["a.lpx", "a.lpx", "--to", "lp"], 2, "",
     "is both the file read and the file written", "a.lpx", SAMPLE),
    ("same file by another path", {"a.lpx": SAMPLE}, ["a.lpx", "./a.lpx", "--to", "lpx"], 2, "",
     "nothing was written", "a.lpx", SAMPLE),
    ("same file through a link", {"a.lpx": SAMPLE, "@link.lp": "a.lpx"}, ["a.lpx", "link.lp"], 2,
     "", "nothing was written", "a.lpx", SAMPLE),
    ("unknown ending", {"a.lpx": SAMPLE}, ["a.lpx", "b.txt"], 2, "",
     "is not known by its ending", "b.txt!", None),
    ("unknown format", {"a.lpx": SAMPLE}, ["--to", "xml", "a.lpx", "b.lp"], 2, "",
     "\"xml\" is not a format", "b.lp!", None),
    ("fixed MPS on request", {"a.lpx": SAMPLE}, ["--to", "fixed-mps", "a.lpx", "b.mps"], 0, "",
     "An MPS file is minimised", "b.mps", None),
    ("output not writable", {"a.lpx": SAMPLE}, ["a.lpx", "no/such/folder/b.lp"], 255, "",
     "could not be written", None, None),
]


def run_case(lpxconv, case, workdir):
    name, files, arguments, status, stdout, stderr, exists, content = case
    for path, data in files.items():
        if path.startswith("@"):
            os.symlink(data, os.path.join(workdir, path[1:]))
            continue
        full = os.path.join(workdir, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    done = subprocess.run([lpxconv] + arguments, cwd=workdir, capture_output=True,
                          stdin=subprocess.DEVNULL, timeout=30)
    problems = []
    if done.returncode != status:
        problems.append("exit status %d, expected %d" % (done.returncode, status))
    if stdout not in done.stdout.decode() or (not stdout and done.stdout):
        problems.append("stdout %r" % done.stdout)
    if stderr not in done.stderr.decode() or (not stderr and done.stderr):
        problems.append("stderr %r" % done.stderr)
    if exists is not None:
        absent = exists.endswith("!")
        path = os.path.join(workdir, exists.rstrip("!"))
        if os.path.exists(path) == absent:
            problems.append("%s %s" % (exists.rstrip("!"), "was written" if absent else "is missing"))
        elif content is not None:
            with open(path, "rb") as f:
                if f.read() != content:
                    problems.append("%s holds other bytes" % exists)
    written = exists and not exists.endswith("!") and status == 0
    for path in [os.path.join(workdir, exists)] if written else []:
        with open(path, "rb") as f:
            data = f.read()
        lpx = path.endswith(".lpx") or path.endswith(".out")
        if lpx and b"\n" in data.replace(b"\r\n", b""):
            problems.append("a model file line ends without CR LF")
        if not lpx and b"\r" in data:
            problems.append("an LP or MPS file has a CR")
    return ["%s: %s" % (name, p) for p in problems]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--lpxconv", required=True)
    args = parser.parse_args()
    failures = []
    for case in CASES:
        with tempfile.TemporaryDirectory() as workdir:
            failures += run_case(os.path.abspath(args.lpxconv), case, workdir)
    for failure in failures:
        print(failure)
    print("%d cases, %d failures" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
