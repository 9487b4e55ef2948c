"""The four functions of the shared library, on poses."""

import ctypes

from . import _library
from ._pose import Pose, as_pose, as_position


def _call_on_pose(function, leading, pose):
    """Calls function(*leading, six pointers to the values of pose) and returns
    the pose the library wrote back."""
    cells = [ctypes.c_double(value) for value in pose]
    function(*leading, *(ctypes.byref(cell) for cell in cells))
    return Pose(*(cell.value for cell in cells))


def _mode(tcp):
    return 1 if tcp else 0


def shift_in_base(pose, offset, tcp=False):
    """Shifts pose by offset given in the base coordinate system: offset * pose.

    Both are poses (x, y, z in the caller's length unit, a, b, c in degrees).
    With tcp=True the pose is taken in its inverted ("TCP") form:
    inv(offset * inv(pose)). Returns the shifted Pose.

    Example: shift_in_base((100, 0, 0, 90, 0, 0), (10, 0, 0, 0, 0, 0)) is
    Pose(110, 0, 0, 90, 0, 0) within rounding."""
    pose = as_pose(pose, "pose")
    offset = as_pose(offset, "offset")
    return _call_on_pose(_library.load().ShiftInBase, (_mode(tcp), *offset), pose)


def shift_in_tool(pose, offset, tcp=False):
    """Shifts pose by offset given in the pose's own tool coordinate system:
    pose * offset, or inv(inv(pose) * offset) with tcp=True.

    Example: shift_in_tool((100, 0, 0, 90, 0, 0), (10, 0, 0, 0, 0, 0)) is
    Pose(100, 10, 0, 90, 0, 0) within rounding."""
    pose = as_pose(pose, "pose")
    offset = as_pose(offset, "offset")
    return _call_on_pose(_library.load().ShiftInTool, (_mode(tcp), *offset), pose)


def shift_in_world(pose, offset, base_in_world, tcp=False):
    """Shifts pose, given in a base whose pose in the world is base_in_world,
    by offset given in world coordinates; the result is again in the base:
    inv(base_in_world) * (offset * (base_in_world * pose)).

    With tcp=True the pose is inverted before the shift and the result after it.

    Example: shift_in_world((100, 0, 0, 0, 0, 0), (10, 0, 0, 0, 0, 0),
    (0, 0, 0, 90, 0, 0)) is Pose(100, -10, 0, 0, 0, 0) within rounding."""
    pose = as_pose(pose, "pose")
    offset = as_pose(offset, "offset")
    base_in_world = as_pose(base_in_world, "base_in_world")
    return _call_on_pose(_library.load().ShiftInWorld, (_mode(tcp), *base_in_world, *offset), pose)


def base_from_points(origin, on_x_axis, in_xy_plane):
    """Measures a base coordinate system from three taught positions: its
    origin, a point on its positive X axis and a point in its XY plane on the
    positive Y side. Each is (x, y, z) or a pose of six values whose angles are
    ignored.

    Returns the base as a Pose in the coordinates the positions were taught in:
    x, y, z is the origin; a and c lie in (-180, 180], b in [-90, 90].
    If the third position lies within 1 degree of the X axis direction, the Y
    axis is taken from a coordinate axis instead; nothing tells the caller.

    Example: base_from_points((10, 20, 30), (10, 25, 30), (0, 20, 30)) is
    Pose(10, 20, 30, 90, 0, 0) within rounding."""
    positions = [
        as_position(origin, "origin"),
        as_position(on_x_axis, "on_x_axis"),
        as_position(in_xy_plane, "in_xy_plane"),
    ]
    arguments = []
    for x, y, z in positions:
        arguments += [x, y, z, 0.0, 0.0, 0.0]
    return _call_on_pose(_library.load().VBInterface, arguments, Pose(0.0, 0.0, 0.0, 0.0, 0.0, 0.0))
