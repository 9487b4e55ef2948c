"""The package and the command-line tool compute the same numbers: the best
fit of more than four pairs (which the golden table does not hold), the base,
the tool point and the axis angles, compared exactly with the tool's JSON
(full double precision). Runs where VANTREL_CLI names the built tool."""

import csv
import json
import os
import subprocess

import numpy as np
import pytest

import vantrel
from conftest import EXAMPLE_ARM, SOURCE_DIR, bits

CLI = os.environ.get("VANTREL_CLI")
pytestmark = pytest.mark.skipif(not CLI, reason="VANTREL_CLI does not name the command-line tool")
POSE_KEYS = ("X", "Y", "Z", "A", "B", "C")


def tool(*arguments):
    done = subprocess.run([CLI, *arguments, "--json"], capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return json.loads(done.stdout)


def example(name):
    with open(os.path.join(SOURCE_DIR, "examples", name), encoding="ascii") as file:
        return np.array([[float(v) for v in row] for row in list(csv.reader(file))[1:]])


@pytest.mark.parametrize("name, threshold, method", [
    ("best_fit_6.csv", 0.1, "gauss-newton"),
    ("best_fit_6.csv", 0.02, "library"),
    ("best_fit_4.csv", 0.1, "library"),
    ("best_fit_6.csv", 0.1, "closed-form"),
    ("best_fit_4.csv", 0.02, "closed-form"),
])
def test_best_fit(name, threshold, method):
    pairs = example(name)
    fit = vantrel.best_fit(pairs[:, :3], pairs[:, 3:], threshold=threshold, method=method)
    document = tool("best-fit", os.path.join(SOURCE_DIR, "examples", name), "--threshold", repr(threshold),
                    "--method", method)
    assert bits(fit.pose) == bits(document["transformation"][k] for k in POSE_KEYS)
    assert bits(fit.before) == bits(d["before"] for d in document["distances"])
    assert bits(fit.after) == bits(d["after"] for d in document["distances"])
    assert fit.within_threshold == document["withinThreshold"]
    assert fit.degenerate_start == document["degenerateStart"]
    assert fit.skipped_first_pair == document["startSkippedFirstPair"]
    assert fit.spans_no_plane == document["spansNoPlane"]


@pytest.mark.parametrize("points", [
    ((10, 20, 30), (10, 25, 30), (0, 20, 30)),
    ((0, 0, 0), (100, 0, 0), (200, 0.5, 0)),
    ((1.5, -2, 7), (40, 3, -1), (-5, 30, 12)),
])
@pytest.mark.filterwarnings("ignore::vantrel.VantrelWarning")
def test_base_from_points(points):
    frame = vantrel.base_from_points(*points)
    document = tool("base-from-points", *(",".join(map(repr, p)) for p in points))
    assert bits(frame.base) == bits(document["base"][k] for k in POSE_KEYS)
    assert frame.degenerate == document["degenerate"]


def test_tool_point():
    result = vantrel.tool_point(example("tool_point.csv"))
    document = tool("tool-point", os.path.join(SOURCE_DIR, "examples", "tool_point.csv"))
    assert bits(result.point) == bits(document["toolPoint"][k] for k in "xyz")
    assert bits([result.quality]) == bits([document["quality"]])


def test_tool_point_of_many_labelled_poses():
    path = os.path.join(SOURCE_DIR, "examples", "tool_point_8.csv")
    with open(path, encoding="ascii") as file:
        poses = np.array([[float(v) for v in row[1:]] for row in list(csv.reader(file))[1:]])
    result = vantrel.tool_point(poses)
    document = tool("tool-point", path)
    assert bits(result.tool) == bits(document["toolPoint"][k] for k in "xyz")
    assert bits(result.fixed_point) == bits(document["pointInSpace"][k] for k in "xyz")
    assert bits(result.sigma) == bits(document["toolPointSigma"][k] for k in "xyz")
    assert bits(result.fixed_point_sigma) == bits(document["pointInSpaceSigma"][k] for k in "xyz")
    assert bits(result.residuals) == bits(r["length"] for r in document["residuals"])
    assert bits(result.leave_one_out) == bits(r["leaveOneOut"] for r in document["residuals"])
    assert bits([result.rms, result.max, result.condition, result.spread]) == bits(
        [document["rms"], document["max"], document["condition"], document["spreadDegrees"]])


@pytest.mark.parametrize("target, configuration", [
    ((1000, 0, 800, 0, 90, 0), 0),
    ((800, 300, 600, 30, 120, -20), 4),
    ((-600, 450, 900, -150, 45, 60), 3),
])
def test_axis_angles(arm, target, configuration):
    result = vantrel.axis_angles(arm, target, configuration=configuration)
    document = tool("axis-angles", EXAMPLE_ARM, "--target", ",".join(map(repr, target)),
                    "--configuration", str(configuration))
    assert result.reachable
    assert bits(result.axes) == bits(axis["angle"] for axis in document["axes"])
    assert result.within_limits == document["withinLimits"]


def test_base_from_many_points():
    path = os.path.join(SOURCE_DIR, "examples", "base_points.csv")
    with open(path, encoding="ascii") as file:
        rows = list(csv.reader(file))[1:]
    origin = [float(v) for v in rows[0][1:]]
    on_x = [[float(v) for v in r[1:]] for r in rows if r[0].startswith("X")]
    in_xy = [[float(v) for v in r[1:]] for r in rows if r[0].startswith("Y")]
    frame = vantrel.base_from_points(origin, on_x, in_xy)
    document = tool("base-from-points", "--points", path)
    assert bits(frame.base) == bits(document["base"][k] for k in POSE_KEYS)
    assert bits(frame.residuals) == bits(r["length"] for r in document["residuals"])
    assert bits(frame.sigma) == bits(document["originSigma"][k] for k in "xyz")
    assert bits([frame.rms, frame.squareness]) == bits([document["rms"], document["squarenessDegrees"]])
