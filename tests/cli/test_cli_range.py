"""The tool with values beyond what the arithmetic takes: pose angles too large
to convert and coordinates whose squares overflow are refused with their
reason, never answered with nan or inf."""

import json
import os
import subprocess
import tempfile
import unittest

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
ARM = os.path.join(EXAMPLES, "arm.json")


def run(*args, stdin=""):
    return subprocess.run([CLI, *args], capture_output=True, text=True, input=stdin, timeout=60)


def example_lines(name):
    with open(os.path.join(EXAMPLES, name)) as file:
        return file.read().splitlines()


class InputRangeTest(unittest.TestCase):
    def setUp(self):
        if not CLI:
            self.skipTest("VANTREL_CLI is not set")
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        self.directory = directory.name

    def write(self, name, lines):
        path = os.path.join(self.directory, name)
        with open(path, "w") as file:
            file.write("\n".join(lines) + "\n")
        return path

    def test_every_command_refuses_what_it_cannot_compute(self):
        tool = example_lines("tool_point_8.csv")
        # Line 4 of the file (its third pose) turns by 1e308 degrees about B.
        fields = tool[3].split(",")
        fields[5] = "1e308"
        turned = self.write("turned.csv", tool[:3] + [",".join(fields)] + tool[4:])
        far = self.write("far.csv", [tool[0]] + [",".join([line.split(",")[0], "1e160"] + line.split(",")[2:])
                                                 for line in tool[1:]])
        pairs = example_lines("best_fit_6.csv")
        far_pairs = self.write("far_pairs.csv", pairs[:3] + ["1e154,0,0,1e154,1,0"] + pairs[3:])
        points = self.write("points.csv", ["O,0,0,0", "X1,100,0,0", "X2,1e300,0,0", "Y1,0,100,0"])
        robot = example_lines("hand_eye_robot.csv")
        robot[2] = "908.334,39.429,499.839,27.352,1e308,-151.032"
        big_robot = self.write("robot.csv", robot)
        cases = [
            (["shift", "base", "100,0,0,0,0,0", "0,0,0,6e307,0,0"], 2, "offset: a pose angle too large to convert"),
            (["shift", "world", "1,2,3,0,0,0", "0,0,0,0,0,0", "0,0,0,0,1e308,0", "--json"], 2,
             "base: a pose angle too large to convert"),
            (["compose", "100,0,0,0,1e308,0", "0,0,0,0,0,0"], 2, "compose: left: a pose angle too large to convert"),
            (["compose", "0,0,0,0,0,0", "0,0,0,0,0,-1e308"], 2, "compose: right: a pose angle too large"),
            (["invert", "100,0,0,0,1e308,0"], 2, "invert: pose: a pose angle too large to convert"),
            (["matrix", "100,0,0,0,1e308,0", "--json"], 2, "matrix: pose: a pose angle too large to convert"),
            (["transform-points", "--pose", "0,0,0,1e308,0,0", "--input", "-"], 2,
             "--pose: a pose angle too large to convert"),
            (["axis-angles", ARM, "--target", "1000,0,800,0,1e308,0"], 2, "target: a pose angle too large"),
            (["axis-angles", ARM, "--target", "1000,0,800,0,90,1e308", "--all"], 2, "target: a pose angle too large"),
            (["axis-angles", ARM, "--target", "1000,0,800,1e308,90,0", "--near", "0,0,0,0,0,0"], 2,
             "target: a pose angle too large"),
            (["check-move", ARM, "--from", "1000,0,800,0,90,0", "--to", "1000,0,800,0,1e308,0", "--linear"], 2,
             "move: target: a pose angle too large to convert"),
            (["tool-point", turned], 2, "turned.csv line 4: poses: a pose angle too large to convert"),
            (["tool-point", far, "--json"], 1, "the poses are too far out for doubles: poses: a pose coordinate too "
                                               "large for the computation (beyond 1e150)"),
            (["hand-eye", "--robot", big_robot, "--camera", os.path.join(EXAMPLES, "hand_eye_camera.csv"),
              "--mount", "hand", "--scale", "1000"], 2, "pose 2 is not finite or too large"),
            (["base-from-points", "0,0,0", "1e154,1e154,0", "-1e154,1e154,0"], 1,
             "the points are too far out for doubles: on-x: a point coordinate too large"),
            (["base-from-points", "--points", points], 1, "the points are too far out for doubles: on-x: a point "
                                                          "coordinate too large"),
            (["best-fit", far_pairs, "--json"], 1, "the points are too far out for doubles: reference: a point "
                                                   "coordinate too large"),
        ]
        for args, status, reason in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual((result.returncode, result.stdout), (status, ""), result.stderr)
                self.assertIn(reason, result.stderr)
                self.assertNotIn("nan", result.stderr)
                self.assertNotIn("free", result.stderr)
                self.assertNotIn("out of reach", result.stderr)
                self.assertNotIn("samples", result.stderr)

    def test_lists_stop_at_the_line_with_an_angle_too_large(self):
        good = "1000,0,800,0,90,0"
        first = run("axis-angles", ARM, "--input", "-", stdin=good + "\n")
        self.assertEqual(first.returncode, 0, first.stderr)
        for options in ([], ["--configuration", "line"], ["--near", "0,0,0,0,0,0"]):
            with self.subTest(options=options):
                bad = "1000,0,800,0,1e308,0"
                suffix = ",0" if options[1:2] == ["line"] else ""
                result = run("axis-angles", ARM, "--input", "-", *options,
                             stdin=f"{good}{suffix}\n{bad}{suffix}\n{good}{suffix}\n")
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                self.assertIn("standard input line 2: pose: a pose angle too large to convert", result.stderr)
        # Points at 1e150 still give the base of the plane they span.
        spanned = run("base-from-points", "0,0,0", "1e150,1e150,0", "-1e150,1e150,0", "--json")
        self.assertEqual(spanned.returncode, 0, spanned.stderr)
        document = json.loads(spanned.stdout)
        self.assertAlmostEqual(document["base"]["A"], 45.0, delta=1e-6)
        self.assertFalse(document["degenerate"])


if __name__ == "__main__":
    unittest.main()
