#!/usr/bin/env python3
"""fastmex against revmex2 on every model of the folders given: the same verdict and the same
objective value, and, where revmex2's optimum is the only one (no reduced cost of 0 at a
nonbasic variable, no basic variable at 0), the same solution part byte for byte (the
iteration count left out).

usage: same_report.py BIN_DIR FOLDER...
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

failures = []


def solve(program, model, results):
    done = subprocess.run([program, model, results, "0"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=60)
    with open(results, "rb") as f:
        return done.returncode, f.read().decode("latin-1").replace("\r\n", "\n")


def solution_part(text):
    """From the optimal solution on: the part both programs write alike."""
    at = text.find("   * optimal solution *")
    return text[at:] if at >= 0 else ""


def verdict(text):
    for word in ("infeasible", "unbounded"):
        if "* %s LP problem *" % word in text:
            return word
    return "optimal" if "* optimal solution *" in text else "other"


def unique_optimum(part):
    """No nonbasic variable with a reduced cost of 0 (or a basic one at 0): one optimum."""
    rows = re.findall(r"\n    (\S+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)", part.split("* objective")[0])
    for _, value, cost in rows:
        if float(value) == 0.0 and float(cost) == 0.0:
            return False
    return True


def main():
    bin_dir, folders = sys.argv[1], sys.argv[2:]
    fast = os.path.join(bin_dir, "fastmex")
    revised = os.path.join(bin_dir, "revmex2")
    compared = 0
    with tempfile.TemporaryDirectory() as tmp:
        for folder in folders:
            for model in sorted(glob.glob(os.path.join(folder, "*.lpx"))):
                name = os.path.basename(model)
                status_f, text_f = solve(fast, model, os.path.join(tmp, "f.lpx"))
                status_r, text_r = solve(revised, model, os.path.join(tmp, "r.lpx"))
                if status_r != 0:
                    continue
                if status_f != 0 or verdict(text_f) != verdict(text_r):
                    failures.append("%s: fastmex %s (status %d), revmex2 %s" %
                                    (name, verdict(text_f), status_f, verdict(text_r)))
                    continue
                part_f, part_r = solution_part(text_f), solution_part(text_r)
                z_f = re.search(r"Z\s+(-?\d+\.\d+)", part_f)
                z_r = re.search(r"Z\s+(-?\d+\.\d+)", part_r)
                if (z_f and z_f.group(1)) != (z_r and z_r.group(1)):
                    failures.append("%s: Z %s, revmex2 %s" % (name, z_f and z_f.group(1),
                                                              z_r and z_r.group(1)))
                elif unique_optimum(part_r) and part_f != part_r:
                    failures.append("%s: the solution part differs from revmex2's" % name)
                compared += 1
    for failure in failures:
        print(failure)
    print("%d models compared" % compared)
    return 1 if failures or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
