#!/usr/bin/env python3
"""The LP programs solve a model with integer variables as its LP relaxation:
each results file is the one of the same model without the integer section,
with the list of integer variables and one line saying so after the echo, and
nothing else changed (both switches, every program that takes the model).

usage: integer_relaxation.py BIN_DIR
"""
import os
import subprocess
import sys
import tempfile

ONE = ("Sample\r\nmax 3x1 + 2x2 + y;\r\ns.t.\r\nx1 + x2 + y < 4;\r\nx1 + 3x2 - y < 6;\r\n"
       "x1 - y > -2;\r\n")
TWO = "Bicriteria\r\nmax 3x1 + x2;\r\nmax x1 + 3x2;\r\ns.t.\r\nx1 + x2 < 4;\r\nx1 < 3;\r\nx2 < 3;\r\n"
INSERTED = (b"* Integer variables *\r\n      x2      x1      \r\n\r\n"
            b"* LP relaxation solved: the integer conditions are ignored *\r\n\r\n")

# model, the lines after its constraints without and with integer variables x2 and x1
CASES = [
    (ONE, "end\r\n", "int x2 x1 nothere end\r\n"),
    (ONE, "unrst y end\r\n", "int x2 x1 end\r\nunrst y end\r\n"),
    (ONE, "unrst y end\r\n", "unrst y end\r\nINT x2 x1 x2 end\r\n"),
    (TWO, "end\r\n", "int x2 x1 end\r\n"),
]
PROGRAMS = {ONE: ["tabmex", "tabmex2", "revmex", "revmex2", "rangemex"],
            TWO: ["duomex", "wendix"]}


def solve(program, model_text, work):
    model = os.path.join(work, "model.lpx")
    results = os.path.join(work, "answer.lpx")
    with open(model, "w", newline="") as f:
        f.write(model_text)
    outputs = []
    for switch in ("0", "1"):
        done = subprocess.run([program, model, results, switch], stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        with open(results, "rb") as f:
            outputs.append((done.returncode, f.read()))
    return outputs


def main():
    bin_dir = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for model, plain, marked in CASES:
            for name in PROGRAMS[model]:
                program = os.path.join(bin_dir, name)
                without = solve(program, model + plain, work)
                with_marks = solve(program, model + marked, work)
                for switch, ((s0, r0), (s1, r1)) in enumerate(zip(without, with_marks)):
                    label = "%s switch %d, %r" % (name, switch, marked)
                    if s0 != 0 or s1 != 0:
                        failures.append("%s: exit statuses %d and %d" % (label, s0, s1))
                    if r1.count(INSERTED) != 1 or r1.replace(INSERTED, b"", 1) != r0:
                        failures.append("%s: results differ beyond the integer lines" % label)
                    if r0.find(b"Integer") >= 0:
                        failures.append("%s: integer lines without an integer section" % label)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
