"""Hand-eye calibration: where the camera sits relative to the robot and
where its target sits, from robot poses and the camera's views of the target.

Every transform "A in B" maps coordinates given in A to coordinates in B.
The robot poses are "flange in base", the views "target in camera"."""

import math
from collections.abc import Sequence
from typing import Any, NamedTuple, Optional

import numpy as np
import numpy.typing as npt

from . import _checks, _core, _warnings
from ._types import Pose, PosesLike

_MOUNTS = ("hand", "fixed")
_FORMS = ("rotation-vector", "quaternion", "matrix")
_BAD = -2
_LARGEST_LENGTH = 1e12  # the library's cap on lengths, scale and weight
_MOST_POSES = 1_000_000  # as the C functions and the tool
# A refused row in the package's 0-based numbering, by report number.
_ROW_FAULTS = {
    443: "the pose is not finite or a length exceeds 1e12",
    445: "the view is no pose in form {form!r}",
    678: "the view's translation times scale exceeds 1e12",
}


class FreeDirection(NamedTuple):
    """A direction the motions do not determine.

    name: what is undetermined ("the translation along the common axis is
    undetermined").
    camera_axis: unit axis (3,) in the camera's reference (the flange for a
    camera on the flange, the base for a fixed camera) along which the
    camera may move...
    target_axis: ...while the target moves by the same length along this
    unit axis in the target's reference (base, or flange), without changing
    any residual.
    fixed_by_value: True when axis_value fixed the camera's coordinate
    along camera_axis."""

    name: str
    camera_axis: np.ndarray
    target_axis: np.ndarray
    fixed_by_value: bool


class HandEye(NamedTuple):
    """The result of :func:`hand_eye` and :func:`robot_world_hand_eye`.

    camera: camera in flange (mount "hand") or camera in base ("fixed").
    target: target in base ("hand") or target in flange ("fixed").
    camera_direction, target_direction: those names, "camera in flange" ...
    residuals: per given pose (shape (N, 2)) the length and the degrees by
    which the target seen through the camera misses the fitted target.
    rejected: the 0-based rows rejected as outliers (not used in the fit).
    rms_length, rms_degrees, max_length, max_degrees: over the poses used.
    sigma: the 1 sigma of camera x..c (row 0) and target x..c (row 1),
    shape (2, 6), lengths and degrees; infinite for a coordinate the
    motions leave free.
    undetermined: the directions the motions leave free (FreeDirection),
    empty when none.
    condition: of the fit's normal matrix, 1 ideal, large when some
    combination is barely determined.
    axis_spread_degrees: how far the rotation axes of the motions spread.
    rotation_weight: the length per radian the cost weighted rotations by.
    cost, iterations: the cost at the result, the refinement's iterations.
    status: 0 answered, 1 answered with caveats, -1 no answer (values
    not-a-number).
    caveats: their stable names ("parallel-axes", "weak-motion",
    "outliers-rejected", "not-converged", "implausible-residuals",
    "quaternion-normalised", "pure-translations")."""

    camera: Pose
    target: Pose
    camera_direction: str
    target_direction: str
    residuals: np.ndarray
    rejected: tuple[int, ...]
    rms_length: float
    rms_degrees: float
    max_length: float
    max_degrees: float
    sigma: np.ndarray
    undetermined: tuple[FreeDirection, ...]
    condition: float
    axis_spread_degrees: float
    rotation_weight: float
    cost: float
    iterations: int
    status: int
    caveats: tuple[str, ...]


def _choice(value: Any, name: str, choices: Sequence[str]) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name}: expected one of {', '.join(choices)}, got {type(value).__name__}")
    if value not in choices:
        raise ValueError(f"{name}: expected one of {', '.join(choices)}, got {value[:40]!r}")
    return value


def _length_or_zero(value: Any, name: str, positive: bool = False, capped: bool = False) -> float:
    number = _checks.real(value, name)
    if (not math.isfinite(number) or number < 0.0 or (positive and number == 0.0)
            or (capped and number > _LARGEST_LENGTH)):
        least = "above 0" if positive else "of at least 0"
        most = " and at most 1e12" if capped else ""
        raise ValueError(f"{name}: expected a finite number {least}{most}, got {number}")
    return number


def _refusal(report: Any, form: str) -> ValueError:
    code, text, _, row = report
    name = "robot_poses" if code == 443 else "camera_poses"
    if row is None:
        return ValueError(text)
    fault = _ROW_FAULTS.get(code)
    return ValueError(f"{name}: row {row}: {fault.format(form=form) if fault else text}")


def _views(camera_poses: Any, form: str, count: int) -> npt.NDArray[np.float64]:
    if form == "matrix":
        views = _checks.matrices(camera_poses, "camera_poses")
        if views.ndim != 3 or len(views) != count:
            raise ValueError(f"camera_poses: expected an array of shape ({count}, 4, 4) (form 'matrix'), "
                             f"got shape {views.shape}")
    else:
        width = 6 if form == "rotation-vector" else 7
        views = _checks.rows(camera_poses, "camera_poses", width, f"views in form {form!r}")
        if len(views) != count:
            raise ValueError(f"camera_poses: expected {count} views, one per robot pose, got {len(views)}")
    return views.reshape(-1)


