"""Drives `vantrel hand-eye` on views computed here in plain Python from a
known camera and target: every form, both mounts and both equations give them
back, the numbers are those of the exported VantrelHandEye bit for bit, and
hostile input is refused with a message and a status."""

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
EXPORTS_LIBRARY = os.environ.get("VANTREL_EXPORTS_LIBRARY", "")
POSE_KEYS = ("X", "Y", "Z", "A", "B", "C")
FORMS = {"rotation-vector": 0, "quaternion": 1, "matrix": 2}

CAMERA_IN_FLANGE = (40, -30, 90, 0, 5, 170)
TARGET_IN_BASE = (900, 100, 0, 90, 0, 10)
CAMERA_IN_BASE = (600, -400, 1500, 170, -10, 30)
TARGET_IN_FLANGE = (20, 30, 120, -100, 40, 175)
FLANGE_IN_BASE = [(800, 0, 500, 0, 0, 180), (850, 100, 450, 30, 20, 160), (750, -80, 520, -40, -15, -170),
                  (820, 60, 480, 10, 35, 175), (900, -20, 610, 120, -60, 30), (700, 40, 400, -150, 10, -90)]


def run(*args):
    return subprocess.run([CLI, *[str(a) for a in args]], capture_output=True, text=True, timeout=60)


