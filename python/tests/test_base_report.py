"""The base from many points and its report: residuals against an own
computation, the three-point numbers kept, refusals and caveats."""

import warnings

import numpy as np
import pytest

import vantrel

ORIGIN = (100.0, 200.0, 50.0)
ON_X = [(229.906, 275.025, 49.981), (359.827, 349.995, 49.995), (489.749, 425.003, 49.999)]
IN_XY = [(61.617, 466.529, 49.999), (303.121, 548.186, 49.993)]


def test_many_points_give_residuals_from_the_fitted_axes():
    frame = vantrel.base_from_points(ORIGIN, ON_X, IN_XY)
    assert frame.determined and not frame.degenerate
    rotation = vantrel.to_matrix(frame.base)[:3, :3]
    x_axis, z_axis = rotation[:, 0], rotation[:, 2]
    expected = []
    for p in np.array(ON_X) - ORIGIN:
        expected.append(p - (p @ x_axis) * x_axis)
    for p in np.array(IN_XY) - ORIGIN:
        expected.append((p @ z_axis) * z_axis)
    expected = np.array(expected)
    assert np.allclose(frame.residual_vectors, expected, rtol=0, atol=1e-9)
    assert np.allclose(frame.residuals, np.linalg.norm(expected, axis=1), rtol=0, atol=1e-9)
    assert frame.rms == pytest.approx(np.sqrt(np.mean(np.sum(expected ** 2, axis=1))), rel=1e-9)
    assert frame.max == pytest.approx(np.linalg.norm(expected, axis=1).max(), rel=1e-9)
    assert frame.leave_one_out.shape == (5,) and np.all(np.isfinite(frame.leave_one_out))
    assert frame.sigma.shape == (3,) and np.all(frame.sigma > 0)
    assert frame.undetermined.shape == (0, 3)
    assert abs(frame.base.a - 30.0) < 0.01


def test_three_points_keep_their_numbers_and_gain_the_report():
    frame = vantrel.base_from_points((10, 20, 30), (10, 25, 30), (0, 20, 30))
    assert [round(v, 6) + 0.0 for v in frame.base] == [10.0, 20.0, 30.0, 90.0, 0.0, 0.0]
    assert frame.determined and frame.residuals.shape == (2,)
    many = vantrel.base_from_points((10, 20, 30), [(10, 25, 30)], [(0, 20, 30)])
    assert np.allclose(list(many.base), list(frame.base), rtol=0, atol=1e-9)


def test_refused_and_flagged_bases():
    with pytest.warns(vantrel.VantrelWarning, match="do not determine the base"):
        free = vantrel.base_from_points((0, 0, 0), [(100, 0, 0)], [(300, 0, 0), (400, 0, 0)])
    assert not free.determined and free.degenerate and len(free.undetermined) >= 1
    with pytest.warns(vantrel.VantrelWarning, match="not square"):
        tilted = vantrel.base_from_points((0, 0, 0), [(100, 0, 0), (200, 0, 0)], [(0, 100, 0), (100, 100, 5)])
    assert tilted.determined and tilted.not_square
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        square = vantrel.base_from_points((0, 0, 0), [(100, 0, 0), (200, 0, 0)], [(0, 100, 0), (100, 100, 5)],
                                          squareness=5)
    assert not square.not_square


@pytest.mark.parametrize("call, error, start", [
    (lambda: vantrel.base_from_points(ORIGIN, np.empty((0, 3)), IN_XY), ValueError, "on_x_axis: "),
    (lambda: vantrel.base_from_points(ORIGIN, ON_X, np.zeros((2, 2))), ValueError, "in_xy_plane: "),
    (lambda: vantrel.base_from_points(ORIGIN, [(float("nan"), 0, 0)] * 2, IN_XY), ValueError, "on_x_axis, "),
    (lambda: vantrel.base_from_points(ORIGIN, ON_X, IN_XY, poor_spread=True), TypeError, "poor_spread: "),
    (lambda: vantrel.base_from_points(ORIGIN, ON_X, IN_XY, squareness=-1), ValueError, "squareness: "),
    (lambda: vantrel.base_from_points(ORIGIN, ON_X, IN_XY, poor_spread=float("inf")), ValueError, "poor_spread: "),
])
def test_hostile_arguments(call, error, start):
    with pytest.raises(error) as caught:
        call()
    assert str(caught.value).startswith(start), str(caught.value)
