"""Industrial-robot geometry on numpy arrays: pose shifts, base frames from
taught points, the best fit of point pairs, the tool point from four flange
poses and the axis angles of a six-axis arm.

Poses are six numbers x, y, z, a, b, c: the position in the caller's length
unit (the library never scales lengths) and the orientation in degrees, with
the rotation R = Rz(a) * Ry(b) * Rx(c). Points are three numbers x, y, z.
Any sequence or array of real numbers of the right length is accepted; an
array of shape (N, 6) holds N poses, one per row, and (N, 3) N points. One
pose in gives a :class:`Pose` back; an array in gives a new array back.

Functions
---------
shift_in_base, shift_in_tool, shift_in_world
    shift one pose or an (N, 6) array by an offset, with exactly the numbers
    of the library's exported functions; the loop over N runs in C++ without
    the interpreter lock.
base_from_points
    a base frame from its origin and one or more points on its X axis and
    in its XY plane, with the report of the fit.
best_fit
    the rigid transformation that maps measured points onto reference points,
    with weights, pairs left out and the report of the fit.
tool_point
    the tool point from four or more flange poses touching one fixed point,
    with the report of the fit.
axis_angles
    the axis angles of an :class:`Arm` for one target pose or an (N, 6) array.
all_axis_angles, nearest_axis_angles
    the eight configurations for a target, and the one nearest to the
    current axes.
forward
    the tool pose of an :class:`Arm` for six axis angles or an (N, 6) array.
compose, invert, transform_points, to_matrix, from_matrix
    the pose product and inverse, points moved by a pose, and the 4x4 matrix
    of a pose and back, on one pose or on arrays.
hand_eye, robot_world_hand_eye
    where a camera sits on the flange or in the cell, and where its target
    sits, from robot poses and the camera's views of the target.
convert, interpolate, mean_pose, pose_distance
    poses in every rotation form (matrix, quaternions, rotation vector, the
    24 Euler conventions): conversion between any two, the interpolation of
    two poses, the weighted mean of poses and the distance of two.
jacobian, check_move, check_program
    the Jacobian of an :class:`Arm` with its singularity distances, and the
    check of a linear or axis move, or of a program of moves, before the
    robot runs it.

Reports
-------
The library never stops a call: a failed check (for example a non-finite
angle) is reported and the call returns its result. Each report becomes one
:class:`VantrelWarning` with an English text, the report's number as
``code`` and the library's German text as ``original``, issued when the call
returns; nothing is written to standard error or standard output.

Refusals
--------
Text, bytes, mappings, sets and bools where numbers belong raise TypeError;
a wrong length or shape raises ValueError; so does an integer too large for a
double. ``tcp`` must be True or False.

Example
-------
>>> import vantrel
>>> vantrel.shift_in_base((100, 0, 0, 90, 0, 0), (10, 0, 0, 0, 0, 0))
Pose(x=110.0, y=0.0, z=0.0, a=90.0, b=-0.0, c=0.0)
"""

from . import _core
from ._algebra import compose, from_matrix, invert, to_matrix, transform_points
from ._forms import convert, interpolate, mean_pose, pose_distance
from ._hand_eye import FreeDirection, HandEye, hand_eye, robot_world_hand_eye
from ._arm import Arm, all_axis_angles, axis_angles, forward, nearest_axis_angles
from ._motion import Jacobian, MoveCheck, check_move, check_program, jacobian
from ._points import base_from_points, best_fit, tool_point
from ._shifts import shift_in_base, shift_in_tool, shift_in_world
from ._types import AxisAngles, BaseFrame, BestFit, NearestAxisAngles, Pose, ToolPoint
from ._warnings import VantrelWarning

__version__ = _core.__version__

__all__ = [
    "Arm",
    "AxisAngles",
    "BaseFrame",
    "BestFit",
    "FreeDirection",
    "HandEye",
    "NearestAxisAngles",
    "Pose",
    "ToolPoint",
    "VantrelWarning",
    "__version__",
    "all_axis_angles",
    "axis_angles",
    "base_from_points",
    "best_fit",
    "compose",
    "convert",
    "forward",
    "from_matrix",
    "hand_eye",
    "interpolate",
    "invert",
    "mean_pose",
    "nearest_axis_angles",
    "pose_distance",
    "robot_world_hand_eye",
    "shift_in_base",
    "shift_in_tool",
    "shift_in_world",
    "to_matrix",
    "tool_point",
    "transform_points",
    "Jacobian",
    "MoveCheck",
    "check_move",
    "check_program",
    "jacobian",
]
