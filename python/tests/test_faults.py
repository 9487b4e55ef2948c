"""Results that are no answer are never reported as one."""

import math
import os
import signal
import subprocess
import sys
import time
import warnings

import numpy as np
import pytest

import vantrel
from conftest import EXAMPLE_ARM

CLI = os.environ.get("VANTREL_CLI")


@pytest.mark.parametrize("poses", [
    [(math.nan, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 30), (0, 0, 0, 0, 30, 0), (1, 2, 3, 30, 20, 0)],
    [(0, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 30), (0, 0, 0, 0, 30, 0), (1, 2, math.inf, 30, 20, 0)],
])
def test_tool_point_of_poses_that_are_not_finite_is_refused(poses):
    with pytest.raises(ValueError, match="not finite"):
        vantrel.tool_point(poses)


@pytest.mark.parametrize("poses", [
    [(1e308, 0, 0, 0, 0, 0), (-1e308, 0, 0, 0, 0, 30), (1e308, 0, 0, 0, 30, 0), (1, 2, 3, 30, 20, 0)],
])
def test_tool_point_that_is_not_finite_is_not_determined(poses):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        result = vantrel.tool_point(poses)
    assert not (math.isfinite(result.quality) and all(math.isfinite(v) for v in result.point))
    assert result.determined is False
    assert "the flange poses give no finite tool point" in [str(w.message) for w in caught]


def test_finite_tool_point_stays_determined():
    poses = [(500, 0, -100, 0, 0, 0), (450, 0, -86.60254037844386, 0, 30, 0),
             (500, 50, -86.60254037844386, 0, 0, 30), (500, -50, -86.60254037844386, 90, 30, 0)]
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert vantrel.tool_point(poses).determined is True


with open(EXAMPLE_ARM, "rb") as _arm_file:
    ARM_BYTES = _arm_file.read()


def _replaced(old, new):
    assert old in ARM_BYTES
    return ARM_BYTES.replace(old, new, 1)


# The arm files of both readers: the package's Arm.from_json and the tool's
# reader must take or refuse each one alike.
ARM_DOCUMENTS = [
    # name, file bytes, taken
    ("the example", ARM_BYTES, True),
    ("byte order mark", b"\xef\xbb\xbf" + ARM_BYTES, True),
    ("duplicate key", _replaced(b'"shoulderOffset": 150.0,', b'"shoulderOffset": 1.0, "shoulderOffset": 150.0,'),
     False),
    ("duplicate section", ARM_BYTES.rstrip()[:-1] + b', "limits": {}}', False),
    ("1e-400", _replaced(b"150.0", b"1e-400"), False),
    ("0e-400", _replaced(b"150.0", b"0e-400"), True),
    ("1e400", _replaced(b"150.0", b"1e400"), False),
    ("huge integer", _replaced(b"150.0", b"1" + b"0" * 400), False),
    ("NaN", _replaced(b"150.0", b"NaN"), False),
    ("-Infinity limit", _replaced(b"-185.0", b"-Infinity"), False),
    ("deep nesting", b'{"geometry": ' + b"[" * 100000 + b"]" * 100000 + b"}", False),
]


@pytest.mark.parametrize("name, data, taken", ARM_DOCUMENTS, ids=[case[0] for case in ARM_DOCUMENTS])
def test_arm_readers_agree(tmp_path, name, data, taken):
    path = tmp_path / "arm.json"
    path.write_bytes(data)
    for source in (lambda: str(path), lambda: open(path, encoding="utf-8"), lambda: open(path, "rb")):
        opened = source()
        try:
            if taken:
                assert vantrel.Arm.from_json(opened).shoulder_offset in (150.0, 0.0)
            else:
                with pytest.raises(ValueError):
                    vantrel.Arm.from_json(opened)
        finally:
            if not isinstance(opened, str):
                opened.close()
    if CLI:
        done = subprocess.run([CLI, "axis-angles", str(path), "--target", "1000,0,800,0,90,0"], capture_output=True,
                              text=True, timeout=60)
        assert done.returncode == (0 if taken else 2), done.stderr


@pytest.mark.parametrize("field, value", [
    ("shoulder_offset", math.nan), ("forearm_length", math.inf), ("upper_limits", (math.inf,) * 6),
    ("lower_limits", (0, 0, 0, 0, 0, -math.inf)), ("tool", (0, 0, math.nan, 0, 0, 0)), ("root", (math.inf,) * 6),
])
def test_arm_refuses_values_that_are_not_finite(field, value):
    fields = dict(shoulder_offset=150, upper_arm_length=600, forearm_offset=115, forearm_length=620,
                  flange_distance=100, shoulder_height=450, upper_limits=(185, 35, 154, 350, 130, 350),
                  lower_limits=(-185, -155, -130, -350, -130, -350))
    fields[field] = value
    with pytest.raises(ValueError, match=f"^{field}: expected"):
        vantrel.Arm(**fields)


