#!/usr/bin/env python3
"""Runs vantrel.exe under Wine against the Linux tool.

- The documentation's examples (docs/snippets/*.sh, run with the Windows tool
  first on PATH) print their .out files, and the README's drawing is drawn
  again the same.
- A list of 10,000 poses through every shift, in both forms, and through the
  tool's other list command: read with LF line ends from a file and with
  CR LF through standard input under a German host locale, written to
  standard output and with --output.
- Bad inputs, refused files and the same-file protection: the same status,
  output and message as on Linux.
- A closed standard output gives status 1.

Outputs must agree byte for byte; where only numbers differ, each by at most
1e-12 times the larger of 1 and its size (the C runtimes' functions round
some last bits otherwise), the case passes, and the differences are counted
and their largest sizes printed.

usage: check_tool.py LINUX_VANTREL WINDOWS_VANTREL SCRATCH_DIR
WINDOWS_VANTREL is a command that runs vantrel.exe (a script calling wine).
Prints one line per failed check and a closing "N passed, N failed" line.
"""
import os
import random
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOLERANCE = 1e-12
NUMBER = re.compile(rb"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")

passed = 0
failed = 0
# Over all cases: numbers that differ in their last bits, the largest
# difference and the largest divided by the larger of 1 and the number.
compared = 0
differing = 0
largest = 0.0
largest_scaled = 0.0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED: " + what)


def compare(linux, windows):
    """'same', 'close' (only numbers differ, within the tolerance) or a reason."""
    global compared, differing, largest, largest_scaled
    if linux == windows:
        compared += len(NUMBER.findall(linux))
        return "same"
    a, b = NUMBER.split(linux), NUMBER.split(windows)
    x, y = NUMBER.findall(linux), NUMBER.findall(windows)
    if a != b or len(x) != len(y):
        return "the text differs"
    count, worst, scaled = 0, 0.0, 0.0
    for p, q in zip(x, y):
        if p != q:
            count += 1
            a, b = float(p), float(q)
            worst = max(worst, abs(a - b))
            scaled = max(scaled, abs(a - b) / max(1.0, abs(a)))
    if scaled > TOLERANCE:
        return "numbers differ by up to %.3g (%.3g scaled)" % (worst, scaled)
    compared += len(x)
    differing += count
    largest = max(largest, worst)
    largest_scaled = max(largest_scaled, scaled)
    return "close"


def run(command, stdin=b"", env=None, cwd=ROOT):
    result = subprocess.run(command, input=stdin, capture_output=True, cwd=cwd, env=env, timeout=150)
    return result.returncode, result.stdout, result.stderr


def same_run(what, linux, windows):
    """Status, standard output and standard error of two runs agree."""
    check(linux[0] == windows[0], "%s: status %d, on Linux %d" % (what, windows[0], linux[0]))
    for name, i in (("standard output", 1), ("standard error", 2)):
        verdict = compare(linux[i], windows[i])
        check(verdict in ("same", "close"), "%s: %s: %s\n  Linux:   %r\n  Windows: %r"
              % (what, name, verdict, linux[i][:300], windows[i][:300]))


