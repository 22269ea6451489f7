#!/usr/bin/env python3
"""The results file of every console program under faults: a results path
that is the model file (its name, a symbolic link, a hard link), a results
file that cannot be written completely (/dev/full, a file-size limit standing
in for a full disk), a folder that cannot be written, a symbolic link planted
by another user, an endless model file, and memory running out.

usage: results_faults.py BIN_DIR ONE_OBJECTIVE_MODEL TWO_OBJECTIVE_MODEL
                        [--integer=PURE_INTEGER_MODEL] [--no-memory-limit]

--integer names the model of cutmex, which solves only models whose variables
are all integer; without it cutmex is left out.

--no-memory-limit leaves out the memory test (a sanitizer build reserves more
address space than any limit the test could set).
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

# program: which model it solves (3: the pure integer model)
PROGRAMS = {
    "tabmex": 1, "tabmex2": 1, "revmex": 1, "revmex2": 1, "rangemex": 1, "fastmex": 1, "intmex": 1,
    "texmex": 1, "duomex": 2, "wendix": 2, "goalmex": 2, "cutmex": 3,
}

failures = []
notes = []


def expect(name, actual, wanted):
    if actual != wanted:
        failures.append("%s: got %r, expected %r" % (name, actual, wanted))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(args, limit=None):
    def child():
        # A write beyond the file-size limit fails with EFBIG instead of ending the process.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        if limit is not None:
            resource.setrlimit(limit[0], (limit[1], limit[1]))
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=120, preexec_fn=child)
    return done.returncode, done.stdout, done.stderr


def same_file_cases(program, name, model_text, tmp):
    """Every form of 'the results file is the model file' is refused, model intact."""
    model = os.path.join(tmp, "model.lpx")
    link = os.path.join(tmp, "link.lpx")
    hard = os.path.join(tmp, "hard.lpx")
    for label, results in (("same name", model), ("same name, other spelling", "./model.lpx"),
                           ("symbolic link", link), ("hard link", hard)):
        for path in (model, link, hard):
            if os.path.lexists(path):
                os.remove(path)
        with open(model, "wb") as f:
            f.write(model_text)
        os.symlink(model, link)
        os.link(model, hard)
        status, out, err = run([program, "model.lpx", results, "1"])
        expect("%s results is the model (%s): status" % (name, label), status, 2)
        expect("%s results is the model (%s): says so" % (name, label),
               b"is the model file" in err, True)
        expect("%s results is the model (%s): model intact" % (name, label),
               read(model), model_text)


def write_failure_cases(program, name, model, tmp):
    """A results file that cannot be written completely: exit 255, a message, no partial file."""
    if os.path.exists("/dev/full"):
        status, _, err = run([program, model, "/dev/full", "1"])
        expect("%s /dev/full: status" % name, status, 255)
        expect("%s /dev/full: says so" % name, b"could not be written completely" in err, True)
    else:
        notes.append("no /dev/full here: its case is left out")
    results = os.path.join(tmp, "answer.lpx")
    status, _, err = run([program, model, results, "1"], (resource.RLIMIT_FSIZE, 200))
    expect("%s full disk: status" % name, status, 255)
    expect("%s full disk: says so" % name, b"could not be written completely" in err, True)
    expect("%s full disk: no partial results file" % name, os.path.exists(results), False)

    status, _, err = run([program, model, os.path.join(tmp, "no", "such", "answer.lpx"), "1"])
    expect("%s unwritable folder: status" % name, status, 255)
    expect("%s unwritable folder: says so" % name, b"cannot be opened for writing" in err, True)


def foreign_symlink_case(program, name, model, tmp):
    """A results path that is another user's symbolic link is not followed."""
    if os.geteuid() != 0:
        notes.append("not root: the planted symbolic link case is left out")
        return
    target = os.path.join(tmp, "target.txt")
    with open(target, "wb") as f:
        f.write(b"precious")
    link = os.path.join(tmp, "planted.lpx")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(target, link)
    os.lchown(link, 65534, 65534)
    status, _, err = run([program, model, link, "1"])
    expect("%s planted link: status" % name, status, 255)
    expect("%s planted link: says so" % name, b"owned by another user" in err, True)
    expect("%s planted link: target intact" % name, read(target), b"precious")


def endless_model_case(program, name, tmp):
    """An endless model file (a device) is read up to the size a model may have."""
    results = os.path.join(tmp, "endless.lpx")
    status, _, err = run([program, "/dev/zero", results, "0"])
    expect("%s endless model: status" % name, status, 2)
    expect("%s endless model: says so" % name, b"larger than 64 MB" in err, True)


