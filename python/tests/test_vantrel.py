"""Tests of the Python module against a built or installed shared library.

The package is imported from PYTHONPATH; the library is found as the module
finds it (VANTREL_LIBRARY, or where it was built or installed).
VANTREL_EXPECTED_VERSION, when set, is the project version the module must
report."""

import os
import subprocess
import sys
import unittest

import vantrel

TOLERANCE = 1e-6


class PoseAssertions:
    def assertPose(self, row, actual, expected, tolerance=TOLERANCE):
        self.assertIsInstance(actual, vantrel.Pose, row)
        for field, got, want in zip(vantrel.Pose._fields, actual, expected):
            self.assertIsInstance(got, float, f"{row}: {field}")
            self.assertLessEqual(abs(got - want), tolerance, f"{row}: {field} is {got!r}, expected {want!r}")


class ShiftTest(unittest.TestCase, PoseAssertions):
    POSE = (100, 0, 0, 90, 0, 0)
    OFFSET = (10, 0, 0, 0, 0, 0)

    def test_shift_in_base_and_tool(self):
        rows = [
            ("base", vantrel.shift_in_base, False, (110, 0, 0, 90, 0, 0)),
            ("base, tcp", vantrel.shift_in_base, True, (100, -10, 0, 90, 0, 0)),
            ("tool", vantrel.shift_in_tool, False, (100, 10, 0, 90, 0, 0)),
            ("tool, tcp", vantrel.shift_in_tool, True, (90, 0, 0, 90, 0, 0)),
        ]
        for row, function, tcp, expected in rows:
            with self.subTest(row=row):
                self.assertPose(row, function(self.POSE, self.OFFSET, tcp=tcp), expected)

    def test_shift_in_world(self):
        base = (0, 0, 0, 90, 0, 0)
        pose = (100, 0, 0, 0, 0, 0)
        self.assertPose("world", vantrel.shift_in_world(pose, self.OFFSET, base), (100, -10, 0, 0, 0, 0))
        self.assertPose("world, tcp", vantrel.shift_in_world(pose, self.OFFSET, base, tcp=True),
                        (100, 10, 0, 0, 0, 0))

    def test_world_with_zero_base_is_the_base_shift(self):
        pose = (250.5, -40.25, 812.0, 33.0, -61.5, 147.0)
        offset = (-3.5, 12.0, 7.25, 5.0, -2.0, 11.0)
        for tcp in (False, True):
            with self.subTest(tcp=tcp):
                self.assertPose(f"tcp={tcp}", vantrel.shift_in_world(pose, offset, (0,) * 6, tcp=tcp),
                                vantrel.shift_in_base(pose, offset, tcp=tcp), 1e-9)

    def test_base_and_tool_shifts_undo_each_other(self):
        # Shifting by S in the tool and then by inv(S) in the tool gives the
        # pose back; for a pure translation inv(S) is the negated translation.
        pose = (250.5, -40.25, 812.0, 33.0, -61.5, 147.0)
        for function in (vantrel.shift_in_base, vantrel.shift_in_tool):
            with self.subTest(function=function.__name__):
                there = function(pose, (15, -7, 3, 0, 0, 0))
                self.assertPose(function.__name__, function(there, (-15, 7, -3, 0, 0, 0)), pose, 1e-9)

    def test_accepts_any_sequence_of_six_numbers(self):
        as_list = vantrel.shift_in_base([100, 0, 0, 90, 0, 0], [10, 0, 0, 0, 0, 0])
        as_pose = vantrel.shift_in_base(vantrel.Pose(100, 0, 0, 90, 0, 0), vantrel.Pose(10, 0, 0, 0, 0, 0))
        self.assertEqual(as_list, as_pose)
        self.assertEqual(as_pose._fields, ("x", "y", "z", "a", "b", "c"))
        self.assertLessEqual(abs(as_pose.x - 110), TOLERANCE)
        self.assertLessEqual(abs(as_pose.a - 90), TOLERANCE)

    def test_rejects_wrong_arguments(self):
        rows = [
            ("five values", lambda: vantrel.shift_in_base((1, 2, 3, 4, 5), self.OFFSET), ValueError, "pose"),
            ("seven values", lambda: vantrel.shift_in_tool(self.POSE, (0,) * 7), ValueError, "offset"),
            ("text value", lambda: vantrel.shift_in_base(self.POSE, (0, 0, "x", 0, 0, 0)), TypeError, "offset"),
            ("not a sequence", lambda: vantrel.shift_in_world(self.POSE, self.OFFSET, 5), TypeError,
             "base_in_world"),
        ]
        for row, call, error, name in rows:
            with self.subTest(row=row):
                with self.assertRaises(error, msg=row) as caught:
                    call()
                self.assertTrue(str(caught.exception).startswith(name + ":"), f"{row}: {caught.exception}")


