"""Every function against the C++ results of the golden table: the shifts
bit for bit for one pose and for an (N, 6) array, with one warning per
report; the other routines on the numbers their C++ routine gives."""

import numpy as np
import pytest

import vantrel
from conftest import bits

SHIFTS = [
    ("ShiftInBase/0", vantrel.shift_in_base, False),
    ("ShiftInBase/1", vantrel.shift_in_base, True),
    ("ShiftInTool/0", vantrel.shift_in_tool, False),
    ("ShiftInTool/1", vantrel.shift_in_tool, True),
    ("ShiftInWorld/0", vantrel.shift_in_world, False),
    ("ShiftInWorld/1", vantrel.shift_in_world, True),
]


def _call(function, row, poses, tcp):
    """The golden inputs are the offset (after the base for the world shift),
    then the pose."""
    if function is vantrel.shift_in_world:
        return function(poses, row.inputs[6:12], row.inputs[0:6], tcp=tcp)
    return function(poses, row.inputs[0:6], tcp=tcp)


@pytest.mark.parametrize("name, function, tcp", SHIFTS, ids=[s[0] for s in SHIFTS])
def test_shifts_bit_for_bit(golden, recorded, name, function, tcp):
    rows = golden(name)
    for number, row in enumerate(rows):
        with recorded:
            single = _call(function, row, row.inputs[-6:], tcp)
        assert isinstance(single, vantrel.Pose)
        assert bits(single) == bits(row.outputs), f"{name} row {number}"
        assert len(recorded.texts()) == row.reports, f"{name} row {number}: {recorded.texts()}"

    # Rows that share one offset (and base) go through one list call.
    groups = {}
    for row in rows:
        groups.setdefault(tuple(bits(row.inputs[:-6])), []).append(row)
    for group in groups.values():
        poses = np.array([row.inputs[-6:] for row in group])
        untouched = poses.copy()
        with recorded:
            shifted = _call(function, group[0], poses, tcp)
        assert shifted.shape == poses.shape and shifted.dtype == np.float64
        assert [bits(p) for p in shifted] == [bits(row.outputs) for row in group], name
        assert len(recorded.texts()) == sum(row.reports for row in group), name
        assert bits(poses.ravel()) == bits(untouched.ravel()), "the input array is not changed"


def test_base_from_points(golden, recorded):
    for number, row in enumerate(golden("VBInterface")):
        origin, on_x_axis, in_xy_plane = row.inputs[0:6], row.inputs[6:12], row.inputs[12:18]
        with recorded:
            frame = vantrel.base_from_points(origin, on_x_axis, in_xy_plane)
        assert bits(frame.base) == bits(row.outputs), f"row {number}"
        library_reports = [t for t in recorded.texts() if not t.startswith("the three points")]
        assert len(library_reports) == row.reports, f"row {number}: {recorded.texts()}"
        assert frame.degenerate == any(t.startswith("the three points") for t in recorded.texts())


def test_best_fit_of_four_pairs(golden, recorded):
    for number, row in enumerate(golden("BestFitFromFourPoints")):
        reference = np.reshape(row.inputs[0:12], (4, 3))
        measured = np.reshape(row.inputs[12:24], (4, 3))
        with recorded:
            fit = vantrel.best_fit(reference, measured, threshold=row.inputs[24])
        assert bits(fit.pose) == bits(row.outputs[0:6]), f"row {number}"
        assert fit.degenerate_start == (row.outputs[6] != 0), f"row {number}"
        assert len(recorded.texts()) == row.reports, f"row {number}"
        # The library's verdict over the pairs it fitted holds over the pairs
        # as given whenever the start used them unshifted.
        if not fit.skipped_first_pair:
            assert fit.within_threshold == (row.outputs[7] == 0), f"row {number}"


def test_tool_point(golden, recorded):
    for number, row in enumerate(golden("ToolPointFromFourPoses")):
        with recorded:
            result = vantrel.tool_point(np.reshape(row.inputs, (4, 6)))
        assert bits(result.point) == bits(row.outputs[0:3]), f"row {number}"
        assert bits([result.quality]) == bits(row.outputs[3:4]), f"row {number}"
        assert result.determined == (row.outputs[3] != -1.0)
        assert len(recorded.texts()) == row.reports, f"row {number}"


def test_axis_angles(golden, recorded):
    for number, row in enumerate(golden("AxisAnglesFromPose")):
        v = row.inputs
        arm = vantrel.Arm(*v[0:6], upper_limits=v[7:13], lower_limits=v[14:20], root=v[20:26], base=v[26:32],
                          tool=v[32:38])
        with recorded:
            # v[45], the row's axis signs, is not read by the routine.
            result = vantrel.axis_angles(arm, v[38:44], configuration=int(v[44]))
        assert result.reachable == (row.outputs[6] == 1.0), f"row {number}"
        if result.reachable:
            assert bits(result.axes) == bits(row.outputs[0:6]), f"row {number}"
        else:
            assert np.isnan(result.axes).all()
        assert len(recorded.texts()) == row.reports, f"row {number}"