def quaternion(m):
    """w, x, y, z of a rotation block, w >= 0."""
    trace = m[0][0] + m[1][1] + m[2][2]
    if trace > 0:
        s = 2 * math.sqrt(1 + trace)
        q = [0.25 * s, (m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s]
    else:
        i = max(range(3), key=lambda k: m[k][k])
        j, k = (i + 1) % 3, (i + 2) % 3
        s = 2 * math.sqrt(1 + m[i][i] - m[j][j] - m[k][k])
        q = [0.0] * 4
        q[0] = (m[k][j] - m[j][k]) / s
        q[1 + i] = 0.25 * s
        q[1 + j] = (m[j][i] + m[i][j]) / s
        q[1 + k] = (m[k][i] + m[i][k]) / s
    return q if q[0] >= 0 else [-v for v in q]


def view_values(m, form, scale):
    t = [m[0][3] / scale, m[1][3] / scale, m[2][3] / scale]
    if form == "matrix":
        return [m[0][0], m[0][1], m[0][2], t[0], m[1][0], m[1][1], m[1][2], t[1], m[2][0], m[2][1], m[2][2], t[2],
                0.0, 0.0, 0.0, 1.0]
    q = quaternion(m)
    if form == "quaternion":
        return t + q
    v = math.sqrt(q[1] ** 2 + q[2] ** 2 + q[3] ** 2)
    angle = 2 * math.atan2(v, q[0])
    return t + [q[k] / v * angle if v > 0 else 0.0 for k in (1, 2, 3)]


def views(mount, robot, form, scale=1000.0, camera=None, target=None):
    """Target in camera for each flange pose, from the true camera and target."""
    camera = ref.frame(camera or (CAMERA_IN_FLANGE if mount == "hand" else CAMERA_IN_BASE))
    target = ref.frame(target or (TARGET_IN_BASE if mount == "hand" else TARGET_IN_FLANGE))
    rows = []
    for p in robot:
        flange = ref.frame(p)
        if mount == "hand":
            m = ref.matmul(ref.matmul(ref.rigid_inverse(camera), ref.rigid_inverse(flange)), target)
        else:
            m = ref.matmul(ref.matmul(ref.rigid_inverse(camera), flange), target)
        rows.append(view_values(m, form, scale))
    return rows


def frame_difference(pose, truth):
    """Largest element difference of the frames, lengths relative to 1000."""
    a, b = ref.frame(pose), ref.frame(truth)
    return max(abs(a[i][j] - b[i][j]) / (1000.0 if j == 3 else 1.0) for i in range(3) for j in range(4))


def pose_of(document):
    return tuple(document[k] for k in POSE_KEYS)


def bits(value):
    return float(value).hex() if value is not None else None


class HandEyeCase(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def files(self, robot, camera, header=True):
        paths = []
        for name, rows in (("robot.csv", robot), ("camera.csv", camera)):
            path = os.path.join(self.directory.name, name)
            with open(path, "w") as f:
                if header:
                    f.write("a,b,c\n")
                for row in rows:
                    f.write(",".join(repr(float(v)) for v in row) + "\n")
            paths.append(path)
        return paths

    def calibrate(self, robot, camera, *extra, status=0):
        r, c = self.files(robot, camera)
        done = run("hand-eye", "--robot", r, "--camera", c, *extra, "--json")
        self.assertEqual(done.returncode, status, done.stderr)
        return json.loads(done.stdout) if status == 0 else done


class ResultTest(HandEyeCase):
    def test_every_form_mount_and_equation_gives_the_truth(self):
        for mount in ("hand", "fixed"):
            truth = (CAMERA_IN_FLANGE, TARGET_IN_BASE) if mount == "hand" else (CAMERA_IN_BASE, TARGET_IN_FLANGE)
            names = ("camera in flange", "target in base") if mount == "hand" else ("camera in base",
                                                                                     "target in flange")
            for form in FORMS:
                for world in ((), ("--world",)):
                    with self.subTest(mount=mount, form=form, world=world):
                        document = self.calibrate(FLANGE_IN_BASE, views(mount, FLANGE_IN_BASE, form), "--mount",
                                                  mount, "--form", form, "--scale", "1000", *world)
                        self.assertEqual(document["status"], "answered")
                        self.assertEqual(document["equation"], "AX = ZB" if world else "AX = XB")
                        self.assertEqual((document["camera"]["direction"], document["target"]["direction"]), names)
                        self.assertLess(frame_difference(pose_of(document["camera"]["pose"]), truth[0]), 1e-9)
                        self.assertLess(frame_difference(pose_of(document["target"]["pose"]), truth[1]), 1e-9)
                        self.assertEqual(len(document["residuals"]), len(FLANGE_IN_BASE))
                        self.assertLess(document["rmsLength"], 1e-9)
                        self.assertEqual(document["caveats"], [])
                        self.assertEqual(document["undetermined"], [])

    def test_the_numbers_are_those_of_the_c_function_bit_for_bit(self):
        if not EXPORTS_LIBRARY:
            self.skipTest("the exports library cannot be loaded in this build")
        library = ctypes.CDLL(EXPORTS_LIBRARY)
        d, i, p = ctypes.c_double, ctypes.c_int, ctypes.POINTER(ctypes.c_double)
        for name in ("VantrelHandEye", "VantrelRobotWorldHandEye"):
            getattr(library, name).argtypes = [i, i, i, p, p, d, i, d, d, d, d, p, p, p, p, p]
            getattr(library, name).restype = i
        robot = FLANGE_IN_BASE
        for mount, form, world, extra in [("hand", "rotation-vector", False, ()),
                                          ("fixed", "quaternion", True, ("--rotation-weight", "250")),
                                          ("hand", "matrix", True, ("--outlier-degrees", "3"))]:
            with self.subTest(mount=mount, form=form, world=world):
                rows = views(mount, robot, form)
                # A little disturbance, so that residuals and 1 sigma are not all rounding.
                rows = [[v + 1e-6 * ((3 * k + j) % 5 - 2) for j, v in enumerate(row)] for k, row in enumerate(rows)]
                if form == "matrix":
                    rows = views(mount, robot, form)
                    for k, row in enumerate(rows):
                        row[3] += 1e-4 * k
                document = self.calibrate(robot, rows, "--mount", mount, "--form", form, "--scale", "1000",
                                          *(("--world",) if world else ()), *extra)
                flat_robot = (d * (6 * len(robot)))(*[v for pose in robot for v in pose])
                flat_views = (d * sum(len(r) for r in rows))(*[v for r in rows for v in r])
                camera, target, residuals = (d * 6)(), (d * 6)(), (d * (2 * len(robot)))()
                rms, sigma = (d * 2)(), (d * 12)()
                weight = float(extra[1]) if extra and extra[0] == "--rotation-weight" else 0.0
                degrees = float(extra[1]) if extra and extra[0] == "--outlier-degrees" else 0.0
                function = library.VantrelRobotWorldHandEye if world else library.VantrelHandEye
                status = function(0 if mount == "hand" else 1, FORMS[form], len(robot), flat_robot, flat_views, 1000.0,
                                  0, 0.0, weight, 0.0, degrees, camera, target, residuals, rms, sigma)
                self.assertEqual(status, {"answered": 0, "answered with a caveat": 1}[document["status"]])
                self.assertEqual([bits(v) for v in camera], [bits(v) for v in pose_of(document["camera"]["pose"])])
                self.assertEqual([bits(v) for v in target], [bits(v) for v in pose_of(document["target"]["pose"])])
                self.assertEqual([bits(v) for v in residuals],
                                 [bits(r[key]) for r in document["residuals"] for key in ("length", "degrees")])
                self.assertEqual([bits(v) for v in rms], [bits(document["rmsLength"]), bits(document["rmsDegrees"])])
                self.assertEqual([bits(v) for v in sigma],
                                 [bits(v) for v in pose_of(document["camera"]["sigma"]) + pose_of(
                                     document["target"]["sigma"])])

    def test_turns_about_one_axis_name_the_free_direction_until_its_value_is_given(self):
        robot = [(800 + a, 2 * a, 500, a, 0, 180) for a in (0.0, 40.0, -35.0, 80.0, 20.0)]
        rows = views("hand", robot, "rotation-vector", scale=1.0)
        r, c = self.files(robot, rows)
        done = run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", "--json")
        self.assertEqual(done.returncode, 0, done.stderr)
        document = json.loads(done.stdout)
        self.assertEqual(document["status"], "answered with a caveat")
        self.assertIn("parallel-axes", document["caveats"])
        self.assertIn("translation along the common axis is undetermined", done.stderr)
        free = document["undetermined"]
        self.assertEqual(len(free), 1)
        self.assertFalse(free[0]["fixedByValue"])
        for got, expected in zip(free[0]["cameraAxis"], (0.0, 0.0, 1.0)):
            self.assertAlmostEqual(got, expected, places=9)
        self.assertIsNone(document["camera"]["sigma"]["Z"])  # infinite, written as null
        self.assertEqual(run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", "--strict").returncode, 3)
        given = self.calibrate(robot, rows, "--mount", "hand", "--axis-value", "90")
        self.assertTrue(given["undetermined"][0]["fixedByValue"])
        self.assertLess(frame_difference(pose_of(given["camera"]["pose"]), CAMERA_IN_FLANGE), 1e-9)
        self.assertLess(frame_difference(pose_of(given["target"]["pose"]), TARGET_IN_BASE), 1e-9)

    def test_pure_translations_are_refused(self):
        robot = [(800 + 10 * k, 5 * k * k, 500 - 3 * k, 10, 20, 30) for k in range(5)]
        done = self.calibrate(robot, views("hand", robot, "matrix"), "--mount", "hand", "--form", "matrix",
                              "--scale", "1000", status=1)
        self.assertIn("vantrel: refused: The motions are pure translations: the rotation is undetermined",
                      done.stderr)
        self.assertEqual(done.stdout, "")

    def test_an_outlier_is_rejected_and_drawn_grey(self):
        rows = views("hand", FLANGE_IN_BASE, "rotation-vector")
        rows[4][0] += 0.03
        r, c = self.files(FLANGE_IN_BASE, rows)
        drawing = os.path.join(self.directory.name, "residuals.svg")
        done = run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", "--scale", "1000",
                   "--outlier-length", "5", "--svg", drawing, "--json")
        self.assertEqual(done.returncode, 0, done.stderr)
        document = json.loads(done.stdout)
        self.assertEqual([entry["rejected"] for entry in document["residuals"]], [k == 4 for k in range(6)])
        self.assertEqual(document["residuals"][4]["line"], 6)
        self.assertIn("Poses rejected as outliers: 1", done.stderr)
        self.assertLess(frame_difference(pose_of(document["camera"]["pose"]), CAMERA_IN_FLANGE), 1e-9)
        bars = [e for e in ElementTree.parse(drawing).getroot().iter("{http://www.w3.org/2000/svg}rect")
                if e.get("fill") in ("#1f77b4", "#aaaaaa")]
        self.assertEqual(len(bars), 12)  # two panels, six poses
        self.assertEqual([b.get("fill") == "#aaaaaa" for b in bars], [k % 6 == 4 for k in range(12)])
        # The tallest length bar is the rejected pose's.
        heights = [float(b.get("height")) for b in bars[:6]]
        self.assertEqual(heights.index(max(heights)), 4)

    def test_residuals_no_real_calibration_has_are_a_caveat(self):
        # The robot file given as the camera file, views in metres without --scale, the wrong mount.
        good = views("hand", FLANGE_IN_BASE, "rotation-vector")
        for name, camera, extra in [("robot file twice", FLANGE_IN_BASE, ["--scale", "1000"]),
                                    ("no scale", good, []),
                                    ("wrong mount", views("fixed", FLANGE_IN_BASE, "rotation-vector"),
                                     ["--scale", "1000"])]:
            with self.subTest(name):
                r, c = self.files(FLANGE_IN_BASE, camera)
                done = run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", *extra, "--json")
                self.assertEqual(done.returncode, 0, done.stderr)
                document = json.loads(done.stdout)
                self.assertEqual(document["status"], "answered with a caveat")
                self.assertIn("implausible-residuals", document["caveats"])
                self.assertIn("vantrel: warning: The residuals are too large for a real calibration", done.stderr)
                self.assertIn("check the length unit and scale of the views", done.stderr)
                self.assertTrue(any("too large for a real calibration" in w for w in document["warnings"]))
                strict = run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", *extra, "--strict")
                self.assertEqual(strict.returncode, 3, strict.stderr)
                self.assertIn("vantrel: strict: hand-eye: ", strict.stderr)
                german = run("--messages", "de", "hand-eye", "--robot", r, "--camera", c, "--mount", "hand", *extra)
                self.assertIn("Die Residuen sind für eine echte Kalibrierung zu groß", german.stderr)

    def test_zero_means_the_default_weight_and_no_rejection(self):
        rows = views("hand", FLANGE_IN_BASE, "rotation-vector")
        rows[4][0] += 0.03
        plain = self.calibrate(FLANGE_IN_BASE, rows, "--mount", "hand", "--scale", "1000")
        zero = self.calibrate(FLANGE_IN_BASE, rows, "--mount", "hand", "--scale", "1000", "--rotation-weight", "0",
                              "--outlier-length", "0", "--outlier-degrees", "0")
        self.assertEqual(bits(zero["rotationWeight"]), bits(plain["rotationWeight"]))
        self.assertGreater(zero["rotationWeight"], 100.0)  # the camera-to-target distance, not 0
        self.assertEqual([e["rejected"] for e in zero["residuals"]], [False] * 6)
        self.assertEqual(zero["residuals"], plain["residuals"])

    def test_an_axis_value_for_spread_axes_is_not_used_with_a_warning(self):
        rows = views("hand", FLANGE_IN_BASE, "quaternion")
        plain = self.calibrate(FLANGE_IN_BASE, rows, "--mount", "hand", "--form", "quaternion", "--scale", "1000")
        r, c = self.files(FLANGE_IN_BASE, rows)
        done = run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", "--form", "quaternion", "--scale",
                   "1000", "--axis-value", "5", "--json", "--strict")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("vantrel: warning: The axis value was not used: the rotation axes are not parallel", done.stderr)
        document = json.loads(done.stdout)
        self.assertEqual(document["caveats"], [])
        self.assertEqual(document["camera"], plain["camera"])

    def test_the_table_names_the_directions(self):
        r, c = self.files(FLANGE_IN_BASE, views("fixed", FLANGE_IN_BASE, "quaternion"))
        done = run("hand-eye", "--robot", r, "--camera", c, "--mount", "fixed", "--form", "quaternion", "--scale",
                   "1000", "--precision", "3")
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertTrue(lines[1].startswith("camera in base"), done.stdout)
        self.assertTrue(lines[3].startswith("target in flange"), done.stdout)
        self.assertIn("rms", done.stdout)


class BadInputTest(HandEyeCase):
    def test_hostile_input_is_refused_with_a_message(self):
        good = views("hand", FLANGE_IN_BASE, "matrix")
        r, c = self.files(FLANGE_IN_BASE, good)
        skewed = [list(row) for row in good]
        skewed[2][1] += 0.5
        zero = views("hand", FLANGE_IN_BASE, "quaternion")
        zero[1][3:] = [0.0, 0.0, 0.0, 0.0]
        huge = [list(p) for p in FLANGE_IN_BASE]
        huge[3][0] = 1e13
        far = [list(row) for row in good]
        far[4][7] = 1e10  # times the scale of 1000 below
        cases = [
            ("no mount", [], "--mount is required"),
            ("unknown mount", ["--mount", "eye"], "'eye' is not a mount"),
            ("unknown form", ["--mount", "hand", "--form", "euler-ZYX"], "'euler-ZYX' is not a form"),
            ("wrong columns", ["--mount", "hand"], "expected 6 comma-separated numbers, got 16"),
            ("scale 0", ["--mount", "hand", "--form", "matrix", "--scale", "0"], "--scale: expected a number above 0"),
            ("scale inf", ["--mount", "hand", "--form", "matrix", "--scale", "inf"], "--scale"),
            ("negative weight", ["--mount", "hand", "--form", "matrix", "--rotation-weight", "-1"],
             "--rotation-weight: expected a number of at least 0"),
            ("axis value text", ["--mount", "hand", "--form", "matrix", "--axis-value", "high"], "--axis-value"),
            ("scale 1e308", ["--mount", "hand", "--form", "matrix", "--scale", "1e308"],
             "--scale: expected a number above 0 and at most 1e12, got 1e308"),
            ("weight 1e13", ["--mount", "hand", "--form", "matrix", "--rotation-weight", "1e13"],
             "--rotation-weight: expected a number of at least 0 and at most 1e12 (0: the default), got 1e13"),
            ("axis value 2e12", ["--mount", "hand", "--form", "matrix", "--axis-value", "-2e12"],
             "--axis-value: expected a number from -1e12 to 1e12, got -2e12"),
            ("negative outlier degrees", ["--mount", "hand", "--form", "matrix", "--outlier-degrees", "-1"],
             "--outlier-degrees: expected a finite number of at least 0 (0: off), got -1"),
            ("both standard input", ["--mount", "hand", "--form", "matrix", "--robot", "-", "--camera", "-"],
             "only one of them can be standard input"),
            ("drawing over an input", ["--mount", "hand", "--form", "matrix", "--svg", c], "is an input file"),
        ]
        for name, extra, fragment in cases:
            with self.subTest(name):
                files = [] if "--robot" in extra else ["--robot", r, "--camera", c]
                done = run("hand-eye", *files, *extra)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(fragment, done.stderr)
                self.assertEqual(done.stdout, "")
        for name, robot, rows, form, fragment in [
            ("one view short", FLANGE_IN_BASE, good[:-1], "matrix", "one view per pose is needed"),
            ("two poses", FLANGE_IN_BASE[:2], good[:2], "matrix", "at least 3 poses are needed, got 2"),
            ("view not rigid", FLANGE_IN_BASE, skewed, "matrix", "camera.csv line 4: HandEye: observation 3 is no pose"),
            ("quaternion zero", FLANGE_IN_BASE, zero, "quaternion", "camera.csv line 3: HandEye: observation 2"),
            ("pose too far", huge, good, "matrix", "robot.csv: HandEye: pose 4 is not finite or too large"),
        ]:
            with self.subTest(name):
                done = self.calibrate(robot, rows, "--mount", "hand", "--form", form, status=2)
                self.assertIn(fragment, done.stderr)
                self.assertEqual(done.stdout, "")
        with self.subTest("a view too far once scaled"):
            done = self.calibrate(FLANGE_IN_BASE, far, "--mount", "hand", "--form", "matrix", "--scale", "1000",
                                  status=2)
            self.assertIn("camera.csv line 6: HandEye: observation 5: its translation times the length scale "
                          "exceeds 1e12", done.stderr)
        with self.subTest("more poses than the C functions take"):
            robot = os.path.join(self.directory.name, "many_robot.csv")
            camera = os.path.join(self.directory.name, "many_camera.csv")
            for path, line in ((robot, "800,0,500,0,0,180\n"), (camera, "0,0,500,0,0,1\n")):
                with open(path, "w") as f:
                    f.write(line * 1000001)
            done = run("--max-input-bytes", "99999999", "hand-eye", "--robot", robot, "--camera", camera, "--mount",
                       "hand")
            self.assertEqual(done.returncode, 2, done.stderr)
            self.assertIn("many_robot.csv: at most 1,000,000 poses can be calibrated, got 1000001", done.stderr)
        with self.subTest("nan in a file"):
            with open(c, "a") as f:
                f.write("nan" + ",0" * 15 + "\n")
            done = run("hand-eye", "--robot", r, "--camera", c, "--mount", "hand", "--form", "matrix")
            self.assertEqual(done.returncode, 2)
            self.assertIn("line 8", done.stderr)


if __name__ == "__main__":
    unittest.main()
