"""The tool under faults that end a run early: bad bytes after good lines, a
full disk, a closed standard output, results that are not finite, and words
that only look like numbers."""

import os
import re
import resource
import signal
import subprocess
import tempfile
import unittest

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))


def run(*args, stdin=None, cwd=None, preexec_fn=None, stdout=subprocess.PIPE):
    return subprocess.run([CLI, *[str(a) for a in args]], stdout=stdout, stderr=subprocess.PIPE, timeout=60,
                          input=stdin, cwd=cwd, preexec_fn=preexec_fn)


def pose_lines(count):
    return "".join(f"{i}.25,{i}.5,{i}.75,10,20,30\n" for i in range(1, count + 1)).encode()


def limit_file_size(size):
    """For the child: files may grow to `size` bytes; a write beyond fails
    with EFBIG, as on a full disk."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return limit


class FaultTestCase(unittest.TestCase):
    def setUp(self):
        if not CLI:
            self.skipTest("VANTREL_CLI is not set")
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def path(self, name, data=None):
        path = os.path.join(self.directory.name, name)
        if data is not None:
            with open(path, "wb") as file:
                file.write(data)
        return path


class LinesBeforeAFaultTest(FaultTestCase):
    """Every line before a fault is written whole, whatever the fault."""

    def test_every_good_line_is_written_before_the_fault(self):
        long_line = b"1," * 40000 + b"1\n"
        good = pose_lines(30000)
        cases = [
            # name, input, count of good lines, text of the message
            ("NUL after a long list", good + b"x\0\n", 30000, "line 30001 holds a NUL byte"),
            ("NUL in a short list", b"1,2,3,0,0,0\n4,5,6,0,0,0\n\0\n", 2, "line 3 holds a NUL byte"),
            ("NUL inside a line", b"1,2,3,0,0,0\n4,5\0,6,0,0,0\n", 1, "line 2 holds a NUL byte"),
            ("NUL after a CR line end", b"1,2,3,0,0,0\r\0", 1, "line 2 holds a NUL byte"),
            ("over-long line", pose_lines(80) + long_line, 80, "line 81 is longer than 65536 bytes"),
        ]
        for name, data, count, message in cases:
            with self.subTest(name):
                for source in ("file", "pipe"):
                    if source == "file":
                        result = run("shift", "base", "--input", self.path("in.csv", data), "0,0,0,0,0,0")
                    else:
                        result = run("shift", "base", "--input", "-", "0,0,0,0,0,0", stdin=data)
                    self.assertEqual(result.returncode, 2, f"{source}: {result.stderr}")
                    self.assertIn(message, result.stderr.decode(), source)
                    # Each line ends as its input line: LF, or CR after a CR.
                    lines = re.split(r"\r\n|\r|\n", result.stdout.decode())
                    self.assertEqual(lines[-1], "", f"{source}: the last line is cut")
                    self.assertEqual(len(lines) - 1, count, source)
                    first = data.split(b"\n")[0].split(b",")[0].decode().rstrip("\r")
                    self.assertEqual(lines[0].split(",")[0], first, source)

    def test_base_list_keeps_its_lines_before_a_nul(self):
        data = b"0,0,0,1,0,0,0,1,0\n10,20,30,10,25,30,0,20,30\n\0"
        result = run("base-from-points", "--input", "-", "--precision", "3", stdin=data)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stdout.decode(), "0.000,0.000,0.000,0.000,0.000,0.000\n"
                                                 "10.000,20.000,30.000,90.000,0.000,0.000\n")

    def test_result_not_finite_refuses_its_line_after_the_lines_before(self):
        data = b"name,X,Y,Z,A,B,C\none,1,2,3,0,0,0\ntwo,1e308,0,0,0,0,0\nthree,4,5,6,0,0,0\n"
        for strict in ([], ["--strict"]):
            result = run("shift", "base", "--input", "-", "1e308,0,0,0,0,0", *strict, stdin=data)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertEqual(result.stdout.decode(), "name,X,Y,Z,A,B,C\none,1e+308,2,3,0,-0,0\n")
            self.assertIn("standard input line 3: the result is not finite", result.stderr.decode())
            self.assertNotIn("nan", result.stdout.decode() + result.stderr.decode())

    def test_library_reports_name_their_line(self):
        data = b"1,2,3,0,0,0\n1,2,3,1e308,0,0\n4,5,6,0,0,0\n1,2,3,0,-1e308,0\n"
        result = run("shift", "base", "--input", "-", "0,0,0,0,0,0", stdin=data)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(result.stdout.decode().splitlines()), 4)
        self.assertEqual(result.stderr.decode().splitlines(), [
            "warning: standard input line 2: Error [::Frame(Matrix)]: the matrix is not orthogonal",
            "warning: standard input line 4: Error [::Frame(Matrix)]: the matrix is not orthogonal",
        ])
        # The results are those of the lines shifted one by one.
        for number, line in ((2, "1,2,3,1e308,0,0"), (4, "1,2,3,0,-1e308,0")):
            alone = run("shift", "base", "--input", "-", "0,0,0,0,0,0", stdin=(line + "\n").encode())
            self.assertEqual(alone.stdout.decode(), result.stdout.decode().splitlines()[number - 1] + "\n")


class HalfWrittenFileTest(FaultTestCase):
    """A write that fails (here: beyond the file size limit, as on a full
    disk) leaves no half-written output file."""

    def test_failed_writes_remove_the_file(self):
        fit = os.path.join(EXAMPLES, "best_fit_6.csv")
        cases = [
            ("pose list --output", lambda out: ["shift", "base", "--input", self.path("in.csv", pose_lines(20000)),
                                                "0,0,0,0,0,0", "--output", out]),
            ("base list --output", lambda out: ["base-from-points", "--input",
                                                self.path("in.csv", b"0,0,0,1,0,0,0,1,0\n" * 20000), "--output", out]),
            ("best-fit --svg", lambda out: ["best-fit", fit, "--svg", out]),
        ]
        for name, arguments in cases:
            with self.subTest(name):
                out = self.path("out.file", b"old text")
                result = run(*arguments(out), preexec_fn=limit_file_size(4096))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("cannot write (File too large); the incomplete file was removed",
                              result.stderr.decode())
                self.assertFalse(os.path.exists(out), "a half-written file is left")
                # Without the limit the same command writes the whole file.
                result = run(*arguments(out))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertGreater(os.path.getsize(out), 4096)

    def test_bad_input_keeps_the_lines_before_it(self):
        out = self.path("out.csv")
        data = pose_lines(3) + b"4,5,six,0,0,0\n"
        result = run("shift", "base", "--input", "-", "0,0,0,0,0,0", "--output", out, stdin=data)
        self.assertEqual(result.returncode, 2, result.stderr)
        with open(out, "rb") as file:
            self.assertEqual(len(file.read().splitlines()), 3)


class ClosedStandardOutputTest(FaultTestCase):
    def test_closed_standard_output_is_a_write_error(self):
        data = pose_lines(2)
        cases = [
            ("pose list from a file", ["shift", "base", "--input", self.path("in.csv", data), "0,0,0,0,0,0"], None),
            ("pose list from standard input", ["shift", "base", "--input", "-", "0,0,0,0,0,0"], data),
            ("one pose", ["shift", "base", "1,2,3,0,0,0", "0,0,0,0,0,0"], None),
            ("best fit", ["best-fit", os.path.join(EXAMPLES, "best_fit_6.csv")], None),
        ]
        for name, arguments, stdin in cases:
            with self.subTest(name):
                result = subprocess.run([CLI, *arguments], stderr=subprocess.PIPE, timeout=60, input=stdin,
                                        preexec_fn=lambda: os.close(1))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("(Bad file descriptor)", result.stderr.decode())
                self.assertNotIn("input file", result.stderr.decode())


class NotFiniteToolPointTest(FaultTestCase):
    def test_tool_point_that_is_not_finite_is_refused(self):
        poses = self.path("poses.csv", b"1e308,0,0,0,0,0\n-1e308,0,0,0,0,30\n1e308,0,0,0,30,0\n1,2,3,30,20,0\n")
        for options in ([], ["--strict"], ["--json"]):
            with self.subTest(options=options):
                result = run("tool-point", poses, *options)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertIn("the tool point is not finite", result.stderr.decode())


class NumberLikeWordTest(FaultTestCase):
    """A word is rewritten from -.5 to -0.5 only where a number is meant."""

    def test_file_names_that_start_with_minus_point(self):
        pairs = b"".join(b"%d,%d,%d,%d.5,%d,%d\n" % (x, y, z, x, y, z)
                         for x, y, z in ((0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 100)))
        poses = pose_lines(2)
        for name in ("-.5.csv", "-.5"):
            self.path(name, pairs)
            self.path("-0" + name[1:], b"not the file meant\n")
        self.path("-.5.poses", poses)
        self.path("-0.5.poses", b"not the file meant\n")
        cases = [
            # arguments, what the output starts with
            (["best-fit", "--threshold", "1", "--", "-.5.csv"], b"best fit of 4 point pairs"),
            (["best-fit", "--", "-.5"], b"best fit of 4 point pairs"),
            (["shift", "base", "--input", "-.5.poses", "0,0,0,0,0,0"], b"1.25,1.5,1.75"),
            (["shift", "base", "--input", "-.5.poses", "-.5,0,0,0,0,0"], b"0.75,1.5,1.75"),
            (["shift", "base", "-.5,0,0,0,0,0", "-.25,0,0,0,0,0", "--json"], b"{"),
        ]
        for arguments, start in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments, cwd=self.directory.name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(start), result.stdout[:80])
        # Without "--" such a name is refused with the way to give it, never read as another file.
        result = run("best-fit", "-.5.csv", cwd=self.directory.name)
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertIn(b"'-.5.csv' is neither numbers nor an option; give a file name that starts with '-' after '--'",
                      result.stderr)



COMPLETION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cli", "vantrel-completion.bash")


class CompletionTest(FaultTestCase):
    def complete(self, *words):
        script = (f'source "{COMPLETION}"; cd "$1"; shift; COMP_WORDS=(vantrel "$@"); COMP_CWORD=$#; '
                  'COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}; _vantrel; printf "%s\\n" "${COMPREPLY[@]}"')
        done = subprocess.run(["bash", "--norc", "-c", script, "bash", self.directory.name, *words],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return sorted(line for line in done.stdout.split("\n") if line)

    def test_file_names_with_blanks_stay_whole(self):
        for name in ("my pairs.csv", "my  poses *.csv", "other.csv"):
            self.path(name, b"")
        cases = [
            (["best-fit", "my"], ["my  poses *.csv", "my pairs.csv"]),
            (["shift", "base", "--input", "my p"], ["my pairs.csv"]),
            (["base-from-points", "--output", "my  "], ["my  poses *.csv"]),
            (["tool-point", "o"], ["other.csv"]),
            (["shift", "base", "--input", ""], ["-", "my  poses *.csv", "my pairs.csv", "other.csv"]),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                self.assertEqual(self.complete(*words), expected)


if __name__ == "__main__":
    unittest.main()
