#!/usr/bin/env python3
"""Castrel's weights and C.I. against goalmex's for a table of judgements.

For every case a saved Castrel matrix is read by the castrel_answers helper,
which prints the answers Castrel copies for goalmex and the weights and C.I.
it shows. goalmex then runs on a pseudo-terminal (through the driver of its
own tests) with a model of as many objectives as there are criteria; each of
its pairwise prompts is answered with the next copied line, in the order it
asks, and the input ends at the first goal. The weights and the C.I. of its
results file must equal Castrel's, digit for digit.

usage: castrel_vs_goalmex.py --answers CASTREL_ANSWERS --goalmex GOALMEX --work DIR
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "multiobjective", "goal", "tests"))
import drive_goalmex as drive  # noqa: E402

# name: the judgements z1 => z2, z1 => z3, ..., as they are typed into Castrel
CASES = {
    "two": ["3"],
    "two_reciprocal": ["1/7"],
    "consistent": ["2", "4", "2"],
    "inconsistent": ["3", "1/2", "5"],
    "cyclic": ["9", "1/9", "9"],
    "decimals": ["2.5", "1/1.5", "0.25"],
    "five": ["3", "5", "1/2", "7", "2", "1/3", "4", "1/5", "3", "6"],
    "fifteen": [["2", "1/3", "5", "1", "1/7", "9", "4"][(i * 3 + j) % 7]
                for i in range(1, 15) for j in range(i + 1, 16)],
}


def criteria(judgements):
    n = 2
    while n * (n - 1) // 2 < len(judgements):
        n += 1
    return n


def castrel_file(judgements, path):
    n = criteria(judgements)
    lines = ["Castrel comparison matrix", "criteria %d" % n]
    lines += ["z%2d" % i for i in range(1, n + 1)] + judgements
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def castrel_says(helper, path):
    done = subprocess.run([helper, path], stdout=subprocess.PIPE, check=True, timeout=60)
    text = done.stdout.decode("ascii").split("\n")
    answers = text[1:text.index("weights")]
    weights = text[text.index("weights") + 1:text.index("ci")]
    ci = text[text.index("ci") + 1]
    return answers, weights, ci


def goalmex_says(goalmex, n, answers, work):
    model = os.path.join(work, "model.lpx")
    rows = ["max x1;"] * n
    with open(model, "wb") as f:
        f.write(("\r\n".join(["Weights"] + rows + ["s.t.", "x1 < 1;", "end"]) + "\r\n")
                .encode("ascii"))
    results = os.path.join(work, "answer.lpx")
    if os.path.exists(results):
        os.remove(results)
    session = drive.Session(goalmex, [model, results, "1"], work)
    try:
        for prompt, answer in drive.pairwise(n, answers) + drive.goals([drive.END]):
            session.expect(prompt)
            session.answer(answer)
        session.finish()
    finally:
        session.close()
    report = drive.read(results).decode("ascii").replace("\r\n", "\n")
    block = report[report.index("* weight *"):report.index("* consistency index *")]
    weights = re.findall(r"-?\d+\.\d{6}", block)
    ci = re.search(r"C\.I\.\s+(-?\d+\.\d{4})", report).group(1)
    return weights, ci


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--answers", required=True, help="the castrel_answers helper")
    parser.add_argument("--goalmex", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    args.answers, args.goalmex, args.work = (os.path.abspath(p)
                                             for p in (args.answers, args.goalmex, args.work))
    os.makedirs(args.work, exist_ok=True)
    failures = []
    for name, judgements in CASES.items():
        path = os.path.join(args.work, name + ".ahp")
        castrel_file(judgements, path)
        answers, weights, ci = castrel_says(args.answers, path)
        try:
            theirs, their_ci = goalmex_says(args.goalmex, criteria(judgements), answers, args.work)
        except drive.Failure as failure:
            failures.append("%s: %s" % (name, failure))
            continue
        if len(weights) != criteria(judgements):
            failures.append("%s: Castrel shows %d weights" % (name, len(weights)))
        if theirs != weights:
            failures.append("%s: weights %s, goalmex %s" % (name, weights, theirs))
        if their_ci != ci:
            failures.append("%s: C.I. %s, goalmex %s" % (name, ci, their_ci))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