def docs_examples(windows, scratch):
    bin_dir = os.path.join(scratch, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    wrapper = os.path.join(bin_dir, "vantrel")
    with open(wrapper, "w") as f:
        f.write('#!/bin/sh\nexec "%s" "$@"\n' % windows)
    os.chmod(wrapper, 0o755)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    snippets = os.path.join(ROOT, "docs", "snippets")
    for name in sorted(os.listdir(snippets)):
        if not name.endswith(".sh"):
            continue
        with open(os.path.join(snippets, name[:-3] + ".out"), "rb") as f:
            expected = f.read()
        status, out, err = run(["bash", os.path.join(snippets, name)], env=env)
        verdict = compare(expected, out)
        check(status == 0 and verdict in ("same", "close"),
              "docs/snippets/%s: %s (status %d)\n%s" % (name, verdict, status, err.decode(errors="replace")))
    drawing = os.path.join(scratch, "best-fit.svg")
    status, _, err = run([windows, "best-fit", "examples/best_fit_6.csv", "--threshold", "0.05", "--svg", drawing])
    with open(os.path.join(ROOT, "docs", "images", "best-fit.svg"), "rb") as f:
        expected = f.read()
    with open(drawing, "rb") as f:
        verdict = compare(expected, f.read())
    check(status == 0 and verdict in ("same", "close"), "the README's drawing: %s (status %d)" % (verdict, status))


def pose_list(count, seed):
    """Labelled and bare poses, angles over the whole circle and near B = +-90."""
    draw = random.Random(seed)
    lines = [b"name,X,Y,Z,A,B,C"]
    for i in range(count):
        values = [draw.uniform(-2000, 2000) for _ in range(3)]
        values += [draw.uniform(-180, 180), draw.choice([draw.uniform(-90, 90), 90 - 1e-7 * draw.random()]),
                   draw.uniform(-180, 180)]
        text = ",".join(repr(round(v, draw.randint(0, 12))) for v in values)
        lines.append(("p%d,%s" % (i, text) if i % 3 == 0 else text).encode())
    return b"\n".join(lines) + b"\n"


def lists(linux, windows, scratch):
    poses = pose_list(10000, 32)
    lf = os.path.join(scratch, "poses.csv")
    crlf = os.path.join(scratch, "poses-crlf.csv")
    with open(lf, "wb") as f:
        f.write(poses)
    with open(crlf, "wb") as f:
        f.write(poses.replace(b"\n", b"\r\n"))
    german = dict(os.environ, LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8")
    offset, base = "12.5,-3,250,30,-45,170", "1000,-500,20,90,0,-30"
    cases = [("base", [offset]), ("tool", [offset]), ("world", [offset, base])]
    for kind, values in cases:
        for form in ([], ["--tcp"]):
            arguments = ["shift", kind] + form + ["--input", lf] + values
            what = "shift %s %s10,000 poses" % (kind, "--tcp " if form else "")
            reference = run([linux] + arguments)
            check(reference[0] == 0 and reference[1].count(b"\n") == 10001, what + ": the Linux run")
            same_run(what, reference, run([windows] + arguments))
            if kind == "base" and not form:
                written = os.path.join(scratch, "shifted-Ω.csv")
                status, out, err = run([windows] + arguments + ["--output", written])
                with open(written, "rb") as f:
                    verdict = compare(reference[1], f.read())
                check(status == 0 and out == b"" and verdict in ("same", "close"),
                      what + " --output: %s (status %d) %r" % (verdict, status, err))
            if kind == "tool" and not form:
                stdin = ["shift", kind, "--input", "-"] + values
                # The output keeps the input's CR LF line ends, on both systems.
                with open(crlf, "rb") as f:
                    crlf_text = f.read()
                crlf_reference = run([linux] + stdin, stdin=crlf_text)
                check(crlf_reference[1] == reference[1].replace(b"\n", b"\r\n"),
                      what + ", CR LF through standard input: the Linux run ends its lines with CR LF")
                same_run(what + ", CR LF through standard input, German locale", crlf_reference,
                         run([windows] + stdin, stdin=crlf_text, env=german))
                same_run(what + " --precision 4", run([linux] + arguments + ["--precision", "4"]),
                         run([windows] + arguments + ["--precision", "4"]))
    # Three points a line, from the same numbers.
    numbers = [line.split(b",")[-6:] for line in poses.splitlines()[1:]]
    points = b"".join(b",".join(numbers[i][:3] + numbers[i + 1][:3] + numbers[i + 2][:3]) + b"\r\n"
                      for i in range(0, 9999, 3))
    triples = os.path.join(scratch, "points.csv")
    with open(triples, "wb") as f:
        f.write(points)
    arguments = ["base-from-points", "--input", triples]
    same_run("base-from-points on 3,333 lines", run([linux] + arguments), run([windows] + arguments))
    arguments += ["--json"]
    same_run("base-from-points --json on 3,333 lines", run([linux] + arguments), run([windows] + arguments))


def bad_inputs(linux, windows, scratch):
    listed = os.path.join(scratch, "list.csv")
    shutil.copy(os.path.join(ROOT, "examples", "poses.csv"), listed)
    missing = os.path.join(scratch, "fehlt-äΩ.csv")
    unicode_name = os.path.join(scratch, "posen-äΩ.csv")
    shutil.copy(os.path.join(ROOT, "examples", "poses.csv"), unicode_name)
    zero = "0,0,0,0,0,0"
    cases = [
        ("too few numbers", ["shift", "base", "1,2,3", zero], b""),
        ("a hexadecimal number", ["shift", "base", "0x10,0,0,0,0,0", zero], b""),
        ("not a number", ["shift", "base", "nan,0,0,0,0,0", zero], b""),
        ("beyond a double", ["shift", "base", "1e400,0,0,0,0,0", zero], b""),
        ("a decimal comma", ["best-fit", "examples/best_fit_4.csv", "--threshold", "0,05"], b""),
        ("an unknown command", ["frobnicate"], b""),
        ("an unknown option", ["shift", "base", "--fast", zero, zero], b""),
        ("a missing file named in Unicode", ["shift", "base", "--input", missing, zero], b""),
        ("a file named in Unicode", ["shift", "base", "--input", unicode_name, zero], b""),
        ("a directory as input", ["shift", "base", "--input", "examples", zero], b""),
        ("a directory as output", ["shift", "base", "--input", listed, "--output", "examples", zero], b""),
        ("a drawing in a missing folder", ["best-fit", "examples/best_fit_4.csv", "--svg",
                                           os.path.join(scratch, "none", "x.svg")], b""),
        ("a bad line after good ones", ["shift", "base", "--input", "-", zero], b"1,2,3,0,0,0\n4,5,x,0,0,0\n"),
        ("a Ctrl-Z byte, read as a byte", ["shift", "base", "--input", "-", zero],
         b"1,2,3,0,0,0\r\n4,5,6\x1a,0,0,0\r\n7,8,9,0,0,0\r\n"),
        ("a NUL byte", ["shift", "base", "--input", "-", zero], b"1,2,3,0,0,0\n\0\n"),
        ("UTF-16 text", ["shift", "base", "--input", "-", zero], "1,2,3,0,0,0\n".encode("utf-16")),
        ("a byte order mark and CR line ends", ["shift", "base", "--input", "-", zero],
         b"\xef\xbb\xbf1,2,3,0,0,0\r4,5,6,0,0,0\r"),
        ("--output naming the input", ["shift", "base", "--input", listed, "--output", listed, zero], b""),
        ("an out-of-reach target", ["axis-angles", "examples/arm.json", "5000,0,0,0,0,0"], b""),
    ]
    for what, arguments, stdin in cases:
        same_run(what, run([linux] + arguments, stdin=stdin), run([windows] + arguments, stdin=stdin))

    # The list read through standard input, or appended to through standard
    # output, is not written over.
    with open(listed, "rb") as f:
        before = f.read()
    shell = [("--output naming the file on standard input", '"$0" shift base --input - --output "$1" %s < "$1"'),
             ("standard output appending to the input", '"$0" shift base --input "$1" %s >> "$1"'),
             ("standard output appending to the file on standard input", '"$0" shift base --input - %s < "$1" >> "$1"')]
    for what, script in shell:
        script %= zero
        results = [run(["bash", "-c", script, tool, listed]) for tool in (linux, windows)]
        same_run(what, *results)
        with open(listed, "rb") as f:
            check(f.read() == before, what + ": the input is unchanged")
    # Nor a file read whole before the answer.
    whole = os.path.join(scratch, "tool_point_8.csv")
    shutil.copyfile(os.path.join(ROOT, "examples", "tool_point_8.csv"), whole)
    with open(whole, "rb") as f:
        before = f.read()
    what = "standard output appending to a file read whole"
    # A relative name: vantrel.exe would read an absolute one as a Windows-style option.
    results = [run(["bash", "-c", '"$0" tool-point "$1" >> "$1"', tool, os.path.basename(whole)], cwd=scratch)
               for tool in (linux, windows)]
    same_run(what, *results)
    check(results[1][0] == 2, "%s: status %d" % (what, results[1][0]))
    with open(whole, "rb") as f:
        check(f.read() == before, what + ": the input is unchanged")


def closed_output(windows):
    for what, arguments in (("one shift", ["shift", "base", "1,2,3,4,5,6", "10,0,0,0,0,0"]),
                            ("a pose list", ["shift", "base", "--input", "examples/poses.csv", "10,0,0,0,0,0"])):
        status, _, err = run(["bash", "-c", 'exec >&-; exec "$0" "$@"', windows] + arguments)
        check(status == 1 and b"standard output" in err,
              "%s to a closed standard output: status %d, %r" % (what, status, err))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    linux, windows, scratch = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(scratch, exist_ok=True)
    docs_examples(windows, scratch)
    lists(linux, windows, scratch)
    bad_inputs(linux, windows, scratch)
    closed_output(windows)
    print("numbers that differ from the Linux tool's: %d of %d, by at most %.3g; divided by the larger of 1 and"
          " the number, at most %.3g" % (differing, compared, largest, largest_scaled))
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
