"""best_fit with weights and pairs left out, and its report: against a
weighted Kabsch fit with numpy's SVD, the exported VantrelBestFitReport's
numbers, and the inputs that are refused or flagged."""

import ctypes
import math
import os
import warnings

import numpy as np
import pytest

import vantrel

DEGREES = 3.141592654 * 0.005555555555555556


def rotation(a, b, c):
    """R = Rz(A)·Ry(B)·Rx(C), angles in degrees."""
    a, b, c = a * DEGREES, b * DEGREES, c * DEGREES
    rz = np.array([[math.cos(a), -math.sin(a), 0], [math.sin(a), math.cos(a), 0], [0, 0, 1]])
    ry = np.array([[math.cos(b), 0, math.sin(b)], [0, 1, 0], [-math.sin(b), 0, math.cos(b)]])
    rx = np.array([[1, 0, 0], [0, math.cos(c), -math.sin(c)], [0, math.sin(c), math.cos(c)]])
    return rz @ ry @ rx


def kabsch(reference, measured, weights):
    """The weighted least-squares R, t with reference ≈ R·measured + t (SVD)."""
    w = weights / weights.sum()
    cr, cm = w @ reference, w @ measured
    cross = ((measured - cm) * w[:, None]).T @ (reference - cr)
    u, _, vt = np.linalg.svd(cross)
    fix = np.diag([1.0, 1.0, np.sign(np.linalg.det(vt.T @ u.T))])
    r = vt.T @ fix @ u.T
    return r, cr - r @ cm


def cell(seed, count=9, b=20.0, distance=1500.0, noise=0.05):
    rng = np.random.default_rng(seed)
    measured = rng.uniform(-1, 1, (count, 3)) * (400, 300, 200) + (distance, 0, 0)
    r = rotation(30, b, -15)
    reference = measured @ r.T + (120, -40, 60) + rng.normal(0, noise, (count, 3))
    return reference, measured


@pytest.mark.parametrize("b", [20.0, 90.0, -90.0, 89.995])
def test_weighted_fit_with_a_pair_left_out_is_the_svd_optimum(b):
    reference, measured = cell(7, b=b)
    weights = 0.5 + 0.25 * np.arange(len(reference))
    kept = weights.copy()
    kept[4] = 0.0
    fit = vantrel.best_fit(reference, measured, method="closed-form", weights=weights, left_out=[4])
    r, t = kabsch(reference, measured, kept)
    vectors = measured @ r.T + t - reference
    lengths = np.linalg.norm(vectors, axis=1)
    counted = kept > 0
    rms = math.sqrt((kept * lengths ** 2).sum() / kept.sum())
    assert fit.counted.tolist() == counted.tolist()
    assert np.allclose(fit.residual_vectors, vectors, rtol=0, atol=1e-9 * lengths.max())
    assert np.allclose(fit.residuals, lengths, rtol=1e-9, atol=0)
    assert fit.rms == pytest.approx(rms, rel=1e-9)
    assert fit.optimum_rms == pytest.approx(rms, rel=1e-9)
    assert fit.max == pytest.approx(lengths[counted].max(), rel=1e-9)
    # Leave-one-out: the optimum of the other pairs counted.
    for k in np.flatnonzero(counted):
        others = kept.copy()
        others[k] = 0.0
        rk, tk = kabsch(reference, measured, others)
        predicted = np.linalg.norm(rk @ measured[k] + tk - reference[k])
        assert fit.leave_one_out[k] == pytest.approx(predicted, rel=1e-9)
    assert fit.leave_one_out[4] == fit.residuals[4]
    assert fit.determined and len(fit.undetermined) == 0
    assert np.isfinite(fit.sigma).all() and np.isfinite(fit.turn_sigma).all()
    assert np.isinf(fit.angle_sigma[0]) == (abs(abs(b) - 90) < 0.01)


def test_the_exported_report_gives_the_same_numbers():
    path = os.environ.get("VANTREL_LIBRARY")
    if not path or "LD_PRELOAD" in os.environ:
        pytest.skip("the shared library is not loadable here")
    library = ctypes.CDLL(path)
    reference, measured = cell(11)
    weights = np.linspace(0.5, 2.0, len(reference))
    left = np.array([2], dtype=np.int32)
    fit = vantrel.best_fit(reference, measured, threshold=0.5, method="closed-form", weights=weights, left_out=[2])
    doubles = ctypes.POINTER(ctypes.c_double)
    pose, figures = np.zeros(6), np.zeros(17)
    residuals, leave, axes = np.zeros(4 * len(reference)), np.zeros(len(reference)), np.zeros(9)
    m, r, w = (np.ascontiguousarray(a, dtype=np.float64) for a in (measured, reference, weights))
    library.VantrelBestFitReport.argtypes = [ctypes.c_int, ctypes.c_int, doubles, doubles, doubles, ctypes.c_int,
                                             ctypes.POINTER(ctypes.c_int), ctypes.c_double, ctypes.c_double,
                                             doubles, doubles, doubles, doubles, doubles]
    status = library.VantrelBestFitReport(1, len(reference), m.ctypes.data_as(doubles), r.ctypes.data_as(doubles),
                                          w.ctypes.data_as(doubles), 1,
                                          left.ctypes.data_as(ctypes.POINTER(ctypes.c_int)), 0.5, 0.0,
                                          pose.ctypes.data_as(doubles), figures.ctypes.data_as(doubles),
                                          residuals.ctypes.data_as(doubles), leave.ctypes.data_as(doubles),
                                          axes.ctypes.data_as(doubles))
    assert status == 0
    assert pose.tolist() == list(fit.pose)
    assert figures[0] == fit.rms and figures[1] == fit.optimum_rms and figures[2] == fit.max
    assert figures[3] == fit.condition and figures[4] == fit.spread
    assert figures[5:8].tolist() == fit.sigma.tolist() and figures[11:14].tolist() == fit.turn_sigma.tolist()
    assert figures[15] == fit.counted.sum() and figures[16] == 1.0
    assert residuals.reshape(-1, 4)[:, :3].tolist() == fit.residual_vectors.tolist()
    assert leave.tolist() == fit.leave_one_out.tolist()


