"""A six-axis arm and its axis angles."""

import collections.abc
import json
import operator
import os
import typing
from dataclasses import dataclass, field

import numpy as np

from . import _checks, _core, _warnings
from ._types import AxisAngles, NearestAxisAngles, Pose, PoseLike, PosesLike

_LENGTHS = (
    ("shoulder_offset", "shoulderOffset"),
    ("upper_arm_length", "upperArmLength"),
    ("forearm_offset", "forearmOffset"),
    ("forearm_length", "forearmLength"),
    ("flange_distance", "flangeDistance"),
    ("shoulder_height", "shoulderHeight"),
)
_FRAMES = ("root", "base", "tool")
_ZERO = Pose(0.0, 0.0, 0.0, 0.0, 0.0, 0.0)
_FIELD_VALUES = operator.attrgetter(*(name for name, _ in _LENGTHS), "upper_limits", "lower_limits", *_FRAMES)
_CACHE = "_cached_arrays"


@dataclass(frozen=True)
class Arm:
    """A six-axis articulated arm: the fields of the arm JSON file of the
    command-line tool.

    shoulder_offset .. shoulder_height: the six lengths, in the unit of the
    poses (radial offset of axis 2 from axis 1, axis 2 to axis 3, offset of
    the wrist point across the forearm, axis 3 to the wrist point, wrist point
    to flange, height of axis 2 above the root). shoulder_offset,
    upper_arm_length, forearm_length and flange_distance are distances: a
    negative one raises ValueError, as a value that is not finite does.
    upper_limits, lower_limits: six angles each, in degrees, axes 1 to 6; a
    lower limit above its upper one raises ValueError.
    root, base: the arm's root frame and the base frame as poses in one world
    system; tool: the tool frame relative to the flange. All three default to
    the zero pose.

    >>> arm = Arm.from_json("examples/arm.json")      # doctest: +SKIP
    >>> arm = Arm(150, 600, 115, 620, 100, 450,
    ...           upper_limits=(185, 35, 154, 350, 130, 350),
    ...           lower_limits=(-185, -155, -130, -350, -130, -350),
    ...           tool=(0, 0, 150, 0, 0, 0))
    >>> arm.tool
    Pose(x=0.0, y=0.0, z=150.0, a=0.0, b=0.0, c=0.0)
    """

    shoulder_offset: float
    upper_arm_length: float
    forearm_offset: float
    forearm_length: float
    flange_distance: float
    shoulder_height: float
    upper_limits: tuple[float, ...]
    lower_limits: tuple[float, ...]
    root: Pose = field(default=_ZERO)
    base: Pose = field(default=_ZERO)
    tool: Pose = field(default=_ZERO)

    def __post_init__(self):
        for name, _ in _LENGTHS:
            length = _checks.real(getattr(self, name), name)
            if not np.isfinite(length):
                raise ValueError(f"{name}: expected a finite number, got {length}")
            object.__setattr__(self, name, length)
        for name in ("upper_limits", "lower_limits"):
            limits = _checks.values(getattr(self, name), name, 6, "six angles")
            if not np.isfinite(limits).all():
                raise ValueError(f"{name}: expected finite numbers, got {limits.tolist()}")
            object.__setattr__(self, name, tuple(limits.tolist()))
        for axis, (upper, lower) in enumerate(zip(self.upper_limits, self.lower_limits), start=1):
            if lower > upper:
                raise ValueError(f"limits of axis {axis}: the lower limit is above the upper limit")
        for name in _FRAMES:
            frame = _checks.values(getattr(self, name), name, 6, "a pose")
            if not np.isfinite(frame).all():
                raise ValueError(f"{name}: expected a pose of finite numbers, got {frame.tolist()}")
            object.__setattr__(self, name, Pose(*frame.tolist()))
        # Beyond its form, the rules every interface holds an arm to (a
        # negative length, say).
        fault = _core.arm_fault(self._values())
        if fault is not None:
            raise ValueError(fault)

    @classmethod
    def from_dict(cls, document: dict) -> "Arm":
        """The arm from a document laid out as the arm JSON file:
        {"geometry": {"shoulderOffset": .., "upperArmLength": ..,
        "forearmOffset": .., "forearmLength": .., "flangeDistance": ..,
        "shoulderHeight": ..}, "limits": {"upper": [6], "lower": [6]},
        "frames": {"root": [6], "base": [6], "tool": [6]}}. A missing entry
        raises ValueError naming it."""

        def member(where, key):
            container = document
            for part in where.split(".") if where else []:
                container = container[part]
            if not isinstance(container, collections.abc.Mapping):
                raise TypeError(f"{where or 'the arm document'}: expected an object, got {type(container).__name__}")
            if key not in container:
                raise ValueError(f"{where + '.' if where else ''}{key} is missing")
            return container[key]

        for section in ("geometry", "limits", "frames"):
            member("", section)
        lengths = {name: member("geometry", key) for name, key in _LENGTHS}
        limits = {f"{side}_limits": member("limits", side) for side in ("upper", "lower")}
        frames = {name: member("frames", name) for name in _FRAMES}
        return cls(**lengths, **limits, **frames)

    @classmethod
    def from_json(cls, source: "str | os.PathLike | typing.TextIO") -> "Arm":
        """The arm from an arm JSON file: a path, or a file open for reading.
        The rules are those of the command-line tool: finite numbers only
        (NaN, Infinity and a number beyond the range of a double, 1e400 or
        1e-400, raise ValueError), each key once in an object, and a UTF-8
        byte order mark is skipped."""
        if isinstance(source, (str, bytes, os.PathLike)):
            with open(source, encoding="utf-8-sig") as file:
                return cls.from_dict(_load_json(file))
        return cls.from_dict(_load_json(source))

    def to_dict(self) -> dict:
        """The arm as a document in the layout of the arm JSON file."""
        return {
            "geometry": {key: getattr(self, name) for name, key in _LENGTHS},
            "limits": {"upper": list(self.upper_limits), "lower": list(self.lower_limits)},
            "frames": {name: list(getattr(self, name)) for name in _FRAMES},
        }

    def __getstate__(self) -> dict:
        # The fields only: the cached arrays are rebuilt where they are used.
        return {name: value for name, value in self.__dict__.items() if name != _CACHE}

    def _arrays(self) -> tuple[np.ndarray, np.ndarray, np.ndarray, np.ndarray]:
        """The lengths (6), upper and lower limits (6 each) and frames (3, 6)."""
        return self._cached()[0]

    def _values(self) -> np.ndarray:
        """The arm as 36 values: lengths, upper limits, lower limits, root,
        base and tool."""
        return self._cached()[1]

    def _cached(self) -> tuple[tuple[np.ndarray, np.ndarray, np.ndarray, np.ndarray], np.ndarray]:
        # The arrays are built once for the objects the fields hold. A field
        # set anew (object.__setattr__ passes by the frozen class) is another
        # object, so the arrays follow it; identity, not equality, so that a
        # -0.0 in place of 0.0 is seen too.
        fields = _FIELD_VALUES(self)
        cached = self.__dict__.get(_CACHE)
        if cached is not None and all(map(operator.is_, fields, cached[0])):
            return cached[1]
        arrays = (np.array(fields[:6]), np.array(self.upper_limits), np.array(self.lower_limits),
                  np.array([self.root, self.base, self.tool], dtype=np.float64))
        built = (arrays, np.concatenate([arrays[0], arrays[1], arrays[2], arrays[3].reshape(-1)]))
        # Only fields of floats that cannot change in place are worth keeping.
        if _unchangeable(fields):
            for array in (*arrays, built[1]):
                array.flags.writeable = False
            object.__setattr__(self, _CACHE, (fields, built))
        return built


