"""Poses in every rotation form: conversion between any two forms, the
interpolation between two poses, the weighted mean of poses and the distance
of two poses, on one pose or on arrays."""

import numbers
from collections.abc import Sequence
from typing import Any, overload

import numpy as np
import numpy.typing as npt

from . import _checks, _core, _warnings
from ._types import Pose

_BAD = -2
_NO_ANSWER = -1
_CAVEAT = 1
_Array = npt.NDArray[np.float64]


def _form(name: Any, argument: str) -> int:
    """The number of values of the form called name; TypeError or ValueError
    for anything else."""
    if not isinstance(name, str):
        raise TypeError(f"{argument}: expected the name of a rotation form, got {type(name).__name__}")
    count = _core.form_value_count(name)
    if count == 0:
        raise ValueError(f"{argument}: unknown rotation form {name!r}; the forms are pose, matrix, quaternion, "
                         "quaternion-xyzw, rotation-vector, euler-SEQ and euler-SEQ-rad with SEQ three of X, Y, Z "
                         "(moving axes) or of x, y, z (fixed axes), no two neighbours equal")
    return count


def _poses(value: Any, name: str, form: str, width: int) -> tuple[_Array, bool]:
    """value as a flat float64 array of poses in form and whether it held one
    pose: (width,) or (N, width), for the matrix (4, 4) or (N, 4, 4)."""
    if isinstance(value, np.ndarray) and value.dtype == np.float64 and not isinstance(value, np.ma.MaskedArray):
        array = value
    elif form == "matrix":
        array = _checks.matrices(value, name)
    else:
        array = _checks.values_or_rows(value, name, width, f"a pose in the form {form}")
    if form == "matrix":
        if not (array.shape == (4, 4) or (array.ndim == 3 and array.shape[1:] == (4, 4))):
            raise ValueError(f"{name}: expected a 4x4 matrix or an array of shape (N, 4, 4), got shape {array.shape}")
        single = array.ndim == 2
    else:
        if not (array.shape == (width,) or (array.ndim == 2 and array.shape[1] == width)):
            raise ValueError(f"{name}: expected a pose in the form {form} of {width} numbers or an array of shape "
                             f"(N, {width}), got shape {array.shape}")
        single = array.ndim == 1
    return np.ascontiguousarray(array).reshape(-1), single


def _shaped(flat: _Array, form: str, width: int, single: bool) -> _Array:
    if form == "matrix":
        return flat.reshape(4, 4) if single else flat.reshape(-1, 4, 4)
    return flat.reshape(width) if single else flat.reshape(-1, width)


def _refuse(reports, name: str, single: bool) -> None:
    """ValueError with the text of the first report (and its row for an array)."""
    code, text, _original, row = reports[0]
    where = "" if single or row is None else f"row {row}: "
    raise ValueError(f"{name}: {where}{text}")


def convert(values: Any, source: str, target: str) -> _Array:
    """Poses from the rotation form source to the form target, with exactly
    the numbers of the exported VantrelConvertPoses.

    values: one pose in source (k numbers; a 4x4 array for "matrix") or an
    array of N of them, (N, k) or (N, 4, 4). The forms: "pose" (x, y, z, a,
    b, c in degrees, the library's own), "matrix", "quaternion" (x, y, z, w,
    qx, qy, qz), "quaternion-xyzw" (x, y, z, qx, qy, qz, w), "rotation-vector"
    (x, y, z, rx, ry, rz in radians), "euler-SEQ" in degrees and
    "euler-SEQ-rad" in radians, SEQ three of X, Y, Z (moving axes) or of x,
    y, z (fixed axes). Returns a new array of the same number of poses in
    target. A pose that is no rotation (a value not finite, a quaternion of
    length 0, a matrix not orthonormal within 1e-6, a reflection) raises
    ValueError naming its row; a quaternion normalised from a length other
    than 1 gives a VantrelWarning.

    >>> convert((1, 2, 3, 90, 0, 0), "pose", "quaternion").round(12) + 0.0
    array([1.        , 2.        , 3.        , 0.70710678, 0.        ,
           0.        , 0.70710678])
    """
    width = _form(source, "source")
    out = _form(target, "target")
    flat, single = _poses(values, "values", source, width)
    result, status, _refused, reports = _core.convert_poses(source, target, flat)
    if status in (_BAD, _NO_ANSWER):
        _refuse(reports, "values", single)
    _warnings.issue(reports, one_row=single)
    return _shaped(result, target, out, single)


def _pose_result(flat: _Array, form: str, width: int, single: bool) -> Pose | _Array:
    if form == "pose" and single:
        return Pose(*flat.tolist())
    return _shaped(flat, form, width, single)


