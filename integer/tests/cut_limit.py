#!/usr/bin/env python3
"""cutmex gives up a model that needs more cuts than its limit: exit status 2,
the message on standard error and at the end of the results file, after the
list of the 100 cuts it made.

usage: cut_limit.py CUTMEX MODEL
"""
import os
import subprocess
import sys
import tempfile

MESSAGE = b"* Gomory's fractional cuts stopped after 100 cuts without an integer solution *"


def main():
    program, model = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        results = os.path.join(work, "answer.lpx")
        done = subprocess.run([program, model, results, "0"], capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=300)
        with open(results, "rb") as f:
            text = f.read()
        if done.returncode != 2:
            failures.append("exit status %d, expected 2" % done.returncode)
        if MESSAGE not in done.stderr:
            failures.append("standard error %r" % done.stderr[:200])
        if not text.endswith(MESSAGE + b"\r\n"):
            failures.append("the results file ends %r" % text[-200:])
        if b"\r\n   cut 100 : from row" not in text or b"\r\n   cut 101 " in text:
            failures.append("the list of cuts does not end at cut 100")
        if b"* integer optimum" in text:
            failures.append("an optimum is reported")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
