"""The tool point from four or more poses and its report: the least-squares
optimum and its residuals against an own computation with numpy, an honest
1-sigma over many noisy cells, and the answers that are refused or flagged."""

import json
import math
import os
import subprocess
import warnings

import numpy as np
import pytest

import vantrel

DEGREES = 3.141592654 * 0.005555555555555556
ANGLES = [(0, 180, 0), (20, 160, 10), (-25, 165, -15), (40, 150, 0), (-10, 145, 20), (60, 170, -25),
          (-45, 155, 10), (10, 175, 30)]


def rotation(a, b, c):
    """R = Rz(A)·Ry(B)·Rx(C), angles in degrees."""
    a, b, c = a * DEGREES, b * DEGREES, c * DEGREES
    rz = np.array([[math.cos(a), -math.sin(a), 0], [math.sin(a), math.cos(a), 0], [0, 0, 1]])
    ry = np.array([[math.cos(b), 0, math.sin(b)], [0, 1, 0], [-math.sin(b), 0, math.cos(b)]])
    rx = np.array([[1, 0, 0], [0, math.cos(c), -math.sin(c)], [0, math.sin(c), math.cos(c)]])
    return rz @ ry @ rx


def poses_touching(angles, tip, fixed, noise=None):
    poses = []
    for k, (a, b, c) in enumerate(angles):
        position = np.array(fixed) - rotation(a, b, c) @ np.array(tip)
        if noise is not None:
            position = position + noise[k]
        poses.append((*position, a, b, c))
    return np.array(poses)


def least_squares(poses):
    """The optimum of R_i·t + p_i = f over all poses, solved by numpy."""
    rows, rhs = [], []
    for x, y, z, a, b, c in poses:
        rows.append(np.hstack([rotation(a, b, c), -np.eye(3)]))
        rhs.append(-np.array([x, y, z]))
    solution = np.linalg.lstsq(np.vstack(rows), np.hstack(rhs), rcond=None)[0]
    return solution[:3], solution[3:]


@pytest.mark.parametrize("count", [5, 8])
def test_many_poses_give_the_least_squares_optimum_and_its_residuals(count):
    rng = np.random.default_rng(count)
    poses = poses_touching(ANGLES[:count], (12, -5, 180), (900, 150, 400), rng.normal(0, 0.05, (count, 3)))
    result = vantrel.tool_point(poses)
    tool, fixed = least_squares(poses)
    assert result.determined and not result.poorly_determined
    assert np.allclose(result.tool, tool, rtol=0, atol=1e-9 * np.linalg.norm(tool))
    assert np.allclose(result.fixed_point, fixed, rtol=0, atol=1e-9 * np.linalg.norm(fixed))
    assert bits_equal(result.point, result.tool)
    vectors = np.array([rotation(*p[3:]) @ result.tool + p[:3] - result.fixed_point for p in poses])
    lengths = np.linalg.norm(vectors, axis=1)
    assert np.allclose(result.residual_vectors, vectors, rtol=0, atol=1e-9)
    assert np.allclose(result.residuals, lengths, rtol=1e-9, atol=0)
    assert result.rms == pytest.approx(math.sqrt(np.mean(lengths ** 2)), rel=1e-9)
    assert result.max == pytest.approx(lengths.max(), rel=1e-9)
    # Leave-one-out: the residual of each pose under the fit of the others.
    for k in range(count):
        others = np.delete(poses, k, axis=0)
        t, f = least_squares(others)
        expected = np.linalg.norm(rotation(*poses[k][3:]) @ t + poses[k][:3] - f)
        assert result.leave_one_out[k] == pytest.approx(expected, rel=1e-6)
    assert result.undetermined.shape == (0, 3)
    assert math.isnan(result.quality)
    assert result.sigma.shape == (3,) and np.all(result.sigma > 0)


def bits_equal(a, b):
    return np.asarray(a).tobytes() == np.asarray(b).tobytes()


def test_the_sigma_is_an_honest_one_sigma():
    # A flange about 1.5 m from the base, a 200 mm tool, 8 to 20 poses,
    # 0.05 mm of noise: each coordinate's true error lies within its 1-sigma
    # in about 68 % of the cells.
    rng = np.random.default_rng(28)
    tip, fixed = np.array([30.0, -20.0, 200.0]), np.array([1200.0, 500.0, 700.0])
    within = np.zeros(3)
    trials = 400
    for trial in range(trials):
        count = 8 + trial % 13
        angles = [(rng.uniform(-60, 60), rng.uniform(140, 220), rng.uniform(-30, 30)) for _ in range(count)]
        poses = poses_touching(angles, tip, fixed, rng.normal(0, 0.05, (count, 3)))
        result = vantrel.tool_point(poses)
        assert result.determined
        within += np.abs(result.tool - tip) <= result.sigma
    share = within / trials
    assert np.all((share > 0.6) & (share < 0.76)), share


