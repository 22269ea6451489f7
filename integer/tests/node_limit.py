#!/usr/bin/env python3
"""intmex gives up a search that needs more nodes than its limit: exit status 2,
the message on standard error and at the end of the results file, after the
tree of the nodes it solved.

usage: node_limit.py INTMEX MODEL
"""
import os
import subprocess
import sys
import tempfile

MESSAGE = b"* branch and bound stopped after 10000 nodes without proving an integer optimum *"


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
        if b"\r\n  10000   " not in text or b"\r\n  10001 " in text:
            failures.append("the tree does not end at node 10000")
        if b"* integer optimum" in text:
            failures.append("an optimum is reported")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
