"""Lists through the tool on several threads, and the axis-angles and forward
lists: the output of --jobs 4 is that of --jobs 1 byte for byte, and every
line's numbers are the very bits of the single-target command and of the C
functions."""

import ctypes
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
EXPORTS_LIBRARY = os.environ.get("VANTREL_EXPORTS_LIBRARY", "")
ARM = os.path.join(EXAMPLES, "arm.json")


def run(*args, stdin=None):
    return subprocess.run([CLI, *[str(a) for a in args]], capture_output=True, text=True, timeout=120, input=stdin)


def numbers(values):
    return ",".join(repr(float(v)) for v in values)


def arm_values():
    """The arm as the 36 doubles of the C functions."""
    with open(ARM) as f:
        arm = json.load(f)
    g = arm["geometry"]
    values = [g[k] for k in ("shoulderOffset", "upperArmLength", "forearmOffset", "forearmLength", "flangeDistance",
                             "shoulderHeight")]
    values += arm["limits"]["upper"] + arm["limits"]["lower"]
    for frame in ("root", "base", "tool"):
        values += arm["frames"][frame]
    return values


def targets(count):
    """Targets around the example arm's reach: some within the limits, some
    outside them, in several configurations."""
    out = []
    for k in range(count):
        out.append((700 + (k * 37) % 300, -300 + (k * 53) % 600, 400 + (k * 29) % 500, (k * 7) % 60 - 30,
                    80 + (k * 11) % 40, (k * 13) % 60 - 30))
    return out


