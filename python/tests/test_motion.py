"""vantrel.jacobian, check_move and check_program: against a finite difference
of vantrel.forward, the C functions' bits, the command-line tool's, and
hostile input."""

import ctypes
import json
import math
import os
import re
import subprocess
import time
import warnings

import numpy as np
import pytest

import vantrel
from conftest import bits

START = (1000, 0, 800, 0, 90, 0)
DOWN = (1000, 0, 660, 0, 90, 0)
SIDEWAYS = (1000, 100, 800, 0, 90, 0)


def arm_values(arm):
    return [arm.shoulder_offset, arm.upper_arm_length, arm.forearm_offset, arm.forearm_length, arm.flange_distance,
            arm.shoulder_height, *arm.upper_limits, *arm.lower_limits, *arm.root, *arm.base, *arm.tool]


@pytest.mark.parametrize("axes", [(10, -40, 30, 20, 50, -30), (-120, -80, 100, 170, -20, 90), (0, -90, 90, 0, 45, 0)])
@pytest.mark.parametrize("frame", ["base", "tool"])
def test_jacobian_is_the_derivative_of_the_forward_kinematics(arm, axes, frame):
    j = vantrel.jacobian(arm, axes, frame)
    h = 1e-4
    per_radian = 180 / 3.141592654
    tool = vantrel.forward(arm, axes)
    for c in range(6):
        plus, minus = list(axes), list(axes)
        plus[c] += h
        minus[c] -= h
        p, m = vantrel.forward(arm, plus), vantrel.forward(arm, minus)
        velocity = (np.array(p[:3]) - np.array(m[:3])) / (2 * h) * per_radian
        if frame == "tool":
            rotation = vantrel.to_matrix(tool)[:3, :3]
            velocity = rotation.T @ velocity
        np.testing.assert_allclose(j.matrix[:3, c], velocity, rtol=1e-6, atol=1e-6 * np.abs(j.matrix[:3]).max())
    assert j.manipulability == pytest.approx(abs(np.linalg.det(j.matrix)), rel=1e-9)
    assert j.wrist == pytest.approx(min(abs(axes[4]), 180 - abs(axes[4])))


def test_the_straight_move_down_runs_axis_2_into_its_limit(arm):
    check = vantrel.check_move(arm, START, DOWN)
    assert (check.ok, check.cause, check.axis, check.limit, check.upper) == (False, "axis limit", 2, 35.0, True)
    assert abs(check.fraction * 140 - 73) <= 1
    assert check.axes.shape == (len(check.fractions), 6)
    assert check.axes[-1, 1] > 35 >= check.end_axes[1]
    np.testing.assert_array_equal(check.end_axes, check.axes[-2])


def test_a_move_that_passes_ends_on_its_target(arm):
    check = vantrel.check_move(arm, START, SIDEWAYS)
    assert check.ok and check.cause is None and check.fraction == 1.0
    assert check.fractions[0] == 0.0 and check.fractions[-1] == 1.0 and len(check.fractions) == 101
    np.testing.assert_allclose(vantrel.forward(arm, check.end_axes), SIDEWAYS, atol=1e-6)
    back = vantrel.check_move(arm, None, check.start_axes, kind="axis", start_axes=check.end_axes)
    assert back.ok
    np.testing.assert_array_equal(back.end_axes, check.start_axes)


def test_a_wrist_crossing_is_named(arm):
    # From A5 = 20 to A5 = -20 by an axis move passes A5 = 0.
    check = vantrel.check_move(arm, None, (0, -60, 90, 0, -20, 0), kind="axis", start_axes=(0, -60, 90, 0, 20, 0))
    assert not check.ok and check.cause == "singularity" and check.singularity == "wrist"
    assert check.amount < 0.1 and 0.45 < check.fraction < 0.55
    assert vantrel.check_move(arm, None, (0, -60, 90, 0, -20, 0), kind="axis", start_axes=(0, -60, 90, 0, 20, 0),
                              wrist=0, check_configuration=False).ok


