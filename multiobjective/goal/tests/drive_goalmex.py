#!/usr/bin/env python3
"""Drives goalmex as a user would: the program runs on a pseudo-terminal that
is its controlling terminal (so its dialogue on /dev/tty reaches us), each
prompt is awaited and answered, and at the end the results file and the
console transcript are compared byte for byte with expected files.

usage:
  drive_goalmex.py --program GOALMEX --data TESTDATA --work DIR case NAME [--update]
  drive_goalmex.py --program GOALMEX --data TESTDATA --work DIR frame
  drive_goalmex.py --program GOALMEX --data TESTDATA --work DIR no-terminal
  drive_goalmex.py list        (the case names, for CTest)

Every read waits at most a few seconds; the child is always killed and reaped.
"""
import argparse
import os
import pty
import re
import select
import signal
import subprocess
import sys
import time

END = None  # an answer of None sends the end of input (Ctrl-D at the start of a line)
WAIT_SECONDS = 10.0


class Failure(Exception):
    pass


class Session:
    """One goalmex run on a pseudo-terminal."""

    def __init__(self, program, args, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:  # the child: the pty slave is its terminal and standard streams
            try:
                os.chdir(cwd)
                os.execv(program, [program] + list(args))
            finally:
                os._exit(127)
        self.raw = b""
        self.position = 0  # where the next expected text is searched from
        self.open = True
        self.status = None

    def transcript(self):
        return self.raw.decode("latin-1").replace("\r\n", "\n")

    def _read(self, deadline):
        """Reads what is there before the deadline; False when the terminal closed."""
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not self.open:
            return self.open
        ready, _, _ = select.select([self.fd], [], [], remaining)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: every slave descriptor has been closed
            data = b""
        if not data:
            self.open = False
        self.raw += data
        return self.open

    def expect(self, text):
        """Waits until `text` has been shown after what was matched before."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            shown = self.transcript()
            found = shown.find(text, self.position)
            if found >= 0:
                self.position = found + len(text)
                return
            if time.monotonic() >= deadline or not self._read(deadline):
                raise Failure("waited for %r; the console shows after the last answer:\n%s"
                              % (text, shown[self.position:]))

    def answer(self, line):
        os.write(self.fd, b"\x04" if line is END else line.encode("latin-1") + b"\n")

    def finish(self):
        """Reads the rest of the output and returns the exit status; kills on timeout."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self.status is None and time.monotonic() < deadline:
            self._read(min(deadline, time.monotonic() + 0.05))
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
        if self.status is None:
            self.kill()
            raise Failure("goalmex did not end; the console shows:\n%s" % self.transcript())
        while self._read(time.monotonic() + 0.2):
            pass
        return self.status

    def kill(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            _, status = os.waitpid(self.pid, 0)
            self.status = os.waitstatus_to_exitcode(status)

    def close(self):
        self.kill()
        os.close(self.fd)


# --- the dialogue of a case, as (prompt awaited, answer given) steps ---

def pairwise(k, answers):
    """The pairwise prompts in their order (1,2), (1,3), ..., (k-1,k)."""
    pairs = [(i, j) for i in range(1, k) for j in range(i + 1, k + 1)]
    assert len(pairs) == len(answers)
    return [("   z%2d ==> z%2d : " % pair, a) for pair, a in zip(pairs, answers)]


def goals(values):
    return [("   GL%3d  = " % i, v) for i, v in enumerate(values, start=1)]


def end(answer):
    return [("\n   end ? (y/n) ", answer)]


def repeat(prompt, answers):
    """The same prompt again after every refused answer."""
    return [(prompt, a) for a in answers]


# name: (model, display switch, steps, exit status)
CASES = {
    # one objective: no pairwise prompt, weight 1, C.I. 0; gamma > 0, then gamma 0
    "one_objective": ("one_objective", "1",
                      goals(["14"]) + end("n") + goals(["12"]) + end("y"), 0),
    # two objectives with the display switch 1 and 0: the same dialogue
    "two_objectives.1": ("two_objectives", "1",
                         pairwise(2, ["3"]) + goals(["10", "10"]) + end("no")
                         + goals(["7", "6"]) + end("Yes"), 0),
    "two_objectives.0": ("two_objectives", "0",
                         pairwise(2, ["3"]) + goals(["10", "10"]) + end("no")
                         + goals(["7", "6"]) + end("Yes"), 0),
    # consistent answers: a13 = a12 a23, so C.I. is 0 and the weights follow the columns;
    # objective 3 is a min objective
    "three_consistent": ("three_objectives", "1",
                         pairwise(3, ["2", "4", "2"]) + goals(["10", "14", "-2"]) + end("y"), 0),
    "three_inconsistent": ("three_objectives", "1",
                           pairwise(3, ["3", "-2", "5"]) + goals(["12", "15", "-5"]) + end("y"),
                           0),
    # a row with a negative right-hand side: the second cycle repeats the first exactly
    "negative_rhs": ("negative_rhs", "1",
                     pairwise(2, ["-2"]) + goals(["14", "0"]) + end("n")
                     + goals(["14", "0"]) + end("n") + goals(["10", "3"]) + end("y"), 0),
    # goals equal to the positive ideal values of a solution best for both: gamma 0
    "common_optimum": ("common_optimum", "1",
                       pairwise(2, ["1"]) + goals(["4", "8"]) + end("y"), 0),
    # a balanced transportation model: one "=" row is redundant, the model is feasible
    "transport": ("transport", "1",
                  pairwise(2, ["2"]) + goals(["230", "110"]) + end("y"), 0),
    "free_variable": ("free_variable", "1",
                      pairwise(2, ["4"]) + goals(["11", "-5"]) + end("y"), 0),
    # failing ideal-value solves: the run ends after the message, without tables or goals
    "infeasible": ("infeasible", "1", pairwise(2, ["2"]), 0),
    "unbounded_worst": ("unbounded_worst", "1", pairwise(2, ["2"]), 0),
    # more than ten objectives and variables, large answers: the starting vector of the
    # power iteration would overflow as a plain product
    "eleven_objectives": ("eleven_objectives", "1",
                          pairwise(11, ["1000"] * 55) + goals(["3"] * 11) + end("y"), 0),
    # answers that are refused and asked again, an empty end answer, then the end of input
    "refused_answers": ("two_objectives", "1",
                        repeat("   z 1 ==> z 2 : ", ["0", "abc", "", "1e301", "-0", "2.5 and more"])
                        + repeat("   GL  1  = ", ["x", "", "10"])
                        + repeat("   GL  2  = ", ["ten", "9"]) + end("") + goals([END]), 0),
    # the end of input at the first pairwise prompt: no weights, no compromise
    "end_at_pairwise": ("two_objectives", "1", pairwise(2, [END]), 0),
    # the end of input at the first goal: pay-off tables, no compromise
    "end_at_goals": ("two_objectives", "1", pairwise(2, ["1"]) + goals([END]), 0),
    # the end of input at the end question ends as "y" does
    "end_at_question": ("two_objectives", "0", pairwise(2, ["1"]) + goals(["8", "8"]) + end(END),
                        0),
    # a weight below the solver's zero tolerance (answer 1e20) makes goal 2 a hard one: a
    # cycle whose goal 2 cannot be reached fails; the final report keeps the last compromise
    # that was found, or says that none was
    "last_cycle_fails": ("two_objectives", "1",
                         pairwise(2, ["1e20"]) + goals(["6", "6"]) + end("n")
                         + goals(["6", "11"]) + end("y"), 0),
    "no_cycle_succeeds": ("two_objectives", "0",
                          pairwise(2, ["1e20"]) + goals(["6", "11"]) + end("y"), 0),
    # a cost above the Big-M penalty: the penalty part of the costs decides first, so the
    # pay-off solve of objective 1 reaches the optimum without ending "infeasible"
    "penalty_too_small": ("penalty_too_small", "1",
                          pairwise(2, ["1"]) + goals(["20000", "0"]) + end("y"), 0),
    # wildly inconsistent large answers: the power iteration stops at its pass limit
    "weights_unsettled": ("three_objectives", "1",
                          pairwise(3, ["1000000", "-1100000", "1000000"])
                          + goals(["8", "10", "0"]) + end("y"), 0),
}


def read(path):
    with open(path, "rb") as f:
        return f.read()


TIME_LINE = re.compile(r"computing time:  \d\d:\d\d:\d\d\.\d\d\d")


def compare(kind, actual, expected_path, update):
    if update:
        with open(expected_path, "wb") as f:
            f.write(actual)
        return []
    if not os.path.exists(expected_path):
        return ["%s: no expected file %s" % (kind, expected_path)]
    expected = read(expected_path)
    if actual == expected:
        return []
    a, e = actual.decode("latin-1"), expected.decode("latin-1")
    at = next((i for i in range(min(len(a), len(e))) if a[i] != e[i]), min(len(a), len(e)))
    return ["%s differs from %s at byte %d:\n  got      %r\n  expected %r"
            % (kind, expected_path, at, a[max(0, at - 60):at + 60], e[max(0, at - 60):at + 60])]


def run_case(program, data, work, name, update):
    model, switch, steps, wanted_status = CASES[name]
    os.makedirs(work, exist_ok=True)
    results = os.path.join(work, "answer.lpx")
    if os.path.exists(results):
        os.remove(results)
    session = Session(program, [os.path.join(data, model + ".lpx"), results, switch], work)
    try:
        for prompt, answer in steps:
            session.expect(prompt)
            session.answer(answer)
        status = session.finish()
    finally:
        session.close()
    problems = []
    if status != wanted_status:
        problems.append("exit status %d, expected %d" % (status, wanted_status))
    expected = os.path.join(data, "expected", name)
    console = TIME_LINE.sub("computing time:  hh:mm:ss.sss", session.transcript())
    problems += compare("console", console.encode("latin-1"), expected + ".console", update)
    if not os.path.exists(results):
        problems.append("no results file")
    else:
        problems += compare("results file", read(results), expected + ".lpx", update)
    return problems


def run_plain(program, args, cwd):
    """A run without a terminal: a session of its own, standard input /dev/null."""
    done = subprocess.run([program] + args, cwd=cwd, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=WAIT_SECONDS,
                          start_new_session=True)
    return done.returncode, done.stdout, done.stderr


NO_TERMINAL = b"goalmex needs a terminal for its dialogue: the console /dev/tty cannot be opened"


def run_no_terminal(program, data, work, update):
    """Without a controlling terminal the run ends at once with a clear message, status 2."""
    os.makedirs(work, exist_ok=True)
    results = os.path.join(work, "answer.lpx")
    status, out, err = run_plain(program, [os.path.join(data, "three_objectives.lpx"), results,
                                           "1"], work)
    problems = []
    if status != 2:
        problems.append("exit status %d, expected 2" % status)
    if out != b"":
        problems.append("standard output %r, expected nothing" % out)
    if err != NO_TERMINAL + b"\n":
        problems.append("standard error %r" % err)
    problems += compare("results file", read(results),
                        os.path.join(data, "expected", "no_terminal.lpx"), update)
    return problems


def run_frame(program, data, work):
    """Command line and files: usage text, the "No file" paths, a refused model."""
    os.makedirs(work, exist_ok=True)
    model = os.path.join(data, "two_objectives.lpx")
    results = os.path.join(work, "answer.lpx")
    usage = b"There is no factor\ntabmex [LPdatafile] [outputfile] [v]\n"
    problems = []

    def expect(what, actual, wanted):
        if actual != wanted:
            problems.append("%s: got %r, expected %r" % (what, actual, wanted))

    if os.path.exists(results):
        os.remove(results)
    for args in ([model, results], [model, results, "1", "extra"], []):
        status, out, _ = run_plain(program, args, work)
        expect("%d arguments: status" % len(args), status, 0)
        expect("%d arguments: console" % len(args), out, usage)
        expect("%d arguments: no results file" % len(args), os.path.exists(results), False)

    status, out, _ = run_plain(program, [os.path.join(work, "absent.lpx"), results, "1"], work)
    expect("missing model: status", status, 255)
    expect("missing model: console", out, b"")
    expect("missing model: results file", read(results), b"No file\r\n")

    status, out, _ = run_plain(program, [model, os.path.join(work, "no", "such", "a.lpx"), "1"],
                               work)
    expect("unwritable results: status", status, 255)
    expect("unwritable results: console", out, b"No file\n")

    bad = os.path.join(work, "bad.lpx")
    with open(bad, "wb") as f:
        f.write(b"Bad\r\nmax x1 + x2;\r\nmin x1;\r\ns.t.\r\nx1 + x2 < 4;\r\n")
    status, out, err = run_plain(program, [bad, results, "1"], work)
    message = b'Error in model file, line 6: the file ends before "end"'
    expect("refused model: status", status, 2)
    expect("refused model: standard error", err, message + b"\n")
    expect("refused model: results file", read(results), message + b"\r\n")
    expect("refused model: console", out, b"")
    return problems


def main():
    if sys.argv[1:] == ["list"]:
        print(";".join(CASES))
        return 0
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True, help="folder of the models and expected files")
    parser.add_argument("--work", required=True, help="folder of this test's own files")
    parser.add_argument("--update", action="store_true",
                        help="write the expected files instead of comparing (check them by hand)")
    parser.add_argument("what", choices=["case", "frame", "no-terminal"])
    parser.add_argument("name", nargs="?")
    args = parser.parse_args()
    args.program, args.data, args.work = (os.path.abspath(p)
                                           for p in (args.program, args.data, args.work))
    try:
        if args.what == "case":
            problems = run_case(args.program, args.data, args.work, args.name, args.update)
        elif args.what == "no-terminal":
            problems = run_no_terminal(args.program, args.data, args.work, args.update)
        else:
            problems = run_frame(args.program, args.data, args.work)
    except Failure as failure:
        problems = [str(failure)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
