"""Every rotation form to every other through `vantrel convert --input`, on
the edge cases that trouble other libraries: pitch exactly at ±90 with other
angles, angles ±π/2 ± 1e-12, a turn of π − 1e-10 about z, the half turn with
rows (0, −1, 0), (−1, 0, 0), (0, 0, −1), quaternions with w = 0 and with
either sign of w. One process per source form converts its list to all 53
forms at once (--to with every name); each result's rotation is computed
here, independently of the library, and held to 1e-13 rad of the input's."""

import math
import os
import random
import subprocess
import unittest

CLI = os.environ.get("VANTREL_CLI", "")

# The pose's own constants (its degree and the guard of its extraction).
POSE_RADIANS_PER_DEGREE = 3.141592654 * 0.005555555555555556
POSE_GUARD = 0.00011
BOUND = 1e-13
# Within the pose's guard its extraction sets A to 0 and may lose up to
# 1.1e-4 rad.
POSE_GUARD_BOUND = 1.2e-4

OTHER_FORMS = ["pose", "matrix", "quaternion", "quaternion-xyzw", "rotation-vector"]


def euler_sequences():
    sequences = []
    for moving in (True, False):
        for a in "XYZ":
            for b in "XYZ":
                for c in "XYZ":
                    if a != b and b != c:
                        text = a + b + c
                        sequences.append(text if moving else text.lower())
    return sequences


SEQUENCES = euler_sequences()
FORMS = OTHER_FORMS + [f"euler-{s}" for s in SEQUENCES] + [f"euler-{s}-rad" for s in SEQUENCES]
WIDTH = {"matrix": 16, "quaternion": 7, "quaternion-xyzw": 7}


def width(form):
    return WIDTH.get(form, 6)


