"""Base frames from taught points, the best fit of point pairs and the tool
point from four flange poses."""

import collections.abc
import math
import numbers
from typing import Iterable, Sequence

import numpy as np

from . import _checks, _core, _warnings
from ._types import BaseFrame, BestFit, PointLike, PointsLike, Pose, PosesLike, ToolPoint

_NO_PLANE = "the three points do not span a plane; the Y axis was taken from a coordinate axis"
_NO_FIT = "the point pairs do not determine a transformation"
_METHODS = ("library", "closed-form")
_MIRRORED = ("the point sets are mirror images of each other (one is left-handed against the other): no "
             "rotation maps one onto the other")
_NO_BASE = "the points do not determine the base"
_NO_FINITE_BASE = "the points give no finite base: they are too far out for doubles"
_NO_TOOL_POINT = "the flange poses give no finite tool point"
_NOT_UNIQUE = "the points lie on one line or at one place; the turn about it is undetermined"


def _point_list(value, name):
    """value as an (N, 3) array of points and whether it was one position."""
    try:
        return _checks.position(value, name)[None, :], True
    except ValueError:
        points = _checks.rows(value, name, 3, "points")
        if len(points) == 0:
            raise ValueError(f"{name}: expected at least one point, got none") from None
        return points, False


def _apart(value, limit):
    """value and limit written alike, with three decimals or as many more as
    it takes to tell them apart (as the command-line tool writes them)."""
    for decimals in range(3, 18):
        texts = f"{value:.{decimals}f}", f"{limit:.{decimals}f}"
        if texts[0] != texts[1]:
            return texts
    return f"{value:.6e}", f"{limit:.6e}"


def _named(name, rows, most=10):
    """The rows of the array name as name[row], the first most of them."""
    text = ", ".join(f"{name}[{row}]" for row in rows[:most])
    return text + (f" and {len(rows) - most} more" if len(rows) > most else "")


def _side_notes(sides, count_x, x_ambiguous, y_ambiguous):
    """The warnings on points taught on the wrong side of their axis."""
    lists = (("on_x_axis", sides[:count_x], "of the origin", "X"), ("in_xy_plane", sides[count_x:], "of the X line", "Y"))
    notes = []
    for (name, list_sides, across, axis), ambiguous in zip(lists, (x_ambiguous, y_ambiguous)):
        positive = [int(k) for k in np.flatnonzero(list_sides == 1)]
        negative = [int(k) for k in np.flatnonzero(list_sides == -1)]
        if ambiguous:
            notes.append(f"the points {name} lie on both sides {across} ({_named(name, positive)} on one side, "
                         f"{_named(name, negative)} on the other): the sense of the {axis} axis is ambiguous; "
                         f"reteach the points taught on the wrong side")
        elif negative:
            verb = "lies" if len(negative) == 1 else "lie"
            where = "the negative side of the X axis, behind the origin" if axis == "X" else \
                "the negative Y side of the X line"
            notes.append(f"taught on the wrong side: {_named(name, negative)} {verb} on {where}; the other points "
                         f"settle the sense of {axis} (reteach {'it' if len(negative) == 1 else 'them'})")
    return notes


def _threshold(value, name, largest):
    value = _checks.real(value, name)
    if not (math.isfinite(value) and 0.0 <= value <= largest):
        raise ValueError(f"{name}: expected an angle from 0 to {largest} degrees, got {value}")
    return value


