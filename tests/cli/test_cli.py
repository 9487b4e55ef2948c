"""Drives the built `vantrel` tool and compares its output with expectations
computed independently: known results, the exported functions called through
ctypes, and the geometry re-computed in Python."""

import ctypes
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_geometry as ref  # noqa: E402

CLI = os.environ.get("VANTREL_CLI", "")
EXAMPLES = os.environ.get("VANTREL_EXAMPLES", os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
EXPORTS_LIBRARY = os.environ.get("VANTREL_EXPORTS_LIBRARY", "")

POSE_KEYS = ("X", "Y", "Z", "A", "B", "C")


def run(*args, stdin=None):
    return subprocess.run([CLI, *[str(a) for a in args]], capture_output=True, text=True, timeout=60, input=stdin)


def numbers(values):
    return ",".join(repr(float(v)) for v in values)


def pose_values(document):
    return tuple(document[k] for k in POSE_KEYS)


def point_values(document):
    return (document["x"], document["y"], document["z"])


class Exports:
    """The four exported functions of the shared library, through ctypes."""

    def __init__(self, path):
        self.library = ctypes.CDLL(path)
        d, p = ctypes.c_double, ctypes.POINTER(ctypes.c_double)
        self.library.ShiftInBase.argtypes = [ctypes.c_int] + [d] * 6 + [p] * 6
        self.library.ShiftInTool.argtypes = [ctypes.c_int] + [d] * 6 + [p] * 6
        self.library.ShiftInWorld.argtypes = [ctypes.c_int] + [d] * 12 + [p] * 6
        self.library.VBInterface.argtypes = [d] * 18 + [p] * 6
        for name in ("ShiftInBase", "ShiftInTool", "ShiftInWorld", "VBInterface"):
            getattr(self.library, name).restype = None

    @staticmethod
    def _cells(values):
        return [ctypes.c_double(v) for v in values]

    def shift(self, system, mode, pose, offset, base=None):
        cells = self._cells(pose)
        pointers = [ctypes.byref(c) for c in cells]
        if system == "base":
            self.library.ShiftInBase(mode, *offset, *pointers)
        elif system == "tool":
            self.library.ShiftInTool(mode, *offset, *pointers)
        else:
            self.library.ShiftInWorld(mode, *base, *offset, *pointers)
        return tuple(c.value for c in cells)

    def base_from_points(self, origin, on_x, in_xy):
        cells = self._cells([0.0] * 6)
        self.library.VBInterface(*origin, 0, 0, 0, *on_x, 0, 0, 0, *in_xy, 0, 0, 0, *[ctypes.byref(c) for c in cells])
        return tuple(c.value for c in cells)


def exports():
    if not EXPORTS_LIBRARY:
        raise unittest.SkipTest("the exports library cannot be loaded in this build")
    return Exports(EXPORTS_LIBRARY)


class CliTestCase(unittest.TestCase):
    def run_json(self, *args):
        result = run(*args, "--json")
        self.assertEqual(result.returncode, 0, f"{args}: {result.stderr}")
        return json.loads(result.stdout)

    def assert_close(self, actual, expected, tolerance, message):
        self.assertEqual(len(actual), len(expected), message)
        for i, (a, e) in enumerate(zip(actual, expected)):
            self.assertLessEqual(abs(a - e), tolerance, f"{message}: element {i}: {actual} vs {expected}")

    def assert_refused(self, result, fragment, message):
        self.assertEqual(result.returncode, 1, f"{message}: {result.stderr}")
        self.assertEqual(result.stdout, "", message)
        self.assertIn(fragment, result.stderr, message)


SOME_POSES = [
    (100, 0, 0, 90, 0, 0),
    (1, 2, 3, 10, 20, 30),
    (-250.5, 13.25, 700, -170, 45, 179),
    (0, 0, 0, 180, 0, 0),
    (12, -34, 56, 30, 90, 40),
]


class ShiftTest(CliTestCase):
    def test_known_results(self):
        pose, offset = "100,0,0,90,0,0", "10,0,0,0,0,0"
        cases = [
            ("base", ["shift", "base", pose, offset], (110, 0, 0, 90, 0, 0)),
            ("base tcp", ["shift", "base", "--tcp", pose, offset], (100, -10, 0, 90, 0, 0)),
            ("tool", ["shift", "tool", pose, offset], (100, 10, 0, 90, 0, 0)),
            ("tool tcp", ["shift", "tool", pose, offset, "--tcp"], (90, 0, 0, 90, 0, 0)),
            ("world", ["shift", "world", "100,0,0,0,0,0", offset, "0,0,0,90,0,0"], (100, -10, 0, 0, 0, 0)),
            ("world tcp", ["shift", "world", "--tcp", "100,0,0,0,0,0", offset, "0,0,0,90,0,0"], (100, 10, 0, 0, 0, 0)),
            ("zero offset, A 180", ["shift", "base", "5,6,7,180,0,0", "0,0,0,0,0,0"], (5, 6, 7, -179.99999995, 0, 0)),
        ]
        for name, args, expected in cases:
            with self.subTest(name):
                document = self.run_json(*args)
                self.assert_close(pose_values(document["result"]), expected, 1e-6, name)
                self.assertEqual(document["form"], "tcp" if "--tcp" in args else "direct", name)

    def test_results_are_those_of_the_exports(self):
        library = exports()
        offsets = [(10, 0, 0, 0, 0, 0), (1.5, -2, 30, 15, -25, 60)]
        for system in ("base", "tool", "world"):
            for tcp in (False, True):
                for pose in SOME_POSES:
                    for offset in offsets:
                        name = f"{system} tcp={tcp} pose={pose} offset={offset}"
                        base = (50, -20, 10, 30, 10, -5)
                        args = ["shift", system, numbers(pose), numbers(offset)]
                        if system == "world":
                            args.append(numbers(base))
                        if tcp:
                            args.append("--tcp")
                        document = self.run_json(*args)
                        expected = library.shift(system, 1 if tcp else 0, pose, offset, base)
                        self.assertEqual(pose_values(document["result"]), expected, name)
                        self.assertEqual(pose_values(document["pose"]), tuple(float(v) for v in pose), name)

    def test_world_with_zero_base_matches_base(self):
        for pose in SOME_POSES:
            for tcp in ([], ["--tcp"]):
                offset = numbers((3, -4, 5, 20, -10, 5))
                in_world = self.run_json("shift", "world", numbers(pose), offset, "0,0,0,0,0,0", *tcp)
                in_base = self.run_json("shift", "base", numbers(pose), offset, *tcp)
                self.assert_close(pose_values(in_world["result"]), pose_values(in_base["result"]), 1e-6,
                                  f"{pose} {tcp}")

    def test_table_is_aligned_with_six_decimals(self):
        result = run("shift", "base", "100,0,0,90,0,0", "10,0,0,0,0,0")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "shift in base")
        rows = lines[1:]
        self.assertEqual([row.split()[0] for row in rows], ["X", "pose", "offset", "result"])
        self.assertEqual(rows[3].split(), ["result", "110.000000", "0.000000", "0.000000", "90.000000", "0.000000",
                                           "0.000000"])
        # Every column ends at the same place in every row.
        self.assertEqual(len({len(row) for row in rows}), 1, rows)
        # Labels are aligned left, numbers right.
        ends = [[i + 1 for i in range(len(row)) if row[i] != " " and (i + 1 == len(row) or row[i + 1] == " ")][1:]
                for row in rows[1:]]
        self.assertEqual(ends[0], ends[1])
        self.assertEqual(ends[0], ends[2])

    def test_precision_changes_the_decimals(self):
        for precision, expected in [("0", "110"), ("2", "110.00"), ("9", "110.000000000")]:
            with self.subTest(precision):
                result = run("shift", "base", "100,0,0,90,0,0", "10,0,0,0,0,0", "--precision", precision)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.splitlines()[-1].split()[1], expected)


class BaseFromPointsTest(CliTestCase):
    CASES = [
        ("unit axes", "0,0,0", "1,0,0", "0,1,0", (0, 0, 0, 0, 0, 0), False),
        ("turned about z", "10,20,30", "10,25,30", "0,20,30", (10, 20, 30, 90, 0, 0), False),
        ("only the perpendicular part counts", "0,0,0", "2,0,0", "5,3,0", (0, 0, 0, 0, 0, 0), False),
        ("angles of taught poses ignored", "10,20,30,11,22,33", "10,25,30,-5,6,7", "0,20,30,170,-80,3",
         (10, 20, 30, 90, 0, 0), False),
        ("collinear along z", "0,0,0", "0,0,1", "0,0,2", None, True),
    ]

    def test_known_results(self):
        for name, origin, on_x, in_xy, expected, degenerate in self.CASES:
            with self.subTest(name):
                result = run("base-from-points", origin, on_x, in_xy, "--json")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "", name)
                document = json.loads(result.stdout)
                self.assertEqual(document["degenerate"], degenerate, name)
                if expected is not None:
                    self.assert_close(pose_values(document["base"]), expected, 1e-7, name)

    def test_collinear_points_take_y_from_a_coordinate_axis(self):
        document = self.run_json("base-from-points", "0,0,0", "0,0,1", "0,0,2")
        self.assert_close(point_values(document["axes"]["X"]), (0, 0, 1), 1e-9, "X")
        self.assert_close(point_values(document["axes"]["Y"]), (0, 1, 0), 1e-9, "Y")
        self.assert_close(point_values(document["axes"]["Z"]), (-1, 0, 0), 1e-9, "Z")
        table = run("base-from-points", "0,0,0", "0,0,1", "0,0,2")
        self.assertIn("note: the three points do not span a plane; the Y axis was taken from a coordinate axis",
                      table.stdout)
        regular = run("base-from-points", "0,0,0", "1,0,0", "0,1,0")
        self.assertNotIn("note:", regular.stdout)

    def test_results_are_those_of_the_export(self):
        library = exports()
        triples = [
            ((0, 0, 0), (1, 0, 0), (0, 1, 0)),
            ((10, 20, 30), (110, 25, -30), (-40, 220, 35)),
            ((-5.5, 3.25, 100), (-5.5, 3.25, 200), (50, 3.25, 150)),
            ((1, 1, 1), (2, 2, 2), (3, 3, 3)),
            ((0, 0, 0), (100, 0, 0), (200, 1, 0)),
        ]
        for origin, on_x, in_xy in triples:
            name = f"{origin} {on_x} {in_xy}"
            document = self.run_json("base-from-points", numbers(origin), numbers(on_x), numbers(in_xy))
            self.assertEqual(pose_values(document["base"]), library.base_from_points(origin, on_x, in_xy), name)

    def test_axes_are_the_columns_of_the_base(self):
        origin, on_x, in_xy = (10, 20, 30), (110, 25, -30), (-40, 220, 35)
        document = self.run_json("base-from-points", numbers(origin), numbers(on_x), numbers(in_xy))
        m = ref.frame(pose_values(document["base"]))
        for column, key in enumerate("XYZ"):
            self.assert_close(point_values(document["axes"][key]), [m[i][column] for i in range(3)], 1e-9, key)
        direction = [on_x[i] - origin[i] for i in range(3)]
        norm = math.sqrt(sum(d * d for d in direction))
        self.assert_close(point_values(document["axes"]["X"]), [d / norm for d in direction], 1e-9, "X direction")
        # The third point lies on the positive Y side of the XZ plane.
        y_axis = point_values(document["axes"]["Y"])
        self.assertGreater(sum(y_axis[i] * (in_xy[i] - origin[i]) for i in range(3)), 0.0)

    def test_third_point_on_the_origin_is_reported_once(self):
        result = run("base-from-points", "0,0,0", "1,0,0", "0,0,0", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "warning: The vector has length 0 numerically\n")
        # The library's own German text on request, the same output otherwise.
        german = run("base-from-points", "--messages", "de", "0,0,0", "1,0,0", "0,0,0", "--json")
        self.assertEqual((german.stderr, german.stdout), ("warning: Vektor hat numerisch Länge 0 !!\n", result.stdout))
        for bad in ("fr", "", "DE", "-1"):
            refused = run("base-from-points", "--messages", bad, "0,0,0", "1,0,0", "0,0,0")
            self.assertEqual((refused.returncode, refused.stdout), (2, ""), bad)
        document = json.loads(result.stdout)
        self.assertTrue(document["degenerate"])
        self.assert_close(point_values(document["axes"]["X"]), (1, 0, 0), 1e-12, "X axis")

    def test_second_point_on_the_origin_is_refused(self):
        for args in (["5,5,5", "5,5,5", "0,1,0"], ["5,5,5", "5,5,5", "0,1,0", "--json"]):
            with self.subTest(args):
                self.assert_refused(run("base-from-points", *args), "the point on the X axis coincides with the origin",
                                    str(args))

    def test_drawing(self):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "base.svg")
            result = run("base-from-points", "10,20,30", "110,25,-30", "-40,220,35", "--svg", path)
            self.assertEqual(result.returncode, 0, result.stderr)
            root = ElementTree.parse(path).getroot()
            texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
            for label in ("origin", "on X", "in XY", "X", "Y", "Z"):
                self.assertIn(label, texts)
            lines = list(root.iter("{http://www.w3.org/2000/svg}line"))
            # Two guide lines, three axes and the small direction triad.
            self.assertEqual(len(lines), 8)
            for line in lines:
                for attribute in ("x1", "y1", "x2", "y2"):
                    value = float(line.get(attribute))
                    self.assertTrue(0.0 <= value <= 800.0, f"{attribute}={value} off the page")
            # The drawing goes to the file only; stdout has the table.
            self.assertTrue(result.stdout.startswith("      "), result.stdout)

    def test_unwritable_drawing_is_a_failed_write(self):
        result = run("base-from-points", "0,0,0", "1,0,0", "0,1,0", "--svg", "/nonexistent-dir/base.svg")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertIn("/nonexistent-dir/base.svg: cannot open for writing", result.stderr)