def test_four_poses_keep_the_four_pose_numbers():
    poses = poses_touching(ANGLES[:4], (0, 0, 100), (500, 0, 300), np.full((4, 3), 0.01) * [1, -1, 1])
    result = vantrel.tool_point(poses)
    assert result.determined and result.quality >= 0.0
    assert bits_equal(result.point, result.tool)
    assert result.residuals.shape == (4,) and result.leave_one_out.shape == (4,)


def test_free_poorly_determined_and_not_finite():
    about_z = poses_touching([(0, 0, 0), (40, 0, 0), (80, 0, 0), (120, 0, 0), (160, 0, 0)], (0, 0, 100), (500, 0, 300))
    free = vantrel.tool_point(about_z)
    assert not free.determined
    assert free.undetermined.shape == (1, 3)
    assert abs(abs(free.undetermined[0][2]) - 1.0) < 1e-9
    weak = poses_touching([(0, 0, 0), (40, 0, 0), (80, 0, 0), (120, 0, 0), (160, 0.5, 0)], (0, 0, 100), (500, 0, 300))
    with pytest.warns(vantrel.VantrelWarning, match="determine the tool point poorly"):
        flagged = vantrel.tool_point(weak)
    assert flagged.determined and flagged.poorly_determined
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert not vantrel.tool_point(weak, poor_spread=0.1).poorly_determined
    huge = poses_touching(ANGLES, (0, 0, 100), (500, 0, 300))
    huge[:, :2] = 1e308
    far = vantrel.tool_point(huge)
    assert not far.determined


def test_a_fixed_tool_gives_the_tool_in_space_and_the_part_point_in_the_flange():
    # A tool tip fixed at (900, 150, 400) touched by the part's point (12, -5, 180) in the flange: the same
    # equations as a tool point touching a fixed point, with the two roles swapped.
    rng = np.random.default_rng(3)
    poses = poses_touching(ANGLES, (12, -5, 180), (900, 150, 400), rng.normal(0, 0.05, (8, 3)))
    held = vantrel.tool_point(poses)
    fixed = vantrel.tool_point(poses, fixed_tool=True)
    assert fixed.fixed_tool and not held.fixed_tool and fixed.determined
    assert np.allclose(fixed.tool, (900, 150, 400), rtol=0, atol=0.2)
    assert np.allclose(fixed.fixed_point, (12, -5, 180), rtol=0, atol=0.2)
    for mirrored, plain in [(fixed.tool, held.fixed_point), (fixed.point, held.fixed_point),
                            (fixed.fixed_point, held.tool), (fixed.sigma, held.fixed_point_sigma),
                            (fixed.fixed_point_sigma, held.sigma), (fixed.residuals, held.residuals),
                            (fixed.leave_one_out, held.leave_one_out), (fixed.undetermined, held.undetermined)]:
        assert bits_equal(mirrored, plain)
    assert (fixed.rms, fixed.max, fixed.condition, fixed.spread) == (held.rms, held.max, held.condition, held.spread)


@pytest.mark.parametrize("value, error", [("yes", TypeError), (1, TypeError), (None, TypeError)])
def test_the_fixed_tool_switch_takes_only_true_or_false(value, error):
    poses = poses_touching(ANGLES, (12, -5, 180), (900, 150, 400))
    with pytest.raises(error, match="^fixed_tool: expected True or False"):
        vantrel.tool_point(poses, fixed_tool=value)


@pytest.mark.skipif(not os.environ.get("VANTREL_CLI"), reason="VANTREL_CLI does not name the command-line tool")
def test_the_fixed_tool_switch_gives_the_bits_of_the_tools_fixed_tool(tmp_path):
    rng = np.random.default_rng(4)
    poses = poses_touching(ANGLES, (12, -5, 180), (900, 150, 400), rng.normal(0, 0.05, (8, 3)))
    path = tmp_path / "poses.csv"
    path.write_text("".join(",".join(repr(float(v)) for v in pose) + "\n" for pose in poses), encoding="ascii")
    done = subprocess.run([os.environ["VANTREL_CLI"], "tool-point", str(path), "--fixed-tool", "--json"],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    document = json.loads(done.stdout)
    result = vantrel.tool_point(poses, fixed_tool=True)
    assert document["setup"] == "tool fixed in space"
    assert bits_equal(result.tool, [document["toolPoint"][k] for k in "xyz"])
    assert bits_equal(result.sigma, [document["toolPointSigma"][k] for k in "xyz"])
    assert bits_equal(result.fixed_point, [document["pointInFlange"][k] for k in "xyz"])
    assert bits_equal(result.residuals, [r["length"] for r in document["residuals"]])