def test_same_bits_as_the_c_function(arm):
    library_path = os.environ.get("VANTREL_LIBRARY")
    if not library_path or "LD_PRELOAD" in os.environ:
        pytest.skip("the shared library is not loadable here")
    library = ctypes.CDLL(library_path)
    d = ctypes.c_double
    values = (d * 36)(*arm_values(arm))
    result, samples, count = (d * 16)(), (d * (7 * 200))(), ctypes.c_int()
    status = library.VantrelCheckMove(values, (d * 6)(*START), 0, 0, 0, (d * 6)(*DOWN), None, result, samples, 200,
                                      ctypes.byref(count))
    check = vantrel.check_move(arm, START, DOWN)
    assert status == 0 and count.value == len(check.fractions)
    assert bits(result[10:16]) == bits(check.end_axes) and bits([result[1]]) == bits([check.fraction])
    rows = np.array(samples[:7 * count.value]).reshape(-1, 7)
    assert bits(rows[:, 0]) == bits(check.fractions) and bits(rows[:, 1:].ravel()) == bits(check.axes.ravel())
    jacobian, manipulability, distances = (d * 36)(), d(), (d * 4)()
    axes = (10, -40, 30, 20, 50, -30)
    assert library.VantrelJacobian(values, (d * 6)(*axes), 1, jacobian, ctypes.byref(manipulability), distances) == 0
    j = vantrel.jacobian(arm, axes, "tool")
    assert bits(jacobian) == bits(j.matrix.ravel()) and bits([manipulability.value]) == bits([j.manipulability])


def test_same_bits_as_the_tool(arm):
    cli = os.environ.get("VANTREL_CLI")
    if not cli:
        pytest.skip("the tool is not built")
    from conftest import EXAMPLE_ARM
    done = subprocess.run([cli, "--json", "check-move", EXAMPLE_ARM, "--from", "1000,0,800,0,90,0", "--to",
                           "1000,0,660,0,90,0"], capture_output=True, text=True, timeout=60)
    document = json.loads(done.stdout)
    check = vantrel.check_move(arm, START, DOWN)
    assert bits([document["fraction"]]) == bits([check.fraction])
    assert bits(document["endAxes"]) == bits(check.end_axes)
    assert bits([a for s in document["samples"] for a in s["axes"]]) == bits(check.axes.ravel())


def test_a_program_goes_on_from_where_each_move_ended(arm):
    moves = [("linear", SIDEWAYS), ("linear", START), ("axis", (20, 27.5, -31.8, 0, 4.3, 0)), ("axis", START, False),
             ("linear", DOWN)]
    checks = vantrel.check_program(arm, moves, start=START)
    assert [c.ok for c in checks] == [True, True, True, True, False]
    for before, after in zip(checks, checks[1:]):
        np.testing.assert_array_equal(after.start_axes, before.end_axes)
    alone = vantrel.check_move(arm, None, DOWN, start_axes=checks[-1].start_axes)
    assert bits(alone.axes.ravel()) == bits(checks[-1].axes.ravel())


def test_a_program_goes_on_after_a_failing_move_from_its_target(arm):
    flip = (0, 27.486864, -31.828859, 0, -4, 0)
    moves = [("axis", flip), ("axis", (0, 27.486864, -31.828859, 0, -10, 0)), ("linear", DOWN), ("linear", START)]
    checks = vantrel.check_program(arm, moves, start=START)
    assert [(c.ok, c.cause) for c in checks] == [(False, "singularity"), (True, None), (False, "axis limit")]
    np.testing.assert_array_equal(checks[1].start_axes, flip)
    np.testing.assert_array_equal(checks[2].start_axes, checks[1].end_axes)


@pytest.mark.parametrize("call, error", [
    (lambda a: vantrel.check_move(a, (1000, 0, math.nan, 0, 90, 0), DOWN), ValueError),
    (lambda a: vantrel.check_move(a, START, (1000, 0, math.inf, 0, 90, 0)), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, step=0), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, step=-1), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, step=math.nan), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, wrist=-1), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, kind="circular"), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, kind=1), TypeError),
    (lambda a: vantrel.check_move(a, START, DOWN, configuration=8), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, start_axes=(0,) * 6), ValueError),
    (lambda a: vantrel.check_move(a, None, DOWN), ValueError),
    (lambda a: vantrel.check_move(a, START, (1, 2, 3)), ValueError),
    (lambda a: vantrel.check_move(a, "1000,0,800", DOWN), TypeError),
    (lambda a: vantrel.check_move(a, START, DOWN, step=1e-6), ValueError),  # more than 1,000,000 samples
    (lambda a: vantrel.check_move(a, (5000, 0, 800, 0, 90, 0), DOWN), ValueError),
    (lambda a: vantrel.check_move(a, START, DOWN, check_configuration=1), TypeError),
    (lambda a: vantrel.check_move("arm", START, DOWN), TypeError),
    (lambda a: vantrel.jacobian(a, (0, 0, 0, 0, math.nan, 0)), ValueError),
    (lambda a: vantrel.jacobian(a, (0, 0, 0, 0, 0)), ValueError),
    (lambda a: vantrel.jacobian(a, (0,) * 6, frame="flange"), ValueError),
    (lambda a: vantrel.check_program(a, "linear", start=START), TypeError),
    (lambda a: vantrel.check_program(a, [("linear",)], start=START), TypeError),
    (lambda a: vantrel.check_program(a, [("jump", DOWN)], start=START), ValueError),
    (lambda a: vantrel.check_program(a, [("linear", DOWN)], start=START, wrist=math.inf), ValueError),
    (lambda a: vantrel.check_program(a, [("linear", DOWN)], start=START, steps=2), TypeError),
])
def test_hostile_input_is_refused(arm, call, error):
    with pytest.raises(error):
        call(arm)


