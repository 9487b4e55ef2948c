"""The Jacobian of an arm and the checks of its moves."""

import collections.abc
import typing
from dataclasses import dataclass

import numpy as np

from . import _checks, _core, _warnings
from ._arm import Arm, _arm
from ._types import PoseLike

_CAUSES = (None, "out of reach", "axis limit", "configuration change", "singularity", "axis jump")
_SINGULARITIES = (None, "wrist", "elbow stretched", "elbow folded", "shoulder")
_KINDS = {"linear": 0, "axis": 1}
_FRAMES = {"base": 0, "tool": 1}


@dataclass(frozen=True)
class Jacobian:
    """The arm's Jacobian at a set of axes.

    matrix: (6, 6); rows 0-2 the tool point's velocity (length unit per
    radian), rows 3-5 the angular velocity (radian per radian), column k for
    axis k + 1, in the frame asked for. manipulability: |det J|, 0 at a
    singular position. wrist: |A5| from 0 or 180; elbow_stretched,
    elbow_folded: how far A3 is from the stretched and the folded elbow
    (degrees); shoulder: the wrist point's distance from axis 1.
    """

    matrix: np.ndarray
    manipulability: float
    wrist: float
    elbow_stretched: float
    elbow_folded: float
    shoulder: float


@dataclass(frozen=True)
class MoveCheck:
    """The answer of a move check.

    ok: every sample passed. fraction: the first failing fraction (0 to 1),
    1 when ok. cause: None, "out of reach", "axis limit", "configuration
    change", "singularity" or "axis jump". axis: the axis (1 to 6) of a limit
    or a jump, else None. limit, upper: the limit passed and whether it is
    the upper one (None unless an axis limit). from_configuration: the
    configuration followed; to_configuration: the other one of a
    configuration change or singularity. singularity: None, "wrist", "elbow
    stretched", "elbow folded" or "shoulder". amount: the singularity's
    distance or the axis jump in degrees (None otherwise). fractions (M,)
    and axes (M, 6): the samples from the start to the end or to the failing
    one (not-a-number where out of reach). start_axes, end_axes: where the
    move started and ended (the last sample that passed).
    """

    ok: bool
    fraction: float
    cause: "str | None"
    axis: "int | None"
    limit: "float | None"
    upper: "bool | None"
    from_configuration: int
    to_configuration: int
    singularity: "str | None"
    amount: "float | None"
    fractions: np.ndarray
    axes: np.ndarray
    start_axes: np.ndarray
    end_axes: np.ndarray


def _arm_values(arm: Arm) -> np.ndarray:
    return arm._values()


def _finite(array, name):
    if not np.all(np.isfinite(array)):
        raise ValueError(f"{name}: expected finite numbers")
    return array


def _nonnegative(value, name):
    value = _checks.real(value, name)
    if not (value >= 0.0 and np.isfinite(value)):
        raise ValueError(f"{name}: expected a finite number of at least 0")
    return value


def _positive(value, name):
    value = _checks.real(value, name)
    if not (value > 0.0 and np.isfinite(value)):
        raise ValueError(f"{name}: expected a finite number above 0")
    return value


def _choice(value, name, choices):
    if not isinstance(value, str):
        raise TypeError(f"{name}: expected a str, got {type(value).__name__}")
    if value not in choices:
        raise ValueError(f"{name}: expected one of {', '.join(repr(c) for c in choices)}, got {value!r}")
    return choices[value]


def jacobian(arm: Arm, axes: PoseLike, frame: str = "base") -> Jacobian:
    """The 6x6 Jacobian of the tool pose at six axis angles (degrees), in the
    base frame or the tool frame ("base" or "tool"), with the manipulability
    and the distances to the singular positions.

    >>> arm = Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
    ...           (-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    >>> j = jacobian(arm, (0, -90, 90, 0, 45, 0))
    >>> j.matrix.shape, round(j.wrist, 6)
    ((6, 6), 45.0)
    """
    arm = _arm(arm)
    axes = _finite(_checks.values(axes, "axes", 6, "six axis angles"), "axes")
    code = _choice(frame, "frame", _FRAMES)
    matrix, manipulability, distances, status, reports = _core.jacobian(_arm_values(arm), axes, code)
    _warnings.issue(reports)
    if status == -1:
        raise ValueError("axes: the tool pose is not finite for these values")
    return Jacobian(matrix, manipulability, *distances)


