"""The package's result types."""

from collections.abc import Sequence
from typing import NamedTuple, Union

import numpy as np
import numpy.typing as npt

# What a function takes for one pose, one point or an array of them.
PoseLike = Union[Sequence[float], npt.NDArray[np.floating]]
PosesLike = Union[PoseLike, Sequence[Sequence[float]]]
PointLike = Union[Sequence[float], npt.NDArray[np.floating]]
PointsLike = Union[Sequence[Sequence[float]], npt.NDArray[np.floating]]


def _equal(self: tuple, other: object) -> bool:
    """Field by field, arrays by their shape and elements, so that results
    holding arrays compare as a whole (as tuples they would raise numpy's
    ambiguity error)."""
    if type(self) is not type(other):
        return NotImplemented
    assert isinstance(other, tuple)
    return all(np.array_equal(a, b) if isinstance(a, np.ndarray) or isinstance(b, np.ndarray) else bool(a == b)
               for a, b in zip(self, other))


def _unequal(self: tuple, other: object) -> bool:
    equal = _equal(self, other)
    return equal if equal is NotImplemented else not equal


class Pose(NamedTuple):
    """A robot pose: position x, y, z in the caller's length unit and
    orientation a, b, c in degrees, rotation R = Rz(a) * Ry(b) * Rx(c).

    Any sequence of six real numbers is accepted where a pose is taken; an
    array of shape (N, 6) holds N poses, one per row, in this order."""

    x: float
    y: float
    z: float
    a: float
    b: float
    c: float


class BaseFrame(NamedTuple):
    """The result of :func:`base_from_points`.

    base: the measured base as a Pose in the coordinates of the taught
    points (a and c in (-180, 180], b in [-90, 90]).
    degenerate: True when the three points span no plane (the point in the
    XY plane lies within 1 degree of the X axis direction, or on the origin):
    the Y axis was then taken from a coordinate axis, and a VantrelWarning
    says so.

    The report of the least-squares fit through the same points:
    residuals: per point, the X points first, its distance from the X line
    (an X point) or from the XY plane (an XY point), shape (N,);
    residual_vectors: those offsets as vectors, shape (N, 3);
    rms, max: their root mean square and largest;
    leave_one_out: per point its residual under the fit of the others (not
    a number when its list holds no second point);
    sigma: the 1σ of the origin's x, y, z; angle_sigma: of A, B, C in
    degrees; turn_sigma: of the turn about the base's own X, Y, Z axes;
    condition: the condition of the turn's equations;
    spread: the angle in degrees at the origin between the X line and the
    XY points; below poor_spread the result has a VantrelWarning;
    squareness: 90° less the angle between the X line and the normal of the
    XY points' plane (0 when square, not a number when they span no plane);
    undetermined: the turn axes the points leave free, shape (K, 3);
    determined: whether the fit is an answer;
    poorly_determined, not_square: the caveats, each with a warning;
    sides: per point, the X points first, the side of its axis it lies on
    (from an X point's coordinate along X, an XY point's along Y): 1 the
    positive side, -1 the negative side (taught on the wrong side, with a
    warning), 0 within three times the noise of the origin or the X line;
    empty when the points do not determine the base."""

    base: Pose
    degenerate: bool
    residuals: np.ndarray
    residual_vectors: np.ndarray
    rms: float
    max: float
    leave_one_out: np.ndarray
    sigma: np.ndarray
    angle_sigma: np.ndarray
    turn_sigma: np.ndarray
    condition: float
    spread: float
    squareness: float
    undetermined: np.ndarray
    determined: bool
    poorly_determined: bool
    not_square: bool
    sides: np.ndarray


class BestFit(NamedTuple):
    """The result of :func:`best_fit`.

    pose: the rigid transformation that maps the measured points onto the
    reference points.
    before, after: the distance of every pair (arrays of shape (N,)) without
    and with the transformation applied to the measured point.
    within_threshold: True when every pair is at most the threshold apart
    after the fit.
    degenerate_start: True when the start triples spanned no plane, so that
    the fit used pivoting.
    skipped_first_pair: True when the first three pairs spanned no plane and
    the start used pairs 2 to 4 (with four pairs, the fit too).
    spans_no_plane: True when the pairs span no plane: for the iterative fit
    one of the two above; for the closed form, when the optimum is not unique
    (all points at one place or on one line, the turn about it undetermined).
    The two start fields are False for the closed form.

    The report of the fit, at the transformation returned:
    residuals: per pair its distance after (the same as after), shape (N,);
    residual_vectors: the transformed measured point less the reference
    point, shape (N, 3);
    counted: per pair whether it counted in the fit (False for a pair left
    out or of weight 0; its residual is then a prediction);
    rms: sqrt(sum w*d^2 / sum w) over the pairs counted; optimum_rms: the
    same for the closed-form optimum of those pairs; max: the largest
    distance after of the pairs counted;
    leave_one_out: per pair its distance under the closed-form fit of the
    other pairs counted (not a number where those do not determine it; a
    pair not counted keeps its distance after);
    sigma: the 1σ of X, Y, Z; angle_sigma: of A, B, C in degrees (infinite
    near B = ±90); turn_sigma: of the turn about the fitted frame's own x,
    y, z axes in degrees; all from the residuals' spread and the geometry;
    condition: the condition of the turn's normal matrix (infinite when
    undetermined); spread: the spread of the measured points about the
    weakest axis in degrees;
    undetermined: the turn axes the pairs leave free (unit vectors in the
    measured points' coordinates), shape (K, 3), K = 0 when there are none;
    determined: whether the transformation is an answer (finite, unique);
    poorly_determined: whether the spread is below poor_spread (with a
    VantrelWarning)."""

    pose: Pose
    before: np.ndarray
    after: np.ndarray
    within_threshold: bool
    degenerate_start: bool
    skipped_first_pair: bool
    spans_no_plane: bool
    residuals: np.ndarray
    residual_vectors: np.ndarray
    counted: np.ndarray
    rms: float
    optimum_rms: float
    max: float
    leave_one_out: np.ndarray
    sigma: np.ndarray
    angle_sigma: np.ndarray
    turn_sigma: np.ndarray
    condition: float
    spread: float
    undetermined: np.ndarray
    determined: bool
    poorly_determined: bool

    def __eq__(self, other: object) -> bool:
        return _equal(self, other)

    def __ne__(self, other: object) -> bool:
        return _unequal(self, other)