class JobsTest(unittest.TestCase):
    """--jobs 1, --jobs 4 and the default give the same run."""

    def assert_same_runs(self, args, stdin, name):
        runs = [run(*args, *jobs, stdin=stdin) for jobs in (["--jobs", "1"], ["--jobs", "4"], [])]
        first = runs[0]
        for other in runs[1:]:
            self.assertEqual(other.returncode, first.returncode, name)
            self.assertEqual(other.stdout, first.stdout, name)
            self.assertEqual(other.stderr, first.stderr, name)
        return first

    def test_lists_come_out_the_same_on_any_count_of_threads(self):
        # Several batches of 2048 lines, so that the threads share the list.
        good = ["p%d,%d,%d,0,10,20,30" % (k, k, -k) if k % 3 else "%d,1,2,3,4,5" % k for k in range(1, 9001)]
        reporting = "1,2,3,1e308,0,0"
        cases = [
            ("labels, header, blank lines", ["name,X,Y,Z,A,B,C"] + good[:4000] + [""] + good[4000:], 0, None),
            ("a bad line late", good[:7000] + ["7001,2,oops,4,5,6"] + good[7000:], 2, "line 7001: field 3"),
            ("a bad line in the first batch", good[:10] + ["1;2;3;4;5;6"] + good[10:], 2, "line 11:"),
            ("lines the library reports on", good[:3000] + [reporting] + good[3000:6000] + [reporting] + good[6000:],
             0, "line 6002: "),
            ("a result that is not finite", good[:5000] + ["1e308,0,0,0,0,0"] + good[5000:], 1,
             "line 5001: the result"),
        ]
        for name, lines, status, fragment in cases:
            with self.subTest(name):
                for offset in ("1,0,0,0,0,0", "1e308,0,0,0,0,0" if status == 1 else "0,0,0,0,0,0"):
                    result = self.assert_same_runs(["shift", "base", "--input", "-", offset], "\n".join(lines) + "\n",
                                                   name)
                self.assertEqual(result.returncode, status, result.stderr)
                if fragment:
                    self.assertIn(fragment, result.stderr, name)
                if status:
                    bad = int(fragment.split("line ")[1].split(":")[0])
                    self.assertEqual(len(result.stdout.splitlines()), bad - 1, name)
                else:
                    self.assertEqual(len(result.stdout.splitlines()), len(lines), name)

    def test_arm_lists_come_out_the_same_on_any_count_of_threads(self):
        lines = ["name,X,Y,Z,A,B,C"] + ["t%d,%s" % (k, numbers(t)) for k, t in enumerate(targets(5000))]
        far = "5000,0,800,0,90,0"
        cases = [
            ("axes within and outside their limits", ["axis-angles", ARM], lines, 0),
            ("a target out of reach", ["axis-angles", ARM], lines[:4500] + [far] + lines[4500:], 1),
            ("nearest", ["axis-angles", ARM, "--near", "0,-30,0,0,45,0"], lines, None),
            ("forward", ["forward", ARM], ["1,2,3,4,5,6", "a,10,-20,30,0,45,90"] * 3000, 0),
        ]
        for name, args, data, status in cases:
            with self.subTest(name):
                result = self.assert_same_runs([*args, "--input", "-"], "\n".join(data) + "\n", name)
                if status is not None:
                    self.assertEqual(result.returncode, status, result.stderr)

    def test_every_list_command_comes_out_the_same_on_1_2_and_7_threads(self):
        # Several batches of 2048 lines with labels, a header, blank lines and
        # CR LF ends; per command: lines with warnings, a bad line late, a
        # line without an answer late.
        def points(k):
            return "%d.5,%d,%d" % (k, -k, k % 7)

        def quaternion(k):
            return "%d,%d,%d,%r,%r,%r,%r" % (k, -k, 1, 0.5, 0.5, 0.5, 0.5 + (k % 5) * 0.25)

        def base(k):
            return "%d,0,0,%d,1,0,0,%d,%d" % (k, k + 10, k % 9 + 1, k % 4)

        commands = [
            ("transform-points", ["transform-points", "--pose", "10,20,30,90,45,0"], points, "x,y,z",
             "1,2,3;4", None),
            ("convert", ["convert", "--from", "quaternion", "--to", "euler-ZYX"], quaternion, "x,y,z,w,qx,qy,qz",
             "1,2,3,oops,0,0,0", "1,2,3,0,0,0,0"),
            ("base-from-points", ["base-from-points"], base, "ox,oy,oz,xx,xy,xz,px,py,pz",
             "1,2,3,4,5,6,7,8", None),
        ]
        for name, args, line, header, bad, refused in commands:
            body = ["label,%s" % header] + ["p%d,%s" % (k, line(k)) if k % 3 else line(k) for k in range(1, 7001)]
            body[3000:3000] = [""]
            cases = [("whole", body, 0), ("a bad line late", body[:6500] + [bad] + body[6500:], 2)]
            if refused:
                cases.append(("a line without an answer late", body[:5000] + [refused] + body[5000:], 1))
            for case, lines, status in cases:
                with self.subTest(name, case=case):
                    data = ("\r\n".join(lines) + "\r\n").encode()
                    runs = [run_bytes(*args, "--input", "-", "--jobs", jobs, stdin=data) for jobs in ("1", "2", "7")]
                    for other in runs[1:]:
                        self.assertEqual((other.returncode, other.stdout, other.stderr),
                                         (runs[0].returncode, runs[0].stdout, runs[0].stderr))
                    first = runs[0]
                    self.assertEqual(first.returncode, status, first.stderr)
                    written = first.stdout.split(b"\r\n")
                    self.assertEqual(written[0], lines[0].encode())
                    self.assertEqual(len(written) - 1, len(lines) if status == 0 else 6500 if status == 2 else 5000)
                    if status:
                        self.assertIn(b"line %d:" % (len(written)), first.stderr)
                        # Nothing is said about the lines after the one that ends the list.
                        named = [int(n) for n in re.findall(rb"line (\d+):", first.stderr)]
                        self.assertEqual(max(named), len(written), first.stderr[-300:])
        # Warnings on many lines in several batches, in line order on any count.
        caveats = "".join("%d,0,0,1,0,0,2\n" % k for k in range(5000)).encode()
        runs = [run_bytes("convert", "--from", "quaternion", "--to", "pose", "--input", "-", "--jobs", jobs,
                          stdin=caveats) for jobs in ("1", "2", "7")]
        self.assertEqual(runs[0].stderr.count(b"warning: standard input line "), 5000)
        for other in runs[1:]:
            self.assertEqual((other.returncode, other.stdout, other.stderr),
                             (runs[0].returncode, runs[0].stdout, runs[0].stderr))
        for args in (["transform-points", "--pose", "1,2,3,0,0,0"], ["base-from-points"]):
            with self.subTest(args[0]):
                self.assertEqual(run(*args, "--input", "-", "--jobs", "0", stdin="").returncode, 2)
        for args, fragment in (
                (["convert", "--from", "pose", "--to", "matrix", "1,2,3,0,0,0", "--jobs", "2"], "--jobs applies"),
                (["base-from-points", "1,2,3", "4,5,6", "7,8,9", "--jobs", "2"], "--jobs applies")):
            with self.subTest(args[0], alone=True):
                result = run(*args)
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn(fragment, result.stderr)

    def test_hostile_job_counts_are_refused(self):
        for value in ("0", "-1", "1025", "99999999999999999999", "four", "", "1.5", "4x", "0x4"):
            with self.subTest(value):
                result = run("shift", "base", "--input", "-", "1,0,0,0,0,0", "--jobs", value, stdin="1,2,3,4,5,6\n")
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn("--jobs", result.stderr)
        alone = run("shift", "base", "1,2,3,4,5,6", "1,0,0,0,0,0", "--jobs", "4")
        self.assertEqual(alone.returncode, 2)
        self.assertIn("--jobs applies only to pose lists read with --input", alone.stderr)
        # More threads than lines.
        one = run("shift", "base", "--input", "-", "1,0,0,0,0,0", "--jobs", "1", stdin="1,2,3,4,5,6\n")
        many = run("shift", "base", "--input", "-", "1,0,0,0,0,0", "--jobs", "1024", stdin="1,2,3,4,5,6\n")
        self.assertEqual((many.returncode, many.stdout), (0, one.stdout), many.stderr)
        self.assertEqual(len(one.stdout.splitlines()), 1)


