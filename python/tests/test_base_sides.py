"""Points taught on the wrong side of their axis, and poses given twice to the
tool point, through every door: the command-line tool names them by label
(a warning, status 3 with --strict) or refuses an ambiguous sense (status
1), the package warns or answers determined=False, the C functions answer 1
or -1 with the report that names them. The tool and the C library are taken
where VANTREL_CLI and VANTREL_LIBRARY name them."""

import ctypes
import subprocess
import warnings

import numpy as np
import pytest

import vantrel
from test_base_doors import CLI, LIBRARY, needs_cli, needs_library, points_file, run_cli, through_c

ORIGIN = (0.0, 0.0, 0.0)
AHEAD = [(100.0, 0.0, 0.0), (200.0, 0.0, 0.0), (300.0, 0.0, 0.0)]
ABOVE = [(0.0, 100.0, 0.0), (50.0, 100.0, 0.0), (120.0, 80.0, 0.0)]

# name: points on X, points in XY, status of the C function, report codes,
# labels the tool names (None: refused as ambiguous), the package's sides.
CASES = {
    "every point on its side": (AHEAD, ABOVE, 0, [], [], [1] * 6),
    "X4 behind the origin": (AHEAD + [(-50.0, 0.0, 0.0)], ABOVE, 1, [690], ["X4"], [1, 1, 1, -1, 1, 1, 1]),
    "Y2 on the negative Y side": (AHEAD, [ABOVE[0], (40.0, -30.0, 0.0), ABOVE[2]], 1, [691], ["Y2"],
                                  [1, 1, 1, 1, -1, 1]),
    "two ahead, one far behind": ([(100.0, 0.0, 0.0), (200.0, 0.0, 0.0), (-350.0, 0.0, 0.0)], ABOVE[:1], -1, [693],
                                  None, [-1, -1, 1, 1]),
    "one ahead, one behind": ([(100.0, 0.0, 0.0), (-100.0, 0.1, 0.0)], ABOVE[:1], -1, [693], None, [-1, 1, 1]),
    "XY points on both sides": (AHEAD[:2], [(0.0, 100.0, 0.0), (0.0, -100.0, 0.0)], -1, [694], None, [1, 1, 1, -1]),
}


def c_reports(call):
    """The status of call() and the codes the library reported meanwhile."""
    library = ctypes.CDLL(LIBRARY)
    codes = []
    handler_type = ctypes.CFUNCTYPE(None, ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p)
    handler = handler_type(lambda code, text, context: codes.append(code))
    library.VantrelSetReportHandler.argtypes = [handler_type, ctypes.c_void_p]
    library.VantrelSetReportHandler(handler, None)
    try:
        status = call()
    finally:
        library.VantrelSetReportHandler(handler_type(), None)
    return status, codes


@pytest.mark.parametrize("case", sorted(CASES))
def test_the_package_names_the_side_of_every_point(case):
    on_x, in_xy, status, _, labels, sides = CASES[case]
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        frame = vantrel.base_from_points(ORIGIN, on_x, in_xy)
    texts = [str(w.message) for w in caught if issubclass(w.category, vantrel.VantrelWarning)]
    assert frame.sides.tolist() == sides
    assert frame.determined == (status >= 0)
    if labels is None:
        assert any("the sense of the" in t and "is ambiguous" in t for t in texts), texts
    elif labels:
        row = int(labels[0][1:]) - 1
        name = "on_x_axis" if labels[0][0] == "X" else "in_xy_plane"
        assert any(t.startswith("taught on the wrong side: " + f"{name}[{row}] lies") for t in texts), texts
    else:
        assert texts == []
    if status >= 0:
        # The residuals are zero either way: only the sides show the error.
        assert frame.max < 1e-9 and abs(frame.base.a) < 1e-9


@needs_library
@pytest.mark.parametrize("case", sorted(CASES))
def test_the_c_function_answers_with_a_caveat_or_refuses_with_the_report(case):
    on_x, in_xy, status, codes, _, _ = CASES[case]
    got, reported = c_reports(lambda: through_c(ORIGIN, on_x, in_xy)["status"])
    assert got == status
    assert reported == codes


