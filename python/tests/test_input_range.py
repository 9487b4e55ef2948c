"""Values beyond what the arithmetic takes raise ValueError with their reason,
never an answer of nan or inf."""

import os
import warnings

import numpy as np
import pytest

import vantrel
from conftest import EXAMPLE_ARM, SOURCE_DIR

ARM = vantrel.Arm.from_json(EXAMPLE_ARM)
ZERO = (0, 0, 0, 0, 0, 0)
TOOL_POSES = np.loadtxt(os.path.join(SOURCE_DIR, "examples", "tool_point_8.csv"), delimiter=",", skiprows=1,
                        usecols=range(1, 7))
ROBOT = np.loadtxt(os.path.join(SOURCE_DIR, "examples", "hand_eye_robot.csv"), delimiter=",", skiprows=1)
CAMERA = np.loadtxt(os.path.join(SOURCE_DIR, "examples", "hand_eye_camera.csv"), delimiter=",", skiprows=1)


def turned(poses, row, column, value):
    changed = np.array(poses, dtype=float)
    changed[row, column] = value
    return changed


CASES = [
    ("compose", lambda: vantrel.compose((100, 0, 0, 0, 1e308, 0), ZERO), "left: a pose angle too large to convert"),
    ("compose rows", lambda: vantrel.compose([ZERO, (0, 0, 0, 6e307, 0, 0)], ZERO),
     "row 1: left: a pose angle too large to convert"),
    ("invert", lambda: vantrel.invert((0, 0, 0, 0, 0, -1e308)), "pose: a pose angle too large to convert"),
    ("to_matrix", lambda: vantrel.to_matrix((0, 0, 0, 0, 1e308, 0)), "pose: a pose angle too large to convert"),
    ("transform_points", lambda: vantrel.transform_points((0, 0, 0, 1e308, 0, 0), [(1, 2, 3)]),
     "pose: a pose angle too large to convert"),
    ("axis_angles", lambda: vantrel.axis_angles(ARM, (1000, 0, 800, 0, 1e308, 0)), "a pose angle too large"),
    ("axis_angles rows", lambda: vantrel.axis_angles(ARM, [(1000, 0, 800, 0, 90, 0), (1000, 0, 800, 0, 90, 1e308)]),
     "row 1: targets: a pose angle too large"),
    ("all_axis_angles", lambda: vantrel.all_axis_angles(ARM, (1000, 0, 800, 0, 90, 1e308)), "a pose angle too large"),
    ("nearest_axis_angles", lambda: vantrel.nearest_axis_angles(ARM, (1000, 0, 800, 1e308, 90, 0), ZERO),
     "target: a pose angle too large"),
    ("tool_point angle", lambda: vantrel.tool_point(turned(TOOL_POSES, 2, 4, 1e308)),
     "row 2: poses: a pose angle too large to convert"),
    ("tool_point far", lambda: vantrel.tool_point(TOOL_POSES + (1e160, 0, 0, 0, 0, 0)),
     "poses: a pose coordinate too large for the computation"),
    ("hand_eye", lambda: vantrel.hand_eye(turned(ROBOT, 1, 4, 1e308), CAMERA, scale=1000), "robot_poses: row 1: the pose is not finite"),
    ("check_move", lambda: vantrel.check_move(ARM, (1000, 0, 800, 0, 90, 0), (1000, 0, 800, 0, 1e308, 0)),
     "target: a pose angle too large to convert"),
    ("pose_distance", lambda: vantrel.pose_distance((-1e308, 0, 0, 0, 0, 0), (1e308, 0, 0, 0, 0, 0)),
     "The positions are too far apart for doubles"),
    ("base_from_points", lambda: vantrel.base_from_points((0, 0, 0), [(1e154, 1e154, 0)], [(-1e154, 1e154, 0)]),
     "on-x: a point coordinate too large"),
    ("base_from_points many", lambda: vantrel.base_from_points((0, 0, 0), [(100, 0, 0), (200, 0, 0)],
                                                               [(0, 100, 0), (0, 1e300, 0)]),
     "row 3: in-xy: a point coordinate too large"),
    ("best_fit", lambda: vantrel.best_fit([(0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 1e154)],
                                          [(1, 0, 0), (101, 0, 0), (1, 100, 0), (1, 0, 1e154)], method="closed-form"),
     "row 3: reference: a point coordinate too large"),
]


@pytest.mark.parametrize("name, call, reason", CASES, ids=[c[0] for c in CASES])
def test_values_beyond_the_arithmetic_are_refused(name, call, reason):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with pytest.raises(ValueError, match=reason):
            call()


def test_spreads_near_the_largest_double_are_exact():
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        mean, rms_length, rms_degrees = vantrel.mean_pose([(1e308, 0, 0, 0, 0, 0), (-1e308, 0, 0, 0, 0, 0)])
        assert (mean.x, rms_length, rms_degrees) == (0.0, 1e308, 0.0)
        assert vantrel.pose_distance((-1e307, 0, 0, 0, 0, 0), (1e307, 0, 0, 0, 0, 0)) == (2e307, 0.0)
        # 5e307 degrees still converts.
        assert all(np.isfinite(vantrel.compose((0, 0, 0, 5e307, 0, 0), ZERO)))
