"""The six-value pose and the checks on values passed in."""

import collections

Pose = collections.namedtuple("Pose", "x y z a b c")
Pose.__doc__ = """A robot pose: position x, y, z in the caller's length unit and
orientation a, b, c in degrees, rotation R = Rz(a) * Ry(b) * Rx(c)."""


def as_pose(value, name):
    """Returns value as a Pose of floats; value is any sequence of six numbers."""
    values = _floats(value, name)
    if len(values) != 6:
        raise ValueError(f"{name}: a pose has six values (x, y, z, a, b, c), got {len(values)}")
    return Pose(*values)


def as_position(value, name):
    """Returns x, y, z of value: a position of three numbers or a pose of six,
    whose angles are not used."""
    values = _floats(value, name)
    if len(values) not in (3, 6):
        raise ValueError(f"{name}: a position has three values (x, y, z) or a pose six, got {len(values)}")
    return tuple(values[:3])


def _floats(value, name):
    try:
        items = list(value)
    except TypeError:
        raise TypeError(f"{name}: expected a sequence of numbers, got {type(value).__name__}") from None
    try:
        return [float(item) for item in items]
    except (TypeError, ValueError):
        raise TypeError(f"{name}: every value must be a number, got {items!r}") from None