class ToolPoint(NamedTuple):
    """The result of :func:`tool_point`.

    point: x, y, z of the tool point in flange coordinates (shape (3,));
    the same as tool, kept under its first name.
    quality: for four poses, sqrt(0.6) times the residual norm of the
    four-pose equations, 0 when the four poses agree on one place in space;
    exactly -1.0 when the orientations do not determine the point. It grows
    with the poses' disagreement but is not an error estimate of the point
    (see sigma). Not a number for more than four poses.
    determined: whether the values are an answer. False when the
    orientations leave the point free along some direction (point then
    holds the solution without a component along it; see undetermined) or
    the result is not finite.
    tool: the tool point in flange coordinates (shape (3,)).
    fixed_point: the point in space it touches in every pose, the mean of
    where it lands (shape (3,)).
    residuals: per pose the distance from fixed_point of where the tool
    lands in that pose (shape (N,)).
    residual_vectors: those residuals as vectors in base coordinates
    (shape (N, 3)).
    rms, max: the root mean square and the largest of the residuals.
    leave_one_out: per pose its residual under the least-squares fit of the
    other poses (shape (N,); not a number where those do not determine the
    point).
    sigma: the 1σ of the tool's three coordinates (shape (3,)), from the
    residuals' spread and the geometry of the poses.
    fixed_point_sigma: the 1σ of fixed_point's coordinates (shape (3,)).
    condition: the condition of the problem (infinite when undetermined).
    spread: the spread of the orientations about the weakest direction, in
    degrees; below poor_spread the result comes with a VantrelWarning.
    undetermined: the directions along which the orientations leave the
    tool free, unit vectors in flange coordinates (shape (K, 3), K = 0 when
    there are none).
    poorly_determined: whether the spread is below poor_spread (the answer
    then has a caveat).
    fixed_tool: whether the tool was fixed in space (tool_point(...,
    fixed_tool=True)): tool is then the tool point in space and fixed_point
    the part's point in flange coordinates."""

    point: np.ndarray
    quality: float
    determined: bool
    tool: np.ndarray
    fixed_point: np.ndarray
    residuals: np.ndarray
    residual_vectors: np.ndarray
    rms: float
    max: float
    leave_one_out: np.ndarray
    sigma: np.ndarray
    fixed_point_sigma: np.ndarray
    condition: float
    spread: float
    undetermined: np.ndarray
    poorly_determined: bool
    fixed_tool: bool = False

    def __eq__(self, other: object) -> bool:
        return _equal(self, other)

    def __ne__(self, other: object) -> bool:
        return _unequal(self, other)


class AxisAngles(NamedTuple):
    """The result of :func:`axis_angles`.

    axes: the six axis angles in degrees, shape (6,) for one target or
    (N, 6) for N targets; not-a-number where a target is out of reach.
    reachable: whether the arm reaches the target (a bool, or an array of
    shape (N,)).
    within_limits: whether the axes are within the arm's limits (False where
    unreachable)."""

    axes: np.ndarray
    reachable: Union[bool, np.ndarray]
    within_limits: Union[bool, np.ndarray]

    def __eq__(self, other: object) -> bool:
        return _equal(self, other)

    def __ne__(self, other: object) -> bool:
        return _unequal(self, other)


class NearestAxisAngles(NamedTuple):
    """The result of :func:`nearest_axis_angles`.

    found: False when no configuration reaches the target within the limits
    (or a current axis is not finite).
    axes: the six axis angles in degrees of the chosen configuration, turned
    by whole turns toward the current axes where asked; not-a-number when
    none was found.
    configuration: its configuration bits, 0 to 7; -1 when none was found."""

    found: bool
    axes: np.ndarray
    configuration: int

    def __eq__(self, other: object) -> bool:
        return _equal(self, other)

    def __ne__(self, other: object) -> bool:
        return _unequal(self, other)
