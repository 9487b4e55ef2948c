"""vantrel.hand_eye and vantrel.robot_world_hand_eye: the truth back from
views computed here with numpy, the bits of the exported C functions and of
the command-line tool, the caveats as warnings and hostile input refused."""

import ctypes
import json
import math
import os
import subprocess
import tempfile

import numpy as np
import pytest

import vantrel
from conftest import bits

CAMERA_IN_FLANGE = (40, -30, 90, 0, 5, 170)
TARGET_IN_BASE = (900, 100, 0, 90, 0, 10)
CAMERA_IN_BASE = (600, -400, 1500, 170, -10, 30)
TARGET_IN_FLANGE = (20, 30, 120, -100, 40, 175)
ROBOT = np.array([(800, 0, 500, 0, 0, 180), (850, 100, 450, 30, 20, 160), (750, -80, 520, -40, -15, -170),
                  (820, 60, 480, 10, 35, 175), (900, -20, 610, 120, -60, 30), (700, 40, 400, -150, 10, -90)], float)
FORMS = {"rotation-vector": 0, "quaternion": 1, "matrix": 2}
FUNCTIONS = {"VantrelHandEye": vantrel.hand_eye, "VantrelRobotWorldHandEye": vantrel.robot_world_hand_eye}


def quaternion(r):
    """w, x, y, z of a rotation matrix, w >= 0."""
    w = math.sqrt(max(0.0, 1 + r[0, 0] + r[1, 1] + r[2, 2])) / 2
    x = math.copysign(math.sqrt(max(0.0, 1 + r[0, 0] - r[1, 1] - r[2, 2])) / 2, r[2, 1] - r[1, 2])
    y = math.copysign(math.sqrt(max(0.0, 1 - r[0, 0] + r[1, 1] - r[2, 2])) / 2, r[0, 2] - r[2, 0])
    z = math.copysign(math.sqrt(max(0.0, 1 - r[0, 0] - r[1, 1] + r[2, 2])) / 2, r[1, 0] - r[0, 1])
    q = np.array([w, x, y, z])
    return q / np.linalg.norm(q)


def in_form(m, form, scale):
    t = m[:3, 3] / scale
    if form == "matrix":
        out = m.copy()
        out[:3, 3] = t
        return out
    q = quaternion(m[:3, :3])
    if form == "quaternion":
        return np.concatenate([t, q])
    v = np.linalg.norm(q[1:])
    return np.concatenate([t, q[1:] / v * 2 * math.atan2(v, q[0])])


def views(mount, robot=ROBOT, form="rotation-vector", scale=1000.0):
    camera = vantrel.to_matrix(CAMERA_IN_FLANGE if mount == "hand" else CAMERA_IN_BASE)
    target = vantrel.to_matrix(TARGET_IN_BASE if mount == "hand" else TARGET_IN_FLANGE)
    out = []
    for flange in vantrel.to_matrix(robot):
        moved = np.linalg.inv(flange) if mount == "hand" else flange
        out.append(in_form(np.linalg.inv(camera) @ moved @ target, form, scale))
    return np.array(out)


def difference(pose, truth):
    a, b = vantrel.to_matrix(pose), vantrel.to_matrix(truth)
    return max(np.abs(a[:3, :3] - b[:3, :3]).max(), np.abs(a[:3, 3] - b[:3, 3]).max() / 1000.0)


@pytest.mark.parametrize("mount", ["hand", "fixed"])
@pytest.mark.parametrize("form", list(FORMS))
@pytest.mark.parametrize("function", [vantrel.hand_eye, vantrel.robot_world_hand_eye])
def test_the_truth_back_in_every_form_and_mount(mount, form, function, recorded):
    with recorded:
        result = function(ROBOT, views(mount, form=form), mount=mount, form=form, scale=1000)
    assert recorded.texts() == []
    truth = (CAMERA_IN_FLANGE, TARGET_IN_BASE) if mount == "hand" else (CAMERA_IN_BASE, TARGET_IN_FLANGE)
    assert isinstance(result.camera, vantrel.Pose) and isinstance(result.target, vantrel.Pose)
    assert difference(result.camera, truth[0]) < 1e-9 and difference(result.target, truth[1]) < 1e-9
    assert (result.camera_direction, result.target_direction) == (
        ("camera in flange", "target in base") if mount == "hand" else ("camera in base", "target in flange"))
    assert result.residuals.shape == (6, 2) and result.sigma.shape == (2, 6)
    assert result.rms_length < 1e-9 and result.rms_degrees < 1e-9
    assert (result.status, result.caveats, result.undetermined, result.rejected) == (0, (), (), ())