class BaseFromPointsTest(unittest.TestCase, PoseAssertions):
    def test_table(self):
        rows = [
            ("unit axes", (0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 0, 0, 0, 0)),
            ("turned about z", (10, 20, 30), (10, 25, 30), (0, 20, 30), (10, 20, 30, 90, 0, 0)),
            ("only the perpendicular part counts", (0, 0, 0), (2, 0, 0), (5, 3, 0), (0, 0, 0, 0, 0, 0)),
        ]
        for row, origin, on_x_axis, in_xy_plane, expected in rows:
            with self.subTest(row=row):
                self.assertPose(row, vantrel.base_from_points(origin, on_x_axis, in_xy_plane), expected, 1e-7)

    def test_angles_of_taught_poses_are_ignored(self):
        positions = vantrel.base_from_points((10, 20, 30), (10, 25, 30), (0, 20, 30))
        poses = vantrel.base_from_points((10, 20, 30, 11, -22, 33), vantrel.Pose(10, 25, 30, 44, 55, -66),
                                         [0, 20, 30, 170, 80, -170])
        self.assertEqual(positions, poses)

    def test_rejects_wrong_lengths(self):
        for values in [(1, 2), (1, 2, 3, 4), (1, 2, 3, 4, 5, 6, 7)]:
            with self.subTest(length=len(values)):
                with self.assertRaises(ValueError) as caught:
                    vantrel.base_from_points((0, 0, 0), (1, 0, 0), values)
                self.assertTrue(str(caught.exception).startswith("in_xy_plane:"), str(caught.exception))


def run_python(code, **environment):
    """Runs code in a fresh interpreter with the given environment changes
    (None removes a variable); returns the completed process."""
    env = dict(os.environ)
    for name, value in environment.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True, timeout=60)


class ReportTest(unittest.TestCase):
    def test_non_finite_angle_is_reported_once_and_a_pose_returned(self):
        code = ("import vantrel\n"
                "p = vantrel.shift_in_base((100, 0, 0, float('nan'), 0, 0), (10, 0, 0, 0, 0, 0))\n"
                "print(type(p).__name__, len(p))\n")
        done = run_python(code)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, "Pose 6\n")
        self.assertEqual(done.stderr.splitlines().count("Error [::Frame(Matrix)]: Matrix nicht orthogonal"), 1,
                         done.stderr)

    def test_coinciding_positions_are_reported_once(self):
        code = ("import vantrel\n"
                "p = vantrel.base_from_points((1, 2, 3), (5, 2, 3), (1, 2, 3))\n"
                "print(p.x, p.y, p.z)\n")
        done = run_python(code)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, "1.0 2.0 3.0\n")
        self.assertEqual(done.stderr.splitlines(), ["Vektor hat numerisch L\u00e4nge 0 !!"])


class LibraryLocationTest(unittest.TestCase):
    def test_missing_library_names_the_place_and_the_setting(self):
        missing = os.path.join(os.path.dirname(os.path.abspath(__file__)), "no-such-libvantrel.so")
        code = ("import vantrel\n"
                "print(vantrel.__version__)\n"
                "try:\n"
                "    vantrel.shift_in_base((0,) * 6, (0,) * 6)\n"
                "except vantrel.LibraryNotFoundError as error:\n"
                "    assert isinstance(error, OSError)\n"
                "    print(error)\n")
        done = run_python(code, VANTREL_LIBRARY=missing)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], vantrel.__version__, "the version needs no library")
        message = "\n".join(lines[1:])
        self.assertIn("could not be loaded", message)
        self.assertIn(f"VANTREL_LIBRARY={missing}", message)
        self.assertIn("Set the environment variable VANTREL_LIBRARY", message)

    def test_a_library_without_the_functions_is_refused(self):
        # libm loads but lacks the four functions.
        done = run_python("import vantrel\n"
                          "try:\n"
                          "    vantrel.library_path()\n"
                          "except vantrel.LibraryNotFoundError as error:\n"
                          "    print(error)\n", VANTREL_LIBRARY="libm.so.6")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("VANTREL_LIBRARY=libm.so.6", done.stdout)
        self.assertIn("ShiftInBase", done.stdout)

    def test_found_without_the_setting(self):
        # The module finds the library it was built or installed with.
        done = run_python("import vantrel\n"
                          "print(vantrel.shift_in_base((1, 2, 3, 0, 0, 0), (1, 1, 1, 0, 0, 0)).x)\n"
                          "print(vantrel.library_path())\n",
                          VANTREL_LIBRARY=None, LD_LIBRARY_PATH=None)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "2.0")
        self.assertTrue(os.path.isabs(lines[1]), lines[1])
        self.assertTrue(os.path.exists(lines[1]), lines[1])


class VersionTest(unittest.TestCase):
    def test_version_is_the_project_version(self):
        expected = os.environ.get("VANTREL_EXPECTED_VERSION")
        if not expected:
            self.skipTest("VANTREL_EXPECTED_VERSION is not set")
        self.assertEqual(vantrel.__version__, expected)


if __name__ == "__main__":
    unittest.main()
