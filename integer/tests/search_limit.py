#!/usr/bin/env python3
"""intmex and cutmex give up a model that needs more nodes or cuts than their
limit: exit status 2, the message on standard error and at the end of the
results file, after the tree of the nodes solved or the list of the cuts made,
and no optimum.

usage: search_limit.py PROGRAM MODEL   (PROGRAM: the path of intmex or cutmex)
"""
import os
import subprocess
import sys
import tempfile

# program: (the message, what the last entry begins with, what an entry beyond it would)
LIMITS = {
    "intmex": (b"* branch and bound stopped after 10000 nodes without proving an integer optimum *",
               b"\r\n  10000   ", b"\r\n  10001 "),
    "cutmex": (b"* Gomory's fractional cuts stopped after 100 cuts without an integer solution *",
               b"\r\n   cut 100 : from row", b"\r\n   cut 101 "),
}


def main():
    program, model = sys.argv[1], sys.argv[2]
    message, last, beyond = LIMITS[os.path.basename(program)]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        results = os.path.join(work, "answer.lpx")
        done = subprocess.run([program, model, results, "0"], capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=300)
        with open(results, "rb") as f:
            text = f.read()
        if done.returncode != 2:
            failures.append("exit status %d, expected 2" % done.returncode)
        if message not in done.stderr:
            failures.append("standard error %r" % done.stderr[:200])
        if not text.endswith(message + b"\r\n"):
            failures.append("the results file ends %r" % text[-200:])
        if last not in text or beyond in text:
            failures.append("the list does not end at the limit")
        if b"* integer optimum" in text:
            failures.append("an optimum is reported")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