def test_library_fit_with_pairs_left_out_is_the_fit_of_the_others():
    reference, measured = cell(5, count=8)
    reference[3] += (0, 5, 0)
    left = vantrel.best_fit(reference, measured, left_out=[3])
    alone = vantrel.best_fit(np.delete(reference, 3, 0), np.delete(measured, 3, 0))
    assert tuple(left.pose) == tuple(alone.pose)
    assert left.within_threshold and not left.counted[3]
    assert left.after[3] > 4.9
    assert not vantrel.best_fit(reference, measured).within_threshold
    # Weights of 1 are no weights, also for the library's fit.
    ones = vantrel.best_fit(reference, measured, weights=np.ones(8))
    assert tuple(ones.pose) == tuple(vantrel.best_fit(reference, measured).pose)


def test_the_default_fit_keeps_its_values():
    reference, measured = cell(3)
    for method in ("library", "closed-form"):
        plain = vantrel.best_fit(reference, measured, method=method)
        chosen = vantrel.best_fit(reference, measured, method=method, left_out=[], weights=None)
        assert plain == chosen
        assert plain.rms == pytest.approx(math.sqrt((plain.after ** 2).mean()), rel=1e-12)


@pytest.mark.parametrize("arguments, error, fragment", [
    (dict(weights=[1.0] * 8), ValueError, "weights: expected weights of 9 numbers"),
    (dict(weights=[1.0] * 8 + [-1.0], method="closed-form"), ValueError, "a weight is negative"),
    (dict(weights=[1.0] * 8 + [math.nan], method="closed-form"), ValueError, "a weight is not finite"),
    (dict(weights=[1.0] * 8 + [math.inf], method="closed-form"), ValueError, "a weight is not finite"),
    (dict(weights=[0.0] * 9, method="closed-form"), ValueError, "all zero"),
    (dict(weights=[2.0] * 9), ValueError, "the library's fit takes no weights"),
    (dict(weights="123456789"), TypeError, "weights"),
    (dict(weights=[True] * 9), TypeError, "weights"),
    (dict(left_out=[9]), ValueError, "left_out: expected 0 to 8"),
    (dict(left_out=[-1]), ValueError, "left_out"),
    (dict(left_out=[1.5]), TypeError, "left_out: expected an integer"),
    (dict(left_out=[True]), TypeError, "left_out"),
    (dict(left_out="P1"), TypeError, "left_out"),
    (dict(left_out=[0, 1, 2, 3, 4, 5]), ValueError, "at least 4 pairs must count"),
    (dict(left_out=[0, 1, 2, 3, 4, 5, 6], method="closed-form"), ValueError, "at least 3 pairs must count"),
    (dict(poor_spread=-1.0), ValueError, "poor_spread"),
    (dict(poor_spread=math.nan), ValueError, "poor_spread"),
    (dict(poor_spread="15"), TypeError, "poor_spread"),
])
def test_bad_choices_are_refused(arguments, error, fragment):
    reference, measured = cell(2)
    with pytest.raises(error, match=fragment.replace("(", r"\(")):
        vantrel.best_fit(reference, measured, **arguments)


def test_undetermined_and_poorly_determined_fits_say_so():
    line = np.array([[100.0 * k, 0.0, 0.0] for k in range(5)])
    with pytest.warns(vantrel.VantrelWarning, match="one line"):
        fit = vantrel.best_fit(line + (1, 2, 3), line, method="closed-form")
    assert not fit.determined
    assert fit.undetermined.shape == (1, 3) and abs(abs(fit.undetermined[0, 0]) - 1) < 1e-9
    assert math.isinf(fit.condition) and np.isinf(fit.sigma).all()
    thin = np.array([[0, 0, 0], [1000, 0, 0], [0, 10, 0], [1000, 10, 1], [500, 5, 0.0]])
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        quiet = vantrel.best_fit(thin + 1, thin, method="closed-form")
    assert not quiet.poorly_determined and quiet.spread < 15
    with pytest.warns(vantrel.VantrelWarning, match="determine the transformation poorly"):
        flagged = vantrel.best_fit(thin + 1, thin, method="closed-form", poor_spread=15)
    assert flagged.poorly_determined and flagged.determined
    huge = np.array([[1.7e308, -1.6e308, 1e308], [-1.7e308, 1.6e308, 0], [1e308, 1e308, -1e308],
                     [-1e308, 0, 1.7e308]])
    # Coordinates beyond 1e150, where the fit's squares overflow, are named.
    with pytest.raises(ValueError, match="too large for the computation"):
        vantrel.best_fit(huge, -huge, method="closed-form")