def _options(step, step_angle, wrist, elbow, shoulder, jump_per_length, jump_per_degree, limit_tolerance,
             check_configuration):
    return np.array([
        _positive(step, "step"), _positive(step_angle, "step_angle"), _nonnegative(wrist, "wrist"),
        _nonnegative(elbow, "elbow"), _nonnegative(shoulder, "shoulder"),
        _nonnegative(jump_per_length, "jump_per_length"), _nonnegative(jump_per_degree, "jump_per_degree"),
        _nonnegative(limit_tolerance, "limit_tolerance"),
        1.0 if _checks.flag(check_configuration, "check_configuration") else 0.0])


def _start(start, start_axes, configuration):
    """The start values and configuration (-1 for axes)."""
    if start_axes is not None:
        if start is not None or configuration is not None:
            raise ValueError("start_axes: give either start (with a configuration) or start_axes, not both")
        return _finite(_checks.values(start_axes, "start_axes", 6, "six axis angles"), "start_axes"), -1
    if start is None:
        raise ValueError("start: expected a pose, or start_axes")
    values = _finite(_checks.values(start, "start", 6, "a pose"), "start")
    return values, 0 if configuration is None else _checks.integer(configuration, "configuration", 0, 7)


def _move(values) -> MoveCheck:
    v, first, fractions, axes = values
    failed = v[0] != 1.0
    cause = _CAUSES[int(v[2])]
    limit = cause == "axis limit"
    return MoveCheck(
        ok=not failed, fraction=v[1], cause=cause, axis=int(v[3]) if v[3] else None,
        limit=v[4] if limit else None, upper=bool(v[5]) if limit else None,
        from_configuration=int(v[6]), to_configuration=int(v[7]), singularity=_SINGULARITIES[int(v[8])],
        amount=v[9] if cause in ("singularity", "axis jump") else None,
        fractions=fractions, axes=axes, start_axes=np.array(first), end_axes=np.array(v[10:16]))


def _refusal(start_reached, start_configuration, uncheckable, move, steps, checked=()):
    """The ValueError of a start out of reach or of a move without an answer
    (move: its name), with the moves checked before it as its checked."""
    if not start_reached:
        return ValueError(f"start: configuration {start_configuration} does not reach the start pose")
    reasons = {
        2: f"step {steps[0]:g} and step_angle {steps[1]:g} are too small: the move would take more than 1,000,000 "
           "samples (at steps of 1 and 1 degree it would not)",
        3: "the move cannot be checked: more than 1,000,000 samples even at steps of 1 and 1 degree",
        4: "the move cannot be checked: its target axes give no finite tool pose",
        5: "the start axes give no finite tool pose",
    }
    name = "start_axes" if uncheckable == 5 else move
    reason = reasons.get(uncheckable, "the move cannot be checked: limits that are not numbers or cross")
    error = ValueError(f"{name}: {reason}" if name else reason)
    error.checked = list(checked)
    return error


def check_move(arm: Arm, start: "PoseLike | None", end: PoseLike, kind: str = "linear",
               start_axes: "PoseLike | None" = None, configuration: "int | None" = None, step: float = 1.0, *,
               step_angle: float = 1.0, wrist: float = 0.1, elbow: float = 0.1, shoulder: float = 1.0,
               jump_per_length: float = 10.0, jump_per_degree: float = 10.0, limit_tolerance: float = 1e-9,
               check_configuration: bool = True, end_is_axes: "bool | None" = None) -> MoveCheck:
    """Checks a move of the arm before it runs.

    kind "linear": the tool point along the straight line to the pose end,
    the orientation along the shortest arc; "axis": every axis in proportion
    to the axes end. end_is_axes overrides what end is (a linear move to the
    tool pose of axes, an axis move to the solution of the start
    configuration for a pose). The move starts from start_axes, or from the
    pose start in configuration (default 0). Samples at most step (length)
    and step_angle (degrees) apart are each checked for reach, the limits
    (limit_tolerance degrees), the singular positions (wrist: |A5| below
    wrist degrees; elbow: A3 within elbow degrees of stretched or folded;
    shoulder: the wrist point within shoulder of axis 1), a change of
    configuration and, on linear moves, an axis moving more than
    jump_per_length per length plus jump_per_degree per degree of tool turn
    in one step. A threshold of 0 turns its check off.

    >>> arm = Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
    ...           (-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    >>> check = check_move(arm, (1000, 0, 800, 0, 90, 0), (1000, 0, 660, 0, 90, 0))
    >>> check.ok, check.cause, check.axis, check.limit, round(check.fraction * 140)
    (False, 'axis limit', 2, 35.0, 73)
    """
    arm = _arm(arm)
    code = _choice(kind, "kind", _KINDS)
    values, start_configuration = _start(start, start_axes, configuration)
    is_axes = code == 1 if end_is_axes is None else _checks.flag(end_is_axes, "end_is_axes")
    end = _finite(_checks.values(end, "end", 6, "six axis angles" if is_axes else "a pose"), "end")
    options = _options(step, step_angle, wrist, elbow, shoulder, jump_per_length, jump_per_degree, limit_tolerance,
                       check_configuration)
    status, move, start_reached, reports, uncheckable = _core.check_move(_arm_values(arm), values,
                                                                         start_configuration, code, is_axes, end,
                                                                         options)
    _warnings.issue(reports)
    if move is None:
        raise _refusal(start_reached, start_configuration, uncheckable, "", options)
    return _move(move)


