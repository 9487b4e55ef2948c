"""The three shifts, on one pose or on an array of poses."""

import numpy as np

from . import _checks, _core, _warnings
from ._types import Pose, PoseLike, PosesLike

_BASE, _TOOL, _WORLD = 0, 1, 2
_NO_BASE = np.zeros(6)


def _shift(kind, poses, offset, base_in_world, tcp):
    array = _checks.values_or_rows(poses, "poses", 6, "a pose")
    offset = _checks.values(offset, "offset", 6, "a pose")
    tcp = _checks.flag(tcp, "tcp")
    single = array.ndim == 1
    shifted, reports = _core.shift_poses(kind, tcp, offset, base_in_world, array.reshape(-1, 6))
    _warnings.issue(reports, stacklevel=4)
    return Pose(*shifted[0].tolist()) if single else shifted


def shift_in_base(poses: PosesLike, offset: PoseLike, tcp: bool = False) -> Pose | np.ndarray:
    """Shifts poses by an offset given in the base coordinate system.

    poses: one pose (six numbers x, y, z, a, b, c) or an array of shape
    (N, 6). offset: one pose. tcp: True takes the poses in their inverted
    ("TCP") form. Each result is offset * pose, or inv(offset * inv(pose))
    with tcp=True, with exactly the numbers of the exported ShiftInBase.
    Returns a Pose for one pose, a new array of shape (N, 6) for an array.

    >>> shift_in_base((100, 0, 0, 90, 0, 0), (10, 0, 0, 0, 0, 0))
    Pose(x=110.0, y=0.0, z=0.0, a=90.0, b=-0.0, c=0.0)
    >>> shift_in_base([[100, 0, 0, 90, 0, 0], [0, 50, 0, 0, 0, 0]], (10, 0, 0, 0, 0, 0)).round(6)
    array([[110.,   0.,   0.,  90.,  -0.,   0.],
           [ 10.,  50.,   0.,   0.,  -0.,   0.]])
    """
    return _shift(_BASE, poses, offset, _NO_BASE, tcp)


def shift_in_tool(poses: PosesLike, offset: PoseLike, tcp: bool = False) -> Pose | np.ndarray:
    """Shifts poses by an offset given in each pose's own tool coordinates:
    pose * offset, or inv(inv(pose) * offset) with tcp=True, with exactly the
    numbers of the exported ShiftInTool.

    poses: one pose or an array of shape (N, 6); offset: one pose. Returns a
    Pose for one pose, a new array of shape (N, 6) for an array.

    >>> shift_in_tool((100, 0, 0, 90, 0, 0), (10, 0, 0, 0, 0, 0)).y
    10.0
    """
    return _shift(_TOOL, poses, offset, _NO_BASE, tcp)


def shift_in_world(poses: PosesLike, offset: PoseLike, base_in_world: PoseLike,
                   tcp: bool = False) -> Pose | np.ndarray:
    """Shifts poses given in a base, whose pose in the world is
    base_in_world, by an offset given in world coordinates; the results are
    again in the base: inv(base_in_world) * (offset * (base_in_world * pose)),
    with the pose inverted before and the result after with tcp=True, with
    exactly the numbers of the exported ShiftInWorld.

    poses: one pose or an array of shape (N, 6); offset, base_in_world: one
    pose each. Returns a Pose for one pose, a new array of shape (N, 6) for an
    array.

    >>> p = shift_in_world((100, 0, 0, 0, 0, 0), (10, 0, 0, 0, 0, 0), (0, 0, 0, 90, 0, 0))
    >>> [round(v, 6) + 0.0 for v in p]
    [100.0, -10.0, 0.0, 0.0, 0.0, 0.0]
    """
    base_in_world = _checks.values(base_in_world, "base_in_world", 6, "a pose")
    return _shift(_WORLD, poses, offset, base_in_world, tcp)