class ArmListTest(unittest.TestCase):
    TARGETS = [(1000, 0, 800, 0, 90, 0), (800, 300, 600, 30, 120, -20), (700, -450, 900, -60, 45, 170),
               (900, -200, 300, -20, 150, 10)]

    def single(self, *args):
        result = run(*args, "--json")
        self.assertIn(result.returncode, (0, 1), result.stderr)
        return json.loads(result.stdout) if result.returncode == 0 else None

    def c_function(self, name):
        if not EXPORTS_LIBRARY:
            self.skipTest("the shared library cannot be loaded here")
        function = getattr(ctypes.CDLL(EXPORTS_LIBRARY), name)
        function.restype = ctypes.c_int
        return function

    @staticmethod
    def cells(values):
        return (ctypes.c_double * len(values))(*values)

    def test_each_configuration_gives_the_bits_of_one_target(self):
        # Targets every configuration reaches.
        reached = [self.TARGETS[k] for k in (0, 1, 3)]
        text = "name,X,Y,Z,A,B,C\n" + "".join("t%d,%s\n" % (k, numbers(t)) for k, t in enumerate(reached))
        per_line = "".join("%s,%d\n" % (numbers(t), c) for t in reached for c in range(8))
        lines = run("axis-angles", ARM, "--input", "-", "--configuration", "line", stdin=per_line)
        expected_lines = []
        for configuration in range(8):
            listed = run("axis-angles", ARM, "--input", "-", "--configuration", configuration, stdin=text)
            self.assertEqual(listed.returncode, 0, listed.stderr)
            rows = listed.stdout.splitlines()
            self.assertEqual(rows[0], "name,X,Y,Z,A,B,C")
            self.assertEqual(len(rows), 1 + len(reached))
            for k, (row, target) in enumerate(zip(rows[1:], reached)):
                fields = row.split(",")
                self.assertEqual(fields[0], "t%d" % k)
                document = self.single("axis-angles", ARM, "--target", numbers(target), "--configuration",
                                       configuration)
                self.assertEqual([float(v) for v in fields[1:]], [a["angle"] for a in document["axes"]])
        # Every line reachable: the list on its lines is the one of each configuration.
        self.assertEqual(lines.returncode, 0, lines.stderr)
        self.assertEqual(len(lines.stdout.splitlines()), 8 * len(reached))
        for row, (target, configuration) in zip(lines.stdout.splitlines(), [(t, c) for t in reached for c in range(8)]):
            document = self.single("axis-angles", ARM, "--target", numbers(target), "--configuration", configuration)
            self.assertEqual([float(v) for v in row.split(",")], [a["angle"] for a in document["axes"]])

    def test_the_bits_of_the_c_functions(self):
        arm = self.cells(arm_values())
        axis_angles = self.c_function("VantrelAxisAngles")
        nearest = self.c_function("VantrelNearestAxisAngles")
        forward = self.c_function("VantrelForward")
        listed = run("axis-angles", ARM, "--input", "-", "--configuration", "2", stdin="".join(
            numbers(t) + "\n" for t in self.TARGETS[:3]))
        for row, target in zip(listed.stdout.splitlines(), self.TARGETS):
            axes = self.cells([0.0] * 6)
            self.assertGreaterEqual(axis_angles(arm, self.cells(target), 2, axes), 0)
            self.assertEqual([float(v) for v in row.split(",")], list(axes))
        start = (0, -30, 0, 0, 45, 0)
        carried = run("axis-angles", ARM, "--input", "-", "--near", numbers(start), "--carry",
                      stdin="".join(numbers(t) + "\n" for t in self.TARGETS[:2]))
        self.assertEqual(carried.returncode, 0, carried.stderr)
        current = start
        for row, target in zip(carried.stdout.splitlines(), self.TARGETS):
            axes, configuration = self.cells([0.0] * 6), ctypes.c_int()
            self.assertEqual(nearest(arm, self.cells(target), self.cells(current), 0, axes,
                                     ctypes.byref(configuration)), 0)
            self.assertEqual([float(v) for v in row.split(",")], list(axes) + [configuration.value])
            current = list(axes)
        poses = run("forward", ARM, "--input", "-", stdin="j,10,-20,30,0,45,90\n0,0,0,0,0,0\n")
        for row, axes in zip(poses.stdout.splitlines(), [(10, -20, 30, 0, 45, 90), (0, 0, 0, 0, 0, 0)]):
            pose = self.cells([0.0] * 6)
            forward(arm, self.cells(axes), pose)
            self.assertEqual([float(v) for v in row.split(",")[-6:]], list(pose))

    def test_near_without_and_with_carry(self):
        start = "0,-30,0,0,45,0"
        text = "".join(numbers(t) + "\n" for t in self.TARGETS[:3])
        fixed = run("axis-angles", ARM, "--input", "-", "--near", start, stdin=text)
        carried = run("axis-angles", ARM, "--input", "-", "--near", start, "--carry", stdin=text)
        self.assertEqual((fixed.returncode, carried.returncode), (0, 0), fixed.stderr + carried.stderr)
        current = start
        for fixed_row, carried_row, target in zip(fixed.stdout.splitlines(), carried.stdout.splitlines(),
                                                  self.TARGETS):
            for row, near in ((fixed_row, start), (carried_row, current)):
                document = self.single("axis-angles", ARM, "--target", numbers(target), "--near", near)
                self.assertEqual([float(v) for v in row.split(",")],
                                 [a["angle"] for a in document["axes"]] + [document["configuration"]])
            current = ",".join(carried_row.split(",")[:6])
        self.assertNotEqual(fixed.stdout, carried.stdout)

    def test_forward_gives_the_targets_back(self):
        text = "name,X,Y,Z,A,B,C\n" + "".join("t%d,%s\n" % (k, numbers(t)) for k, t in enumerate(self.TARGETS[:2]))
        axes = run("axis-angles", ARM, "--input", "-", stdin=text)
        poses = run("forward", ARM, "--input", "-", stdin=axes.stdout)
        self.assertEqual(poses.returncode, 0, poses.stderr)
        for row, target in zip(poses.stdout.splitlines()[1:], self.TARGETS):
            self.assertEqual(row.split(",")[0][0], "t")
            for value, expected in zip(row.split(",")[1:4], target[:3]):
                self.assertAlmostEqual(float(value), expected, delta=1e-6)
        for row, line in zip(poses.stdout.splitlines()[1:], axes.stdout.splitlines()[1:]):
            single = self.single("forward", ARM, "--axes", line.split(",", 1)[1])
            self.assertEqual([float(v) for v in row.split(",")[1:]], [single["pose"][k] for k in "XYZABC"])

    def test_lines_without_an_answer_and_bad_lines(self):
        good = numbers(self.TARGETS[0])
        cases = [
            (["axis-angles", ARM], [good, "5000,0,800,0,90,0", good], 1, "line 2: the target is out of reach"),
            (["axis-angles", ARM, "--near", "0,0,0,0,45,0"], [good, "5000,0,800,0,90,0"], 1,
             "line 2: no configuration reaches the target within the axis limits"),
            (["axis-angles", ARM, "--configuration", "line"], [good + ",3", good + ",8"], 2,
             "line 2: field 7: the configuration must be a whole number from 0 to 7"),
            (["axis-angles", ARM, "--configuration", "line"], [good + ",1.5"], 2, "line 1: field 7"),
            (["axis-angles", ARM, "--configuration", "line"], [good], 2,
             "expected X,Y,Z,A,B,C,CONFIGURATION or LABEL,X,Y,Z,A,B,C,CONFIGURATION, got 6 fields"),
            (["forward", ARM], ["1,2,3,4,5,6", "1e308,1e308,0,0,0,0"], 1, "line 2: the tool pose is not finite"),
            (["forward", ARM], ["1,2,3,4,5"], 2, "expected A1,A2,A3,A4,A5,A6 or LABEL,A1,A2,A3,A4,A5,A6, got 5"),
        ]
        for args, lines, status, fragment in cases:
            with self.subTest(fragment):
                result = run(*args, "--input", "-", stdin="\n".join(lines) + "\n")
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(fragment, result.stderr)
                bad = int(fragment.split("line ")[1].split(":")[0]) if "line " in fragment else 1
                self.assertEqual(len(result.stdout.splitlines()), bad - 1)

    def test_axes_outside_their_limits_are_named_and_strict(self):
        with open(ARM) as f:
            arm = json.load(f)
        arm["limits"]["upper"][0] = -179.0
        arm["limits"]["lower"][0] = -180.0
        tight = os.path.join(os.environ.get("TMPDIR", "/tmp"), "vantrel-tight-%d.json" % os.getpid())
        with open(tight, "w") as f:
            json.dump(arm, f)
        self.addCleanup(os.remove, tight)
        text = numbers(self.TARGETS[0]) + "\n" + numbers(self.TARGETS[0]) + "\n"
        for args in (["axis-angles", tight], ["forward", tight]):
            data = text if args[0] == "axis-angles" else "0,10,-20,0,5,0\n"
            relaxed = run(*args, "--input", "-", stdin=data)
            strict = run(*args, "--input", "-", "--strict", stdin=data)
            self.assertEqual((relaxed.returncode, strict.returncode), (0, 3), relaxed.stderr + strict.stderr)
            self.assertEqual(relaxed.stdout, strict.stdout)
            self.assertIn("vantrel: warning: standard input line 1: not all axes are within their limits",
                          relaxed.stderr)

    def test_options_that_do_not_fit_a_list_are_refused(self):
        target = numbers(self.TARGETS[0])
        cases = [
            (["axis-angles", ARM, "--input", "-", "--target", target], "--target"),
            (["axis-angles", ARM], "--target is required"),
            (["axis-angles", ARM, "--input", "-", "--all"], "--all does not apply to --input"),
            (["axis-angles", ARM, "--input", "-", "--verbose"], "--verbose does not apply to --input"),
            (["axis-angles", ARM, "--input", "-", "--json"], "--json does not apply to --input"),
            (["axis-angles", ARM, "--input", "-", "--carry"], "--near"),
            (["axis-angles", ARM, "--target", target, "--configuration", "line"], "apply only to lists"),
            (["axis-angles", ARM, "--target", target, "--jobs", "2"], "apply only to lists"),
            (["axis-angles", ARM, "--input", "-", "--configuration", "9"], "--configuration"),
            (["axis-angles", ARM, "--input", ""], "the file name is empty"),
            (["forward", ARM], "--axes is required"),
            (["forward", ARM, "--input", "-", "--axes", "1,2,3,4,5,6"], "--axes"),
            (["forward", ARM, "--axes", "1,2,3,4,5,6", "--output", "x.csv"], "apply only to lists"),
        ]
        for args, fragment in cases:
            with self.subTest(args=args):
                result = run(*args, stdin=target + "\n")
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn(fragment, result.stderr)