class ArmTestCase(CliTestCase):
    ARM = os.path.join(EXAMPLES, "arm.json")

    @classmethod
    def setUpClass(cls):
        with open(cls.ARM) as f:
            arm = json.load(f)
        g = arm["geometry"]
        cls.geometry = [g[k] for k in ("shoulderOffset", "upperArmLength", "forearmOffset", "forearmLength",
                                       "flangeDistance", "shoulderHeight")]
        cls.frames = [arm["frames"][k] for k in ("root", "base", "tool")]
        cls.arm = arm

    def assert_same_frame(self, actual, expected, message):
        """Position within 1e-6 and rotation elements within 1e-9."""
        a, e = ref.frame(actual), ref.frame(expected)
        for i in range(3):
            self.assertLessEqual(abs(a[i][3] - e[i][3]), 1e-6, f"{message}: row {i + 1}: {actual} vs {expected}")
            for j in range(3):
                self.assertLessEqual(abs(a[i][j] - e[i][j]), 1e-9, f"{message}: element {i + 1}{j + 1}")

    def within(self, angles):
        return all(lower <= a <= upper for a, lower, upper in
                   zip(angles, self.arm["limits"]["lower"], self.arm["limits"]["upper"]))


class AxisAnglesTest(ArmTestCase):

    TARGETS = [(1000, 0, 800, 0, 90, 0), (800, 300, 600, 30, 120, -20), (700, -450, 900, -60, 45, 170),
               (900, -200, 300, -20, 150, 10)]

    def test_angles_match_the_geometry(self):
        for target in self.TARGETS:
            for configuration in range(8):
                name = f"target {target} configuration {configuration}"
                args = ["axis-angles", self.ARM, "--target", numbers(target), "--configuration", configuration]
                expected = ref.axis_angles(self.geometry, self.frames, target, configuration)
                if expected is None:
                    self.assert_refused(run(*args), "out of reach", name)
                    continue
                document = self.run_json(*args)
                self.assert_close([a["angle"] for a in document["axes"]], expected, 1e-6, name)
                self.assertEqual([a["axis"] for a in document["axes"]], [1, 2, 3, 4, 5, 6], name)

    def test_reaching_over_turns_axis_one_by_half_a_turn(self):
        target = numbers(self.TARGETS[1])
        facing = self.run_json("axis-angles", self.ARM, "--target", target)["axes"][0]["angle"]
        over = self.run_json("axis-angles", self.ARM, "--target", target, "--configuration", 1)["axes"][0]["angle"]
        self.assertAlmostEqual(abs(over - facing), 180.0, delta=1e-6)

    def test_limits_verdict(self):
        document = self.run_json("axis-angles", self.ARM, "--target", numbers(self.TARGETS[0]))
        self.assertTrue(document["withinLimits"])
        self.assertTrue(all(a["withinLimits"] for a in document["axes"]))
        tight = json.loads(json.dumps(self.arm))
        angle3 = document["axes"][2]["angle"]
        tight["limits"]["lower"][2] = angle3 + 1.0
        tight["limits"]["upper"][2] = angle3 + 2.0
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "tight.json")
            with open(path, "w") as f:
                json.dump(tight, f)
            document = self.run_json("axis-angles", path, "--target", numbers(self.TARGETS[0]))
            self.assertFalse(document["withinLimits"])
            self.assertEqual([a["withinLimits"] for a in document["axes"]], [True, True, False, True, True, True])
            table = run("axis-angles", path, "--target", numbers(self.TARGETS[0]))
            self.assertEqual(table.returncode, 0)
            rows = table.stdout.splitlines()
            self.assertTrue(rows[3].startswith("A3") and rows[3].endswith("OUTSIDE"), rows[3])
            self.assertEqual(rows[-1], "not all axes within their limits")

    def test_console_text_stays_off_standard_output(self):
        args = ["axis-angles", self.ARM, "--target", numbers(self.TARGETS[0])]
        quiet = run(*args)
        self.assertNotIn("hwp_in_iro", quiet.stdout + quiet.stderr)
        self.assertEqual(quiet.stdout.splitlines()[0].split(), ["axis", "angle", "lower", "upper"])
        verbose = run(*args, "--verbose")
        self.assertEqual(verbose.stdout, quiet.stdout)
        self.assertTrue(verbose.stderr.startswith("library: hwp_in_iroX: "), verbose.stderr)
        self.assertIn("library: hand_delta_ori:  ", verbose.stderr)
        # Every line of the library's text is marked as such.
        self.assertTrue(all(line.startswith("library: ") or line == "library:"
                            for line in verbose.stderr.splitlines()), verbose.stderr)

    def test_out_of_reach_is_refused(self):
        target = (5000, 0, 800, 0, 90, 0)
        self.assertIsNone(ref.axis_angles(self.geometry, self.frames, target, 0))
        for extra in ([], ["--json"]):
            self.assert_refused(run("axis-angles", self.ARM, "--target", numbers(target), *extra),
                                "out of reach", str(extra))


    def test_all_lists_the_eight_configurations_and_each_reaches_the_target(self):
        for target in self.TARGETS:
            name = f"target {target}"
            args = ["axis-angles", self.ARM, "--target", numbers(target), "--all"]
            expected = [ref.axis_angles(self.geometry, self.frames, target, c) for c in range(8)]
            if all(e is None for e in expected):
                self.assert_refused(run(*args), "out of reach in any configuration", name)
                continue
            document = self.run_json(*args)
            self.assertEqual([s["configuration"] for s in document["solutions"]], list(range(8)), name)
            rows = run(*args).stdout.splitlines()
            self.assertEqual(len(rows), 9, name)
            for solution, axes, row in zip(document["solutions"], expected, rows[1:]):
                c = solution["configuration"]
                self.assertEqual(solution["reachable"], axes is not None, f"{name} configuration {c}")
                self.assertTrue(row.startswith(f"{c}  " + ("reaches over" if c & 1 else "faces")), row)
                self.assertIn("elbow 2" if c & 2 else "elbow 1", row)
                self.assertIn("wrist flipped" if c & 4 else "wrist normal", row)
                if axes is None:
                    self.assertNotIn("axes", solution)
                    self.assertTrue(row.endswith("out of reach"), row)
                    continue
                angles = [a["angle"] for a in solution["axes"]]
                self.assert_close(angles, axes, 1e-6, f"{name} configuration {c}")
                self.assert_same_frame(ref.forward(self.geometry, self.frames, angles), target,
                                       f"{name} configuration {c} carried forward")
                self.assertEqual(solution["withinLimits"], self.within(angles), f"{name} configuration {c}")
                self.assertTrue(row.endswith("within" if self.within(angles) else "OUTSIDE"), row)

    def test_near_picks_the_solution_with_the_smallest_largest_move(self):
        q = (10, -20, 30, 0, 45, 300)
        target = ref.forward(self.geometry, self.frames, q)
        solutions = {c: ref.axis_angles(self.geometry, self.frames, target, c) for c in range(8)}
        cases = [
            ("near the second elbow", (10, -70, 129, -180, 3, 120), [], 2),
            ("near the flipped wrist", (10, -20, 30, 180, -45, 120), [], 4),
            ("near the first solution", (12, -18, 28, 5, 40, -55), [], 0),
        ]
        for name, current, extra, configuration in cases:
            with self.subTest(name):
                largest = {c: max(abs(a - b) for a, b in zip(axes, current))
                           for c, axes in solutions.items() if axes is not None and self.within(axes)}
                self.assertEqual(min(largest, key=largest.get), configuration, name)
                document = self.run_json("axis-angles", self.ARM, "--target", numbers(target), "--near",
                                         numbers(current), *extra)
                self.assertEqual(document["configuration"], configuration, name)
                self.assert_close([a["angle"] for a in document["axes"]], solutions[configuration], 1e-6, name)
                self.assertAlmostEqual(document["largestMove"], largest[configuration], delta=1e-6)
                table = run("axis-angles", self.ARM, "--target", numbers(target), "--near", numbers(current))
                self.assertEqual(table.returncode, 0, table.stderr)
                self.assertTrue(table.stdout.startswith(f"configuration {configuration}: "), table.stdout)

    def test_near_with_turns_moves_an_axis_by_a_full_turn_within_its_limits(self):
        # Axis 6 at 300 comes back as about -60; a turn brings it next to 300.
        q = (10, -20, 30, 0, 45, 300)
        target = numbers(ref.forward(self.geometry, self.frames, q))
        plain = self.run_json("axis-angles", self.ARM, "--target", target, "--near", numbers(q))
        turned = self.run_json("axis-angles", self.ARM, "--target", target, "--near", numbers(q), "--turns")
        self.assertEqual(turned["configuration"], 0)
        self.assert_close([a["angle"] for a in turned["axes"]], q, 1e-6, "turned")
        self.assertLess(turned["largestMove"], 1e-6)
        self.assertGreater(plain["largestMove"], 170.0)
        # With axis 6 limited to +-200 no turn fits: the answer is the plain one.
        narrow = json.loads(json.dumps(self.arm))
        narrow["limits"]["lower"][5], narrow["limits"]["upper"][5] = -200.0, 200.0
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "narrow.json")
            with open(path, "w") as f:
                json.dump(narrow, f)
            limited = self.run_json("axis-angles", path, "--target", target, "--near", numbers(q), "--turns")
            self.assertEqual(limited["configuration"], plain["configuration"])
            self.assert_close([a["angle"] for a in limited["axes"]], [a["angle"] for a in plain["axes"]], 0.0,
                              "no turn within +-200")

    def test_near_without_a_solution_within_the_limits_is_refused(self):
        tight = json.loads(json.dumps(self.arm))
        tight["limits"]["lower"][4], tight["limits"]["upper"][4] = 100.0, 101.0
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "tight.json")
            with open(path, "w") as f:
                json.dump(tight, f)
            for extra in ([], ["--turns"], ["--json"]):
                self.assert_refused(run("axis-angles", path, "--target", numbers(self.TARGETS[0]), "--near",
                                        "0,0,0,0,0,0", *extra), "within the axis limits", str(extra))


class ForwardTest(ArmTestCase):
    AXES = [(0, 0, 0, 0, 0, 0), (10, -20, 30, 0, 45, 90), (-170, 20, 100, -300, -120, 345),
            (0, 27.486864, -31.828859, 0, 4.341994, 0)]

    def test_pose_matches_the_geometry(self):
        for axes in self.AXES:
            name = f"axes {axes}"
            document = self.run_json("forward", self.ARM, "--axes", numbers(axes))
            expected = ref.forward(self.geometry, self.frames, axes)
            self.assert_close(pose_values(document["pose"]), expected, 1e-9, name)
            self.assertEqual([a["angle"] for a in document["axes"]], list(map(float, axes)), name)
            table = run("forward", self.ARM, "--axes", numbers(axes), "--precision", "3")
            self.assertEqual(table.returncode, 0, table.stderr)
            row = table.stdout.splitlines()[-1].split()
            self.assertEqual(row[:3], ["tool", "in", "base"], name)
            self.assert_close([float(v) for v in row[3:]], expected, 0.0005 + 1e-9, name)

    def test_axis_angles_of_the_forward_pose_give_the_axes_back(self):
        axes = self.AXES[1]
        pose = pose_values(self.run_json("forward", self.ARM, "--axes", numbers(axes))["pose"])
        document = self.run_json("axis-angles", self.ARM, "--target", numbers(pose))
        self.assert_close([a["angle"] for a in document["axes"]], axes, 1e-6, "configuration 0")

    def test_axes_beyond_the_limits_are_computed_and_marked(self):
        document = self.run_json("forward", self.ARM, "--axes", "0,0,0,0,0,400")
        self.assertFalse(document["withinLimits"])
        self.assertEqual([a["withinLimits"] for a in document["axes"]], [True] * 5 + [False])
        self.assert_close(pose_values(document["pose"]), ref.forward(self.geometry, self.frames, (0, 0, 0, 0, 0, 400)),
                          1e-9, "axis 6 at 400")

    def test_axes_too_large_for_the_frames_are_refused(self):
        self.assert_refused(run("forward", self.ARM, "--axes", "0,0,0,0,0,1e308"), "not finite", "axis 6 at 1e308")


