#!/usr/bin/env python3
"""The command-line frame of wendix: the solvers' checks with duomex's file
rules (lpcommon/tests/frame_failures.py), then the display switch, which adds
the weighted-sum solves, and the console, which carries only the
computing-time line after a report.

usage: frame_wendix.py BIN_DIR MODEL
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "lpcommon", "tests"))
import frame_failures as frame  # noqa: E402

SOLVES = b"* weighted-sum solves *"
TIME_LINE = re.compile(rb"\n computing time:  \d\d:\d\d:\d\d\.\d\d\d\n")


def main():
    bin_dir, model = sys.argv[1], sys.argv[2]
    program = os.path.join(bin_dir, "wendix")
    # Files and "No file" messages as duomex has them.
    frame.RULES["wendix"] = frame.RULES["duomex"]
    frame.check(bin_dir, model, "wendix")
    # That check looks for tableau displays; wendix's steps are its solves.
    failures = [f for f in frame.failures if "shows the steps" not in f]
    with tempfile.TemporaryDirectory() as tmp:
        results = os.path.join(tmp, "answer.lpx")
        for switch, shown in (("1", True), ("10", True), ("1x", True), ("0", False),
                              ("2", False), ("Y", False)):
            status, out, err = frame.run(program, model, results, switch)
            if status != 0 or err != b"":
                failures.append("switch %r: status %d, standard error %r" % (switch, status, err))
            if not TIME_LINE.fullmatch(out):
                failures.append("switch %r: console %r" % (switch, out))
            if (SOLVES in frame.read(results)) != shown:
                failures.append("switch %r %s the weighted-sum solves"
                                % (switch, "hides" if shown else "shows"))
        infeasible = os.path.join(HERE, "testdata", "infeasible.lpx")
        status, out, _ = frame.run(program, infeasible, results, "1")
        if status != 0 or out != b"":
            failures.append("infeasible model: status %d, console %r" % (status, out))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
