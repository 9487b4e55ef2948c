"""Arguments that are not what a function takes: one table of calls, each
with the error it must raise and the start of its message."""

import collections
import decimal
import fractions
import io
import json

import numpy as np
import pytest

import vantrel
from conftest import EXAMPLE_ARM

POSE = (100, 0, 0, 90, 0, 0)
OFFSET = (10, 0, 0, 0, 0, 0)
FOUR_POINTS = [(0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 100)]
FLANGES = [POSE] * 4
ARM = vantrel.Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350), (-185, -155, -130, -350, -130, -350))
shift = vantrel.shift_in_base
with open(EXAMPLE_ARM, encoding="utf-8") as arm_file:
    ARM_TEXT = json.dumps(json.load(arm_file))


def arm_file(old, new):
    """Arm.from_json on the example arm with one piece of its text replaced."""
    assert old in ARM_TEXT
    return lambda: vantrel.Arm.from_json(io.StringIO(ARM_TEXT.replace(old, new, 1)))


REFUSED = [
    # name, call, error, message start
    ("text as pose", lambda: shift("123456", OFFSET), TypeError, "poses: "),
    ("bytes as pose", lambda: shift(b"123456", OFFSET), TypeError, "poses: "),
    ("bytearray as offset", lambda: shift(POSE, bytearray(6)), TypeError, "offset: "),
    ("bytes through a memoryview", lambda: shift(memoryview(b"123456"), OFFSET), TypeError, "poses: "),
    ("bytearray rows", lambda: shift([bytearray(b"123456")] * 2, OFFSET), TypeError, "poses: "),
    ("bytes rows through memoryviews", lambda: shift([memoryview(b"123456")] * 2, OFFSET), TypeError, "poses: "),
    ("masked values", lambda: shift(np.ma.masked_array(np.zeros(6), mask=[1, 0, 0, 0, 0, 0]), OFFSET), ValueError,
     "poses: "),
    ("masked values in a row", lambda: shift([POSE, np.ma.masked_array(np.zeros(6), mask=[0, 0, 1, 0, 0, 0])],
                                             OFFSET), ValueError, "poses: "),
    ("dict as pose", lambda: shift(dict.fromkeys(range(6), 0.0), OFFSET), TypeError, "poses: "),
    ("set as offset", lambda: shift(POSE, {1, 2, 3, 4, 5, 6}), TypeError, "offset: "),
    ("bool in a pose", lambda: shift((True, 0, 0, 0, 0, 0), OFFSET), TypeError, "poses: "),
    ("numpy bool in a row", lambda: shift([POSE, (np.True_, 0, 0, 0, 0, 0)], OFFSET), TypeError, "poses: "),
    ("bool array", lambda: shift(np.ones(6, dtype=bool), OFFSET), TypeError, "poses: "),
    ("text array", lambda: shift(np.array(list("123456")), OFFSET), TypeError, "poses: "),
    ("structured array", lambda: shift(np.zeros(2, [(f"field{i}", float) for i in range(60)]), OFFSET), TypeError,
     "poses: "),
    ("complex value", lambda: shift((1j, 0, 0, 0, 0, 0), OFFSET), TypeError, "poses: "),
    ("None in a pose", lambda: shift((None, 0, 0, 0, 0, 0), OFFSET), TypeError, "poses: "),
    ("text in a pose", lambda: shift((0, 0, "x", 0, 0, 0), OFFSET), TypeError, "poses: "),
    ("a number as pose", lambda: shift(5, OFFSET), TypeError, "poses: "),
    ("a generator as pose", lambda: shift((v for v in POSE), OFFSET), TypeError, "poses: "),
    ("tcp not a bool", lambda: shift(POSE, OFFSET, tcp="no"), TypeError, "tcp: "),
    ("tcp as 1", lambda: shift(POSE, OFFSET, tcp=1), TypeError, "tcp: "),
    ("five values", lambda: shift((1, 2, 3, 4, 5), OFFSET), ValueError, "poses: "),
    ("seven values", lambda: vantrel.shift_in_tool(POSE, (0,) * 7), ValueError, "offset: "),
    ("rows of five", lambda: shift(np.zeros((3, 5)), OFFSET), ValueError, "poses: "),
    ("rows of different lengths", lambda: shift([POSE, POSE[:5]], OFFSET), ValueError, "poses: "),
    ("three dimensions", lambda: shift(np.zeros((2, 2, 6)), OFFSET), ValueError, "poses: "),
    ("an array of offsets", lambda: shift(POSE, np.zeros((2, 6))), ValueError, "offset: "),
    ("world base of five", lambda: vantrel.shift_in_world(POSE, OFFSET, (0,) * 5), ValueError, "base_in_world: "),
    ("integer beyond a double", lambda: shift((10 ** 400, 0, 0, 0, 0, 0), OFFSET), ValueError, "poses: "),
    ("position of two", lambda: vantrel.base_from_points((0, 0), (1, 0, 0), (0, 1, 0)), ValueError, "origin: "),
    ("position of four", lambda: vantrel.base_from_points((0, 0, 0), (1, 0, 0, 0), (0, 1, 0)), ValueError,
     "on_x_axis: "),
    ("text as position", lambda: vantrel.base_from_points((0, 0, 0), (1, 0, 0), "010"), TypeError, "in_xy_plane: "),
    ("three pairs", lambda: vantrel.best_fit(FOUR_POINTS[:3], FOUR_POINTS[:3]), ValueError, "reference: "),
    ("two pairs for the closed form", lambda: vantrel.best_fit(FOUR_POINTS[:2], FOUR_POINTS[:2], method="closed-form"),
     ValueError, "reference: "),
    ("method not text", lambda: vantrel.best_fit(FOUR_POINTS, FOUR_POINTS, method=1), TypeError, "method: "),
    ("pairs of different counts", lambda: vantrel.best_fit(FOUR_POINTS, FOUR_POINTS * 2), ValueError, "measured: "),
    ("points of two", lambda: vantrel.best_fit(np.zeros((4, 2)), np.zeros((4, 2))), ValueError, "reference: "),
    ("threshold as text", lambda: vantrel.best_fit(FOUR_POINTS, FOUR_POINTS, threshold="0.1"), TypeError,
     "threshold: "),
    ("threshold as bool", lambda: vantrel.best_fit(FOUR_POINTS, FOUR_POINTS, threshold=True), TypeError,
     "threshold: "),
    ("negative threshold", lambda: vantrel.best_fit(FOUR_POINTS, FOUR_POINTS, threshold=-1), ValueError,
     "threshold: "),
    ("unknown method", lambda: vantrel.best_fit(FOUR_POINTS, FOUR_POINTS, method="magic"), ValueError, "method: "),
    ("three flange poses", lambda: vantrel.tool_point(FLANGES[:3]), ValueError, "flange_poses: "),
    ("flange poses of five numbers", lambda: vantrel.tool_point(np.zeros((6, 5))), ValueError, "flange_poses: "),
    ("flange poses with NaN", lambda: vantrel.tool_point([(float("nan"),) * 6] * 5), ValueError, "flange_poses: "),
    ("flange poses with inf", lambda: vantrel.tool_point([(0, 0, 0, 0, float("inf"), 0)] * 5), ValueError,
     "flange_poses: "),
    ("poor spread as text", lambda: vantrel.tool_point(FLANGES, poor_spread="15"), TypeError, "poor_spread: "),
    ("poor spread as bool", lambda: vantrel.tool_point(FLANGES, poor_spread=True), TypeError, "poor_spread: "),
    ("negative poor spread", lambda: vantrel.tool_point(FLANGES, poor_spread=-1), ValueError, "poor_spread: "),
    ("poor spread NaN", lambda: vantrel.tool_point(FLANGES, poor_spread=float("nan")), ValueError, "poor_spread: "),
    ("arm not an Arm", lambda: vantrel.axis_angles(ARM.to_dict(), POSE), TypeError, "arm: "),
    ("configuration 8", lambda: vantrel.axis_angles(ARM, POSE, configuration=8), ValueError, "configuration: "),
    ("five axis angles", lambda: vantrel.forward(ARM, (0,) * 5), ValueError, "axes: "),
    ("axis angles as text", lambda: vantrel.forward(ARM, "000000"), TypeError, "axes: "),
    ("current axes of five", lambda: vantrel.nearest_axis_angles(ARM, POSE, (0,) * 5), ValueError,
     "current_axes: "),
    ("turns not a bool", lambda: vantrel.nearest_axis_angles(ARM, POSE, (0,) * 6, turns=1), TypeError, "turns: "),
    ("turns None", lambda: vantrel.nearest_axis_angles(ARM, POSE, (0,) * 6, turns=None), TypeError, "turns: "),
    ("nearest target with a bool", lambda: vantrel.nearest_axis_angles(ARM, (1000, 0, 800, 0, 90, True), (0,) * 6),
     TypeError, "target: "),
    ("nearest target as text", lambda: vantrel.nearest_axis_angles(ARM, "100000", (0,) * 6), TypeError, "target: "),
    ("nearest target of shape (1, 6)", lambda: vantrel.nearest_axis_angles(ARM, np.zeros((1, 6)), (0,) * 6),
     ValueError, "target: "),
    ("nearest target masked",
     lambda: vantrel.nearest_axis_angles(ARM, np.ma.masked_array(np.zeros(6), mask=[1] + [0] * 5), (0,) * 6),
     ValueError, "target: "),
    ("current axes beyond a double", lambda: vantrel.nearest_axis_angles(ARM, POSE, [10 ** 400] + [0] * 5), ValueError,
     "current_axes: "),
    ("current axes of bools", lambda: vantrel.nearest_axis_angles(ARM, POSE, np.zeros(6, dtype=bool)), TypeError,
     "current_axes: "),
    ("targets of five", lambda: vantrel.all_axis_angles(ARM, np.zeros((2, 5))), ValueError, "target: "),
    ("configuration of a googol", lambda: vantrel.axis_angles(ARM, POSE, configuration=10 ** 100), ValueError,
     "configuration: "),
    ("configuration as bool", lambda: vantrel.axis_angles(ARM, POSE, configuration=True), TypeError,
     "configuration: "),
    ("configuration as float", lambda: vantrel.axis_angles(ARM, POSE, configuration=1.0), TypeError,
     "configuration: "),
    ("arm length as text", lambda: vantrel.Arm("150", 600, 115, 620, 100, 450, (0,) * 6, (0,) * 6), TypeError,
     "shoulder_offset: "),
    ("arm limits of five", lambda: vantrel.Arm(150, 600, 115, 620, 100, 450, (0,) * 5, (0,) * 6), ValueError,
     "upper_limits: "),
    ("arm lower above upper", lambda: vantrel.Arm(150, 600, 115, 620, 100, 450, (0,) * 6, (1,) * 6), ValueError,
     "limits of axis 1: "),
    ("arm document without frames", lambda: vantrel.Arm.from_dict({"geometry": {}, "limits": {}}), ValueError,
     "frames is missing"),
    # The arm file holds finite numbers only, as the command-line tool reads it.
    ("arm file with NaN", arm_file('"shoulderOffset": 150.0', '"shoulderOffset": NaN'), ValueError,
     "not valid JSON: "),
    ("arm file with -Infinity", arm_file("-185.0", "-Infinity"), ValueError, "not valid JSON: "),
    ("arm file with 1e400", arm_file("600.0", "1e400"), ValueError, "not valid JSON: "),
]


@pytest.mark.parametrize("call, error, start", [row[1:] for row in REFUSED], ids=[row[0] for row in REFUSED])
def test_refused(call, error, start):
    with pytest.raises(error) as caught:
        call()
    message = str(caught.value)
    assert message.startswith(start), message
    assert len(message) < 200 and "\n" not in message, message


def test_any_sequence_or_array_of_real_numbers_is_a_pose():
    expected = vantrel.shift_in_base(POSE, OFFSET)
    pose_like = [
        list(POSE),
        vantrel.Pose(*POSE),
        np.array(POSE, dtype=np.int32),
        np.array(POSE, dtype=np.float32),
        [fractions.Fraction(v) for v in POSE],
        collections.deque(POSE),
        [np.float64(v) for v in POSE],
    ]
    for value in pose_like:
        assert vantrel.shift_in_base(value, OFFSET) == expected, type(value).__name__
    assert vantrel.shift_in_base(range(100, 106), OFFSET) == vantrel.shift_in_base(tuple(range(100, 106)), OFFSET)
    # A decimal is not a real number in Python's number tower.
    with pytest.raises(TypeError):
        vantrel.shift_in_base([decimal.Decimal(v) for v in POSE], OFFSET)
