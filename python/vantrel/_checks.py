"""Checks of the values passed in: numbers, poses, points and arrays of them.

Every check raises TypeError for a value of the wrong kind (text, bytes, a
mapping, a set, a bool, something that is not a real number) and ValueError
for the wrong length or shape, with a short message that names the argument.
"""

import collections.abc
import numbers

import numpy as np

# Kinds of values that are iterable but never a list of numbers here.
_NOT_NUMBERS = (str, bytes, bytearray, collections.abc.Mapping, collections.abc.Set)

_PLAIN_NUMBERS = frozenset((float, int))
_FLOAT64 = np.dtype(np.float64)


def _kind(value):
    return "a bool" if isinstance(value, (bool, np.bool_)) else type(value).__name__


def _bytes_like(value):
    # numpy turns these into their character codes, also as rows of a list.
    return isinstance(value, (bytes, bytearray)) or (isinstance(value, memoryview) and value.format in ("b", "B", "c"))


def _refuse(value, name, expected):
    if isinstance(value, (bool, np.bool_) + _NOT_NUMBERS) or _bytes_like(value):
        raise TypeError(f"{name}: expected {expected}, got {_kind(value)}")
    # A masked element has no value; the number under the mask is not one.
    if isinstance(value, np.ma.MaskedArray) and np.ma.is_masked(value):
        raise ValueError(f"{name}: expected {expected}, got masked values")


def _float_array(value, name, expected):
    """value as a new float64 array; its elements checked one kind at a time."""
    # The common case, one pose or point as a list or tuple of floats and
    # ints, is checked element by element at once (a bool's type is not int).
    if isinstance(value, (list, tuple)) and _PLAIN_NUMBERS.issuperset(map(type, value)):
        try:
            return np.array(value, dtype=np.float64)
        except OverflowError:
            raise ValueError(f"{name}: a value is too large for a double") from None
    # So is an array of doubles in this machine's byte order (not a subclass:
    # a masked array is checked below).
    if type(value) is np.ndarray and value.dtype is _FLOAT64:
        return value.astype(np.float64)
    _refuse(value, name, expected)
    if isinstance(value, np.ndarray):
        array = value
    else:
        if not isinstance(value, collections.abc.Iterable):
            raise TypeError(f"{name}: expected {expected}, got {_kind(value)}")
        array = np.array(value, dtype=object)
        # Rows that numpy took apart: bytes through a buffer and masked rows
        # are not numbers.
        if array.ndim > 1 and any(issubclass(row_type, (bytearray, memoryview, np.ma.MaskedArray))
                                  for row_type in set(map(type, value))):
            for row in value:
                _refuse(row, name, expected)
    kind = array.dtype.kind
    if kind in "iuf":
        return array.astype(np.float64)
    if kind == "b":
        raise TypeError(f"{name}: expected {expected}, got an array of bool")
    if kind != "O":
        # A structured type's text lists every field: it is named, not shown.
        dtype = "records" if array.dtype.names else array.dtype
        raise TypeError(f"{name}: expected {expected}, got an array of {dtype}")
    if array.ndim == 0:
        raise TypeError(f"{name}: expected {expected}, got {_kind(value)}")
    rows_of_other_lengths = False
    for element_type in set(map(type, array.flat)):
        if issubclass(element_type, (bool, np.bool_)):
            raise TypeError(f"{name}: expected {expected}, got a bool among the values")
        if issubclass(element_type, numbers.Real):
            continue
        if issubclass(element_type, (collections.abc.Sequence, np.ndarray)) and not issubclass(
                element_type, _NOT_NUMBERS):
            rows_of_other_lengths = True
            continue
        raise TypeError(f"{name}: expected {expected}, got {element_type.__name__} among the values")
    if rows_of_other_lengths:
        raise ValueError(f"{name}: expected {expected}, got rows of different lengths")
    try:
        return array.astype(np.float64)
    except OverflowError:
        raise ValueError(f"{name}: a value is too large for a double") from None


def _shape_text(array):
    return f"{array.shape[0]} values" if array.ndim == 1 else f"shape {array.shape}"


def values(value, name, width, what):
    """value as a float64 array of shape (width,); what names the values."""
    expected = f"{what} of {width} numbers"
    array = _float_array(value, name, expected)
    if array.shape != (width,):
        raise ValueError(f"{name}: expected {expected}, got {_shape_text(array)}")
    return array


def rows(value, name, width, what, count=None):
    """value as a float64 array of shape (N, width), or (count, width)."""
    n = "N" if count is None else str(count)
    expected = f"an array of shape ({n}, {width}) ({what})"
    array = _float_array(value, name, expected)
    if array.ndim != 2 or array.shape[1] != width or (count is not None and array.shape[0] != count):
        raise ValueError(f"{name}: expected {expected}, got {_shape_text(array)}")
    return array


def values_or_rows(value, name, width, what):
    """value as a float64 array of shape (width,) or (N, width)."""
    expected = f"{what} of {width} numbers or an array of shape (N, {width})"
    array = _float_array(value, name, expected)
    if not (array.shape == (width,) or (array.ndim == 2 and array.shape[1] == width)):
        raise ValueError(f"{name}: expected {expected}, got {_shape_text(array)}")
    return array


def position(value, name):
    """x, y, z of value: a position of three numbers or a pose of six, whose
    angles are not used."""
    expected = "a position of 3 numbers (or a pose of 6)"
    array = _float_array(value, name, expected)
    if array.shape not in ((3,), (6,)):
        raise ValueError(f"{name}: expected {expected}, got {_shape_text(array)}")
    return array[:3].copy()


def real(value, name):
    """value as a float; a real number that is not a bool."""
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name}: expected a real number, got {_kind(value)}")
    try:
        return float(value)
    except OverflowError:
        raise ValueError(f"{name}: the value is too large for a double") from None


def flag(value, name):
    """value as a bool; only True and False are accepted."""
    if not isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}: expected True or False, got {_kind(value)}")
    return bool(value)


def integer(value, name, lowest, highest):
    """value as an int from lowest to highest; a bool is refused."""
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name}: expected an integer, got {_kind(value)}")
    if not lowest <= value <= highest:
        got = str(value) if abs(value) < 10 ** 12 else "a larger number"
        raise ValueError(f"{name}: expected {lowest} to {highest}, got {got}")
    return int(value)


def matrices(value, name):
    """value as a float64 array of shape (4, 4) or (N, 4, 4)."""
    expected = "a 4x4 matrix or an array of shape (N, 4, 4)"
    array = _float_array(value, name, expected)
    if not (array.shape == (4, 4) or (array.ndim == 3 and array.shape[1:] == (4, 4))):
        raise ValueError(f"{name}: expected {expected}, got {_shape_text(array)}")
    return array