def base_from_points(origin: PointLike, on_x_axis: PointsLike, in_xy_plane: PointsLike, poor_spread: float = 15.0,
                     squareness: float = 1.0) -> BaseFrame:
    """Measures a base frame from taught points: its origin, points on its
    positive X axis and points in its XY plane on the positive Y side. The
    origin is x, y, z, or a pose of six numbers whose angles are not used;
    each of the others one such position or an array of shape (N, 3).

    Returns a BaseFrame. With one point in each the base has exactly the
    numbers of the exported VBInterface, and degenerate says whether the
    points span no plane (the third point within 1 degree of the X axis
    direction, or on the origin: the Y axis is then taken from a coordinate
    axis and a VantrelWarning says so). With more, the base is the
    least-squares fit (a line through the origin, a plane through that
    line) and degenerate says whether the points fail to determine it. The
    report fields come from the least-squares fit in both cases. A spread
    below poor_spread degrees, or taught directions more than squareness
    degrees off square, set poorly_determined or not_square, and with more
    than three points give a VantrelWarning too. A point on the negative
    side of its axis (an X point behind the origin, an XY point on the
    negative Y side: taught on the wrong side) gives a VantrelWarning
    naming it (codes 690 to 692) and -1 in sides; when a list has as many
    points on the negative side as on the positive one, the sense of its
    axis is ambiguous: determined is False, with a VantrelWarning (693 or
    694).

    >>> frame = base_from_points((10, 20, 30), (10, 25, 30), (0, 20, 30))
    >>> [round(v, 6) + 0.0 for v in frame.base], frame.degenerate
    ([10.0, 20.0, 30.0, 90.0, 0.0, 0.0], False)
    >>> many = base_from_points((0, 0, 0), [(100, 0, 0), (200, 0, 0.01)], [(50, 80, 0), (150, 120, -0.01)])
    >>> many.determined, many.residuals.shape, bool(many.rms < 0.01)
    (True, (4,), True)
    """
    origin_point = _checks.position(origin, "origin")
    on_x, one_x = _point_list(on_x_axis, "on_x_axis")
    in_xy, one_xy = _point_list(in_xy_plane, "in_xy_plane")
    poor_spread = _threshold(poor_spread, "poor_spread", 180.0)
    squareness = _threshold(squareness, "squareness", 90.0)
    finite = all(np.isfinite(a).all() for a in (origin_point, on_x, in_xy))
    three = one_x and one_xy
    notes = []
    if three:
        base, degenerate, reports = _core.base_from_points(origin_point, on_x[0], in_xy[0])
        _warnings.issue(reports)
        if degenerate:
            _warnings.issue([_NO_PLANE])
    if not finite:
        if not three:
            raise ValueError("on_x_axis, in_xy_plane: a value is not finite")
        nan = float("nan")
        empty = np.empty((0,))
        return BaseFrame(Pose(*base), degenerate, empty, np.empty((0, 3)), nan, nan, empty, np.full(3, nan),
                         np.full(3, nan), np.full(3, nan), nan, nan, nan, np.empty((0, 3)), False, False, False,
                         np.empty((0,), dtype=np.intc))
    (fitted, status, vectors, lengths, leave_one_out, rms, largest, sigma, angle_sigma, turn_sigma, condition,
     spread, square, undetermined, sides, x_ambiguous, y_ambiguous,
     reports) = _core.base_fit(origin_point, on_x, in_xy, poor_spread, squareness)
    determined = status >= 0
    poorly = determined and spread < poor_spread
    not_square = determined and math.isfinite(square) and abs(square) > squareness
    if not three:
        base, degenerate = fitted, not determined
        _warnings.issue(reports)
        if x_ambiguous or y_ambiguous or determined:
            notes.extend(_side_notes(sides, len(on_x), x_ambiguous, y_ambiguous))
        else:
            notes.append(_NO_BASE if len(undetermined) else _NO_FINITE_BASE)
    if poorly:
        value, limit = _apart(spread, poor_spread)
        notes.append(f"the points determine the base poorly: the XY points spread only {value} degrees "
                     f"from the X line (below {limit})")
    if not_square:
        value, limit = _apart(square, squareness)
        notes.append(f"the taught directions are not square: off by {value} degrees (more than {limit})")
    # Three points warn as they always did; their caveats are in the flags.
    if not three:
        _warnings.issue(notes)
    return BaseFrame(Pose(*base), degenerate, lengths, vectors, rms, largest, leave_one_out, np.array(sigma),
                     np.array(angle_sigma), np.array(turn_sigma), condition, spread, square, undetermined, determined,
                     poorly, not_square, sides)


def _weights(value, count):
    """value as N weights, each finite and at least 0, or None."""
    if value is None:
        return None
    weights = _checks.values(value, "weights", count, "weights")
    if not np.isfinite(weights).all():
        raise ValueError("weights: a weight is not finite")
    if (weights < 0.0).any():
        raise ValueError(f"weights: a weight is negative ({float(weights[weights < 0.0][0]):g})")
    return weights


def _left_out(value, count):
    """value as a list of pair indices from 0 to count - 1."""
    if value is None:
        return []
    if isinstance(value, numbers.Integral) and not isinstance(value, (bool, np.bool_)):
        value = [value]
    if isinstance(value, (str, bytes, bytearray, collections.abc.Mapping)) or not isinstance(
            value, collections.abc.Iterable):
        raise TypeError(f"left_out: expected pair indices (integers), got {type(value).__name__}")
    return [_checks.integer(index, "left_out", 0, count - 1) for index in value]