def _unchangeable(fields):
    # Six floats, then tuples of floats (the limits and the three Poses).
    return all(type(value) is float for value in fields[:6]) and all(
        type(value) in (tuple, Pose) and all(type(v) is float for v in value) for value in fields[6:])


def _not_json(text):
    raise ValueError(f"not valid JSON: {text[:40]} is not a finite number")


def _finite(text):
    number = float(text)
    if np.isinf(number):
        raise ValueError(f"not valid JSON: the number {text[:40]} is too large for a double")
    if number == 0.0 and any(digit in "123456789" for digit in text.lower().split("e")[0]):
        raise ValueError(f"not valid JSON: the number {text[:40]} is too close to zero for a double; write 0 for zero")
    return number


def _object(pairs):
    document = {}
    for key, value in pairs:
        if key in document:
            raise ValueError(f"not valid JSON: the key {key[:40]!r} appears twice in one object")
        document[key] = value
    return document


def _load_json(file):
    # The rules of the command-line tool's reader: finite numbers within the
    # range of a double (Python's reader takes NaN, Infinity, 1e400 as inf and
    # 1e-400 as 0), each key once per object, a UTF-8 byte order mark skipped.
    text = file.read()
    if isinstance(text, bytes):
        text = text.decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    try:
        return json.loads(text, parse_constant=_not_json, parse_float=_finite, object_pairs_hook=_object)
    except RecursionError:
        raise ValueError("not valid JSON: nested too deeply for an arm description") from None


def _arm(arm):
    if not isinstance(arm, Arm):
        raise TypeError(f"arm: expected a vantrel.Arm, got {type(arm).__name__}")
    return arm