def _calibrate(robot_world: bool, robot_poses: PosesLike, camera_poses: Any, mount: str, form: str,
               scale: float, axis_value: Optional[float], rotation_weight: float, outlier_length: float,
               outlier_degrees: float) -> HandEye:
    mount = _choice(mount, "mount", _MOUNTS)
    form = _choice(form, "form", _FORMS)
    poses = _checks.rows(robot_poses, "robot_poses", 6, "poses, flange in base")
    if len(poses) < 3:
        raise ValueError(f"robot_poses: at least 3 poses are needed, got {len(poses)}")
    if len(poses) > _MOST_POSES:
        raise ValueError(f"robot_poses: at most 1,000,000 poses can be calibrated, got {len(poses)}")
    views = _views(camera_poses, form, len(poses))
    scale = _length_or_zero(scale, "scale", positive=True, capped=True)
    has_axis_value = axis_value is not None
    value = 0.0 if axis_value is None else _checks.real(axis_value, "axis_value")
    if not math.isfinite(value) or abs(value) > _LARGEST_LENGTH:
        raise ValueError(f"axis_value: expected a finite number or None, at most 1e12 in size, got {value}")
    weight = _length_or_zero(rotation_weight, "rotation_weight", capped=True)
    length = _length_or_zero(outlier_length, "outlier_length")
    degrees = _length_or_zero(outlier_degrees, "outlier_degrees")
    r = _core.hand_eye(robot_world, poses, views, form, mount == "fixed", scale, has_axis_value, value, weight,
                       length, degrees)
    if r["status"] == _BAD:
        raise _refusal(r["reports"][0], form)
    _warnings.issue(r["reports"], stacklevel=4)
    free = tuple(FreeDirection(name, np.array(camera_axis), np.array(target_axis), fixed)
                 for name, camera_axis, target_axis, fixed in r["undetermined"])
    return HandEye(Pose(*r["camera"]), Pose(*r["target"]), r["camera_direction"], r["target_direction"],
                   r["residuals"], tuple(r["rejected"]), r["rms_length"], r["rms_degrees"], r["max_length"],
                   r["max_degrees"], r["sigma"].reshape(2, 6), free, r["condition"], r["axis_spread_degrees"],
                   r["rotation_weight"], r["cost"], r["iterations"], r["status"], tuple(r["caveats"]))


def hand_eye(robot_poses: PosesLike, camera_poses: Any, mount: str = "hand", form: str = "rotation-vector", *,
             scale: float = 1.0, axis_value: Optional[float] = None, rotation_weight: float = 0.0,
             outlier_length: float = 0.0, outlier_degrees: float = 0.0) -> HandEye:
    """Hand-eye calibration, AX = XB: the camera from the motions between
    the poses, then camera and target refined together to the least-squares
    optimum over all poses.

    robot_poses: shape (N, 6), N >= 3, flange in base (the library's poses).
    camera_poses: the camera's N views of the target, target in camera, by
    form: "rotation-vector" (N, 6) rows x, y, z, rx, ry, rz with the rotation
    vector in radians (a pose estimate's tvec and rvec); "quaternion" (N, 7)
    rows x, y, z, w, qx, qy, qz; "matrix" (N, 4, 4).
    mount: "hand", the camera on the flange (camera in flange, target in
    base), or "fixed", the camera fixed and the target on the flange (camera
    in base, target in flange).
    scale: multiplies the views' translations into the poses' length unit
    (1000 for views in metres against poses in millimetres); above 0, at
    most 1e12.
    axis_value: when every rotation is about parallel axes, the camera's
    coordinate along that axis (in the flange or the base), which such
    motions leave undetermined; None: not given. Given for rotations that
    are not about parallel axes, it is not used, with a VantrelWarning.
    rotation_weight: the length per radian weighting rotation residuals in
    the cost, at most 1e12; 0: the root mean square camera-to-target
    distance.
    outlier_length, outlier_degrees: reject the worst pose beyond either,
    one at a time, and fit again; 0: off.

    Returns a HandEye. Caveats (parallel axes, weak motions, rejected
    outliers, residuals too large for a real calibration, ...) and no answer
    (pure translations) come with a VantrelWarning each; more than 1,000,000
    poses, a view that is no pose in its form, a value that is not finite, a
    length beyond 1e12 or a setting out of range raises ValueError, naming
    the 0-based row of a refused pose or view.
    """
    return _calibrate(False, robot_poses, camera_poses, mount, form, scale, axis_value, rotation_weight,
                      outlier_length, outlier_degrees)


def robot_world_hand_eye(robot_poses: PosesLike, camera_poses: Any, mount: str = "hand",
                         form: str = "rotation-vector", *, scale: float = 1.0, axis_value: Optional[float] = None,
                         rotation_weight: float = 0.0, outlier_length: float = 0.0,
                         outlier_degrees: float = 0.0) -> HandEye:
    """Robot-world and hand-eye calibration together, AX = ZB: camera and
    target from one simultaneous start, then the refinement of
    :func:`hand_eye`; the same arguments, the same result and optimum."""
    return _calibrate(True, robot_poses, camera_poses, mount, form, scale, axis_value, rotation_weight,
                      outlier_length, outlier_degrees)