@pytest.mark.parametrize("moves, step, message", [
    ([("linear", (1000, 0, 790, 0, 90, 0)), ("axis", (0, 0, 0, 0, 1e9, 0)), ("linear", START)], 1.0,
     "moves[1]: the move cannot be checked: more than 1,000,000 samples even at steps of 1 and 1 degree"),
    ([("linear", (1000, 0, 799, 0, 90, 0)), ("linear", (1000, 0, 699, 0, 90, 0))], 2e-5,
     "moves[1]: step 2e-05 and step_angle 1 are too small"),
    ([("linear", (1000, 0, 790, 0, 90, 0)), ("linear", (0, 0, 0, 0, 1e308, 0), True)], 1.0,
     "moves[1]: the move cannot be checked: its target axes give no finite tool pose"),
])
def test_a_move_that_cannot_be_checked_is_named_and_keeps_the_moves_before_it(arm, moves, step, message):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vantrel.VantrelWarning)
        with pytest.raises(ValueError, match=re.escape(message)) as refused:
            vantrel.check_program(arm, moves, start=START, step=step)
    assert len(refused.value.checked) == 1
    assert refused.value.checked[0].ok
    np.testing.assert_array_equal(refused.value.checked[0].end_axes,
                                  vantrel.check_move(arm, START, moves[0][1], step=step).end_axes)


def test_a_start_beyond_a_limit_fails_at_once_and_one_without_a_pose_is_refused(arm):
    check = vantrel.check_move(arm, None, START, start_axes=(0, 0, 0, 0, 200, 0))
    assert (check.ok, check.fraction, check.cause, check.axis, check.limit, check.upper) == \
        (False, 0.0, "axis limit", 5, 130.0, True)
    np.testing.assert_array_equal(check.axes, [[0, 0, 0, 0, 200, 0]])
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vantrel.VantrelWarning)
        for call in (lambda: vantrel.check_move(arm, None, START, start_axes=(0, 0, 0, 0, 1e308, 0)),
                     lambda: vantrel.check_program(arm, [("linear", START)], start_axes=(0, 0, 0, 0, 1e308, 0))):
            with pytest.raises(ValueError, match="start_axes: the start axes give no finite tool pose"):
                call()
    with pytest.raises(ValueError, match="moves: expected at least one move"):
        vantrel.check_program(arm, [], start=START)


def test_a_program_of_1000_moves_at_1_mm_steps_takes_under_a_second(arm):
    if "LD_PRELOAD" in os.environ:
        pytest.skip("timed only without sanitizers")
    corners = [(900, -50, 700, 10, 150, 0), (900, 50, 700, 10, 150, 10), (900, 50, 800, 10, 140, 10),
               (900, -50, 800, 10, 140, 0)]
    moves = [("linear", corner) for _ in range(250) for corner in corners]
    best = math.inf
    for _ in range(3):
        begin = time.perf_counter()
        checks = vantrel.check_program(arm, moves, start=corners[3])
        best = min(best, time.perf_counter() - begin)
    assert len(checks) == 1000 and all(c.ok for c in checks)
    assert sum(len(c.fractions) for c in checks) > 100_000
    assert best < 1.0, f"{best:.3f} s"


def test_a_target_taught_at_a_limit_is_within_it_in_every_answer(arm):
    axes = (83.69419391635242, 35.0, -19.6727552222965, 53.75435198183328, 43.61874045301566, -70.1903953258575)
    target = vantrel.forward(arm, axes)
    one = vantrel.axis_angles(arm, target, 0)
    assert one.axes[1] > 35.0 and one.within_limits
    every = vantrel.all_axis_angles(arm, target)
    assert bits(every.axes[0]) == bits(one.axes) and every.within_limits[0]
    library_path = os.environ.get("VANTREL_LIBRARY")
    if library_path and "LD_PRELOAD" not in os.environ:
        d = ctypes.c_double
        out = (d * 6)()
        status = ctypes.CDLL(library_path).VantrelAxisAngles((d * 36)(*arm_values(arm)), (d * 6)(*target), 0, out)
        assert status == 0 and bits(out) == bits(one.axes)