def axis_angles(arm: Arm, target: PosesLike, configuration: int = 0) -> AxisAngles:
    """The six axis angles, in degrees, that bring the arm's tool to the
    target pose, given in the base.

    target: one pose or an array of shape (N, 6). configuration: the bits 1
    (axis 1 reaches over), 2 (the second elbow solution) and 4 (wrist
    flipped), 0 to 7. Returns an AxisAngles: the axes (shape (6,) or (N, 6);
    not a number where the wrist point is out of reach), whether each target
    is reachable and whether its axes are within the arm's limits.

    >>> arm = Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
    ...           (-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    >>> result = axis_angles(arm, (1000, 0, 800, 0, 90, 0))
    >>> result.reachable, result.within_limits
    (True, True)
    >>> axis_angles(arm, (5000, 0, 800, 0, 90, 0)).reachable
    False
    """
    arm = _arm(arm)
    targets = _checks.values_or_rows(target, "target", 6, "a pose")
    configuration = _checks.integer(configuration, "configuration", 0, 7)
    axes, reachable, within, reports = _core.axis_angles(*arm._arrays(), targets.reshape(-1, 6), configuration)
    _warnings.issue(reports, one_row=targets.ndim == 1)
    if targets.ndim == 1:
        return AxisAngles(axes[0], bool(reachable[0]), bool(within[0]))
    return AxisAngles(axes, reachable, within)


def forward(arm: Arm, axes: PosesLike) -> Pose | np.ndarray:
    """The pose of the arm's tool in the base for six axis angles in degrees:
    the pose that :func:`axis_angles` inverts. The limits are not read.

    axes: six angles, or an array of shape (N, 6). Returns a Pose for six
    angles, a new array of shape (N, 6) for an array. An angle that is not
    finite gives a pose of six not-a-numbers (an Arm holds finite numbers
    only).

    >>> arm = Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
    ...           (-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    >>> target = (1000, 0, 800, 0, 90, 0)
    >>> pose = forward(arm, axis_angles(arm, target).axes)
    >>> [round(v, 6) + 0.0 for v in pose]
    [1000.0, 0.0, 800.0, 0.0, 90.0, 0.0]
    """
    arm = _arm(arm)
    values = _checks.values_or_rows(axes, "axes", 6, "six axis angles")
    poses, reports = _core.forward(*arm._arrays(), values.reshape(-1, 6))
    _warnings.issue(reports, one_row=values.ndim == 1)
    return Pose(*poses[0].tolist()) if values.ndim == 1 else poses


def all_axis_angles(arm: Arm, target: PosesLike) -> AxisAngles:
    """The axis angles of all eight configurations for a target pose in the
    base: row c is configuration c (the bits of :func:`axis_angles`).

    target: one pose or an array of shape (N, 6). Returns an AxisAngles with
    axes of shape (8, 6) and reachable, within_limits of shape (8,) for one
    target; (N, 8, 6) and (N, 8) for N. Axes are not-a-number where a
    configuration does not reach the target.

    >>> arm = Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
    ...           (-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    >>> solutions = all_axis_angles(arm, (800, 300, 600, 30, 120, -20))
    >>> solutions.axes.shape, int(solutions.reachable.sum())
    ((8, 6), 8)
    """
    arm = _arm(arm)
    targets = _checks.values_or_rows(target, "target", 6, "a pose")
    axes, reachable, within, reports = _core.all_axis_angles(*arm._arrays(), targets.reshape(-1, 6))
    _warnings.issue(reports, one_row=targets.ndim == 1)
    if targets.ndim == 1:
        return AxisAngles(axes[0], reachable[0], within[0])
    return AxisAngles(axes, reachable, within)


def nearest_axis_angles(arm: Arm, target: PoseLike, current_axes: PoseLike,
                        turns: bool = False) -> NearestAxisAngles:
    """Of the eight configurations for a target pose, the one reachable and
    within the limits that is nearest to the current axis angles (degrees):
    the one with the smallest largest single-axis move, then the smallest sum
    of moves, then the lowest configuration number. With turns=True each axis
    is first moved by whole turns of 360 to the value within its limits
    nearest to the current one.

    >>> arm = Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
    ...           (-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    >>> nearest = nearest_axis_angles(arm, (800, 300, 600, 30, 120, -20), (170, -110, -10, -30, -90, 170))
    >>> nearest.found, nearest.configuration, nearest.axes.round(3)
    (True, 5, array([ 169.443, -115.658,  -10.542,  -36.4  ,  -89.608,  167.778]))
    """
    arm = _arm(arm)
    # Floats and ints in lists, tuples and arrays of doubles are read as they
    # are by the compiled call; for anything else it returns None, and the
    # arguments are checked (with messages naming what is wrong) first.
    answer = _core.nearest_axis_angles(arm._values(), target, current_axes, turns)
    if answer is None:
        # np.asarray: an array subclass (a masked array without masked
        # values) as its plain array of the same values.
        target = np.asarray(_checks.values(target, "target", 6, "a pose"))
        current_axes = np.asarray(_checks.values(current_axes, "current_axes", 6, "six axis angles"))
        turns = _checks.flag(turns, "turns")
        answer = _core.nearest_axis_angles(arm._values(), target, current_axes, turns)
    found, axes, configuration, reports = answer
    _warnings.issue(reports)
    return NearestAxisAngles(found, axes, configuration)