def c_call(name, mount, form, robot, camera, scale=1.0, axis_value=None, weight=0.0, length=0.0, degrees=0.0):
    path = os.environ.get("VANTREL_LIBRARY")
    if not path:
        pytest.skip("VANTREL_LIBRARY names no shared library")
    library = ctypes.CDLL(path)
    function = getattr(library, name)
    d, i, p = ctypes.c_double, ctypes.c_int, ctypes.POINTER(ctypes.c_double)
    function.argtypes = [i, i, i, p, p, d, i, d, d, d, d, p, p, p, p, p]
    robot = np.ascontiguousarray(robot, float)
    camera = np.ascontiguousarray(camera, float)
    outputs = [np.zeros(6), np.zeros(6), np.zeros(2 * len(robot)), np.zeros(2), np.zeros(12)]
    pointer = lambda a: a.ctypes.data_as(p)  # noqa: E731
    status = function(0 if mount == "hand" else 1, FORMS[form], len(robot), pointer(robot), pointer(camera), scale,
                      axis_value is not None, axis_value or 0.0, weight, length, degrees,
                      *[pointer(a) for a in outputs])
    return status, outputs


def noisy(mount, form):
    rng = np.random.default_rng(5)
    v = views(mount, form=form)
    if form == "matrix":
        v[:, :3, 3] += rng.normal(0, 1e-4, (len(v), 3))
    else:
        v[:, :3] += rng.normal(0, 1e-4, (len(v), 3))
        v[:, 3:] += rng.normal(0, 1e-4, (len(v), v.shape[1] - 3))
    return v


@pytest.mark.parametrize("name, mount, form, options", [
    ("VantrelHandEye", "hand", "rotation-vector", {}),
    ("VantrelRobotWorldHandEye", "fixed", "quaternion", {"rotation_weight": 300.0}),
    ("VantrelHandEye", "fixed", "matrix", {"outlier_degrees": 2.0}),
])
def test_the_bits_of_the_c_functions(name, mount, form, options, recorded):
    camera = noisy(mount, form)
    with recorded:
        result = FUNCTIONS[name](ROBOT, camera, mount=mount, form=form, scale=1000, **options)
    status, (c_camera, c_target, c_residuals, c_rms, c_sigma) = c_call(
        name, mount, form, ROBOT, camera, 1000.0, weight=options.get("rotation_weight", 0.0),
        degrees=options.get("outlier_degrees", 0.0))
    assert status == result.status
    assert bits(result.camera) == bits(c_camera) and bits(result.target) == bits(c_target)
    assert bits(result.residuals.ravel()) == bits(c_residuals)
    assert bits((result.rms_length, result.rms_degrees)) == bits(c_rms)
    assert bits(result.sigma.ravel()) == bits(c_sigma)
    assert result.rms_length > 1e-3  # the noise is seen


