"""The arm's values as the calls read them: every form of the same numbers
gives the same bits from nearest_axis_angles, and an arm whose field is set
anew (past the frozen class) or that is copied or pickled gives the results
of an arm made with those fields."""

import copy
import dataclasses
import pickle

import numpy as np
import pytest

import vantrel
from conftest import bits

TARGET = (800.0, 300.0, 600.0, 30.0, 120.0, -20.0)
CURRENT = (170.0, -110.0, -10.0, -30.0, -90.0, 170.0)
WHOLE = (170, -110, -10, -30, -90, 170)


class Row(list):
    """A list subclass that iterates as a list."""


def _strided(values):
    return np.repeat(np.array(values, dtype=np.float64), 2)[::2]


FORMS = [
    ("tuple", tuple),
    ("list", list),
    ("Pose", lambda v: vantrel.Pose(*v)),
    ("list subclass", Row),
    ("array", lambda v: np.array(v, dtype=np.float64)),
    ("array read backwards", lambda v: np.array(v[::-1], dtype=np.float64)[::-1]),
    ("array with a stride", _strided),
    ("read-only array", lambda v: np.frombuffer(np.array(v, dtype=np.float64).tobytes())),
    ("big-endian array", lambda v: np.array(v, dtype=">f8")),
    ("float32 array", lambda v: np.array(v, dtype=np.float32)),
    ("int64 array", lambda v: np.array(v, dtype=np.float64).astype(np.int64)),
    ("masked array, nothing masked", lambda v: np.ma.masked_array(np.array(v, dtype=np.float64))),
    ("numpy floats", lambda v: [np.float64(x) for x in v]),
    ("column of an array", lambda v: np.array([v, v], dtype=np.float64).T[:, 1]),
]


@pytest.mark.parametrize("name, form", FORMS, ids=[name for name, _ in FORMS])
def test_every_form_of_the_same_numbers_gives_the_same_bits(arm, name, form):
    # The current axes are whole numbers so that the integer forms hold the
    # same values.
    reference = vantrel.nearest_axis_angles(arm, np.array(TARGET), np.array(WHOLE, dtype=np.float64), turns=True)
    assert reference.found
    for target, current in ((form(TARGET), WHOLE), (TARGET, form(WHOLE)), (form(TARGET), form(WHOLE))):
        if name in ("int64 array", "float32 array") and target is not TARGET:
            continue  # the target is not whole
        nearest = vantrel.nearest_axis_angles(arm, target, current, turns=True)
        assert (nearest.found, nearest.configuration) == (reference.found, reference.configuration), name
        assert bits(nearest.axes) == bits(reference.axes), name


@pytest.mark.parametrize("value", [2 ** 53 + 1, 2 ** 63 + 1, -(2 ** 70) - 12345, 10 ** 300])
def test_integers_round_as_numpy_rounds_them(arm, value):
    as_array = np.array([value, 0, 0, 0, 0, 0], dtype=np.float64)
    for turns in (False, True):
        plain = vantrel.nearest_axis_angles(arm, TARGET, [value, 0, 0, 0, 0, 0], turns=turns)
        checked = vantrel.nearest_axis_angles(arm, TARGET, as_array, turns=turns)
        assert (plain.found, plain.configuration, bits(plain.axes)) == (
            checked.found, checked.configuration, bits(checked.axes))


def _results(arm):
    nearest = vantrel.nearest_axis_angles(arm, TARGET, CURRENT)
    one = vantrel.axis_angles(arm, TARGET, 5)
    every = vantrel.all_axis_angles(arm, TARGET)
    return (nearest.configuration, bits(nearest.axes), one.within_limits, bits(one.axes),
            bits(vantrel.forward(arm, CURRENT)), every.within_limits.tolist(), bits(every.axes.ravel()),
            bits(vantrel.jacobian(arm, CURRENT).matrix.ravel()))


CHANGES = [
    ("tool", vantrel.Pose(10.0, -5.0, 180.0, 0.0, 30.0, 0.0)),
    ("base", vantrel.Pose(100.0, 0.0, 0.0, 90.0, 0.0, 0.0)),
    ("shoulder_offset", 175.0),
    ("upper_limits", (160.0, 35.0, 154.0, 350.0, 130.0, 350.0)),
    ("lower_limits", (-185.0, -110.0, -130.0, -350.0, -130.0, -350.0)),
]


@pytest.mark.parametrize("field, value", CHANGES, ids=[field for field, _ in CHANGES])
def test_a_field_set_anew_is_read_by_the_next_call(arm, field, value):
    changed = copy.copy(arm)
    before = _results(changed)
    assert before == _results(arm)
    object.__setattr__(changed, field, value)
    made = dataclasses.replace(arm, **{field: value})
    assert _results(changed) == _results(made)
    assert _results(changed) != before


def test_a_copied_or_pickled_arm_gives_the_same_results(arm):
    expected = _results(arm)
    for other in (copy.copy(arm), copy.deepcopy(arm), pickle.loads(pickle.dumps(arm))):
        assert other == arm
        assert _results(other) == expected
