"""from_matrix takes a matrix within 1e-5 of rigid (the pose product's
tolerance), convert's matrix form within 1e-6; each refusal names its own."""

import numpy as np
import pytest

import vantrel


def matrix(first):
    m = np.eye(4)
    m[0, 0] = first
    m[:3, 3] = (1, 2, 3)
    return m


@pytest.mark.parametrize("first, from_matrix_ok, convert_ok", [
    (1.0000004, True, True), (1.000005, True, False), (1.00005, False, False)])
def test_each_door_refuses_beyond_its_tolerance_and_names_it(first, from_matrix_ok, convert_ok):
    if from_matrix_ok:
        assert vantrel.from_matrix(matrix(first))[:3] == (1.0, 2.0, 3.0)
    else:
        with pytest.raises(ValueError, match="orthonormal within 1e-5"):
            vantrel.from_matrix(matrix(first))
    if convert_ok:
        assert np.array_equal(vantrel.convert(matrix(first), "matrix", "pose")[:3], (1.0, 2.0, 3.0))
    else:
        with pytest.raises(ValueError, match="orthonormal within 1e-6"):
            vantrel.convert(matrix(first), "matrix", "pose")