def test_the_bits_of_the_tool(tmp_path):
    cli = os.environ.get("VANTREL_CLI")
    if not cli:
        pytest.skip("VANTREL_CLI does not name the command-line tool")
    camera = noisy("hand", "quaternion")
    np.savetxt(tmp_path / "robot.csv", ROBOT, delimiter=",", fmt="%r")
    np.savetxt(tmp_path / "camera.csv", camera, delimiter=",", fmt="%r")
    done = subprocess.run([cli, "hand-eye", "--robot", str(tmp_path / "robot.csv"), "--camera",
                           str(tmp_path / "camera.csv"), "--mount", "hand", "--form", "quaternion", "--scale", "1000",
                           "--world", "--json"], capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    document = json.loads(done.stdout)
    result = vantrel.robot_world_hand_eye(ROBOT, camera, form="quaternion", scale=1000)
    keys = ("X", "Y", "Z", "A", "B", "C")
    assert bits(result.camera) == bits(document["camera"]["pose"][k] for k in keys)
    assert bits(result.target) == bits(document["target"]["pose"][k] for k in keys)
    assert bits(result.sigma.ravel()) == bits([document["camera"]["sigma"][k] for k in keys] +
                                              [document["target"]["sigma"][k] for k in keys])
    assert bits(result.residuals.ravel()) == bits(v for r in document["residuals"] for v in (r["length"], r["degrees"]))
    assert result.caveats == tuple(document["caveats"])


def test_turns_about_one_axis_name_the_free_direction(recorded):
    robot = np.array([(800 + a, 2 * a, 500, a, 0, 180) for a in (0.0, 40.0, -35.0, 80.0, 20.0)])
    camera = views("hand", robot, "matrix", scale=1.0)
    with recorded:
        result = vantrel.hand_eye(robot, camera, form="matrix")
    assert result.status == 1 and "parallel-axes" in result.caveats
    codes = [w.message.code for w in recorded.caught]
    assert 641 in codes
    assert len(result.undetermined) == 1
    free = result.undetermined[0]
    assert free.name == "the translation along the common axis is undetermined" and not free.fixed_by_value
    assert np.allclose(free.camera_axis, (0, 0, 1), atol=1e-9)
    assert math.isinf(result.sigma[0, 2])
    with recorded:
        given = vantrel.hand_eye(robot, camera, form="matrix", axis_value=90)
    assert given.undetermined[0].fixed_by_value
    assert difference(given.camera, CAMERA_IN_FLANGE) < 1e-9 and difference(given.target, TARGET_IN_BASE) < 1e-9


def test_pure_translations_give_no_answer_with_a_warning(recorded):
    robot = np.array([(800 + 10 * k, 5 * k * k, 500, 10, 20, 30) for k in range(4)])
    with recorded:
        result = vantrel.robot_world_hand_eye(robot, views("hand", robot, "quaternion"), form="quaternion", scale=1000)
    assert result.status == -1 and result.caveats == ("pure-translations",)
    assert recorded.texts() == ["The motions are pure translations: the rotation is undetermined"]
    assert all(math.isnan(v) for v in result.camera) and np.isnan(result.residuals).all()


def test_an_outlier_is_rejected(recorded):
    camera = views("hand")
    camera[2, 1] += 0.05
    with recorded:
        result = vantrel.hand_eye(ROBOT, camera, scale=1000, outlier_length=5)
    assert result.rejected == (2,) and result.caveats == ("outliers-rejected",)
    assert recorded.texts() == ["Poses rejected as outliers: 1"]
    assert result.residuals[2, 0] > 40 and difference(result.camera, CAMERA_IN_FLANGE) < 1e-9


def _with(array, index, value):
    array = np.array(array, dtype=float)
    array[index] = value
    return array


GOOD = views("hand")


@pytest.mark.parametrize("arguments, options, error, fragment", [
    ((ROBOT, GOOD), {"mount": "eye"}, ValueError, "mount: expected one of hand, fixed"),
    ((ROBOT, GOOD), {"mount": 1}, TypeError, "mount: expected one of"),
    ((ROBOT, GOOD), {"form": "euler-ZYX"}, ValueError, "form: expected one of"),
    ((ROBOT, GOOD), {"form": None}, TypeError, "form"),
    ((ROBOT, GOOD), {"form": "quaternion"}, ValueError, "camera_poses: expected an array of shape (N, 7)"),
    ((ROBOT, GOOD), {"form": "matrix"}, ValueError, "camera_poses: expected a 4x4 matrix or an array"),
    ((ROBOT, GOOD[:5]), {}, ValueError, "camera_poses: expected 6 views, one per robot pose, got 5"),
    ((ROBOT[:2], GOOD[:2]), {}, ValueError, "robot_poses: at least 3 poses are needed, got 2"),
    ((ROBOT[:, :5], GOOD), {}, ValueError, "robot_poses: expected an array of shape (N, 6)"),
    (("robot", GOOD), {}, TypeError, "robot_poses"),
    ((ROBOT, [[True] * 6] * 6), {}, TypeError, "camera_poses"),
    ((ROBOT, GOOD), {"scale": 0}, ValueError, "scale: expected a finite number above 0"),
    ((ROBOT, GOOD), {"scale": float("inf")}, ValueError, "scale"),
    ((ROBOT, GOOD), {"scale": "1000"}, TypeError, "scale: expected a real number"),
    ((ROBOT, GOOD), {"axis_value": float("nan")}, ValueError, "axis_value: expected a finite number or None"),
    ((ROBOT, GOOD), {"axis_value": True}, TypeError, "axis_value"),
    ((ROBOT, GOOD), {"rotation_weight": -1}, ValueError, "rotation_weight"),
    ((ROBOT, GOOD), {"outlier_degrees": float("nan")}, ValueError, "outlier_degrees"),
    ((_with(ROBOT, (3, 4), float("nan")), GOOD), {}, ValueError,
     "robot_poses: row 3: the pose is not finite or a length exceeds 1e12"),
    ((_with(ROBOT, (1, 0), 1e13), GOOD), {}, ValueError, "HandEye: pose 2 is not finite or too large"),
    ((ROBOT, _with(GOOD, (4, 3), float("inf"))), {}, ValueError,
     "camera_poses: row 4: the view is no pose in form 'rotation-vector'"),
    ((ROBOT, _with(views("hand", form="matrix"), (1, 3, 3), 2.0)), {"form": "matrix"}, ValueError,
     "camera_poses: row 1: the view is no pose in form 'matrix'"),
    ((ROBOT, _with(GOOD, (2, 1), 2e9)), {"scale": 1000}, ValueError,
     "camera_poses: row 2: the view's translation times scale exceeds 1e12"),
    ((ROBOT, GOOD), {"scale": 1e308}, ValueError, "scale: expected a finite number above 0 and at most 1e12"),
    ((ROBOT, GOOD), {"rotation_weight": 1e13}, ValueError,
     "rotation_weight: expected a finite number of at least 0 and at most 1e12"),
    ((ROBOT, GOOD), {"axis_value": -2e12}, ValueError,
     "axis_value: expected a finite number or None, at most 1e12 in size"),
    ((ROBOT, _with(views("hand", form="quaternion"), (0, slice(3, 7)), 0.0)), {"form": "quaternion"}, ValueError,
     "camera_poses: row 0"),
])
def test_hostile_input_is_refused(arguments, options, error, fragment):
    with pytest.raises(error) as raised:
        vantrel.hand_eye(*arguments, **options)
    assert fragment in str(raised.value)


def test_more_poses_than_the_c_functions_take_are_refused():
    robot = np.tile(ROBOT, (166_667, 1))[:1_000_001]
    camera = np.tile(GOOD, (166_667, 1))[:1_000_001]
    with pytest.raises(ValueError) as raised:
        vantrel.hand_eye(robot, camera, scale=1000)
    assert str(raised.value) == "robot_poses: at most 1,000,000 poses can be calibrated, got 1000001"
    status, _ = c_call("VantrelHandEye", "hand", "rotation-vector", robot, camera, 1000.0)
    assert status == -2


@pytest.mark.parametrize("function", [vantrel.hand_eye, vantrel.robot_world_hand_eye])
@pytest.mark.parametrize("case, camera, options", [
    ("views in metres, no scale", GOOD, {}),
    ("the robot poses as views", ROBOT, {"scale": 1000}),
    ("the wrong mount", GOOD, {"scale": 1000, "mount": "fixed"}),
    ("one view's rotation vector 1e300 long", _with(GOOD, (0, 3), 1e300), {"scale": 1000}),
])
def test_residuals_no_real_calibration_has_are_a_caveat(case, camera, options, function, recorded):
    rng = np.random.default_rng(11)
    camera = camera + np.concatenate([rng.normal(0, 1e-4, (6, 3)), rng.normal(0, 1e-3, (6, 3))], axis=1)
    with recorded:
        result = function(ROBOT, camera, **options)
    assert result.status == 1 and "implausible-residuals" in result.caveats
    warning = [w.message for w in recorded.caught if w.message.code == 677]
    assert len(warning) == 1 and "whether robot poses and views are swapped" in str(warning[0])
    name = "VantrelHandEye" if function is vantrel.hand_eye else "VantrelRobotWorldHandEye"
    status, _ = c_call(name, options.get("mount", "hand"), "rotation-vector", ROBOT, camera, options.get("scale", 1.0))
    assert status == 1
    # The same views with the right scale and mount are plausible.
    if case == "views in metres, no scale":
        with recorded:
            assert function(ROBOT, camera, scale=1000).caveats == ()


def test_an_axis_value_for_spread_axes_is_not_used_with_a_warning(recorded):
    camera = noisy("hand", "rotation-vector")
    plain = vantrel.hand_eye(ROBOT, camera, scale=1000)
    with recorded:
        given = vantrel.hand_eye(ROBOT, camera, scale=1000, axis_value=5)
    assert recorded.texts() == ["The axis value was not used: the rotation axes are not parallel"]
    assert given.status == 0 and given.caveats == () and given.undetermined == ()
    assert bits(given.camera) == bits(plain.camera)
