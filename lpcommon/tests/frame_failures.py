#!/usr/bin/env python3
"""The command-line frame of the solver programs: usage text, --help and
--version, the "No file" paths, refused models and the display switch, each
with its exact console text, results file and exit status.

usage: frame_failures.py BIN_DIR MODEL PROGRAM...
"""
import os
import re
import subprocess
import sys
import tempfile

USAGE = b"There is no factor\ntabmex [LPdatafile] [outputfile] [v]\n"
NO_FILE = b"No file\n"

# program: (console on missing model, results on missing model, console on unwritable results)
RULES = {
    "tabmex": (NO_FILE, b"No file\r\n", b""),
    "tabmex2": (b"", b"No file\r\n", b""),
    "revmex": (b"", b"No file\r\n", b""),
    "revmex2": (b"", b"No file\r\n", NO_FILE),
    "duomex": (NO_FILE, b"", b""),
    "fastmex": (b"", b"No file\r\n", NO_FILE),
    "intmex": (b"", b"No file\r\n", b""),
    "cutmex": (b"", b"No file\r\n", b""),
}

# What switch 1 adds to the results file, by program; the tableau form for the others.
STEPS_MARKER = {"fastmex": b"* CLP's messages", "cutmex": b"phase 2 : the starting tableau"}

failures = []


def run(program, *args):
    done = subprocess.run([program, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=60)
    return done.returncode, done.stdout, done.stderr


def expect(name, actual, wanted):
    if actual != wanted:
        failures.append("%s: got %r, expected %r" % (name, actual, wanted))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check(bin_dir, model, name):
    program = os.path.join(bin_dir, name)
    missing_console, missing_results, unwritable_console = RULES[name]
    with tempfile.TemporaryDirectory() as tmp:
        results = os.path.join(tmp, "answer.lpx")
        # Only "--help" or "--version" alone answers; any other line gets the usage text.
        for args in ([model, results], [model, results, "1", "extra"], [], ["--help", results],
                     ["--version", "1"], ["--helpx"], ["-h"]):
            status, out, _ = run(program, *args)
            expect("%s %d arguments: status" % (name, len(args)), status, 0)
            expect("%s %d arguments: console" % (name, len(args)), out, USAGE)
            expect("%s %d arguments: no results file" % (name, len(args)),
                   os.path.exists(results), False)
        status, out, err = run(program, "--help")
        expect("%s --help: status" % name, status, 0)
        expect("%s --help: usage line" % name,
               re.match(rb"Usage: \S+ MODEL RESULTS SWITCH\n", out) is not None, True)
        expect("%s --help: exit statuses" % name, b"\nExit status:\n" in out, True)
        expect("%s --help: standard error" % name, err, b"")
        status, out, _ = run(program, "--version")
        expect("%s --version: status" % name, status, 0)
        expect("%s --version: line" % name,
               re.fullmatch(rb"\S+ \(Ordamex\) [0-9]+(\.[0-9]+)*\n", out) is not None, True)
        expect("%s --help and --version: no results file" % name, os.path.exists(results), False)
        with open(results, "wb") as f:
            f.write(b"kept")
        run(program, model, results)
        expect("%s usage leaves an existing results file" % name, read(results), b"kept")
        os.remove(results)

        status, out, _ = run(program, os.path.join(tmp, "absent.lpx"), results, "1")
        expect("%s missing model: status" % name, status, 255)
        expect("%s missing model: console" % name, out, missing_console)
        expect("%s missing model: results file" % name, read(results), missing_results)
        os.remove(results)

        status, out, _ = run(program, model, os.path.join(tmp, "no", "such", "answer.lpx"), "1")
        expect("%s unwritable results: status" % name, status, 255)
        expect("%s unwritable results: console" % name, out, unwritable_console)

        bad = os.path.join(tmp, "bad.lpx")
        with open(bad, "wb") as f:
            f.write(b"Bad\r\nmax x1 + x2;\r\ns.t.\r\nx1 + x2 < 4;\r\n")
        status, out, err = run(program, bad, results, "1")
        message = b'Error in model file, line 5: the file ends before "end"'
        expect("%s refused model: status" % name, status, 2)
        expect("%s refused model: standard error" % name, err, message + b"\n")
        expect("%s refused model: results file" % name, read(results), message + b"\r\n")
        expect("%s refused model: console" % name, out, b"")

        if name != "duomex":
            for switch, shown in (("1", True), ("10", True), ("1x", True), ("0", False),
                                  ("2", False), ("Y", False)):
                run(program, model, results, switch)
                marker = STEPS_MARKER.get(name, b"tableau form :")
                expect("%s switch %r shows the steps" % (name, switch),
                       marker in read(results), shown)


def main():
    bin_dir, model, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    for name in programs:
        check(bin_dir, model, name)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