@needs_cli
@pytest.mark.parametrize("case", sorted(CASES))
def test_the_tool_names_the_labels_or_refuses(case, tmp_path):
    on_x, in_xy, _, _, labels, _ = CASES[case]
    path = points_file(tmp_path, ORIGIN, on_x, in_xy)
    done, strict = run_cli("--points", path), run_cli("--points", path, "--strict")
    if labels is None:
        assert (done.returncode, strict.returncode, done.stdout) == (1, 1, "")
        assert "lie on both sides of" in done.stderr and "is ambiguous" in done.stderr
    elif labels:
        assert (done.returncode, strict.returncode) == (0, 3)
        assert f"taught on the wrong side: {labels[0]} lies" in done.stderr
        assert labels[0] + " " in done.stdout and "WRONG SIDE" in done.stdout
    else:
        assert (done.returncode, strict.returncode, done.stderr) == (0, 0, "")


@needs_cli
def test_the_tool_counts_in_the_singular_and_shows_a_figure_apart_from_its_limit(tmp_path):
    path = points_file(tmp_path, ORIGIN, [(100.0, 0.0, 0.0)], [(30.0, 100.0, 0.0), (170.0, 80.0, 0.0000001)])
    done = run_cli("--points", path, "--squareness", "0")
    assert done.stdout.startswith("base from 1 point on X and 2 in XY\n")
    assert "off by 0.00000004 degrees (more than 0.00000000)" in done.stderr, done.stderr
    spread = run_cli("--points", path, "--poor-spread", "36.5699")
    assert "spread only 36.5697 degrees from the X line (below 36.5699)" in spread.stderr, spread.stderr


# Four poses touching (500, 0, 0) with a tip 100 along the flange's z axis,
# the fourth given again as the fifth.
POSES = [(500, 0, -100, 0, 0, 0), (450, 0, -86.60254037844386, 0, 30, 0), (500, 50, -86.60254037844386, 0, 0, 30),
         (500, -50, -86.60254037844386, 90, 30, 0), (500, -50, -86.60254037844386, 90, 30, 0)]


def test_the_package_warns_about_a_pose_given_twice_and_refuses_a_spread_beyond_180():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = vantrel.tool_point(POSES)
    texts = [str(w.message) for w in caught]
    assert result.determined
    assert any("flange_poses[4] repeats flange_poses[3]" in t for t in texts), texts
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        vantrel.tool_point(POSES[:4])
    assert caught == []
    for bad in (180.5, 1e9, -1.0, float("nan")):
        with pytest.raises(ValueError, match="poor_spread: expected an angle from 0 to 180"):
            vantrel.tool_point(POSES, poor_spread=bad)


@needs_library
def test_the_c_function_answers_a_pose_given_twice_with_a_caveat():
    library = ctypes.CDLL(LIBRARY)
    pointer = ctypes.POINTER(ctypes.c_double)
    function = library.VantrelToolPointReport
    function.argtypes = [ctypes.c_int, pointer, ctypes.c_double] + [pointer] * 6
    function.restype = ctypes.c_int
    poses = np.ascontiguousarray(POSES, dtype=np.float64)
    outputs = [np.zeros(size) for size in (3, 3, 32, 4 * len(POSES), len(POSES), 9)]

    def call(count, spread):
        return function(count, poses.ctypes.data_as(pointer), spread,
                        *(o.ctypes.data_as(pointer) for o in outputs))

    assert c_reports(lambda: call(5, 15.0)) == (1, [695])
    assert c_reports(lambda: call(4, 15.0)) == (0, [])
    assert c_reports(lambda: call(5, 1e9))[0] == -2


@needs_cli
def test_the_tool_names_a_pose_given_twice_and_takes_the_spreads_the_package_takes(tmp_path):
    path = tmp_path / "poses.csv"
    path.write_text("".join(f"P{k + 1}," + ",".join(repr(float(v)) for v in pose) + "\n"
                            for k, pose in enumerate(POSES)), encoding="ascii")
    done = subprocess.run([CLI, "tool-point", str(path)], capture_output=True, text=True, timeout=60)
    strict = subprocess.run([CLI, "--strict", "tool-point", str(path)], capture_output=True, text=True, timeout=60)
    assert (done.returncode, strict.returncode) == (0, 3)
    assert "poses given twice" in done.stderr and "P5 repeats P4" in done.stderr
    for spread, status in (("180", 0), ("180.5", 2), ("1e9", 2)):
        run = subprocess.run([CLI, "tool-point", str(path), "--poor-spread", spread], capture_output=True, text=True,
                             timeout=60)
        assert run.returncode == status, (spread, run.stderr)