def best_fit(reference: PointsLike, measured: PointsLike, threshold: float = 0.1, method: str = "library",
             weights: Sequence[float] | np.ndarray | None = None, left_out: int | Iterable[int] | None = None,
             poor_spread: float = 0.0) -> BestFit:
    """The rigid transformation that maps the measured points onto the
    reference points, the distance of every pair before and after, and the
    report that says how far to trust it.

    reference, measured: arrays of shape (N, 3), pair k in row k of both.
    threshold: the largest distance a pair may keep (every pair counted is
    judged).
    method: "library", the library's iterative fit (N >= 4): four pairs
    are fitted by the four-point fit, more by the reported fit started from
    the three-point transformation of the first four, as the command-line
    tool does; or "closed-form", the least-squares optimum by the quaternion
    method over all pairs (N >= 3), without start value or iteration. The
    older name "gauss-newton" is accepted for "library".
    weights: None, or N numbers (finite, at least 0, not all 0): how much
    each pair counts, the inverse of its relative variance; only the closed
    form takes weights other than 1.
    left_out: indices (0-based) of pairs left out of the fit; their
    distances after are predictions.
    poor_spread: the spread of the measured points in degrees below which
    the fit counts as poorly determined (a VantrelWarning); 0, the default,
    judges nothing (15 is a sound choice).

    Returns a BestFit. A transformation that is not finite (pairs that fix
    none), and a closed-form optimum that is not unique, come with a
    VantrelWarning.

    >>> reference = [(0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 100)]
    >>> measured = [(x - 10, y, z) for x, y, z in reference]
    >>> fit = best_fit(reference, measured)
    >>> round(fit.pose.x, 6), fit.within_threshold, fit.before.round(6).tolist()
    (10.0, True, [10.0, 10.0, 10.0, 10.0])
    >>> fit.determined, bool(fit.rms < 1e-9), fit.sigma.shape, len(fit.undetermined)
    (True, True, (3,), 0)
    """
    if not isinstance(method, str):
        raise TypeError(f"method: expected one of {', '.join(_METHODS)}, got {type(method).__name__}")
    known = _core.fit_method(method)
    if known is None:
        raise ValueError(f"method: expected one of {', '.join(_METHODS)}, got {method[:40]!r}")
    method, needed = known
    closed_form = method == "closed-form"
    reference = _checks.rows(reference, "reference", 3, "points")
    measured = _checks.rows(measured, "measured", 3, "points", count=len(reference))
    if len(reference) < needed:
        raise ValueError(f"reference: at least {needed} point pairs are needed with method {method!r}, "
                         f"got {len(reference)}")
    threshold = _checks.real(threshold, "threshold")
    if not threshold >= 0.0:
        raise ValueError(f"threshold: expected a number of at least 0, got {threshold}")
    poor_spread = _threshold(poor_spread, "poor_spread", 90.0)
    count = len(reference)
    chosen_weights = _weights(weights, count)
    chosen = _left_out(left_out, count)
    if chosen_weights is not None and not closed_form and (chosen_weights != 1.0).any():
        raise ValueError("weights: the library's fit takes no weights; use method='closed-form'")
    counted = np.ones(count, dtype=bool)
    counted[chosen] = False
    if chosen_weights is not None:
        if counted.any() and not (chosen_weights[counted] > 0.0).any():
            raise ValueError("weights: the weights of the pairs kept are all zero")
        counted &= chosen_weights > 0.0
    if counted.sum() < needed:
        raise ValueError(f"left_out, weights: at least {needed} pairs must count with method {method!r}, "
                         f"got {int(counted.sum())}")
    (pose, before, after, within, degenerate_start, skipped, no_plane, mirrored, reports, status, vectors, counted,
     leave_one_out, rms, optimum_rms, largest, sigma, angle_sigma, turn_sigma, condition, spread, undetermined,
     poorly) = _core.best_fit(reference, measured, threshold, method, chosen_weights,
                              np.array(chosen, dtype=np.int64), poor_spread)
    _warnings.issue(reports)
    finite = all(math.isfinite(v) for v in pose)
    if not finite:
        _warnings.issue([_NO_FIT])
    elif closed_form and no_plane and mirrored:
        _warnings.issue([_MIRRORED])
    elif closed_form and no_plane:
        _warnings.issue([_NOT_UNIQUE])
    elif mirrored:
        _warnings.issue([_MIRRORED])
    if poorly:
        _warnings.issue([f"the point pairs determine the transformation poorly: the measured points spread only "
                         f"{spread:.3f} degrees about the weakest axis (below {poor_spread:g})"])
    determined = status >= 0 and finite and len(undetermined) == 0 and not (closed_form and no_plane)
    return BestFit(Pose(*pose), before, after, within, degenerate_start, skipped, no_plane, after.copy(), vectors,
                   counted, rms, optimum_rms, largest, leave_one_out, np.array(sigma), np.array(angle_sigma),
                   np.array(turn_sigma), condition, spread, undetermined, determined, poorly)