class PoseAlgebraTest(CliTestCase):
    """compose, invert, transform-points, matrix and pose: the bits of the C
    functions, the numbers of an own computation, refusals."""

    def c_function(self, name):
        library = exports().library
        function = getattr(library, name)
        function.restype = ctypes.c_int
        return function

    @staticmethod
    def cells(values):
        return (ctypes.c_double * len(values))(*values)

    def test_the_bits_of_the_c_functions(self):
        compose = self.c_function("VantrelComposePoses")
        invert = self.c_function("VantrelInvertPose")
        to_matrix = self.c_function("VantrelPoseToMatrix")
        to_pose = self.c_function("VantrelMatrixToPose")
        for left in SOME_POSES:
            out = self.cells([0.0] * 6)
            self.assertEqual(invert(self.cells(left), out), 0)
            self.assertEqual(pose_values(self.run_json("invert", numbers(left))["result"]), tuple(out))
            matrix = self.cells([0.0] * 16)
            self.assertEqual(to_matrix(self.cells(left), matrix), 0)
            document = self.run_json("matrix", numbers(left))
            self.assertEqual([v for row in document["matrix"] for v in row], list(matrix))
            self.assertEqual(to_pose(matrix, out), 0)
            self.assertEqual(pose_values(self.run_json("pose", "--matrix", numbers(matrix))["pose"]), tuple(out))
            for right in SOME_POSES[:3]:
                self.assertEqual(compose(self.cells(left), self.cells(right), out), 0)
                result = self.run_json("compose", numbers(left), numbers(right))["result"]
                self.assertEqual(pose_values(result), tuple(out), (left, right))

    def test_against_an_own_computation(self):
        for left in SOME_POSES:
            m = ref.frame(left)
            document = self.run_json("matrix", numbers(left))
            for i in range(4):
                self.assert_close(document["matrix"][i], m[i], 1e-9, f"matrix row {i}")
            inverse = pose_values(self.run_json("invert", numbers(left))["result"])
            product = ref.matmul(m, ref.frame(inverse))
            for i in range(4):
                self.assert_close(product[i], [1.0 if j == i else 0.0 for j in range(4)], 1e-9, "P * inv(P)")
            for right in SOME_POSES:
                result = pose_values(self.run_json("compose", numbers(left), numbers(right))["result"])
                expected = ref.matmul(m, ref.frame(right))
                got = ref.frame(result)
                for i in range(3):
                    self.assert_close(got[i], expected[i], 1e-9, f"compose row {i}")

    def test_transform_points_keeps_labels_and_lines(self):
        pose = (10, 20, 30, 90, 0, 0)
        text = "name,x,y,z\ntip,1,0,0\n0,1,0\n\nfar side,-5,2.5,100\n"
        result = run("transform-points", "--pose", numbers(pose), "--input", "-", stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.split("\n")
        self.assertEqual((lines[0], lines[3], lines[5]), ("name,x,y,z", "", ""))
        self.assertTrue(lines[1].startswith("tip,") and lines[4].startswith("far side,"), result.stdout)
        transform = self.c_function("VantrelTransformPoints")
        points = self.cells([1, 0, 0, 0, 1, 0, -5, 2.5, 100])
        moved = self.cells([0.0] * 9)
        self.assertEqual(transform(self.cells(pose), 3, points, moved), 0)
        written = [float(v) for line in (lines[1], lines[2], lines[4]) for v in line.split(",")[-3:]]
        self.assertEqual(written, list(moved))
        for k, point in enumerate(([1, 0, 0], [0, 1, 0], [-5, 2.5, 100])):
            self.assert_close(written[3 * k:3 * k + 3], ref.transform_point(pose, point), 1e-9, f"point {k}")
        rounded = run("transform-points", "--pose", numbers(pose), "--input", "-", "--precision", "2", stdin="1,0,0\n")
        self.assertEqual(rounded.stdout, "10.00,21.00,30.00\n")

    def test_hostile_input_is_refused(self):
        rigid = "0,-1,0,1,1,0,0,2,0,0,1,3,0,0,0,1"
        for args, fragment in [
            (("compose", "1,2,3,0,0,0"), "right is required"),
            (("compose", "1,2,3,0,0", "1,2,3,0,0,0"), "left"),
            (("compose", "nan,0,0,0,0,0", "1,2,3,0,0,0"), "not a finite number"),
            (("invert", "1,2,3,0,0,inf"), "not a finite number"),
            (("invert", "1,2,3,0,0,0", "4,5,6,0,0,0"), ""),
            (("matrix", "1e999,0,0,0,0,0"), ""),
            (("pose",), "pose needs --matrix"),
            (("pose", "--matrix", "1,2,3"), "expected 16 numbers"),
            (("pose", "--matrix", rigid.replace("0,0,0,1", "0,0,1,1")), "not a rigid transformation"),
            (("pose", "--matrix", "-1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1"), "not a rigid transformation"),
            (("pose", "--matrix", "2,0,0,0,0,2,0,0,0,0,2,0,0,0,0,1"), "not a rigid transformation"),
            (("pose", "--matrix", rigid + ",0"), "expected 16 numbers"),
            (("transform-points", "--pose", "1,2,3,0,0,0"), "needs --input"),
            (("transform-points", "--input", "-"), "--pose"),
            (("transform-points", "--pose", "1,2,3,0,0,0", "--input", "-", "--json"), "--json does not apply"),
        ]:
            with self.subTest(args):
                result = run(*args, stdin="1,2,3\n")
                self.assertEqual((result.returncode, result.stdout), (2, ""), result.stderr)
                self.assertIn(fragment, result.stderr)
        short = run("transform-points", "--pose", "0,0,0,0,0,0", "--input", "-", stdin="1,2,3\n4,5\n")
        self.assertEqual(short.returncode, 2)
        self.assertTrue(short.stdout.startswith("1,2,3"), "the lines before the bad one are written")
        self.assertIn("line 2", short.stderr)


def write(directory, name, text):
    path = os.path.join(directory, name)
    with open(path, "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode())
    return path


class BadInputTest(CliTestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        d = cls.directory.name
        arm = json.load(open(os.path.join(EXAMPLES, "arm.json")))
        no_geometry = dict(arm)
        del no_geometry["geometry"]
        short_limits = json.loads(json.dumps(arm))
        short_limits["limits"]["upper"] = [1, 2, 3]
        word_length = json.loads(json.dumps(arm))
        word_length["geometry"]["forearmLength"] = "long"
        crossed = json.loads(json.dumps(arm))
        crossed["limits"]["lower"][4] = 200.0
        cls.files = {
            "broken json": write(d, "broken.json", '{\n  "geometry": {\n    "shoulderOffset": 1,\n  ]\n}\n'),
            "no geometry": write(d, "no_geometry.json", json.dumps(no_geometry)),
            "short limits": write(d, "short_limits.json", json.dumps(short_limits)),
            "word length": write(d, "word_length.json", json.dumps(word_length)),
            "crossed limits": write(d, "crossed.json", json.dumps(crossed)),
            "huge length": write(d, "huge.json", json.dumps(arm).replace("600.0", "1e999")),
            "tiny length": write(d, "tiny.json", json.dumps(arm).replace("600.0", "1e-400")),
            "twice a length": write(d, "twice.json", json.dumps(arm).replace('"shoulderOffset": 150.0',
                                                                              '"shoulderOffset": 150.0, "shoulderOffset": 1')),
            "short line": write(d, "short.csv", "h\n1,2,3,4,5,6\n1,2,3,4,5\n1,2,3,4,5,6\n1,2,3,4,5,6\n"),
            "word in csv": write(d, "word.csv", "h\n1,2,3,4,5,6\n\n1,2,3,4,5,6\n1,2,3,four,5,6\n1,2,3,4,5,6\n"),
            "three pairs": write(d, "three.csv", "h\n1,2,3,4,5,6\n0,2,3,4,5,6\n1,0,3,4,5,6\n\n"),
            "empty": write(d, "empty.csv", ""),
            "header only": write(d, "header.csv", "X,Y,Z,A,B,C\n"),
            "three poses": write(d, "three.csv", "X,Y,Z,A,B,C\n" + "1,2,3,4,5,6\n" * 3),
            "huge number": write(d, "huge_number.json", json.dumps(arm).replace('"shoulderOffset": ', '"shoulderOffset": 1e400, "x": ')),
            "hex in csv": write(d, "hex.csv", "h\n0x1,2,3,4,5,6\n"),
            "semicolons": write(d, "semicolons.csv", "1;2;3;4;5;6\n1;2;3;4;5;6\n"),
            "decimal commas": write(d, "commas.csv", "1,5;2;3;4;5;6\n"),
            "utf-16": write(d, "utf16.csv", "x,y,z,X,Y,Z\n1,2,3,4,5,6\n".encode("utf-16")),
            "utf-16 without mark": write(d, "utf16le.csv", "1,2,3,4,5,6\n".encode("utf-16-le")),
            "long line": write(d, "long.csv", "h\n" + "1" * 70000 + "\n"),
            "subnormal list": write(d, "list.csv", "1e-310,0,0,0,0,0\n"),
            "blank separated": write(d, "blanks.csv", "1 2 3 4 5 6\n"),
            "quoted numbers": write(d, "quoted.csv", '"1","2","3","4","5","6"\n'),
        }

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def cases(self):
        f = self.files
        pose = "1,2,3,4,5,6"
        example4 = os.path.join(EXAMPLES, "best_fit_4.csv")
        arm = os.path.join(EXAMPLES, "arm.json")
        return [
            ("word in a pose", ["shift", "base", "1,2,three,4,5,6", pose], "pose: 'three' is not a number"),
            ("too few numbers", ["shift", "tool", pose, "1,2,3"], "offset: expected 6 numbers X,Y,Z,A,B,C, got 3 numbers"),
            ("too many numbers", ["shift", "base", "1,2,3,4,5,6,7", pose], "got 7 numbers"),
            ("empty piece", ["shift", "base", "1,,3,4,5,6", pose], "pose: a number is missing"),
            ("not finite", ["shift", "base", "1,2,3,nan,5,6", pose], "pose: 'nan' is not a finite number"),
            ("trailing junk", ["shift", "base", "1,2,3,4,5,6x", pose], "pose: '6x' is not a number"),
            ("missing base", ["shift", "world", pose, pose], "base is missing: shift world takes POSE OFFSET BASE"),
            ("missing offset", ["shift", "base", pose], "offset is missing: shift base takes POSE OFFSET"),
            ("a pose too many", ["shift", "tool", pose, pose, pose], "shift tool takes 2 poses, got 3"),
            ("no system", ["shift"], "A subcommand is required"),
            ("unknown command", ["turn", pose], "unknown command 'turn'"),
            ("unknown system", ["shift", "flange", pose, pose], "flange"),
            ("no command", [], "A subcommand is required"),
            ("unknown option", ["shift", "base", pose, pose, "--fast"], "--fast"),
            ("precision out of range", ["shift", "base", pose, pose, "--precision", "40"], "precision"),
            ("precision a word", ["shift", "base", pose, pose, "--precision", "six"], "precision"),
            ("point of two numbers", ["base-from-points", "0,0", "1,0,0", "0,1,0"],
             "origin: expected 3 numbers x,y,z (or a pose of 6), got 2 numbers"),
            ("word in a point", ["base-from-points", "0,0,0", "1,0,0", "0,y,0"], "point in XY plane: 'y' is not a number"),
            ("missing arm file", ["axis-angles", "/nonexistent/arm.json", "--target", pose],
             "/nonexistent/arm.json: cannot open the file"),
            ("broken arm json", ["axis-angles", f["broken json"], "--target", pose], "not valid JSON: parse error at line 4"),
            ("arm without geometry", ["axis-angles", f["no geometry"], "--target", pose], "geometry is missing"),
            ("short limit list", ["axis-angles", f["short limits"], "--target", pose],
             "limits.upper must be a list of 6 numbers"),
            ("word as a length", ["axis-angles", f["word length"], "--target", pose],
             "geometry.forearmLength is not a number"),
            ("crossed limits", ["axis-angles", f["crossed limits"], "--target", pose],
             "limits of axis 5: the lower limit is above the upper limit"),
            ("length beyond a double", ["forward", f["huge length"], "--axes", pose], "not valid JSON: number overflow"),
            ("length too close to zero", ["forward", f["tiny length"], "--axes", pose],
             "tiny.json: the number '1e-400' is too close to zero for a double"),
            ("a length twice", ["axis-angles", f["twice a length"], "--target", pose],
             "twice.json: the key 'shoulderOffset' appears twice in one object"),
            ("short csv line", ["best-fit", f["short line"]], f["short line"] + " line 3: expected 6 comma-separated numbers, got 5"),
            ("word in csv", ["best-fit", f["word in csv"]], f["word in csv"] + " line 5: 'four' is not a number"),
            ("three pairs", ["best-fit", f["three pairs"]], "at least 4 point pairs are needed (3 with --method closed-form), got 3"),
            ("empty csv", ["best-fit", f["empty"]], f["empty"] + ": the file is empty"),
            ("missing csv", ["best-fit", "/nonexistent/pairs.csv"], "/nonexistent/pairs.csv: cannot open the file"),
            ("directory as csv", ["best-fit", "/"], "/: is a directory, not a file"),
            ("negative threshold", ["best-fit", os.path.join(EXAMPLES, "best_fit_4.csv"), "--threshold", "-1"],
             "threshold"),
            ("no poses", ["tool-point", f["header only"]], "expected at least 4 poses (one X,Y,Z,A,B,C line each, optionally after a label, after an optional header line), got 0"),
            ("three poses", ["tool-point", f["three poses"]], "got 3"),
            ("tool csv line", ["tool-point", f["short line"]], "line 3: expected 6 comma-separated numbers, got 5"),
            ("missing target", ["axis-angles", os.path.join(EXAMPLES, "arm.json")], "--target is required"),
            ("bad target", ["axis-angles", os.path.join(EXAMPLES, "arm.json"), "--target", "1,2"], "target: expected 6"),
            ("configuration out of range", ["axis-angles", os.path.join(EXAMPLES, "arm.json"), "--target", pose,
                                            "--configuration", "8"], "configuration"),
            ("near with three axes", ["axis-angles", arm, "--target", pose, "--near", "1,2,3"],
             "near: expected 6 axis values A1,A2,A3,A4,A5,A6, got 3 numbers"),
            ("word in near", ["axis-angles", arm, "--target", pose, "--near", "1,2,x,4,5,6"], "near: 'x' is not a number"),
            ("near without axes", ["axis-angles", arm, "--target", pose, "--near"], "near"),
            ("all with near", ["axis-angles", arm, "--target", pose, "--all", "--near", pose], "excludes"),
            ("all with configuration", ["axis-angles", arm, "--target", pose, "--all", "--configuration", "3"],
             "excludes"),
            ("turns without near", ["axis-angles", arm, "--target", pose, "--turns"], "--turns requires --near"),
            ("forward without axes", ["forward", arm], "--axes is required"),
            ("forward with five axes", ["forward", arm, "--axes", "1,2,3,4,5"],
             "axes: expected 6 axis values A1,A2,A3,A4,A5,A6, got 5 numbers"),
            ("forward with a not-a-number axis", ["forward", arm, "--axes", "1,2,3,4,5,nan"], "axes: 'nan' is not a finite number"),
            ("forward with a missing arm", ["forward", "/nonexistent/arm.json", "--axes", pose],
             "/nonexistent/arm.json: cannot open the file"),
            ("forward with a broken arm", ["forward", f["broken json"], "--axes", pose], "not valid JSON"),
            ("forward with a configuration", ["forward", arm, "--axes", pose, "--configuration", "1"], "--configuration"),
            # Inputs that used to abort, read without end or lose data.
            ("number too large in arm json", ["axis-angles", f["huge number"], "--target", pose],
             "number overflow parsing '1e400'"),
            ("endless device", ["best-fit", "/dev/zero"], "/dev/zero: line 1 holds a NUL byte"),
            ("input over the cap", ["--max-input-bytes", "100", "best-fit", os.path.join(EXAMPLES, "best_fit_6.csv")],
             "larger than the input limit of 100 bytes; raise it with the option --max-input-bytes N"),
            ("line over the cap", ["best-fit", f["long line"]], "line 2 is longer than 65536 bytes"),
            ("threshold not a number", ["best-fit", example4, "--threshold", "nan"], "--threshold: 'nan' is not a finite"),
            ("hex threshold", ["best-fit", example4, "--threshold", "0x10"], "'0x10' is hexadecimal"),
            ("decimal comma threshold", ["best-fit", example4, "--threshold", "0,05"], "'0,05' has a decimal comma"),
            ("unknown method", ["best-fit", example4, "--method", "fast"], "--method: 'fast' is not a method"),
            ("drawing named like an option", ["best-fit", example4, "--svg", "--json"], "--svg: '--json' is not a file"),
            ("drawing over its input", ["best-fit", example4, "--svg", example4], "is an input file"),
            ("empty drawing name", ["base-from-points", "0,0,0", "1,0,0", "0,1,0", "--svg", ""], "file name is empty"),
            ("hex in a file", ["best-fit", f["hex in csv"]], "line 2: '0x1' is hexadecimal"),
            ("semicolons in a file", ["best-fit", f["semicolons"]], "holds ';': separate numbers with ','"),
            ("decimal commas in a file", ["tool-point", f["decimal commas"]], "holds ';'"),
            ("utf-16 file", ["best-fit", f["utf-16"]], "is UTF-16 text; save it as UTF-8"),
            ("utf-16 without its mark", ["tool-point", f["utf-16 without mark"]], "holds a NUL byte"),
            ("number too small", ["shift", "base", "1e-400,0,0,0,0,0", pose], "'1e-400' is too close to zero"),
            # Numbers in another form are data with a message, never a header passed over.
            ("blank-separated pairs", ["best-fit", f["blank separated"]],
             "line 1: '1 2 3 4 5 6' holds numbers separated by blanks or tabs; separate them with ','"),
            ("quoted poses", ["tool-point", f["quoted numbers"]], "line 1: '\"1\"' is quoted; write numbers without quotes"),
            # A word of numbers after a minus sign is a value, never an unknown option.
            ("minus infinity in a pose", ["shift", "base", "-inf,0,0,0,0,0", pose],
             "argument '-inf,0,0,0,0,0': '-inf' is not a finite number"),
            ("word after a minus in a point", ["base-from-points", "-x,0,0", "1,0,0", "0,1,0"],
             "argument '-x,0,0': '-x' is not a number"),
            ("minus infinity as an option value", ["axis-angles", arm, "--target", "-inf,0,0,0,0,0"],
             "target: '-inf' is not a finite number"),
            # The size of the number decides the message, not the sign of its exponent.
            ("tiny without exponent", ["shift", "base", "0." + "0" * 400 + "1,0,0,0,0,0", pose], "1' is too close to zero"),
            ("huge with negative exponent", ["shift", "base", "1" + "0" * 400 + "e-5,0,0,0,0,0", pose],
             "e-5' is too large for a double"),
            ("hex precision", ["--precision", "0x3", "shift", "base", pose, pose], "'0x3' is not a whole number"),
            ("hex configuration", ["axis-angles", os.path.join(EXAMPLES, "arm.json"), "--target", pose,
                                   "--configuration", "0x4"], "'0x4' is not a whole number"),
            ("list output over its input", ["shift", "base", "--input", f["subnormal list"], pose, "--output",
                                            f["subnormal list"]], "--output names the input file"),
            ("list as json", ["shift", "base", "--input", f["subnormal list"], pose, "--json"], "--json does not apply"),
            ("list without offset", ["shift", "world", "--input", f["subnormal list"], pose],
             "with --input, shift world takes OFFSET and BASE, got 1"),
            ("output without a list", ["shift", "base", pose, pose, "--output", "x.csv"], "--output applies only"),
            ("empty list output name", ["shift", "base", "--input", f["subnormal list"], pose, "--output", ""],
             "--output: '' is not a file name"),
            ("points besides a list", ["base-from-points", "--input", f["subnormal list"], "0,0,0"],
             "with --input, base-from-points takes no points, got 1"),
            ("missing point", ["base-from-points", "0,0,0", "1,0,0"], "point in XY plane is missing"),
            ("input cap of ten digits", ["--max-input-bytes", "99999999999", "best-fit", example4],
             "--max-input-bytes: 99999999999 is out of range (a whole number from 1 to 999999999)"),
            ("empty list name", ["shift", "base", "--input", "", pose], "--input: the file name is empty (use - for standard input)"),
            ("empty list name for bases", ["base-from-points", "--input", ""], "--input: the file name is empty (use - for standard input)"),
        ]

    def test_bad_input_exits_with_two_and_a_message(self):
        for name, args, fragment in self.cases():
            for extra in ([], ["--json"]):
                with self.subTest(name=name, json=bool(extra)):
                    result = run(*args, *extra)
                    self.assertEqual(result.returncode, 2, f"{name}: {result.stderr}")
                    self.assertEqual(result.stdout, "", name)
                    self.assertIn(fragment, result.stderr, name)
                    self.assertEqual(len(result.stderr.strip().splitlines()) <= 3, True, result.stderr)


class HelpTest(CliTestCase):
    COMMANDS = [
        [],
        ["shift"],
        ["shift", "base"],
        ["shift", "tool"],
        ["shift", "world"],
        ["base-from-points"],
        ["axis-angles"],
        ["forward"],
        ["best-fit"],
        ["tool-point"],
    ]

    def test_every_command_shows_an_example(self):
        for command in self.COMMANDS:
            with self.subTest(command):
                result = run(*command, "--help")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("Example", result.stdout)
                self.assertIn("vantrel " + " ".join(command), result.stdout)

    def test_the_examples_in_the_help_run(self):
        for command in self.COMMANDS:
            help_text = run(*command, "--help").stdout
            examples = [line.strip() for line in help_text.splitlines() if line.strip().startswith("vantrel ")]
            self.assertTrue(examples, command)
            for example in examples:
                with self.subTest(example):
                    words = example.split()[1:]
                    words = [os.path.join(EXAMPLES, os.path.basename(w)) if w.startswith("examples/") else w
                             for w in words]
                    with tempfile.TemporaryDirectory() as directory:
                        words = [os.path.join(directory, w) if w.endswith(".svg") else w for w in words]
                        result = run(*words)
                    self.assertEqual(result.returncode, 0, f"{example}: {result.stderr}")


class ManualAndCompletionTest(CliTestCase):
    CLI_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cli")

    def commands(self):
        text = run("--help").stdout
        listed = text.split("Subcommands:")[1].split("\n\n")[0]
        return [line.split()[0] for line in listed.strip().splitlines()]

    def test_every_command_is_in_the_manual_and_the_completion(self):
        manual = open(os.path.join(self.CLI_DIR, "vantrel.1")).read().replace("\\-", "-")
        completion = os.path.join(self.CLI_DIR, "vantrel-completion.bash")
        script = f"source {completion}; COMP_WORDS=(vantrel ''); COMP_CWORD=1; _vantrel; echo ${{COMPREPLY[@]}}"
        offered = subprocess.run(["bash", "-c", script], capture_output=True, text=True, timeout=30).stdout.split()
        commands = self.commands()
        self.assertIn("best-fit", commands)
        for command in commands:
            self.assertIn(f".B {command}", manual.replace(".BI", ".B"), command)
            self.assertIn(command, offered, command)

    def test_the_completion_offers_the_options_of_a_command(self):
        completion = os.path.join(self.CLI_DIR, "vantrel-completion.bash")
        for words, expected in [("vantrel best-fit x.csv --", ["--method", "--threshold", "--strict"]),
                                ("vantrel shift base --", ["--input", "--tcp"]),
                                ("vantrel best-fit x.csv --method ", ["closed-form", "library"])]:
            with self.subTest(words):
                parts = words.split(" ")
                array = " ".join(f"'{p}'" for p in parts)
                script = (f"source {completion}; COMP_WORDS=({array}); COMP_CWORD={len(parts) - 1}; _vantrel; "
                          "echo ${COMPREPLY[@]}")
                offered = subprocess.run(["bash", "-c", script], capture_output=True, text=True, timeout=30).stdout
                for option in expected:
                    self.assertIn(option, offered.split())


def write_csv(directory, name, header, rows):
    return write(directory, name, header + "\n" + "".join(numbers(r) + "\n" for r in rows))


def tool_point_poses(angles, tool=(0, 0, 100), fixed=(500, 0, 300)):
    """Flange poses with the given orientations whose tool point lands on
    `fixed`: translation fixed - R·tool."""
    poses = []
    for a, b, c in angles:
        m = ref.frame((0, 0, 0, a, b, c))
        t = [fixed[i] - sum(m[i][k] * tool[k] for k in range(3)) for i in range(3)]
        poses.append((*t, a, b, c))
    return poses


FORMS = ["pose", "matrix", "quaternion", "quaternion-xyzw", "rotation-vector", "euler-ZYX", "euler-xyz-rad",
         "euler-ZXZ", "euler-yzy-rad"]
FORM_WIDTH = {"matrix": 16, "quaternion": 7, "quaternion-xyzw": 7}


class RotationForms:
    """The rotation-form functions of the shared library, through ctypes."""

    def __init__(self, path):
        self.library = ctypes.CDLL(path)

    @staticmethod
    def _array(values):
        return (ctypes.c_double * len(values))(*values)

    def convert(self, source, target, values):
        count = len(values) // FORM_WIDTH.get(source, 6)
        out = self._array([0.0] * (count * FORM_WIDTH.get(target, 6)))
        status = self.library.VantrelConvertPoses(source.encode(), target.encode(), count, self._array(values), out)
        return status, list(out)

    def interpolate(self, form, start, end, fractions):
        out = self._array([0.0] * (len(fractions) * FORM_WIDTH.get(form, 6)))
        status = self.library.VantrelInterpolatePoses(form.encode(), self._array(start), self._array(end),
                                                      len(fractions), self._array(fractions), out)
        return status, list(out)

    def mean(self, form, poses):
        width = FORM_WIDTH.get(form, 6)
        out = self._array([0.0] * width)
        length, degrees = ctypes.c_double(), ctypes.c_double()
        status = self.library.VantrelMeanPose(form.encode(), len(poses) // width, self._array(poses), None, out,
                                              ctypes.byref(length), ctypes.byref(degrees))
        return status, list(out), length.value, degrees.value


def rotation_forms():
    if not EXPORTS_LIBRARY:
        raise unittest.SkipTest("the exports library cannot be loaded in this build")
    return RotationForms(EXPORTS_LIBRARY)


class RotationFormTest(CliTestCase):
    POSES = [(10, -20, 30, 45, 30, -60), (1, 2, 3, 17, 90, -40), (5, 5, 5, 180, 0, 0), (0, 0, 0, 0, 0, 0)]

    def test_every_form_to_every_other_has_the_bits_of_the_c_function(self):
        c = rotation_forms()
        for source in FORMS:
            status, values = c.convert("euler-ZYX", source, [v for p in self.POSES for v in p])
            self.assertEqual(status, 0)
            width = FORM_WIDTH.get(source, 6)
            lines = "".join(f"p{n}," + numbers(values[n * width:(n + 1) * width]) + "\n"
                            for n in range(len(self.POSES)))
            for target in FORMS:
                with self.subTest(f"{source} -> {target}"):
                    status, expected = c.convert(source, target, values)
                    self.assertEqual(status, 0)
                    one = self.run_json("convert", "--from", source, "--to", target, numbers(values[:width]))
                    self.assertEqual(one["result"], expected[:FORM_WIDTH.get(target, 6)])
                    listed = run("convert", "--from", source, "--to", target, "--input", "-",
                                 stdin="label," + ",".join(f"c{i}" for i in range(width)) + "\n" + lines)
                    self.assertEqual(listed.returncode, 0, listed.stderr)
                    out = listed.stdout.splitlines()
                    self.assertTrue(out[0].startswith("label,c0"))
                    got = []
                    for n, line in enumerate(out[1:]):
                        label, *fields = line.split(",")
                        self.assertEqual(label, f"p{n}")
                        got += [float(f) for f in fields]
                    self.assertEqual(got, expected)

    def test_a_list_writes_the_lines_before_a_refused_one_and_names_it(self):
        text = "a,0,0,0,1,0,0,0\n\nb,1,2,3,0,0,0,0\n4,5,6,0,0,0,2\n"
        result = run("convert", "--from", "quaternion", "--to", "euler-ZYX", "--input", "-", stdin=text)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "a,0,0,0,0,0,0\n\n")
        self.assertIn("line 3: Rotation form quaternion: the quaternion has length 0", result.stderr)
        self.assertIn("standard input line 3: the numbers are no rotation in the form quaternion", result.stderr)
        caveat = run("convert", "--from", "quaternion", "--to", "euler-ZYX", "--input", "-",
                     stdin="4,5,6,0,0,0,2\n")
        self.assertEqual((caveat.returncode, caveat.stdout), (0, "4,5,6,180,0,0\n"))
        self.assertIn("line 1: Rotation form quaternion: the quaternion's length differed", caveat.stderr)

    def test_mean_passes_over_labels_that_may_repeat(self):
        plain = run("mean", "--input", "-", "--form", "euler-ZYX", stdin="10,0,0,0,0,5\n12,0,0,0,0,-5\n")
        labelled = run("mean", "--input", "-", "--form", "euler-ZYX",
                       stdin="home,10,0,0,0,0,5\nhome,12,0,0,0,0,-5\n")
        self.assertEqual((labelled.returncode, labelled.stdout, labelled.stderr), (0, plain.stdout, ""))
        shifted = run("mean", "--input", "-", stdin="1,10,0,0,0,0,5\n")
        self.assertEqual(shifted.returncode, 2)
        self.assertIn("a label is a field that is not a number", shifted.stderr)

    def test_messages_de_shows_the_german_text_of_a_refusal_and_a_caveat(self):
        refused = run("--messages", "de", "convert", "--from", "quaternion", "--to", "pose", "0,0,0,0,0,0,0")
        self.assertEqual(refused.returncode, 2)
        self.assertIn("Rotationsform quaternion: Das Quaternion hat die Länge 0; keine Drehung", refused.stderr)
        caveat = run("--messages", "de", "convert", "--from", "quaternion", "--to", "euler-ZYX", "--input", "-",
                     stdin="4,5,6,0,0,0,2\n")
        self.assertEqual((caveat.returncode, caveat.stdout), (0, "4,5,6,180,0,0\n"))
        self.assertIn("line 1: Rotationsform quaternion:", caveat.stderr)
        self.assertNotIn("the quaternion", caveat.stderr)

    def test_interpolate_and_mean_have_the_bits_of_the_c_functions(self):
        c = rotation_forms()
        start, end = self.POSES[0], self.POSES[2]
        document = self.run_json("interpolate", numbers(start), numbers(end), "--steps", "3", "--form", "euler-ZYX")
        fractions = [k / 3 for k in range(4)]
        status, expected = c.interpolate("euler-ZYX", start, end, fractions)
        self.assertEqual(status, 0)
        self.assertEqual([p["fraction"] for p in document["poses"]], fractions)
        self.assertEqual([v for p in document["poses"] for v in p["values"]], expected)
        with tempfile.TemporaryDirectory() as directory:
            path = write_csv(directory, "taught.csv", "x,y,z,a,b,c", self.POSES)
            document = self.run_json("mean", "--input", path)
        status, mean, length, degrees = c.mean("pose", [v for p in self.POSES for v in p])
        self.assertEqual(status, 0)
        self.assertEqual(document["mean"], mean)
        self.assertEqual((document["rmsLength"], document["rmsDegrees"]), (length, degrees))

    def test_hostile_input_is_refused_with_a_message(self):
        with tempfile.TemporaryDirectory() as directory:
            weighted = write(directory, "weighted.csv", "0,0,0,0,0,0,1\n1,0,0,0,0,0,-1\n")
            empty = write(directory, "empty.csv", "x,y,z,a,b,c\n")
            cases = [
                (["convert", "--from", "euler-ZZY", "--to", "pose", "0,0,0,0,0,0"], "unknown rotation form 'euler-ZZY'"),
                (["convert", "--from", "pose", "--to", "Matrix", "0,0,0,0,0,0"], "unknown rotation form 'Matrix'"),
                (["convert", "--from", "pose", "--to", "matrix", "0,0,0,0,0"], "expected 6 numbers"),
                (["convert", "--from", "pose", "--to", "matrix"], "either VALUES"),
                (["convert", "--from", "pose", "--to", "matrix", "0,0,0,0,0,0", "--input", "-"], "either VALUES"),
                (["convert", "--from", "quaternion", "--to", "pose", "0,0,0,0,0,0,0"], "length 0"),
                (["convert", "--from", "matrix", "--to", "pose", "1,0,0,0,0,1,0,0,0,0,-1,0,0,0,0,1"], "reflection"),
                (["convert", "--from", "pose", "--to", "matrix", "0,0,0,nan,0,0"], "VALUES"),
                (["convert", "--from", "pose", "--to", "matrix", "0,0,0,1e999,0,0"], "VALUES"),
                (["interpolate", "0,0,0,0,0,0", "1,0,0,0,0,0"], "--steps"),
                (["interpolate", "0,0,0,0,0,0", "1,0,0,0,0,0", "--steps", "0"], "--steps"),
                (["interpolate", "0,0,0,0,0,0", "1,0,0,0,0,0", "--steps", "2.5"], "--steps"),
                (["interpolate", "0,0,0,0,0,0,0", "1,0,0,0,0,0,0", "--steps", "2", "--form", "quaternion"], "length 0"),
                (["mean"], "--input"),
                (["mean", "--input", empty], "no poses"),
                (["mean", "--input", weighted, "--weighted"], "negative"),
                (["mean", "--input", weighted], "expected 6"),
            ]
            for args, fragment in cases:
                with self.subTest(args):
                    result = run(*args)
                    self.assertEqual(result.returncode, 2, f"{args}: {result.stdout} {result.stderr}")
                    self.assertEqual(result.stdout, "", args)
                    self.assertIn(fragment, result.stderr, args)


class ToolPointTest(CliTestCase):
    ANGLES = [(0, 0, 0), (0, 0, 30), (0, 30, 0), (30, 20, 0)]

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def tool_point(self, poses, *extra):
        path = write_csv(self.directory.name, "poses.csv", "X,Y,Z,A,B,C", poses)
        return run("tool-point", path, *extra)

    def test_known_results(self):
        exact = tool_point_poses(self.ANGLES)
        raised = [list(p) for p in exact]
        raised[3][0] += 1.0
        cases = [
            ("exact poses", exact, (0, 0, 100), 1e-6, 0.0, 1e-6),
            ("pose 4 moved by 1 in X", raised, (0.27, 0.84, 99.75), 0.01, 0.52, 0.01),
        ]
        for name, poses, point, point_tolerance, quality, quality_tolerance in cases:
            with self.subTest(name):
                result = self.tool_point(poses, "--json")
                self.assertEqual(result.returncode, 0, result.stderr)
                document = json.loads(result.stdout)
                self.assert_close(point_values(document["toolPoint"]), point, point_tolerance, name)
                self.assertAlmostEqual(document["quality"], quality, delta=quality_tolerance, msg=name)

    def test_places_in_space_follow_from_the_poses(self):
        result = self.tool_point(tool_point_poses(self.ANGLES, tool=(12, -7, 150), fixed=(-300, 420, 80)), "--json")
        document = json.loads(result.stdout)
        tip = point_values(document["toolPoint"])
        self.assert_close(tip, (12, -7, 150), 1e-6, "tool point")
        for place in document["placeInSpace"]:
            self.assert_close(point_values(place), (-300, 420, 80), 1e-6, "place")

    def test_example_file(self):
        document = self.run_json("tool-point", os.path.join(EXAMPLES, "tool_point.csv"))
        self.assert_close(point_values(document["toolPoint"]), (0, 0, 100), 0.01, "example")
        self.assertLess(document["quality"], 0.01)
        table = run("tool-point", os.path.join(EXAMPLES, "tool_point.csv"), "--precision", "3")
        self.assertEqual(table.stdout.splitlines()[1].split()[:2], ["tool", "point"])
        self.assertEqual(table.stdout.splitlines()[1].split()[-1], "100.000")

    def test_undetermined_orientations_are_refused(self):
        cases = [
            ("one orientation", tool_point_poses([(10, 20, 30)] * 4)),
            ("turns about z only", tool_point_poses([(0, 0, 0), (30, 0, 0), (60, 0, 0), (90, 0, 0)])),
        ]
        for name, poses in cases:
            with self.subTest(name):
                self.assert_refused(self.tool_point(poses), "the four orientations do not determine the tool point",
                                    name)


class ToolPointManyPosesTest(CliTestCase):
    """tool-point with more than four poses, labels, the report and its gates."""

    EIGHT = [(0, 180, 0), (20, 160, 10), (-25, 165, -15), (40, 150, 0), (-10, 145, 20), (60, 170, -25),
             (-45, 155, 10), (10, 175, 30)]
    ABOUT_Z = [(0, 0, 0), (40, 0, 0), (80, 0, 0), (120, 0, 0), (160, 0, 0)]
    WEAK_TILT = [(0, 0, 0), (40, 0, 0), (80, 0, 0), (120, 0, 0), (160, 0.5, 0)]

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def write_poses(self, poses, labels=None, name="poses.csv"):
        lines = ["label,X,Y,Z,A,B,C" if labels else "X,Y,Z,A,B,C"]
        for k, pose in enumerate(poses):
            lines.append((labels[k] + "," if labels else "") + numbers(pose))
        return write(self.directory.name, name, "\n".join(lines) + "\n")

    def test_many_labelled_poses_give_the_tool_and_a_residual_per_label(self):
        tip, fixed = (12, -7, 150), (-300, 420, 80)
        poses = [list(p) for p in tool_point_poses(self.EIGHT, tool=tip, fixed=fixed)]
        for k, pose in enumerate(poses):
            pose[k % 3] += 0.01 * (-1) ** k
        labels = [f"T{k}" for k in range(8)]
        document = self.run_json("tool-point", self.write_poses(poses, labels))
        self.assert_close(point_values(document["toolPoint"]), tip, 0.05, "tool point")
        self.assert_close(point_values(document["pointInSpace"]), fixed, 0.05, "fixed point")
        self.assertEqual([r["label"] for r in document["residuals"]], labels)
        self.assertIsNone(document["quality"])
        # The residuals as an independent computation gives them: where the
        # tool lands in each pose, less the fixed point.
        tool = point_values(document["toolPoint"])
        space = point_values(document["pointInSpace"])
        lengths = []
        for pose, residual in zip(poses, document["residuals"]):
            m = ref.frame(pose)
            place = [sum(m[i][j] * tool[j] for j in range(3)) + m[i][3] for i in range(3)]
            vector = [place[i] - space[i] for i in range(3)]
            self.assert_close(point_values(residual["vector"]), vector, 1e-9, residual["label"])
            lengths.append(math.sqrt(sum(v * v for v in vector)))
            self.assertAlmostEqual(residual["length"], lengths[-1], delta=1e-9)
            self.assertGreater(residual["leaveOneOut"], residual["length"])
        self.assertAlmostEqual(document["rms"], math.sqrt(sum(d * d for d in lengths) / 8), delta=1e-12)
        self.assertAlmostEqual(document["max"], max(lengths), delta=1e-12)
        for k in "xyz":
            self.assertGreater(document["toolPointSigma"][k], 0.0)
        self.assertEqual(document["status"], "answered")
        table = run("tool-point", self.write_poses(poses, labels))
        self.assertEqual(table.returncode, 0, table.stderr)
        self.assertEqual([line.split()[0] for line in table.stdout.splitlines() if line.startswith("T")], labels)

    def test_the_fixed_tool_setup_names_the_point_in_space_the_tool(self):
        poses = tool_point_poses(self.EIGHT, tool=(10, 20, 30), fixed=(700, -50, 250))
        document = self.run_json("tool-point", self.write_poses(poses), "--fixed-tool")
        self.assertEqual(document["setup"], "tool fixed in space")
        self.assertEqual(document["toolPoint"], document["pointInSpace"])
        self.assert_close(point_values(document["toolPoint"]), (700, -50, 250), 1e-6, "fixed tool")
        self.assert_close(point_values(document["pointInFlange"]), (10, 20, 30), 1e-6, "part point")
        table = run("tool-point", self.write_poses(poses), "--fixed-tool")
        self.assertIn("tool point (in space)", table.stdout)
        self.assertIn("part point (in flange)", table.stdout)

    def test_gates_for_poorly_determined_free_and_beyond_the_threshold(self):
        weak = self.write_poses(tool_point_poses(self.WEAK_TILT), name="weak.csv")
        answered = run("tool-point", weak)
        self.assertEqual(answered.returncode, 0, answered.stderr)
        self.assertIn("vantrel: warning: the orientations determine the tool point poorly", answered.stderr)
        self.assertEqual(run("tool-point", weak, "--strict").returncode, 3)
        self.assertEqual(run("tool-point", weak, "--poor-spread", "0.1", "--strict").returncode, 0)
        free = run("tool-point", self.write_poses(tool_point_poses(self.ABOUT_Z), name="free.csv"))
        self.assert_refused(free, "the 5 orientations do not determine the tool point", "turns about z")
        self.assertRegex(free.stderr, r"free along \(-?0\.0000, -?0\.0000, -?1\.0000\) in flange coordinates")
        raised = [list(p) for p in tool_point_poses(self.EIGHT)]
        raised[5][0] += 1.0
        path = self.write_poses(raised, name="raised.csv")
        beyond = run("tool-point", path, "--strict")
        self.assertEqual(beyond.returncode, 3, beyond.stderr)
        self.assertIn("lies beyond the threshold 0.100000 after the fit", beyond.stderr)
        self.assertIn("BEYOND", beyond.stdout)
        # The pose taught badly stands out in the leave-one-out errors.
        document = self.run_json("tool-point", path)
        errors = [r["leaveOneOut"] for r in document["residuals"]]
        self.assertEqual(errors.index(max(errors)), 5)
        self.assertFalse(document["withinThreshold"])
        self.assertEqual(run("tool-point", path, "--threshold", "5", "--strict").returncode, 0)

    def test_the_drawing_shows_a_bar_per_pose_and_the_threshold(self):
        poses = [list(p) for p in tool_point_poses(self.EIGHT)]
        poses[2][1] += 0.5
        labels = [f"P<{k}>" for k in range(8)]
        svg = os.path.join(self.directory.name, "residuals.svg")
        result = run("tool-point", self.write_poses(poses, labels), "--svg", svg)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = open(svg, encoding="utf-8").read()
        document = self.run_json("tool-point", self.write_poses(poses, labels))
        beyond = sum(1 for r in document["residuals"] if r["length"] > 0.1)
        self.assertGreater(beyond, 0)
        self.assertEqual(text.count("<rect x="), 8)
        self.assertEqual(text.count('fill="#c62828"'), beyond)
        self.assertIn('stroke-dasharray="6 4"', text)
        self.assertIn("P&lt;2&gt;", text)
        self.assertNotIn("P<2>", text)

    def test_hostile_input_is_refused_with_status_2(self):
        poses = tool_point_poses(self.EIGHT)
        good = self.write_poses(poses)
        long_label = self.write_poses(poses, ["L" * 65] + [f"P{k}" for k in range(1, 8)], name="long.csv")
        twice = self.write_poses(poses, ["A", "B", "C", "D", "A", "E", "F", "G"], name="twice.csv")
        quoted = write(self.directory.name, "quoted.csv", '"P1",' + numbers(poses[0]) + "\n")
        short = write(self.directory.name, "short.csv", "P1,1,2,3,4,5\n" + "".join(
            "P%d,%s\n" % (k + 2, numbers(p)) for k, p in enumerate(poses[1:])))
        cases = [
            ("a label of 65 characters", [long_label], "the label is longer than 64 characters"),
            ("a label twice", [twice], "line 6: the label 'A' is used twice"),
            ("a quoted label", [quoted], "quote"),
            ("five numbers after a label", [short], "line 1: expected 6 comma-separated numbers after the label, got 5"),
            ("threshold not a number", [good, "--threshold", "nan"], "threshold"),
            ("negative threshold", [good, "--threshold", "-1"], "--threshold: expected a finite distance"),
            ("spread beyond 180", [good, "--poor-spread", "200"], "--poor-spread: expected an angle"),
            ("drawing onto the input", [good, "--svg", good], "is an input file"),
            ("drawing path missing", [good, "--svg", "--json"], "is not a file name"),
        ]
        for name, extra, fragment in cases:
            with self.subTest(name):
                result = run("tool-point", *extra)
                self.assertEqual(result.returncode, 2, f"{name}: {result.stderr}")
                self.assertIn(fragment, result.stderr, name)
                self.assertEqual(result.stdout, "", name)

class BaseFitTest(CliTestCase):
    """base-from-points with many points: --origin/--on-x/--in-xy or --points."""

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def points_file(self, name, rows):
        return write(self.directory.name, name, "".join(",".join(map(str, r)) + "\n" for r in rows))

    def test_two_forms_give_the_same_bits_and_the_labels_name_the_residuals(self):
        labelled = os.path.join(EXAMPLES, "base_points.csv")
        one = self.run_json("base-from-points", "--points", labelled)
        with open(labelled, encoding="ascii") as f:
            rows = [line.strip().split(",") for line in f.readlines()[1:]]
        origin = ",".join(rows[0][1:])
        on_x = self.points_file("x.csv", [r[1:] for r in rows if r[0].startswith("X")])
        in_xy = self.points_file("xy.csv", [r for r in rows if r[0].startswith("Y")])
        other = self.run_json("base-from-points", "--origin", origin, "--on-x", on_x, "--in-xy", in_xy)
        self.assertEqual(one["base"], other["base"])
        self.assertEqual([r["label"] for r in one["residuals"]], ["X1", "X2", "X3", "Y1", "Y2"])
        self.assertEqual([r["label"] for r in other["residuals"]], ["X1", "X2", "X3", "Y1", "Y2"])
        self.assertEqual([r["length"] for r in one["residuals"]], [r["length"] for r in other["residuals"]])
        self.assertAlmostEqual(one["base"]["A"], 30.0, delta=0.01)
        # An X point's residual is its offset from the X line through the origin.
        import_x = [float(v) for v in rows[1][1:]]
        o = [float(v) for v in rows[0][1:]]
        axis = [math.cos(math.radians(one["base"]["A"])) * math.cos(math.radians(one["base"]["B"])),
                math.sin(math.radians(one["base"]["A"])) * math.cos(math.radians(one["base"]["B"])),
                -math.sin(math.radians(one["base"]["B"]))]
        d = [import_x[i] - o[i] for i in range(3)]
        along = sum(d[i] * axis[i] for i in range(3))
        off = math.sqrt(sum((d[i] - along * axis[i]) ** 2 for i in range(3)))
        self.assertAlmostEqual(one["residuals"][0]["length"], off, delta=1e-6)
        self.assertEqual(one["status"], "answered")

    def test_refusals_caveats_and_the_strict_status(self):
        on_line = self.points_file("line.csv", [("O", 0, 0, 0), ("X1", 100, 0, 0), ("Y1", 300, 0, 0), ("Y2", 400, 0, 0)])
        self.assert_refused(run("base-from-points", "--points", on_line), "the points do not determine the base",
                            "XY points on the X line")
        tilted = self.points_file("tilted.csv", [("O", 0, 0, 0), ("X1", 100, 0, 0), ("X2", 200, 0, 0),
                                                 ("Y1", 0, 100, 0), ("Y2", 100, 100, 5)])
        answered = run("base-from-points", "--points", tilted)
        self.assertEqual(answered.returncode, 0, answered.stderr)
        self.assertIn("the taught directions are not square", answered.stderr)
        self.assertEqual(run("base-from-points", "--points", tilted, "--strict").returncode, 3)
        self.assertEqual(run("base-from-points", "--points", tilted, "--squareness", "5", "--threshold", "3",
                             "--strict").returncode, 0)
        svg = os.path.join(self.directory.name, "base.svg")
        self.assertEqual(run("base-from-points", "--points", tilted, "--squareness", "5", "--svg", svg).returncode, 0)
        self.assertEqual(open(svg, encoding="utf-8").read().count("<rect x="), 4)

    def test_hostile_input_is_refused_with_status_2(self):
        good = os.path.join(EXAMPLES, "base_points.csv")
        no_origin = self.points_file("no_origin.csv", [("X1", 100, 0, 0), ("Y1", 0, 100, 0)])
        two_origins = self.points_file("two.csv", [("O", 0, 0, 0), ("origin", 1, 0, 0), ("X1", 100, 0, 0)])
        unknown = self.points_file("unknown.csv", [("O", 0, 0, 0), ("Z1", 100, 0, 0)])
        only_x = self.points_file("only_x.csv", [("O", 0, 0, 0), ("X1", 100, 0, 0)])
        x_file = self.points_file("x.csv", [(100, 0, 0)])
        cases = [
            ("no origin", ["--points", no_origin], "no origin"),
            ("two origins", ["--points", two_origins], "a second origin"),
            ("a label without a role", ["--points", unknown], "the label 'Z1' names no role"),
            ("no XY point", ["--points", only_x], "no point in the XY plane"),
            ("points and origin", ["--points", good, "--origin", "0,0,0"], "give it without --origin"),
            ("missing --in-xy", ["--origin", "0,0,0", "--on-x", x_file], "--in-xy is missing"),
            ("both from standard input", ["--origin", "0,0,0", "--on-x", "-", "--in-xy", "-"], "cannot both read"),
            ("origin not a point", ["--origin", "0,0", "--on-x", x_file, "--in-xy", x_file], "--origin"),
            ("with positional points", ["1,2,3", "--points", good], "take no ORIGIN"),
            ("negative threshold", ["--points", good, "--threshold", "-1"], "--threshold"),
            ("squareness beyond 90", ["--points", good, "--squareness", "100"], "--squareness"),
            ("drawing onto the input", ["--points", good, "--svg", good], "is an input file"),
        ]
        for name, extra, fragment in cases:
            with self.subTest(name):
                result = run("base-from-points", *extra)
                self.assertEqual(result.returncode, 2, f"{name}: {result.stderr}")
                self.assertIn(fragment, result.stderr, name)

class BestFitTest(CliTestCase):
    REFERENCE = [(0, 0, 0), (400, 0, 0), (0, 300, 0), (0, 0, 200), (380, 290, 150), (120, -80, 60), (-50, 30, 90)]
    MOVE = (25.0, -12.5, 4.0, 8.0, -3.0, 5.0)

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def fit(self, pairs, *extra):
        path = write_csv(self.directory.name, "pairs.csv", "rx,ry,rz,mx,my,mz", [(*r, *m) for r, m in pairs])
        return run("best-fit", path, *extra)

    def moved_pairs(self, count, move):
        """Reference points and the measured points that `move` maps onto them."""
        inverse = ref.pose_inverse(move)
        return [(r, ref.transform_point(inverse, r)) for r in self.REFERENCE[:count]]

    def test_recovers_a_known_transformation(self):
        cases = [
            ("four pairs shifted", 4, (10, 0, 0, 0, 0, 0)),
            ("four pairs moved", 4, self.MOVE),
            ("seven pairs moved", 7, self.MOVE),
            ("five pairs turned", 5, (0, 0, 0, 0, 0, 40)),
        ]
        for name, count, move in cases:
            with self.subTest(name):
                result = self.fit(self.moved_pairs(count, move), "--json")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                document = json.loads(result.stdout)
                self.assertEqual(document["pairs"], count)
                self.assert_close(pose_values(document["transformation"]), move, 1e-5, name)
                self.assertTrue(document["withinThreshold"], name)
                for pair, (r, m) in zip(document["distances"], self.moved_pairs(count, move)):
                    self.assertAlmostEqual(pair["before"], ref.distance(r, m), delta=1e-9, msg=name)
                    self.assertLess(pair["after"], 1e-6, name)

    def test_distances_after_follow_from_the_transformation(self):
        for name in ("best_fit_4.csv", "best_fit_6.csv"):
            with self.subTest(name):
                path = os.path.join(EXAMPLES, name)
                document = self.run_json("best-fit", path)
                rows = [[float(v) for v in line.split(",")] for line in open(path).read().splitlines()[1:]]
                self.assertEqual(document["pairs"], len(rows))
                transformation = pose_values(document["transformation"])
                for k, (row, pair) in enumerate(zip(rows, document["distances"]), start=1):
                    self.assertEqual(pair["pair"], k)
                    self.assertEqual(pair["line"], k + 1)
                    self.assertAlmostEqual(pair["before"], ref.distance(row[:3], row[3:]), delta=1e-9)
                    after = ref.distance(row[:3], ref.transform_point(transformation, row[3:]))
                    self.assertAlmostEqual(pair["after"], after, delta=1e-9)
                self.assertAlmostEqual(document["largestDistance"], max(p["after"] for p in document["distances"]),
                                       delta=0)
                self.assertLess(document["largestDistance"], 0.1)

    def test_threshold_verdict(self):
        pairs = self.moved_pairs(5, self.MOVE)
        # One measured point off by 1 in z leaves residuals no fit removes.
        pairs[4] = (pairs[4][0], (pairs[4][1][0], pairs[4][1][1], pairs[4][1][2] + 1.0))
        loose = json.loads(self.fit(pairs, "--json", "--threshold", "2").stdout)
        self.assertTrue(loose["withinThreshold"])
        largest = loose["largestDistance"]
        self.assertGreater(largest, 0.1)
        for threshold, within in [(largest, True), (largest * 0.999, False), (0.1, False)]:
            with self.subTest(threshold=threshold):
                document = json.loads(self.fit(pairs, "--json", "--threshold", repr(threshold)).stdout)
                self.assertEqual(document["withinThreshold"], within)
                self.assertEqual(document["threshold"], threshold)
        table = self.fit(pairs)
        self.assertEqual(table.returncode, 0)
        self.assertIn("not all pairs within 0.100000 after the fit", table.stdout)
        self.assertIn("BEYOND", table.stdout)

    def test_collinear_start_is_shown_and_all_pairs_are_judged(self):
        # Pairs 1 to 3 on one line: the four-pair fit starts from, and fits,
        # pairs 2, 3, 4 and 4 again; pair 1 is still judged.
        reference = [(0, 0, 0), (100, 0, 0), (200, 0, 0), (0, 150, 0)]
        measured = [ref.transform_point(ref.pose_inverse(self.MOVE), r) for r in reference]
        measured[0] = (measured[0][0] + 5.0, measured[0][1], measured[0][2])
        result = self.fit(list(zip(reference, measured)), "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        document = json.loads(result.stdout)
        self.assertTrue(document["startSkippedFirstPair"])
        self.assertGreater(document["distances"][0]["after"], 1.0)
        self.assertFalse(document["withinThreshold"])
        table = self.fit(list(zip(reference, measured)))
        self.assertIn("note: the first three pairs span no plane; the start used pairs 2 to 4 and the fit pairs 2, 3, "
                      "4 and 4 again", table.stdout)

    def test_library_report_stays_off_standard_output(self):
        path = os.path.join(EXAMPLES, "best_fit_6.csv")
        quiet = run("best-fit", path)
        self.assertNotIn("Distanz", quiet.stdout + quiet.stderr)
        verbose = run("best-fit", path, "--verbose")
        self.assertEqual(verbose.stdout, quiet.stdout)
        lines = verbose.stderr.splitlines()
        self.assertEqual(lines[0], "library: Distanz nach Ausgleichs-Transformation (In Klammer ohne Trafo):")
        self.assertEqual([line.split(":")[1] for line in lines[1:7]], [f" Punkt {k}" for k in range(1, 7)])
        self.assertEqual(lines[7:], ["library: "])

    def test_table_output(self):
        result = run("best-fit", os.path.join(EXAMPLES, "best_fit_4.csv"), "--precision", "3")
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "best fit of 4 point pairs (maps the measured points onto the reference points)")
        self.assertEqual(lines[1].split(), ["X", "Y", "Z", "A", "B", "C"])
        self.assertEqual(lines[2].split()[0], "transformation")
        self.assertEqual(lines[4].split(), ["pair", "before", "after"])
        self.assertEqual([line.split()[0] for line in lines[5:9]], ["1", "2", "3", "4"])
        self.assertEqual(lines[-1], "all pairs within 0.100 after the fit")

    def test_drawing(self):
        path = os.path.join(self.directory.name, "fit.svg")
        result = run("best-fit", os.path.join(EXAMPLES, "best_fit_6.csv"), "--svg", path, "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        document = json.loads(result.stdout)
        root = ElementTree.parse(path).getroot()
        texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
        for pair in document["distances"]:
            self.assertIn(f"{pair['pair']} before: {pair['before']:.4f}", texts)
            self.assertIn(f"{pair['pair']} after: {pair['after']:.4f} ok", texts)
        self.assertIn("threshold 0.1000: pairs within it in green, beyond it in red", texts)
        self.assertTrue(any(t.startswith("transformation: X 25.00") for t in texts), texts)
        self.assertTrue(any(t.startswith("scale: ") for t in texts), texts)
        circles = list(root.iter("{http://www.w3.org/2000/svg}circle"))
        self.assertEqual(len(circles), 3 * 6)
        for circle in circles:
            self.assertTrue(0 <= float(circle.get("cx")) <= 800 and 0 <= float(circle.get("cy")) <= 600)


class BestFitMethodTest(CliTestCase):
    REFERENCE = BestFitTest.REFERENCE

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def pairs(self, count, move, offset=(0, 0, 0), noise=0.0):
        inverse = ref.pose_inverse(move)
        out = []
        for k, r in enumerate(self.REFERENCE[:count]):
            r = tuple(r[i] + offset[i] for i in range(3))
            m = ref.transform_point(inverse, r)
            out.append((*r, *(m[i] + noise * math.sin(3.7 * k + 1.3 * i) for i in range(3))))
        return out

    def test_header_line_is_optional(self):
        rows = self.pairs(6, BestFitTest.MOVE)
        with_header = write_csv(self.directory.name, "with.csv", "rx,ry,rz,mx,my,mz", rows)
        without = write(self.directory.name, "without.csv", "".join(numbers(r) + "\n" for r in rows))
        a = self.run_json("best-fit", with_header)
        b = self.run_json("best-fit", without)
        self.assertEqual(b["pairs"], 6)
        self.assertEqual(a["transformation"], b["transformation"])
        self.assertEqual([p["line"] for p in b["distances"]], [1, 2, 3, 4, 5, 6])
        # Standard input works the same.
        c = json.loads(run("best-fit", "-", "--json", stdin=open(without).read()).stdout)
        self.assertEqual(c["transformation"], b["transformation"])
        short = run("best-fit", "-", stdin="1,2,3,4,5,6\n")
        self.assertIn("vantrel: error: standard input: at least 4 point pairs are needed", short.stderr)

    def test_closed_form_reaches_the_optimum_the_library_fit_may_miss(self):
        # Four noisy pairs far from the origin: the iterative fit stops early.
        rows = self.pairs(4, (30.0, -20.0, 10.0, 12.0, -6.0, 9.0), offset=(5000, -3000, 2000), noise=0.3)
        path = write_csv(self.directory.name, "far.csv", "rx,ry,rz,mx,my,mz", rows)
        library = self.run_json("best-fit", path, "--threshold", "10")
        closed = self.run_json("best-fit", path, "--threshold", "10", "--method", "closed-form")
        self.assertEqual((library["method"], closed["method"]), ("library", "closed-form"))
        self.assertEqual(library["optimumRmsDistance"], closed["optimumRmsDistance"])
        self.assertAlmostEqual(closed["rmsDistance"], closed["optimumRmsDistance"], delta=1e-12)
        self.assertGreater(library["rmsDistance"], closed["rmsDistance"])
        # The reported RMS follows from the distances.
        for document in (library, closed):
            after = [p["after"] for p in document["distances"]]
            self.assertAlmostEqual(document["rmsDistance"], math.sqrt(sum(d * d for d in after) / len(after)),
                                   delta=1e-9)
        table = run("best-fit", path, "--threshold", "10").stdout
        self.assertIn("rms distance  ", table)
        self.assertIn("(the optimum: ", table)

    def test_closed_form_on_exact_pairs_and_three_pairs(self):
        for count in (3, 7):
            with self.subTest(count=count):
                path = write_csv(self.directory.name, "exact.csv", "h", self.pairs(count, BestFitTest.MOVE))
                document = self.run_json("best-fit", path, "--method", "closed-form")
                self.assert_close(pose_values(document["transformation"]), BestFitTest.MOVE, 1e-6, str(count))
                self.assertLess(document["largestDistance"], 1e-9)
                self.assertFalse(document["spansNoPlane"])

    def test_a_mirrored_set_is_named_as_such(self):
        tetrahedron = [(1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1)]
        text = "".join(numbers(p + (-p[0], p[1], p[2])) + "\n" for p in tetrahedron)
        result = run("best-fit", "-", "--method", "closed-form", "--threshold", "5", stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("the point sets are mirror images of each other", result.stdout)
        self.assertNotIn("one line", result.stdout)
        document = json.loads(run("best-fit", "-", "--method", "closed-form", "--json", stdin=text).stdout)
        self.assertTrue(document["mirroredSets"])
        line = "".join(numbers((k, 0, 0, k, 0, 0)) + "\n" for k in range(4))
        on_line = run("best-fit", "-", "--method", "closed-form", stdin=line)
        self.assertIn("the points lie on one line", on_line.stdout)
        self.assertNotIn("mirror", on_line.stdout + on_line.stderr)


class PoseListTest(CliTestCase):
    POSES = [
        ("home", (100, 0, 0, 90, 0, 0)),
        (None, (1, 2, 3, 10, 20, 30)),
        ("weld 2", (-250.5, 13.25, 700, -170, 45, 179)),
        (None, (12, -34, 56, 30, 90, 40)),
    ]
    OFFSET = "1.5,-2,30,15,-25,60"
    BASE = "50,-20,10,30,10,-5"

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def list_text(self, line_end="\n"):
        lines = ["name,X,Y,Z,A,B,C"]
        for label, pose in self.POSES:
            lines.append((label + "," if label else "") + numbers(pose))
        lines.insert(3, "")
        return line_end.join(lines) + line_end

    def test_list_through_standard_input_and_a_file(self):
        text = self.list_text()
        path = write(self.directory.name, "poses.csv", self.list_text("\r\n"))
        for system in ("base", "tool", "world"):
            for tcp in ([], ["--tcp"]):
                name = f"{system} {tcp}"
                fixed = [self.OFFSET] + ([self.BASE] if system == "world" else [])
                piped = run("shift", system, "--input", "-", *fixed, *tcp, stdin=text)
                self.assertEqual(piped.returncode, 0, piped.stderr)
                self.assertEqual(piped.stderr, "", name)
                from_file = run("shift", system, "--input", path, *fixed, *tcp)
                self.assertEqual(from_file.stdout, piped.stdout, name)
                lines = piped.stdout.split("\n")
                self.assertEqual(lines[0], "name,X,Y,Z,A,B,C", name)
                self.assertEqual(lines[3], "", name)
                self.assertEqual(lines[-1], "", name)
                data = [line for line in lines[1:-1] if line]
                self.assertEqual(len(data), len(self.POSES), name)
                for line, (label, pose) in zip(data, self.POSES):
                    fields = line.split(",")
                    if label:
                        self.assertEqual(fields[0], label, name)
                    values = tuple(float(v) for v in fields[-6:])
                    single = self.run_json("shift", system, numbers(pose), *fixed, *tcp)
                    # Shortest round trip: the text reads back to the very double.
                    self.assertEqual(values, pose_values(single["result"]), name)

    def test_precision_rounds_the_numbers(self):
        result = run("shift", "base", "--input", "-", self.OFFSET, "--precision", "3", stdin=self.list_text())
        self.assertEqual(result.returncode, 0, result.stderr)
        full = run("shift", "base", "--input", "-", self.OFFSET, stdin=self.list_text()).stdout
        for rounded, exact in zip(result.stdout.splitlines()[1:], full.splitlines()[1:]):
            for r, e in zip(rounded.split(",")[-6:], exact.split(",")[-6:]):
                if not r:
                    continue
                self.assertRegex(r, r"^-?\d+\.\d{3}$")
                self.assertAlmostEqual(float(r), float(e), delta=0.0005)

    def test_a_bad_line_stops_the_run_after_the_lines_before_it(self):
        # More lines than one batch, so that earlier batches are out already.
        good = ["%d,0,0,0,0,0" % k for k in range(1, 3001)]
        cases = [
            ("bad line late", good[:2499] + ["1,2,oops,4,5,6"] + good[2499:], 2500, "field 3: 'oops' is not a number"),
            ("bad first line", ["1,2,3,4,5"] + good, 1, "expected X,Y,Z,A,B,C or LABEL,X,Y,Z,A,B,C, got 5 fields"),
            ("semicolons", good[:10] + ["1;2;3;4;5;6"], 11, "holds ';'"),
            ("eight fields", good[:3] + ["a,1,2,3,4,5,6,7"], 4, "got more than 7 fields"),
            ("tab-separated", good[:3] + ["1\t2\t3\t4\t5\t6"], 4,
             "'1\t2\t3\t4\t5\t6' holds numbers separated by blanks or tabs; separate them with ','"),
            ("tab-separated first line", ["1\t2\t3\t4\t5\t6"] + good, 1, "holds numbers separated by blanks or tabs"),
        ]
        for name, lines, bad, fragment in cases:
            with self.subTest(name):
                result = run("shift", "base", "--input", "-", "1,0,0,0,0,0", stdin="\n".join(lines) + "\n")
                self.assertEqual(result.returncode, 2, name)
                self.assertIn(f"standard input line {bad}: ", result.stderr)
                self.assertIn(fragment, result.stderr)
                # Every line before the bad one is out, shifted by 1 in X.
                written = result.stdout.splitlines()
                self.assertEqual(len(written), bad - 1, name)
                if written:
                    self.assertEqual(written[-1].split(",")[0], str(bad), name)

    def test_output_file_and_old_mac_line_ends(self):
        out = os.path.join(self.directory.name, "out.csv")
        result = run("shift", "tool", "--input", "-", self.OFFSET, "--output", out, stdin=self.list_text("\r"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, "")
        expected = run("shift", "tool", "--input", "-", self.OFFSET, stdin=self.list_text()).stdout
        self.assertEqual(open(out).read(), expected)

    def test_no_output_overwrites_the_input_read_through_standard_input(self):
        path = write(self.directory.name, "poses.csv", self.list_text())
        with open(os.path.join(EXAMPLES, "best_fit_6.csv")) as example:
            pairs = write(self.directory.name, "pairs.csv", example.read())
        cases = [
            ("list output over standard input", ["shift", "base", "--input", "-", self.OFFSET, "--output", path],
             path, "r", "--output names the input file"),
            ("bases over standard input", ["base-from-points", "--input", "-", "--output", path], path, "r",
             "--output names the input file"),
            ("drawing over standard input", ["best-fit", "-", "--svg", pairs], pairs, "r", "is an input file"),
            # Standard output appended to the input would feed the list back to itself without end.
            ("standard output appended to the list", ["shift", "base", "--input", path, self.OFFSET], path, "a",
             "standard output is the input file"),
            ("standard output appended to standard input", ["shift", "base", "--input", "-", self.OFFSET], path, "a",
             "standard output is the input file"),
        ]
        for name, args, target, mode, fragment in cases:
            with self.subTest(name):
                with open(target) as source, open(target, "a") as sink:
                    before = source.read()
                    source.seek(0)
                    result = subprocess.run([CLI, *args], stdin=source, stdout=sink if mode == "a" else subprocess.PIPE,
                                            stderr=subprocess.PIPE, text=True, timeout=20)
                    source.seek(0)
                    after = source.read()
                self.assertEqual(result.returncode, 2, f"{name}: {result.stderr}")
                self.assertIn(fragment, result.stderr, name)
                self.assertEqual(after, before, name)

    def test_bases_from_a_list_of_taught_points(self):
        triples = [((10, 20, 30), (10, 25, 30), (0, 20, 30)), ((10, 20, 30), (110, 25, -30), (-40, 220, 35)),
                   ((0, 0, 0), (0, 0, 1), (0, 0, 2))]
        text = "name,ox,oy,oz,xx,xy,xz,px,py,pz\n" + "".join(
            f"p{k}," + numbers([*o, *x, *p]) + "\n" for k, (o, x, p) in enumerate(triples))
        result = run("base-from-points", "--input", "-", stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[0], "name,ox,oy,oz,xx,xy,xz,px,py,pz")
        for k, (line, (o, x, p)) in enumerate(zip(lines[1:], triples)):
            fields = line.split(",")
            self.assertEqual(fields[0], f"p{k}")
            single = self.run_json("base-from-points", numbers(o), numbers(x), numbers(p))
            self.assertEqual(tuple(float(v) for v in fields[1:]), pose_values(single["base"]))
        self.assertIn("vantrel: warning: standard input line 4: the three points do not span a plane", result.stderr)
        strict = run("base-from-points", "--input", "-", "--strict", stdin=text)
        self.assertEqual((strict.returncode, strict.stdout), (3, result.stdout))
        self.assertIn("vantrel: strict: standard input line 4: the three points do not span a plane", strict.stderr)
        short = run("base-from-points", "--input", "-", stdin="1,2,3,4,5,6,7,8\n")
        self.assertEqual((short.returncode, short.stdout), (2, ""))
        self.assertIn("line 1: expected ORIGIN,ON_X,IN_XY (9 numbers) or LABEL,ORIGIN,ON_X,IN_XY (9 numbers), got 8",
                      short.stderr)

    def test_results_that_are_not_finite_are_never_silent(self):
        huge = "1e308,0,0,0,0,0"
        # A list line whose result is not finite is refused, not written in a form the tool cannot read.
        listed = run("shift", "base", "--input", "-", huge, stdin=huge + "\n")
        self.assertEqual((listed.returncode, listed.stdout), (1, ""))
        self.assertIn("standard input line 1: the result is not finite", listed.stderr)
        single = run("shift", "base", huge, huge, "--json")
        document = json.loads(single.stdout)
        self.assertIsNone(document["result"]["X"])
        self.assertIn("result.X is not a finite number (inf)", document["warnings"])
        self.assertIn("vantrel: warning: result.X is not a finite number", single.stderr)
        # The tables warn as the JSON documents do.
        table = run("shift", "base", huge, huge)
        self.assertEqual(table.returncode, 0, table.stderr)
        self.assertIn("vantrel: warning: result X is not a finite number (inf)", table.stderr)
        # Point pairs whose squares overflow are refused, never answered with inf or nan.
        far = "1e300,0,0,0,0,0\n0,1e300,0,0,0,0\n0,0,1e300,0,0,0\n1e300,1e300,0,0,0,0\n"
        for method in ("library", "closed-form"):
            table = run("best-fit", "-", "--method", method, stdin=far)
            self.assertEqual((table.returncode, table.stdout), (1, ""), method)
            self.assertIn("the points are too far out for doubles: reference: a point coordinate too large",
                          table.stderr, method)
        poses = "1e300,0,0,0,0,0\n0,1e300,0,0,0,30\n0,0,1e300,0,30,0\n1e300,1e300,0,30,0,0\n"
        tool = run("tool-point", "-", stdin=poses)
        self.assert_refused(tool, "the tool point is not finite", "poses near the largest double")


class ExitCodeTest(CliTestCase):
    def test_exit_codes(self):
        with tempfile.TemporaryDirectory() as directory:
            arm = json.load(open(os.path.join(EXAMPLES, "arm.json")))
            arm["limits"]["upper"][0] = -179.0
            arm["limits"]["lower"][0] = -180.0
            tight = write(directory, "tight.json", json.dumps(arm))
            best_fit = os.path.join(EXAMPLES, "best_fit_6.csv")
            arm_path = os.path.join(EXAMPLES, "arm.json")
            target = "1000,0,800,0,90,0"
            cases = [
                ("answer", ["shift", "base", "1,2,3,4,5,6", "1,0,0,0,0,0"], 0),
                ("strict, pairs within", ["best-fit", best_fit, "--strict"], 0),
                ("strict, axes within", ["axis-angles", arm_path, "--target", target, "--strict"], 0),
                ("out of reach", ["axis-angles", arm_path, "--target", "5000,0,800,0,90,0"], 1),
                ("bad input", ["shift", "base", "1,2,3"], 2),
                ("bad input under strict", ["shift", "base", "1,2,3", "--strict"], 2),
                ("pair beyond, not strict", ["best-fit", best_fit, "--threshold", "0.001"], 0),
                ("pair beyond", ["best-fit", best_fit, "--threshold", "0.001", "--strict"], 3),
                ("pair beyond, closed form", ["best-fit", best_fit, "--threshold", "0.001", "--strict", "--method",
                                              "closed-form"], 3),
                ("axis outside, not strict", ["axis-angles", tight, "--target", target], 0),
                ("axis outside", ["axis-angles", tight, "--target", target, "--strict"], 3),
                ("forward outside", ["forward", tight, "--axes", "0,10,-20,0,5,0", "--strict"], 3),
                ("forward within", ["forward", arm_path, "--axes", "0,10,-20,0,5,0", "--strict"], 0),
                ("no plane, not strict", ["base-from-points", "0,0,0", "0,0,1", "0,0,2"], 0),
                ("no plane", ["base-from-points", "0,0,0", "0,0,1", "0,0,2", "--strict", "--json"], 3),
            ]
            for name, args, status in cases:
                with self.subTest(name):
                    result = run(*args)
                    self.assertEqual(result.returncode, status, f"{name}: {result.stderr}")
                    if status in (0, 3):
                        self.assertNotEqual(result.stdout, "", name)
                    self.assertEqual("vantrel: strict: " in result.stderr, status == 3, name)
        # A failed write is status 1, for a single answer and for a list.
        for args, stdin in ((["shift", "base", "1,2,3,4,5,6", "1,0,0,0,0,0"], None),
                            (["shift", "base", "--input", "-", "1,0,0,0,0,0"], "1,2,3,4,5,6\n"),
                            (["--help"], None), (["best-fit", "--help"], None), (["--version"], None)):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                result = subprocess.run([CLI, *args], stdout=full, stderr=subprocess.PIPE, text=True, input=stdin)
                self.assertEqual(result.returncode, 1)
                self.assertIn("No space left on device", result.stderr)

    def test_the_table_is_in_the_help(self):
        for command in ([], ["best-fit"]):
            text = run(*command, "--help").stdout
            for line in ("0  the answer", "1  the geometry gives no answer", "2  bad input", "3  with --strict"):
                self.assertIn(line, text)


class NumberGrammarTest(CliTestCase):
    def test_numbers_the_grammar_accepts(self):
        cases = [
            ("leading point after the sign", "-.5,0,0,0,0,0", -0.5),
            ("plus sign", "+2.5e1,0,0,0,0,0", 25.0),
            ("subnormal", "1e-310,0,0,0,0,0", 1e-310),
            ("trailing point", "7.,0,0,0,0,0", 7.0),
            ("blanks around", " 3 , 0,0,0,0,0", 3.0),
        ]
        for name, pose, x in cases:
            with self.subTest(name):
                document = self.run_json("shift", "base", pose, "0,0,0,0,0,0")
                self.assertEqual(document["pose"]["X"], x)

if __name__ == "__main__":
    if not CLI:
        sys.exit("VANTREL_CLI must name the vantrel tool")
    unittest.main()