def run_bytes(*args, stdin=b""):
    return subprocess.run([CLI, *[str(a) for a in args]], capture_output=True, timeout=120, input=stdin)


class LineEndTest(unittest.TestCase):
    """Each written line ends as the input line it comes from; a last line
    without a line end takes the one before it (LF when it is alone)."""

    def expect(self, args, lines, ends, path=None, jobs=("1", "4")):
        """Runs the list (its input at "INPUT" in args) with the given line
        ends, on each --jobs count, and checks the lines against those of the
        same list with LF line ends."""
        text = b"".join(line + end for line, end in zip(lines, ends))

        def listed(source, *more, stdin):
            at = args.index("INPUT")
            return run_bytes(*args[:at], "--input", source, *args[at + 1:], *more, stdin=stdin)

        plain = listed("-", stdin=b"".join(line + b"\n" for line in lines))
        self.assertEqual(plain.returncode, 0, plain.stderr)
        written = plain.stdout.split(b"\n")
        self.assertEqual(len(written), len(lines) + 1)
        expected, last = b"", b"\n"
        for line, end in zip(written, ends):
            last = end or last
            expected += line + last
        for count in jobs or [None]:
            more = ["--jobs", count] if count else []
            result = listed(path or "-", *more, stdin=b"" if path else text)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout, expected, more)

    def test_shift_keeps_each_line_end(self):
        lines = [b"name,X,Y,Z,A,B,C", b"1,2,3,0,0,0", b"", b"weld 2,4,5,6,10,20,30", b"", b"7,8,9,0,90,0"]
        cases = [
            ("LF", [b"\n"] * 6),
            ("CR LF", [b"\r\n"] * 6),
            ("CR alone", [b"\r"] * 6),
            ("mixed", [b"\r\n", b"\n", b"\r", b"\r\n", b"\n", b"\r"]),
            ("CR LF, no final line end", [b"\r\n"] * 5 + [b""]),
            ("CR, no final line end", [b"\n"] * 4 + [b"\r", b""]),
        ]
        for name, ends in cases:
            with self.subTest(name):
                self.expect(["shift", "base", "INPUT", "1,0,0,0,0,0"], lines, ends)
        with self.subTest("one line without a line end"):
            self.expect(["shift", "base", "INPUT", "1,0,0,0,0,0"], [b"1,2,3,0,0,0"], [b""])

    def test_every_list_command_keeps_the_line_ends(self):
        ends = [b"\r\n", b"\n", b"\r\n", b"\r", b""]
        pose = [b"name,X,Y,Z,A,B,C", b"a,800,0,900,0,90,0", b"", b"750,100,800,10,80,0", b"700,0,700,0,90,0"]
        cases = [
            ("axis-angles", ["axis-angles", ARM, "INPUT"], pose, ("1", "4")),
            ("forward", ["forward", ARM, "INPUT"],
             [b"j,1,2,3,4,5,6", b"a,10,-20,30,0,45,90", b"", b"0,0,0,0,0,0", b"1,1,1,1,1,1"], ("1", "4")),
            ("transform-points", ["transform-points", "--pose", "10,20,30,90,0,0", "INPUT"],
             [b"name,x,y,z", b"tip,1,0,0", b"", b"0,0,5", b"1,2,3"], ("1", "4")),
            ("convert", ["convert", "--from", "quaternion", "--to", "euler-ZYX", "INPUT"],
             [b"label,x,y,z,w,qx,qy,qz", b"q,1,2,3,1,0,0,0", b"", b"0,0,0,0,1,0,0", b"1,1,1,0.5,0.5,0.5,0.5"],
             ("1", "4")),
            ("base-from-points", ["base-from-points", "INPUT"],
             [b"name,ox,oy,oz,xx,xy,xz,px,py,pz", b"b,10,20,30,10,25,30,0,20,30", b"", b"0,0,0,100,0,0,0,100,0",
              b"0,0,0,0,100,0,-100,0,0"], ("1", "4")),
        ]
        for name, args, lines, jobs in cases:
            with self.subTest(name):
                self.expect(args, lines, ends, jobs=jobs)

    def test_a_cr_lf_across_a_read_of_the_file(self):
        # The first read of a file takes 131072 bytes: its last byte is a CR
        # whose LF comes with the next read.
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        count = 5100
        header = b"h" * (131071 - 13 - 13 * count)
        lines = [header] + [b"1,2,3,0,0,0"] * (count + 100)
        path = os.path.join(directory.name, "poses.csv")
        with open(path, "wb") as f:
            f.write(b"".join(line + b"\r\n" for line in lines))
        with open(path, "rb") as f:
            self.assertEqual(f.read()[131071:131073], b"\r\n")
        self.expect(["shift", "base", "INPUT", "1,0,0,0,0,0"], lines, [b"\r\n"] * len(lines), path=path)


if __name__ == "__main__":
    if not CLI:
        sys.exit("VANTREL_CLI must name the vantrel tool")
    unittest.main()