def memory_case(program, name, tmp, integer):
    """Memory running out ends with a message and exit status 2, never an abort;
    `integer`: every variable of the model in its int line."""
    rows = 1500
    model = os.path.join(tmp, "wide.lpx")
    with open(model, "wb") as f:
        f.write(b"wide\r\nmax " + b" + ".join(b"x%d" % j for j in range(1, rows + 1)) + b";\r\n")
        f.write(b"s.t.\r\n")
        for i in range(1, rows + 1):
            f.write(b"x%d + x%d < %d;\r\n" % (i, rows + 1 - i, i))
        if integer:
            f.write(b"int " + b" ".join(b"x%d" % j for j in range(1, rows + 1)) + b" ")
        f.write(b"end\r\n")
    results = os.path.join(tmp, "memory.lpx")
    # fastmex solves this model in 28 MB (its certificate factorises the basis
    # sparse, and CLP and LAPACK are linked into it): it is given less.
    limit = (24 if name == "fastmex" else 40) << 20
    status, _, err = run([program, model, results, "0"], (resource.RLIMIT_AS, limit))
    expect("%s out of memory: status" % name, status, 2)
    expect("%s out of memory: says so" % name, b"ran out of memory" in err, True)
    if os.path.exists(results):
        expect("%s out of memory: report marked incomplete" % name,
               read(results).endswith(b"* out of memory: the report above is incomplete *\r\n"),
               True)


def lpxconv_cases(program, model, tmp):
    """lpxconv writes its model file as the solvers write their results files."""
    if os.path.exists("/dev/full"):
        status, _, err = run([program, "--to", "lp", model, "/dev/full"])
        expect("lpxconv /dev/full: status", status, 255)
        expect("lpxconv /dev/full: says so", b"could not be written" in err, True)
    if os.path.exists("/dev/zero"):
        status, _, err = run([program, "--from", "lpx", "/dev/zero", os.path.join(tmp, "z.lp")])
        expect("lpxconv endless model: status", status, 2)
        expect("lpxconv endless model: says so", b"larger than 64 MB" in err, True)
    out = os.path.join(tmp, "model.lp")
    status, _, _ = run([program, model, out], (resource.RLIMIT_FSIZE, 20))
    expect("lpxconv full disk: status", status, 255)
    expect("lpxconv full disk: no partial file", os.path.exists(out), False)
    if os.geteuid() == 0:
        target = os.path.join(tmp, "target.txt")
        with open(target, "wb") as f:
            f.write(b"precious")
        link = os.path.join(tmp, "planted.lp")
        os.symlink(target, link)
        os.lchown(link, 65534, 65534)
        status, _, err = run([program, model, link])
        expect("lpxconv planted link: status", status, 255)
        expect("lpxconv planted link: target intact", read(target), b"precious")


def main():
    bin_dir, one, two = sys.argv[1], sys.argv[2], sys.argv[3]
    memory = "--no-memory-limit" not in sys.argv[4:]
    models = {1: os.path.abspath(one), 2: os.path.abspath(two)}
    for argument in sys.argv[4:]:
        if argument.startswith("--integer="):
            models[3] = os.path.abspath(argument[len("--integer="):])
    for name, objectives in PROGRAMS.items():
        program = os.path.join(bin_dir, name)
        if not os.path.exists(program):
            notes.append("%s is not built: left out" % name)
            continue
        if objectives not in models:
            notes.append("%s has no model to solve: left out" % name)
            continue
        model = models[objectives]
        with tempfile.TemporaryDirectory() as tmp:
            cwd = os.getcwd()
            os.chdir(tmp)
            try:
                same_file_cases(program, name, read(model), tmp)
                write_failure_cases(program, name, model, tmp)
                foreign_symlink_case(program, name, model, tmp)
                if os.path.exists("/dev/zero"):
                    endless_model_case(program, name, tmp)
                if memory and objectives != 2:
                    memory_case(program, name, tmp, objectives == 3)
            finally:
                os.chdir(cwd)
    lpxconv = os.path.join(bin_dir, "lpxconv")
    if os.path.exists(lpxconv):
        with tempfile.TemporaryDirectory() as tmp:
            lpxconv_cases(lpxconv, models[1], tmp)
    for note in sorted(set(notes)):
        print("note:", note)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