STOPPED_CALL = """
import sys, time
import numpy as np
import vantrel
rng = np.random.default_rng(1)
if sys.argv[1] == "shift":
    poses = rng.uniform(-100, 100, (1_000_000, 6))
    call = lambda: vantrel.shift_in_base(poses, (1, 2, 3, 4, 5, 6))
else:
    reference = rng.uniform(-1000, 1000, (150_000, 3))
    call = lambda: vantrel.best_fit(reference, reference + 1)
call()
begin = time.monotonic()
call()
print(time.monotonic() - begin, flush=True)
for _ in range(50):
    begin = time.monotonic()
    try:
        call()
    except KeyboardInterrupt:
        print("stopped", time.monotonic() - begin, flush=True)
        break
"""


@pytest.mark.parametrize("which", ["shift", "fit"])
def test_ctrl_c_stops_a_long_call(which):
    child = subprocess.Popen([sys.executable, "-c", STOPPED_CALL, which], stdout=subprocess.PIPE, text=True)
    try:
        whole = float(child.stdout.readline())
        # Inside the calls that follow the first, which took `whole` seconds.
        time.sleep(whole / 4)
        child.send_signal(signal.SIGINT)
        word, stopped_after = child.stdout.readline().split()
        assert child.wait(timeout=60) == 0
    finally:
        child.kill()
        child.stdout.close()
    assert word == "stopped"
    assert float(stopped_after) < 0.75 * whole, f"stopped after {stopped_after} s of a {whole} s call"


def test_shift_reports_name_their_row():
    poses = np.zeros((5, 6))
    poses[1, 3] = poses[4, 5] = math.nan
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        shifted = vantrel.shift_in_base(poses, (1, 2, 3, 0, 0, 0))
        single = vantrel.shift_in_base(poses[4], (1, 2, 3, 0, 0, 0))
    assert [(w.message.original, w.message.row) for w in caught] == [
        ("Error [::Frame(Matrix)]: Matrix nicht orthogonal", 1),
        ("Error [::Frame(Matrix)]: Matrix nicht orthogonal", 4),
        ("Error [::Frame(Matrix)]: Matrix nicht orthogonal", None)]
    assert np.array_equal(shifted[4], np.array(single), equal_nan=True)


def test_results_holding_arrays_compare_as_a_whole():
    reference = [(0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 100)]
    moved = [(x + 1, y, z) for x, y, z in reference]
    fit = vantrel.best_fit(reference, moved)
    assert fit == vantrel.best_fit(reference, moved)
    assert not fit != vantrel.best_fit(reference, moved)
    assert fit != vantrel.best_fit(reference, reference)
    assert fit != fit._replace(after=fit.after[:3])
    poses = [(500, 0, -100, 0, 0, 0), (450, 0, -86.60254037844386, 0, 30, 0),
             (500, 50, -86.60254037844386, 0, 0, 30), (500, -50, -86.60254037844386, 90, 30, 0)]
    assert vantrel.tool_point(poses) == vantrel.tool_point(poses)
    arm = vantrel.Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
                      (-185, -155, -130, -350, -130, -350))
    targets = np.array([(1000, 0, 800, 0, 90, 0), (900, 100, 700, 0, 90, 0)])
    assert vantrel.axis_angles(arm, targets) == vantrel.axis_angles(arm, targets)
    assert vantrel.axis_angles(arm, targets) != vantrel.axis_angles(arm, targets[::-1])
    assert vantrel.all_axis_angles(arm, targets[0]) == vantrel.all_axis_angles(arm, targets[0])


def test_axis_signs_is_gone():
    arm = vantrel.Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
                      (-185, -155, -130, -350, -130, -350))
    with pytest.raises(TypeError):
        vantrel.axis_angles(arm, (1000, 0, 800, 0, 90, 0), axis_signs=1)  # type: ignore[call-arg]


def test_arm_reports_name_their_row():
    arm = vantrel.Arm(150, 600, 115, 620, 100, 450, (185, 35, 154, 350, 130, 350),
                      (-185, -155, -130, -350, -130, -350))
    targets = np.array([(1000, 0, 800, 0, 90, 0), (1000, 0, 800, math.nan, 90, 0), (900, 0, 800, 0, 90, 0)])
    calls = [
        lambda rows: vantrel.axis_angles(arm, rows),
        lambda rows: vantrel.all_axis_angles(arm, rows),
    ]
    for call in calls:
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            call(targets)
        rows = [w.message.row for w in caught]
        assert rows and all(row == 1 for row in rows), rows
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            call(targets[1])
        assert caught and all(w.message.row is None for w in caught)