def multiply(p, q):
    return [[sum(p[i][k] * q[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def axis_rotation(axis, angle):
    c, s = math.cos(angle), math.sin(angle)
    i, j = (axis + 1) % 3, (axis + 2) % 3
    r = [[0.0] * 3 for _ in range(3)]
    r[axis][axis] = 1.0
    r[i][i], r[i][j], r[j][i], r[j][j] = c, -s, s, c
    return r


def quaternion_rotation(w, x, y, z):
    n = math.sqrt(w * w + x * x + y * y + z * z)
    w, x, y, z = w / n, x / n, y / n, z / n
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
            [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
            [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]


def vector_rotation(rx, ry, rz):
    angle = math.sqrt(rx * rx + ry * ry + rz * rz)
    if angle == 0:
        return quaternion_rotation(1, 0, 0, 0)
    s = math.sin(angle / 2) / angle
    return quaternion_rotation(math.cos(angle / 2), rx * s, ry * s, rz * s)


def euler_rotation(sequence, angles, degrees):
    """Moving axes (capitals): R = R1·R2·R3 in the order written; fixed axes:
    the first turn applied first, so R = R3·R2·R1."""
    turns = [axis_rotation("xyz".index(letter.lower()), math.radians(a) if degrees else a)
             for letter, a in zip(sequence, angles)]
    if sequence.islower():
        turns.reverse()
    return multiply(multiply(turns[0], turns[1]), turns[2])


def pose_rotation(a, b, c):
    a, b, c = (v * POSE_RADIANS_PER_DEGREE for v in (a, b, c))
    return multiply(multiply(axis_rotation(2, a), axis_rotation(1, b)), axis_rotation(0, c))


def split(form, values):
    """The position and the rotation matrix of one pose's values, computed
    here."""
    if form == "matrix":
        return [values[3], values[7], values[11]], [values[4 * i:4 * i + 3] for i in range(3)]
    position, rest = list(values[:3]), values[3:]
    if form == "pose":
        return position, pose_rotation(*rest)
    if form == "quaternion":
        return position, quaternion_rotation(*rest)
    if form == "quaternion-xyzw":
        return position, quaternion_rotation(rest[3], rest[0], rest[1], rest[2])
    if form == "rotation-vector":
        return position, vector_rotation(*rest)
    sequence = form.split("-")[1]
    return position, euler_rotation(sequence, rest, not form.endswith("-rad"))


def angle_between(p, q):
    """The rotation angle of pᵀq, from the Frobenius norm of p − q (exact
    near 0 and good to about 1e-16 rad everywhere)."""
    d = math.sqrt(sum((p[i][j] - q[i][j]) ** 2 for i in range(3) for j in range(3)))
    return 2 * math.asin(min(1.0, d / (2 * math.sqrt(2))))


def matrix_values(position, r):
    return [*r[0], position[0], *r[1], position[1], *r[2], position[2], 0.0, 0.0, 0.0, 1.0]


HALF_TURN_ROWS = [[0.0, -1.0, 0.0], [-1.0, 0.0, 0.0], [0.0, 0.0, -1.0]]


def edge_matrices(rng):
    """The edge rotations as matrices, computed here, each with a position."""
    rotations = [HALF_TURN_ROWS, axis_rotation(2, math.pi - 1e-10), axis_rotation(2, math.pi),
                 quaternion_rotation(0.0, 0.6, 0.0, 0.8), quaternion_rotation(0.0, 0.0, -1.0, 0.0),
                 quaternion_rotation(-0.5, 0.5, -0.5, 0.5)]
    for delta in (0.0, 1e-12, -1e-12):
        for sign in (1, -1):
            rotations.append(euler_rotation("ZYX", (0.7, sign * (math.pi / 2 + delta), -2.1), False))
    for _ in range(3):
        rotations.append(euler_rotation("ZYX", (rng.uniform(-180, 180), rng.choice((90.0, -90.0)),
                                                rng.uniform(-180, 180)), True))
    rotations.append(axis_rotation(0, 0.0))
    return [matrix_values((rng.uniform(-1000, 1000), rng.uniform(-1000, 1000), rng.uniform(-1000, 1000)), r)
            for r in rotations]


def native_inputs(form, rng):
    """Edge values written directly in the form."""
    position = [12.5, -7.25, 300.0]
    if form == "matrix":
        return []
    if form == "pose":
        return [position + [rng.uniform(-180, 180), b, rng.uniform(-180, 180)] for b in (90.0, -90.0)] + \
               [position + [30.0, 90.0 - 1e-10, 40.0], position + [180.0, 0.0, 0.0]]
    if form in ("quaternion", "quaternion-xyzw"):
        quaternions = [(0.0, 0.6, 0.0, 0.8), (-0.0, 0.0, -0.6, 0.8), (0.0, 0.0, 0.0, -1.0), (0.3, 0.1, -0.9, 0.3),
                       (-0.3, 0.1, -0.9, 0.3), (-1.0, 0.0, 0.0, 0.0), (1e-12, 0.0, 1.0, 0.0), (-1e-12, 0.0, 1.0, 0.0)]
        if form == "quaternion":
            return [position + list(q) for q in quaternions]
        return [position + [q[1], q[2], q[3], q[0]] for q in quaternions]
    if form == "rotation-vector":
        h = math.pi / math.sqrt(2)
        return [position + v for v in ([0.0, 0.0, math.pi - 1e-10], [0.0, 0.0, math.pi], [h, -h, 0.0],
                                       [0.0, 0.0, -math.pi], [1e-12, 0.0, 0.0], [0.0, 0.0, 0.0])]
    sequence = form.split("-")[1]
    degrees = not form.endswith("-rad")
    proper = sequence[0].lower() == sequence[2].lower()
    quarter, half = (90.0, 180.0) if degrees else (math.pi / 2, math.pi)
    tiny = 1e-10 if degrees else 1e-12
    middles = [0.0, half, tiny, half - tiny] if proper else [quarter, -quarter, quarter - tiny, -quarter + tiny,
                                                            quarter + tiny]
    rows = [position + [rng.uniform(-half, half), m, rng.uniform(-half, half)] for m in middles]
    rows.append(position + [half - 1e-10, 0.0 if not proper else quarter, 0.0])
    return rows


def numbers(values):
    return ",".join(repr(float(v)) for v in values)


def convert(source, lines):
    """The list converted from source to all forms in one process: per line
    the label and each form's values."""
    text = "label," + ",".join(f"v{i}" for i in range(width(source))) + "\n"
    text += "".join(f"L{n},{numbers(v)}\n" for n, v in enumerate(lines))
    result = subprocess.run([CLI, "convert", "--from", source, "--to", ",".join(FORMS), "--input", "-"],
                            capture_output=True, text=True, timeout=60, input=text)
    return result


class EveryFormTest(unittest.TestCase):
    def setUp(self):
        if not CLI:
            self.skipTest("VANTREL_CLI is not set")
        self.rng = random.Random(27)

    def check_results(self, source, inputs, result):
        self.assertEqual(result.returncode, 0, f"{source}: {result.stderr}")
        self.assertEqual(result.stderr, "", source)
        out = result.stdout.splitlines()
        self.assertEqual(out[0], "label," + ",".join(f"v{i}" for i in range(width(source))), source)
        self.assertEqual(len(out), len(inputs) + 1, source)
        forms = {}
        for n, (line, values) in enumerate(zip(out[1:], inputs)):
            label, *fields = line.split(",")
            self.assertEqual(label, f"L{n}", source)
            numbers_out = [float(f) for f in fields]
            self.assertEqual(len(numbers_out), sum(width(f) for f in FORMS), source)
            position, rotation = split(source, values)
            offset = 0
            for target in FORMS:
                got = numbers_out[offset:offset + width(target)]
                offset += width(target)
                forms.setdefault(target, []).append(got)
                where = f"{source} -> {target}, line {n}: {values} gave {got}"
                got_position, got_rotation = split(target, got)
                self.assertEqual(got_position, position, where)
                bound = BOUND
                if target == "pose" and math.hypot(rotation[0][0], rotation[1][0]) < POSE_GUARD:
                    bound = POSE_GUARD_BOUND
                self.assertLessEqual(angle_between(rotation, got_rotation), bound, where)
                if target == "quaternion":
                    self.assertGreaterEqual(got[3], 0.0, where)
                if target == "rotation-vector":
                    self.assertLessEqual(math.sqrt(sum(v * v for v in got[3:])), math.pi * (1 + 1e-15), where)
                if target == "matrix":
                    self.assertEqual(got[12:], [0.0, 0.0, 0.0, 1.0], where)
        return forms

    def test_every_form_to_every_other_on_the_edge_cases(self):
        matrices = edge_matrices(self.rng)
        # The edge matrices in every form, each result checked as well.
        in_every_form = self.check_results("matrix", matrices, convert("matrix", matrices))
        for source in FORMS:
            with self.subTest(source=source):
                inputs = native_inputs(source, self.rng)
                if source != "matrix":
                    inputs += in_every_form[source]
                self.check_results(source, inputs, convert(source, inputs))

    def test_forms_with_w_zero_and_at_a_half_turn_follow_the_stated_rules(self):
        # w = 0: the first non-zero of qx, qy, qz positive; at exactly π the
        # rotation vector's first non-zero component positive.
        rows = [[1, 2, 3, 0.0, 0.0, -0.6, -0.8], [1, 2, 3, -0.0, -1.0, 0.0, 0.0]]
        result = self.check_results("quaternion", rows, convert("quaternion", rows))
        first, second = result["quaternion"][0][3:], result["quaternion"][1][3:]
        self.assertEqual(second, [0.0, 1.0, 0.0, 0.0])
        self.assertEqual([math.copysign(1.0, v) for v in first + second], [1.0] * 8)
        self.assertLessEqual(max(abs(a - b) for a, b in zip(first, [0.0, 0.0, 0.6, 0.8])), 2e-16)
        self.assertEqual(result["rotation-vector"][1][3:], [math.pi, 0.0, 0.0])
        self.assertGreater(result["rotation-vector"][0][4], 0.0)
        self.assertEqual(result["quaternion-xyzw"][1][3:], [1.0, 0.0, 0.0, 0.0])

    def test_several_forms_name_a_line_at_fault_once(self):
        text = "a,0,0,0,1,0,0,0\nb,0,0,0,2,0,0,0\nc,1,2,3,0,0,0,0\nd,0,0,0,1,0,0,0\n"
        result = subprocess.run([CLI, "convert", "--from", "quaternion", "--to", "pose,rotation-vector", "--input",
                                 "-"], capture_output=True, text=True, timeout=60, input=text)
        self.assertEqual(result.returncode, 1, result.stderr)
        # The pose form keeps the sign of zero of its own extraction.
        self.assertEqual(result.stdout, "a,0,0,0,0,-0,0,0,0,0,0,0,0\nb,0,0,0,0,-0,0,0,0,0,0,0,0\n")
        self.assertEqual(result.stderr.count("line 2: Rotation form quaternion: the quaternion's length differed"), 1)
        self.assertEqual(result.stderr.count("line 3: Rotation form quaternion: the quaternion has length 0"), 1)
        self.assertNotIn("line 4", result.stderr)
        one = subprocess.run([CLI, "convert", "--from", "pose", "--to", "matrix,nonsense", "0,0,0,0,0,0"],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual((one.returncode, one.stdout), (2, ""))
        self.assertIn("--to: unknown rotation form 'nonsense'", one.stderr)


class LargeNumbersTest(unittest.TestCase):
    """Means near the largest double, through the tool."""

    def setUp(self):
        if not CLI:
            self.skipTest("VANTREL_CLI is not set")

    def mean(self, text, *options):
        return subprocess.run([CLI, "mean", "--input", "-", *options], capture_output=True, text=True, timeout=60,
                              input=text)

    def test_spreads_near_the_largest_double(self):
        largest = "1.7976931348623157e308"
        cases = [
            # lines, options, RMS length line, warning on standard error
            ("1e308,0,0,0,0,0\r\n-1e308,0,0,0,0,0\r\n", [], "RMS length: 1e+308", ""),
            ("0,0,0,0,0,0,8e307\n10,0,0,0,0,0,8e307\n", ["--weighted"], "RMS length: 5", ""),
        ]
        for text, options, line, warning in cases:
            with self.subTest(text=text):
                result = self.mean(text, *options)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(line + "\n", result.stdout)
                self.assertEqual(result.stderr, warning)
        # A spread beyond the largest double is refused, not answered as inf.
        beyond = self.mean(f"-{largest},0,0,0,0,0\n{largest},{largest},0,0,0,0\n")
        self.assertEqual((beyond.returncode, beyond.stdout), (2, ""))
        self.assertIn("The positions are too far apart for doubles", beyond.stderr)


if __name__ == "__main__":
    unittest.main()