def check_program(arm: Arm, moves: "collections.abc.Sequence[tuple[str, PoseLike] | tuple[str, PoseLike, bool]]",
                  start: "PoseLike | None" = None, start_axes: "PoseLike | None" = None,
                  configuration: "int | None" = None, step: float = 1.0, **thresholds: typing.Any) -> list[MoveCheck]:
    """Checks the moves of a program in order, each from where the one
    before ended, the first from start_axes or the pose start in
    configuration. Each move is (kind, target) or (kind, target,
    target_is_axes), kind "linear" or "axis"; the target is a pose for a
    linear move and axes for an axis move unless target_is_axes says
    otherwise. The thresholds are those of check_move. After a move that
    fails, the next starts from that move's target (its axes, or its pose
    solved in the configuration the move followed); the program stops after a
    failing move whose target is out of reach in that configuration or beyond
    a limit. Returns one MoveCheck per move checked: all of them, or up to the
    one the program stopped after. A move that cannot be checked raises
    ValueError naming it (moves[n]) and why; the error's checked holds the
    MoveChecks of the moves before it. An empty program is refused.
    """
    arm = _arm(arm)
    values, start_configuration = _start(start, start_axes, configuration)
    if isinstance(moves, (str, bytes)) or not isinstance(moves, collections.abc.Sequence):
        raise TypeError(f"moves: expected a sequence of (kind, target), got {type(moves).__name__}")
    if len(moves) == 0:
        raise ValueError("moves: expected at least one move")
    rows = np.zeros((len(moves), 8))
    for n, move in enumerate(moves):
        if not isinstance(move, tuple) or len(move) not in (2, 3):
            raise TypeError(f"moves[{n}]: expected (kind, target) or (kind, target, target_is_axes)")
        code = _choice(move[0], f"moves[{n}] kind", _KINDS)
        is_axes = code == 1 if len(move) == 2 else _checks.flag(move[-1], f"moves[{n}] target_is_axes")
        rows[n, 0] = code
        rows[n, 1] = 1.0 if is_axes else 0.0
        rows[n, 2:] = _finite(_checks.values(move[1], f"moves[{n}] target", 6,
                                             "six axis angles" if is_axes else "a pose"), f"moves[{n}] target")
    known = ("step_angle", "wrist", "elbow", "shoulder", "jump_per_length", "jump_per_degree", "limit_tolerance",
             "check_configuration")
    for name in thresholds:
        if name not in known:
            raise TypeError(f"check_program() got an unexpected keyword argument {name!r}")
    defaults = dict(zip(known, _core.default_move_options()[1:]))
    defaults["check_configuration"] = True
    defaults.update(thresholds)
    options = _options(step, *(defaults[name] for name in known))
    status, checked, start_reached, reports, uncheckable = _core.check_program(_arm_values(arm), values,
                                                                               start_configuration, rows, options)
    _warnings.issue(reports)
    answers = [_move(answer) for answer in checked]
    if status != 0 and status != 1:
        raise _refusal(start_reached, start_configuration, uncheckable, f"moves[{len(answers)}]", options, answers)
    return answers
