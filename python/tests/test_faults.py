"""Results that are no answer are never reported as one."""

import math
import os
import subprocess
import warnings

import pytest

import vantrel
from conftest import EXAMPLE_ARM

CLI = os.environ.get("VANTREL_CLI")


@pytest.mark.parametrize("poses", [
    [(math.nan, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 30), (0, 0, 0, 0, 30, 0), (1, 2, 3, 30, 20, 0)],
    [(1e308, 0, 0, 0, 0, 0), (-1e308, 0, 0, 0, 0, 30), (1e308, 0, 0, 0, 30, 0), (1, 2, 3, 30, 20, 0)],
    [(0, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 30), (0, 0, 0, 0, 30, 0), (1, 2, math.inf, 30, 20, 0)],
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