def tool_point(flange_poses: PosesLike, poor_spread: float = 15.0, fixed_tool: bool = False) -> ToolPoint:
    """The tool point from four or more flange poses that touch one fixed
    point in space: the point fixed in the flange that stays at one place
    over the poses. Four poses give the four-pose method's point, as the
    exported VantrelToolPoint does; more the least-squares fit over all of
    them.

    flange_poses: an array of shape (N, 6), N >= 4. poor_spread: the spread
    of the orientations in degrees (0 to 180) below which the point counts
    as poorly determined (a VantrelWarning). A pose that equals an earlier
    one value for value gives a VantrelWarning (code 695): its evidence
    counts twice and the sigmas come out too small. Returns a ToolPoint
    with the residual of every pose and the figures that say how far to
    trust the point;
    determined is False when the orientations do not determine it (they
    need turns about at least two different axes) or it is not finite.

    fixed_tool: True when the tool is fixed in space and the flange carries
    the part's point that touches its tip (the same equations, mirrored):
    tool (and point) is then the tool point in space (base coordinates) and
    fixed_point the part's point in flange coordinates, each with its sigma;
    the residuals, the figures and the undetermined directions (still in
    flange coordinates) are the same as without it.

    A tip 100 along the flange's z axis, touching (500, 0, 0) four times:

    >>> poses = [(500, 0, -100, 0, 0, 0), (450, 0, -86.60254037844386, 0, 30, 0),
    ...          (500, 50, -86.60254037844386, 0, 0, 30), (500, -50, -86.60254037844386, 90, 30, 0)]
    >>> result = tool_point(poses)
    >>> result.point.round(6) + 0.0, result.quality < 1e-6, result.determined
    (array([  0.,   0., 100.]), True, True)
    >>> result.fixed_point.round(6) + 0.0, result.rms < 1e-6, len(result.undetermined)
    (array([500.,   0.,   0.]), True, 0)
    """
    poses = _checks.rows(flange_poses, "flange_poses", 6, "poses")
    if len(poses) < 4:
        raise ValueError(f"flange_poses: expected an array of shape (N, 6) with N >= 4 (poses), got {len(poses)} poses")
    poor_spread = _threshold(poor_spread, "poor_spread", 180.0)
    fixed_tool = _checks.flag(fixed_tool, "fixed_tool")
    (tool, fixed, quality, status, vectors, lengths, leave_one_out, rms, largest, sigma, fixed_sigma, condition,
     spread, undetermined, poorly, same_as, reports) = _core.tool_point(poses, poor_spread)
    _warnings.issue(reports)
    repeated = [int(k) for k in np.flatnonzero(same_as >= 0)]
    if repeated and status >= 0:
        pairs = ", ".join(f"flange_poses[{k}] repeats flange_poses[{same_as[k]}]" for k in repeated[:10])
        more = f" and {len(repeated) - 10} more" if len(repeated) > 10 else ""
        _warnings.issue([f"poses given twice (their evidence counts twice, so the sigmas come out too small): "
                         f"{pairs}{more}; give each pose once"])
    if status < 0 and len(undetermined) == 0:
        _warnings.issue([_NO_TOOL_POINT])
    if poorly:
        value, limit = _apart(spread, poor_spread)
        _warnings.issue([f"the orientations determine the tool point poorly: they spread only {value} degrees "
                         f"about the weakest direction (below {limit})"])
    if fixed_tool:
        tool, fixed, sigma, fixed_sigma = fixed, tool, fixed_sigma, sigma
    point = np.array(tool)
    return ToolPoint(point, quality, status >= 0, point.copy(), np.array(fixed), lengths, vectors, rms, largest,
                     leave_one_out, np.array(sigma), np.array(fixed_sigma), condition, spread, undetermined, poorly,
                     fixed_tool)
