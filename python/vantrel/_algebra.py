"""The pose product, the inverse, points moved by a pose and the 4x4 matrix
of a pose, on one pose or on arrays."""

from collections.abc import Sequence
from typing import Any, overload

import numpy as np
import numpy.typing as npt

from . import _checks, _core, _warnings
from ._types import PointsLike, Pose, PoseLike, PosesLike

_BAD = -2
_Array = npt.NDArray[np.float64]


def _refuse_rows(status, single, name, what):
    """ValueError, naming the first row the operation refused for an array."""
    bad = np.flatnonzero(status == _BAD)
    if bad.size:
        raise ValueError(f"{name}: {what}" if single else f"{name}: row {int(bad[0])}: {what}")


@overload
def compose(left: Sequence[float], right: Sequence[float]) -> Pose: ...
@overload
def compose(left: Sequence[Sequence[float]], right: PosesLike) -> _Array: ...
@overload
def compose(left: PosesLike, right: Sequence[Sequence[float]]) -> _Array: ...
@overload
def compose(left: PosesLike, right: PosesLike) -> Pose | _Array: ...


def compose(left: PosesLike, right: PosesLike) -> Pose | _Array:
    """left followed by right: the pose right, given relative to left, in
    left's reference (left * right), with exactly the numbers of the exported
    VantrelComposePoses.

    left, right: one pose each, or arrays of shape (N, 6); one pose pairs
    with every row of an array. Returns a Pose for two poses, a new array of
    shape (N, 6) otherwise. A value that is not finite raises ValueError.

    >>> compose((500, 100, 800, 90, 0, 180), (0, 0, 150, 0, 0, 0)).z
    650.0
    """
    a = _checks.values_or_rows(left, "left", 6, "a pose")
    b = _checks.values_or_rows(right, "right", 6, "a pose")
    rows_a, rows_b = a.reshape(-1, 6), b.reshape(-1, 6)
    if len(rows_a) != len(rows_b) and a.ndim == 2 and b.ndim == 2:
        raise ValueError(f"right: expected one pose or {len(rows_a)} poses, got {len(rows_b)}")
    poses, status, reports = _core.compose_poses(rows_a, rows_b)
    _refuse_rows(status, a.ndim == 1 and b.ndim == 1, "left, right", "a value is not finite")
    _warnings.issue(reports, one_row=a.ndim == 1 and b.ndim == 1)
    return Pose(*poses[0].tolist()) if a.ndim == 1 and b.ndim == 1 else poses


@overload
def invert(poses: Sequence[float]) -> Pose: ...
@overload
def invert(poses: Sequence[Sequence[float]]) -> _Array: ...
@overload
def invert(poses: PosesLike) -> Pose | _Array: ...


def invert(poses: PosesLike) -> Pose | _Array:
    """The inverse of one pose (a Pose) or of every row of an (N, 6) array
    (a new array), with exactly the numbers of the exported
    VantrelInvertPose. A value that is not finite raises ValueError.

    >>> [round(v, 6) + 0.0 for v in invert((10, 0, 0, 90, 0, 0))]
    [0.0, 10.0, 0.0, -90.0, 0.0, 0.0]
    """
    array = _checks.values_or_rows(poses, "poses", 6, "a pose")
    inverted, status, reports = _core.invert_poses(array.reshape(-1, 6))
    _refuse_rows(status, array.ndim == 1, "poses", "a value is not finite")
    _warnings.issue(reports, one_row=array.ndim == 1)
    return Pose(*inverted[0].tolist()) if array.ndim == 1 else inverted


def transform_points(pose: PoseLike, points: PointsLike | Sequence[float]) -> _Array:
    """The points, given in the frame that pose describes, in pose's
    reference: R * p + t, with exactly the numbers of the exported
    VantrelTransformPoints.

    pose: one pose. points: one point (x, y, z) or an array of shape (N, 3).
    Returns a new array of shape (3,) or (N, 3). A value that is not finite
    raises ValueError.

    >>> transform_points((10, 20, 30, 90, 0, 0), (1, 0, 0)).round(6) + 0.0
    array([10., 21., 30.])
    """
    offset = _checks.values(pose, "pose", 6, "a pose")
    array = _checks.values_or_rows(points, "points", 3, "a point")
    moved, status, reports = _core.transform_points(offset, array.reshape(-1, 3))
    if status == _BAD:
        raise ValueError("pose, points: a value is not finite")
    _warnings.issue(reports, one_row=array.ndim == 1)
    return moved[0] if array.ndim == 1 else moved


def to_matrix(poses: PosesLike) -> _Array:
    """The homogeneous 4x4 matrix [R t; 0 0 0 1] of one pose, or an array of
    shape (N, 4, 4) for an (N, 6) array, with exactly the numbers of the
    exported VantrelPoseToMatrix. A value that is not finite raises
    ValueError.

    >>> to_matrix((1, 2, 3, 0, 0, 0))[:3, 3]
    array([1., 2., 3.])
    """
    array = _checks.values_or_rows(poses, "poses", 6, "a pose")
    matrices, status, reports = _core.poses_to_matrices(array.reshape(-1, 6))
    _refuse_rows(status, array.ndim == 1, "poses", "a value is not finite")
    _warnings.issue(reports, one_row=array.ndim == 1)
    return matrices[0] if array.ndim == 1 else matrices


@overload
def from_matrix(matrices: npt.NDArray[Any] | Sequence[Sequence[float]]) -> Pose | _Array: ...
@overload
def from_matrix(matrices: Sequence[Sequence[Sequence[float]]]) -> _Array: ...


def from_matrix(matrices: Any) -> Pose | _Array:
    """The pose of a rigid transformation given as a 4x4 matrix (a Pose), or
    of every matrix of an (N, 4, 4) array (a new (N, 6) array), with exactly
    the numbers of the exported VantrelMatrixToPose. A matrix whose last row
    is not 0 0 0 1, whose rotation block is not orthonormal within 1e-5 or
    has a determinant not above 0, or that holds a value that is not finite,
    raises ValueError.

    >>> from_matrix([[1, 0, 0, 5], [0, 1, 0, 6], [0, 0, 1, 7], [0, 0, 0, 1]])
    Pose(x=5.0, y=6.0, z=7.0, a=0.0, b=-0.0, c=0.0)
    """
    array = _checks.matrices(matrices, "matrices")
    poses, status, reports = _core.matrices_to_poses(array.reshape(-1, 16))
    _refuse_rows(status, array.ndim == 2, "matrices",
                 "not a rigid transformation (last row 0 0 0 1, rotation block orthonormal within 1e-5, "
                 "determinant above 0)")
    _warnings.issue(reports, one_row=array.ndim == 2)
    return Pose(*poses[0].tolist()) if array.ndim == 2 else poses