@overload
def interpolate(start: Any, end: Any, fractions: float, form: str = "pose") -> Pose | _Array: ...
@overload
def interpolate(start: Any, end: Any, fractions: Sequence[float] | npt.NDArray[Any], form: str = "pose") -> _Array: ...


def interpolate(start: Any, end: Any, fractions: Any, form: str = "pose") -> Pose | _Array:
    """The pose a fraction of the way from start to end: the position
    linearly, the rotation along the shortest great arc (0 gives start and 1
    gives end exactly; other fractions continue along the arc), with exactly
    the numbers of the exported VantrelInterpolatePoses.

    start, end: one pose each in form (default "pose"). fractions: one
    number (a Pose back for the form "pose", an array otherwise) or a
    sequence of N (an (N, k) array, (N, 4, 4) for "matrix"). A value that is
    not finite, a fraction so large that a position is not finite or a start
    or end that is no rotation raises ValueError.

    >>> interpolate((0, 0, 0, 0, 0, 0), (10, 0, 0, 90, 0, 0), [0, 0.5], form="euler-ZYX")
    array([[ 0.,  0.,  0.,  0.,  0.,  0.],
           [ 5.,  0.,  0., 45.,  0.,  0.]])
    """
    width = _form(form, "form")
    a, a_single = _poses(start, "start", form, width)
    b, b_single = _poses(end, "end", form, width)
    if not (a_single and b_single):
        raise ValueError("start, end: expected one pose each")
    one = isinstance(fractions, numbers.Real) and not isinstance(fractions, (bool, np.bool_))
    f = _checks.values([fractions], "fractions", 1, "a fraction") if one else _fractions(fractions)
    result, status, reports = _core.interpolate_poses(form, a, b, f)
    if status == _BAD:
        _refuse(reports, "start, end, fractions", one)
    _warnings.issue(reports, one_row=True)
    return _pose_result(result, form, width, one)


def _fractions(value: Any) -> _Array:
    array = _checks._float_array(value, "fractions", "a number or a sequence of numbers")
    if array.ndim != 1:
        raise ValueError(f"fractions: expected a number or a sequence of numbers, got shape {array.shape}")
    return array


def mean_pose(poses: Any, weights: Any = None, form: str = "pose") -> tuple[Pose | _Array, float, float]:
    """The weighted mean of N poses in form (default "pose"): the weighted
    mean of the positions and the chordal mean of the rotations, with the
    RMS spread of the poses about it in length and in degrees, with exactly
    the numbers of the exported VantrelMeanPose.

    poses: an array (N, k), (N, 4, 4) for "matrix". weights: None (all 1) or
    N non-negative numbers with a positive sum. Returns (mean, rms_length,
    rms_degrees), the mean a Pose for the form "pose". No poses, a pose that
    is no rotation, a bad weight raise ValueError; several rotations equally
    near (the mean is one of them) give a VantrelWarning.

    >>> mean_pose([(0, 0, 0, 10, 0, 0), (2, 0, 0, -10, 0, 0)], form="euler-ZYX")
    (array([1., 0., 0., 0., 0., 0.]), 1.0, 10.0)
    """
    width = _form(form, "form")
    if isinstance(poses, (list, tuple)) and len(poses) == 0:
        raise ValueError("poses: no poses given")
    flat, single = _poses(poses, "poses", form, width)
    if single:
        raise ValueError("poses: expected an array of N poses, got one pose")
    count = len(flat) // width
    w = None if weights is None else _checks.values(weights, "weights", count, "weights")
    mean, rms_length, rms_degrees, status, reports = _core.mean_pose(form, flat, w)
    if status == _BAD:
        _refuse(reports, "poses, weights", False)
    _warnings.issue(reports)
    return _pose_result(mean, form, width, True), rms_length, rms_degrees


def pose_distance(a: Any, b: Any, form: str = "pose") -> tuple[float, float]:
    """How far two poses in form (default "pose") lie apart: (length, degrees),
    the length of the translation difference and the rotation angle between
    them in [0, 180], with exactly the numbers of the exported
    VantrelPoseDistance. A pose that is no rotation raises ValueError.

    >>> pose_distance((0, 0, 0, 0, 0, 0), (3, 4, 0, 90, 0, 0), form="euler-ZYX")
    (5.0, 90.0)
    """
    width = _form(form, "form")
    first, first_single = _poses(a, "a", form, width)
    second, second_single = _poses(b, "b", form, width)
    if not (first_single and second_single):
        raise ValueError("a, b: expected one pose each")
    length, degrees, status, reports = _core.pose_distance(form, first, second)
    if status == _BAD:
        _refuse(reports, "a, b", True)
    _warnings.issue(reports, one_row=True)
    return length, degrees
