# The compiled part of the package: the toolkit's routines on float64 arrays.
# Each returns its results followed by the library's reports: (code, English
# text, German text, row or None).
import numpy as np
import numpy.typing as npt

__version__: str

_Array = npt.ArrayLike
_Pose = tuple[float, float, float, float, float, float]
_Report = tuple[int, str, str, int | None]

def shift_poses(kind: int, tcp: bool, offset: _Array, base_in_world: _Array,
                poses: _Array) -> tuple[npt.NDArray[np.float64], list[_Report]]: ...
def base_from_points(origin: _Array, on_x_axis: _Array, in_xy_plane: _Array) -> tuple[_Pose, bool, list[_Report]]: ...
def fit_method(name: str) -> tuple[str, int] | None: ...
def best_fit(reference: _Array, measured: _Array, threshold: float, method: str) -> tuple[
    _Pose, npt.NDArray[np.float64], npt.NDArray[np.float64], bool, bool, bool, bool, list[_Report]]: ...
def tool_point(flange_poses: _Array) -> tuple[tuple[float, float, float], float, list[_Report]]: ...
def axis_angles(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array, targets: _Array,
                configuration: int, axis_signs: int) -> tuple[
    npt.NDArray[np.float64], npt.NDArray[np.bool_], npt.NDArray[np.bool_], list[_Report]]: ...
def forward(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array,
            axes: _Array) -> tuple[npt.NDArray[np.float64], list[_Report]]: ...
def all_axis_angles(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array,
                    targets: _Array) -> tuple[
    npt.NDArray[np.float64], npt.NDArray[np.bool_], npt.NDArray[np.bool_], list[_Report]]: ...
def nearest_axis_angles(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array,
                        target: _Array, current_axes: _Array, turns: bool) -> tuple[
    bool, npt.NDArray[np.float64], int, list[_Report]]: ...
