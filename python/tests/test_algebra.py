"""compose, invert, transform_points, to_matrix and from_matrix: the bits of
the C functions, one pose or arrays, refusals that name the row, and the type
overloads on plain use."""

import ctypes
import os
import subprocess
import sys

import numpy as np
import pytest

import vantrel
from conftest import bits

POSES = np.array([(10, -20, 30, 45, 30, -60), (0.5, 0.25, -0.125, -179, 89.9, 1), (1000, 2, -7, 180, -45, 179.5),
                  (0, 0, 0, 0, 0, 0)], dtype=float)


def c_library():
    path = os.environ.get("VANTREL_LIBRARY")
    if not path:
        pytest.skip("VANTREL_LIBRARY names no shared library")
    return ctypes.CDLL(path)


def doubles(values):
    array = np.ascontiguousarray(values, dtype=float)
    return array, array.ctypes.data_as(ctypes.POINTER(ctypes.c_double))


def test_the_bits_of_the_c_functions():
    library = c_library()
    for left in POSES:
        out, out_pointer = doubles(np.zeros(6))
        _, left_pointer = doubles(left)
        assert library.VantrelInvertPose(left_pointer, out_pointer) == 0
        assert bits(vantrel.invert(left)) == bits(out)
        matrix, matrix_pointer = doubles(np.zeros(16))
        assert library.VantrelPoseToMatrix(left_pointer, matrix_pointer) == 0
        assert bits(vantrel.to_matrix(left).ravel()) == bits(matrix)
        assert library.VantrelMatrixToPose(matrix_pointer, out_pointer) == 0
        assert bits(vantrel.from_matrix(matrix.reshape(4, 4))) == bits(out)
        for right in POSES:
            _, right_pointer = doubles(right)
            assert library.VantrelComposePoses(left_pointer, right_pointer, out_pointer) == 0
            assert bits(vantrel.compose(left, right)) == bits(out)
        points, points_pointer = doubles([(1, 2, 3), (-40, 0.5, 7)])
        moved, moved_pointer = doubles(np.zeros((2, 3)))
        assert library.VantrelTransformPoints(left_pointer, 2, points_pointer, moved_pointer) == 0
        assert bits(vantrel.transform_points(left, points).ravel()) == bits(moved.ravel())


def test_one_pose_gives_a_pose_and_arrays_give_arrays():
    one = vantrel.compose(tuple(POSES[0]), tuple(POSES[1]))
    assert isinstance(one, vantrel.Pose)
    rows = vantrel.compose(POSES, POSES[1])
    assert rows.shape == (4, 6) and bits(rows[0]) == bits(one)
    assert bits(vantrel.compose(POSES, POSES)[2]) == bits(vantrel.compose(POSES[2], POSES[2]))
    assert isinstance(vantrel.invert(POSES[0]), vantrel.Pose)
    assert vantrel.invert(POSES).shape == (4, 6)
    assert vantrel.to_matrix(POSES[0]).shape == (4, 4)
    assert vantrel.to_matrix(POSES).shape == (4, 4, 4)
    assert bits(vantrel.from_matrix(vantrel.to_matrix(POSES))[3]) == bits(vantrel.from_matrix(vantrel.to_matrix(POSES[3])))
    assert vantrel.transform_points(POSES[0], (1, 2, 3)).shape == (3,)
    assert vantrel.transform_points(POSES[0], np.zeros((0, 3))).shape == (0, 3)
    # The inverse undoes the pose, within rounding.
    identity = vantrel.compose(POSES, vantrel.invert(POSES))
    assert np.allclose(identity, 0, atol=1e-9)


@pytest.mark.parametrize("call, error, text", [
    (lambda: vantrel.compose((0, 0, 0, 0, np.nan, 0), POSES[0]), ValueError, "left, right: a value is not finite"),
    (lambda: vantrel.invert([POSES[0], (0, 0, np.inf, 0, 0, 0)]), ValueError, "poses: row 1: a value is not finite"),
    (lambda: vantrel.compose(POSES, POSES[:2]), ValueError, "right: expected one pose or 4 poses, got 2"),
    (lambda: vantrel.compose("123456", POSES[0]), TypeError, "left: "),
    (lambda: vantrel.invert((1, 2, 3, 4, 5)), ValueError, "poses: "),
    (lambda: vantrel.transform_points(POSES[0], [(1, 2, 3), (np.nan, 0, 0)]), ValueError, "a value is not finite"),
    (lambda: vantrel.transform_points(POSES, (1, 2, 3)), ValueError, "pose: "),
    (lambda: vantrel.to_matrix((True, 0, 0, 0, 0, 0)), TypeError, "poses: "),
    (lambda: vantrel.from_matrix(np.diag([1.0, 1.0, -1.0, 1.0])), ValueError, "matrices: not a rigid transformation"),
    (lambda: vantrel.from_matrix(np.eye(3)), ValueError, "matrices: expected a 4x4 matrix"),
    (lambda: vantrel.from_matrix([np.eye(4), np.eye(4) * 2]), ValueError, "matrices: row 1: not a rigid"),
    (lambda: vantrel.from_matrix([[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0.5, 1]]), ValueError,
     "not a rigid transformation"),
])
def test_refusals(call, error, text):
    with pytest.raises(error, match=text.replace("(", r"\(")):
        call()


def test_type_overloads_on_plain_use(tmp_path):
    pytest.importorskip("mypy")
    script = tmp_path / "use.py"
    script.write_text(
        "import numpy as np\n"
        "import vantrel\n"
        "p: vantrel.Pose = vantrel.compose((1, 2, 3, 0, 0, 0), (0, 0, 1, 0, 0, 0))\n"
        "q: vantrel.Pose = vantrel.invert(p)\n"
        "rows: np.ndarray = vantrel.compose([[1, 2, 3, 0, 0, 0]], p)\n"
        "back: np.ndarray = vantrel.invert([[1, 2, 3, 0, 0, 0]])\n"
        "m: np.ndarray = vantrel.to_matrix(q)\n"
        "print(p.x + q.y, rows.shape, back.shape, m.shape)\n")
    package = os.path.dirname(vantrel.__file__)
    done = subprocess.run([sys.executable, "-m", "mypy", "--cache-dir", str(tmp_path / "cache"), str(script)],
                          capture_output=True, text=True, timeout=300, cwd=tmp_path,
                          env=dict(os.environ, PYTHONPATH=os.path.dirname(package)))
    assert done.returncode == 0, done.stdout + done.stderr
