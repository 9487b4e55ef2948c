# The compiled part of the package: the toolkit's routines on float64 arrays.
# Each returns its results followed by the texts of the library's reports.
import numpy as np
import numpy.typing as npt

__version__: str

_Array = npt.ArrayLike
_Pose = tuple[float, float, float, float, float, float]

def shift_poses(kind: int, tcp: bool, offset: _Array, base_in_world: _Array,
                poses: _Array) -> tuple[npt.NDArray[np.float64], list[str]]: ...
def base_from_points(origin: _Array, on_x_axis: _Array, in_xy_plane: _Array) -> tuple[_Pose, bool, list[str]]: ...
def best_fit(reference: _Array, measured: _Array, threshold: float, closed_form: bool) -> tuple[
    _Pose, npt.NDArray[np.float64], npt.NDArray[np.float64], bool, bool, bool, bool, list[str]]: ...
def tool_point(flange_poses: _Array) -> tuple[tuple[float, float, float], float, list[str]]: ...
def axis_angles(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array, targets: _Array,
                configuration: int) -> tuple[
    npt.NDArray[np.float64], npt.NDArray[np.bool_], npt.NDArray[np.bool_], list[str]]: ...
def forward(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array,
            axes: _Array) -> tuple[npt.NDArray[np.float64], list[str]]: ...
def all_axis_angles(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array,
                    targets: _Array) -> tuple[
    npt.NDArray[np.float64], npt.NDArray[np.bool_], npt.NDArray[np.bool_], list[str]]: ...
def nearest_axis_angles(lengths: _Array, upper_limits: _Array, lower_limits: _Array, frames: _Array,
                        target: _Array, current_axes: _Array, turns: bool) -> tuple[
    bool, npt.NDArray[np.float64], int, list[str]]: ...
