"""Results that are no answer are never reported as one."""

import math
import warnings

import pytest

import vantrel


@pytest.mark.parametrize("poses", [
    [(math.nan, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 30), (0, 0, 0, 0, 30, 0), (1, 2, 3, 30, 20, 0)],
    [(1e308, 0, 0, 0, 0, 0), (-1e308, 0, 0, 0, 0, 30), (1e308, 0, 0, 0, 30, 0), (1, 2, 3, 30, 20, 0)],
    [(0, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 30), (0, 0, 0, 0, 30, 0), (1, 2, math.inf, 30, 20, 0)],
])
def test_tool_point_that_is_not_finite_is_not_determined(poses):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = vantrel.tool_point(poses)
    assert not (math.isfinite(result.quality) and all(math.isfinite(v) for v in result.point))
    assert result.determined is False
    assert "the flange poses give no finite tool point" in [str(w.message) for w in caught]


def test_finite_tool_point_stays_determined():
    poses = [(500, 0, -100, 0, 0, 0), (450, 0, -86.60254037844386, 0, 30, 0),
             (500, 50, -86.60254037844386, 0, 0, 30), (500, -50, -86.60254037844386, 90, 30, 0)]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert vantrel.tool_point(poses).determined is True
