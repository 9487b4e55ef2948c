"""The base from many points through every door: the command-line tool
(table, JSON, drawing), the package and the C function give the same bits,
and their figures agree within 1e-9 relative with a computation of their
own here in numpy; three points give the three-point base within rounding;
a value or a result that is not finite is never an answer. The tool and the
C function are taken where VANTREL_CLI and VANTREL_LIBRARY name them."""

import ctypes
import json
import math
import os
import re
import subprocess
import warnings

import numpy as np
import pytest

import vantrel
from conftest import SOURCE_DIR, bits

CLI = os.environ.get("VANTREL_CLI")
LIBRARY = os.environ.get("VANTREL_LIBRARY")
needs_cli = pytest.mark.skipif(not CLI, reason="VANTREL_CLI does not name the command-line tool")
needs_library = pytest.mark.skipif(not LIBRARY, reason="VANTREL_LIBRARY does not name the shared library")
DEGREES = 57.29577950560105
POSE_KEYS = ("X", "Y", "Z", "A", "B", "C")


def rotation(a, b, c):
    """R = Rz(A)·Ry(B)·Rx(C), angles in degrees."""
    a, b, c = (math.radians(v) for v in (a, b, c))
    rz = np.array([[math.cos(a), -math.sin(a), 0], [math.sin(a), math.cos(a), 0], [0, 0, 1]])
    ry = np.array([[math.cos(b), 0, math.sin(b)], [0, 1, 0], [-math.sin(b), 0, math.cos(b)]])
    rx = np.array([[1, 0, 0], [0, math.cos(c), -math.sin(c)], [0, math.sin(c), math.cos(c)]])
    return rz @ ry @ rx


def taught(seed, mount, nx, nxy, noise):
    """An origin, nx points on X and nxy in XY of a base at mount, each point with noise."""
    rng = np.random.default_rng(seed)
    r, t = rotation(*mount[3:]), np.array(mount[:3], dtype=float)

    def place(local):
        return t + r @ np.array(local, dtype=float) + rng.normal(0, noise, 3)

    origin = place((0, 0, 0))
    on_x = np.array([place((rng.uniform(200, 800), 0, 0)) for _ in range(nx)])
    in_xy = np.array([place((rng.uniform(-200, 600), rng.uniform(100, 600), 0)) for _ in range(nxy)])
    return origin, on_x, in_xy


def example():
    with open(os.path.join(SOURCE_DIR, "examples", "base_points.csv"), encoding="ascii") as file:
        rows = [line.strip().split(",") for line in file.readlines()[1:]]
    points = {label: np.array([float(v) for v in values]) for label, *values in rows}
    return (points["O"], np.array([v for k, v in points.items() if k.startswith("X")]),
            np.array([v for k, v in points.items() if k.startswith("Y")]))


CASES = {
    "the example file": example(),
    "a general mount": taught(1, (-400, 900, 700, 120, -60, 170), 8, 6, 0.05),
    "one X point": taught(2, (1000, 200, 50, 30, 10, -5), 1, 4, 0.05),
    "many points": taught(3, (250, -120, 30, -75, 20, 40), 40, 30, 0.1),
    "B at 90": taught(4, (0, 0, 0, 0, 90, 0), 3, 5, 0.05),
}


def principal(rows):
    return np.linalg.svd(rows, full_matrices=True)[2]


def axes_of(origin, on_x, in_xy):
    """The fit done here: the X line by the SVD of the X points, the in-plane
    direction across it by the SVD of the XY points' parts across the line."""
    dx, dxy = on_x - origin, in_xy - origin
    x = principal(dx)[0]
    if dx.sum(axis=0) @ x < 0:
        x = -x
    u = np.cross(x, [1.0, 0, 0] if abs(x[0]) < 0.9 else [0, 1.0, 0])
    u /= np.linalg.norm(u)
    v = np.cross(x, u)
    w = np.column_stack([dxy @ u, dxy @ v])
    direction = principal(w)[0]
    y = direction[0] * u + direction[1] * v
    if (dxy @ y).sum() < 0:
        y = -y
    return x, y, np.cross(x, y)


def report_of(origin, on_x, in_xy):
    """Every figure of the report, computed here."""
    x, y, z = axes_of(origin, on_x, in_xy)
    dx, dxy = on_x - origin, in_xy - origin
    nx, nxy = len(dx), len(dxy)
    vectors = np.vstack([dx - np.outer(dx @ x, x), np.outer(dxy @ z, z)])
    lengths = np.linalg.norm(vectors, axis=1)
    squares = float(np.sum(vectors ** 2))
    dof = 2 * nx + nxy - 3
    noise = math.sqrt(squares / dof) if dof > 0 else math.nan
    leave_one_out = []
    for k in range(nx + nxy):
        if (nx if k < nx else nxy) < 2:
            leave_one_out.append(math.nan)
        elif k < nx:
            ox, _, _ = axes_of(origin, np.delete(on_x, k, axis=0), in_xy)
            leave_one_out.append(np.linalg.norm(dx[k] - (dx[k] @ ox) * ox))
        else:
            _, _, oz = axes_of(origin, on_x, np.delete(in_xy, k - nx, axis=0))
            leave_one_out.append(abs(dxy[k - nx] @ oz))
    q1x, q1, q2 = dx @ x, dxy @ x, dxy @ y
    jacobian = np.array([row for q in q1x for row in ((0, 0, -q), (0, q, 0))] +
                        [(-b, a, 0) for a, b in zip(q1, q2)])
    singular = np.linalg.svd(jacobian, compute_uv=False)
    spread = math.atan2(math.sqrt(np.sum((dxy - np.outer(q1, x)) ** 2)), math.sqrt(np.sum(q1 ** 2))) * DEGREES
    squareness = math.nan
    if nxy >= 2:
        normal = principal(dxy)[2]
        squareness = math.asin(min(1.0, abs(normal @ x))) * DEGREES
    # The small turn about the base's own axes, linear in the noise of each
    # point across its line or plane and of the origin (its y and z).
    columns = 2 * nx + nxy + 2
    gx, gy, gz = np.zeros(columns), np.zeros(columns), np.zeros(columns)
    sx = np.sum(q1x ** 2)
    gz[:nx], gy[nx:2 * nx] = q1x / sx, -q1x / sx
    gz[-2], gy[-1] = -q1x.sum() / sx, q1x.sum() / sx
    sy = np.sum(q2 ** 2)
    gx[2 * nx:2 * nx + nxy] = q2 / sy
    gx[-1] -= q2.sum() / sy
    gx += (q2 @ q1) / sy * gy
    g = np.vstack([gx, gy, gz])
    turn_covariance = noise ** 2 * g @ g.T
    rot = np.column_stack([x, y, z])
    b, c = math.atan2(-rot[2, 0], math.hypot(rot[0, 0], rot[1, 0])), math.atan2(rot[2, 1], rot[2, 2])
    e = np.array([[-math.sin(b), 0, 1], [math.cos(b) * math.sin(c), math.cos(c), 0],
                  [math.cos(b) * math.cos(c), -math.sin(c), 0]])
    if abs(90 - abs(math.degrees(b))) < 0.01:
        axis = np.array([0, math.cos(c), -math.sin(c)])
        angle_sigma = np.array([math.inf, math.sqrt(axis @ turn_covariance @ axis) * DEGREES, math.inf])
    else:
        inverse = np.linalg.inv(e)
        angle_sigma = np.sqrt(np.diag(inverse @ turn_covariance @ inverse.T)) * DEGREES
    return {
        "axes": rot, "vectors": vectors, "lengths": lengths, "leave_one_out": np.array(leave_one_out),
        "rms": math.sqrt(squares / (nx + nxy)), "max": lengths.max(), "origin_sigma": np.full(3, noise),
        "turn_sigma": np.sqrt(np.diag(turn_covariance)) * DEGREES, "angle_sigma": angle_sigma,
        "condition": singular[0] / singular[2], "spread": spread, "squareness": squareness,
    }


def near(actual, expected, relative=1e-9, floor=0.0):
    """Each value within relative of its own size (and floor), infinities and NaN matching."""
    actual, expected = np.asarray(actual, dtype=float), np.asarray(expected, dtype=float)
    same = (actual == expected) | (np.isnan(actual) & np.isnan(expected))
    with np.errstate(invalid="ignore"):
        close = np.abs(actual - expected) <= relative * np.abs(expected) + floor
    return bool(np.all(same | close))


# ---- the three doors ----

def through_python(origin, on_x, in_xy, **thresholds):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vantrel.VantrelWarning)
        frame = vantrel.base_from_points(origin, on_x, in_xy, **thresholds)
    return {"status": frame.determined, "base": list(frame.base), "vectors": frame.residual_vectors,
            "lengths": frame.residuals, "leave_one_out": frame.leave_one_out, "rms": frame.rms, "max": frame.max,
            "origin_sigma": frame.sigma, "angle_sigma": frame.angle_sigma, "turn_sigma": frame.turn_sigma,
            "condition": frame.condition, "spread": frame.spread, "squareness": frame.squareness}


def c_function():
    library = ctypes.CDLL(LIBRARY)
    function = library.VantrelBaseFromPointsReport
    pointer = ctypes.POINTER(ctypes.c_double)
    function.argtypes = [pointer, ctypes.c_int, pointer, ctypes.c_int, pointer, ctypes.c_double, ctypes.c_double,
                         pointer, pointer, pointer, pointer, pointer]
    function.restype = ctypes.c_int
    return function


def through_c(origin, on_x, in_xy, poor_spread=15.0, squareness=1.0):
    def buffer(values):
        values = np.ascontiguousarray(values, dtype=np.float64)
        return values, values.ctypes.data_as(ctypes.POINTER(ctypes.c_double))

    count = len(on_x) + len(in_xy)
    outputs = {name: np.full(size, 4711.0) for name, size in
               (("base", 6), ("figures", 15), ("residuals", 4 * count), ("leave_one_out", count), ("free", 9))}
    (o, po), (x, px), (xy, pxy) = buffer(origin), buffer(on_x), buffer(in_xy)
    status = c_function()(po, len(x), px, len(xy), pxy, poor_spread, squareness,
                          *(buffer(outputs[n])[1] for n in ("base", "figures", "residuals", "leave_one_out", "free")))
    figures, residuals = outputs["figures"], outputs["residuals"].reshape(count, 4)
    return {"status": status, "base": list(outputs["base"]), "vectors": residuals[:, :3], "lengths": residuals[:, 3],
            "leave_one_out": outputs["leave_one_out"], "rms": figures[0], "max": figures[1],
            "condition": figures[2], "spread": figures[3], "origin_sigma": figures[4:7], "angle_sigma": figures[7:10],
            "turn_sigma": figures[10:13], "squareness": figures[13], "undetermined": figures[14],
            "free": outputs["free"], "figures": figures}


def points_file(directory, origin, on_x, in_xy, name="points.csv", end="\n"):
    path = directory / name
    rows = [("O", origin)] + [(f"X{k + 1}", p) for k, p in enumerate(on_x)] + [(f"Y{k + 1}", p)
                                                                            for k, p in enumerate(in_xy)]
    path.write_bytes(("label,x,y,z" + end + "".join(
        label + "," + ",".join(repr(float(v)) for v in p) + end for label, p in rows)).encode("ascii"))
    return str(path)


def run_cli(*arguments):
    return subprocess.run([CLI, "base-from-points", *arguments], capture_output=True, text=True, timeout=120)


def through_cli(path, *extra):
    done = run_cli("--points", path, "--json", *extra)
    assert done.returncode == 0, done.stderr
    document = json.loads(done.stdout)

    def value(v):
        return math.inf if v is None else v

    residuals = document["residuals"]
    return {"base": [document["base"][k] for k in POSE_KEYS],
            "vectors": np.array([[r["vector"][k] for k in "xyz"] for r in residuals]),
            "lengths": np.array([r["length"] for r in residuals]),
            "leave_one_out": np.array([math.nan if r["leaveOneOut"] is None else r["leaveOneOut"] for r in residuals]),
            "rms": document["rms"], "max": document["max"], "condition": document["condition"],
            "spread": document["spreadDegrees"],
            "squareness": math.nan if document["squarenessDegrees"] is None else document["squarenessDegrees"],
            "origin_sigma": np.array([document["originSigma"][k] for k in "xyz"]),
            "angle_sigma": np.array([value(document["angleSigma"][k]) for k in "ABC"]),
            "turn_sigma": np.array([document["turnSigma"][k] for k in "XYZ"]), "document": document}


FIGURES = ("vectors", "lengths", "leave_one_out", "rms", "max", "origin_sigma", "angle_sigma", "turn_sigma",
           "condition", "spread", "squareness")


@pytest.mark.parametrize("case", sorted(CASES))
def test_the_package_agrees_with_the_computation_here(case):
    origin, on_x, in_xy = CASES[case]
    got, want = through_python(origin, on_x, in_xy), report_of(origin, on_x, in_xy)
    assert got["status"]
    # Within 0.0089 degrees of B = 90 the pose form itself turns a rotation
    # by up to 1.1e-4 rad (its guard band); the residuals come from the
    # fitted axes, not from the pose.
    assert near(vantrel.to_matrix(got["base"])[:3, :3], want["axes"], 0, 2e-4 if case == "B at 90" else 1e-9)
    scale = np.linalg.norm(want["vectors"], axis=1, keepdims=True)
    assert near(got["vectors"], want["vectors"], 0, 1e-9 * scale + 1e-13)
    # A lone X point lies on its line: its residual is rounding.
    floor = 1e-13 if case == "one X point" else 0.0
    for name in FIGURES[1:]:
        assert near(got[name], want[name], 1e-9, floor), (name, got[name], want[name])


@needs_cli
@needs_library
@pytest.mark.parametrize("case", sorted(CASES))
def test_the_tool_the_package_and_the_c_function_give_the_same_bits(case, tmp_path):
    origin, on_x, in_xy = CASES[case]
    package = through_python(origin, on_x, in_xy)
    c = through_c(origin, on_x, in_xy)
    tool = through_cli(points_file(tmp_path, origin, on_x, in_xy))
    assert c["status"] in (0, 1) and c["undetermined"] == 0 and np.all(np.isnan(c["free"]))
    for name in ("base",) + FIGURES:
        assert bits(np.ravel(package[name])) == bits(np.ravel(c[name])), name
        assert bits(np.ravel(package[name])) == bits(np.ravel(tool[name])), name


@needs_cli
def test_the_drawing_shows_each_points_residual_against_the_threshold(tmp_path):
    origin, on_x, in_xy = CASES["a general mount"]
    path = points_file(tmp_path, origin, on_x, in_xy)
    lengths = through_cli(path)["lengths"]
    threshold = float(np.median(lengths))
    drawing = tmp_path / "base.svg"
    done = run_cli("--points", path, "--threshold", repr(threshold), "--svg", str(drawing))
    assert done.returncode == 0, done.stderr
    svg = drawing.read_text(encoding="utf-8")
    assert "residual length per point (bars)" in svg
    bars = re.findall(r'<rect x="[^"]+" y="([^"]+)" width="[^"]+" height="([^"]+)" fill="([^"]+)"><title>([^:]+): ',
                      svg)
    labels = [f"X{k + 1}" for k in range(len(on_x))] + [f"Y{k + 1}" for k in range(len(in_xy))]
    assert [bar[3] for bar in bars] == labels
    heights = np.array([float(bar[1]) for bar in bars])
    assert near(heights / heights.max(), lengths / lengths.max(), 0, 0.01)
    assert [bar[2] for bar in bars] == ["#c62828" if v > threshold else "#2e7d32" for v in lengths]
    # The dashed line stands at the threshold on the bars' scale.
    line = float(re.search(r'<line x1="[^"]+" y1="([^"]+)"[^>]*stroke-dasharray', svg).group(1))
    baseline = float(bars[0][0]) + float(bars[0][1])
    assert abs((baseline - line) / heights.max() - threshold / lengths.max()) < 0.01


@pytest.mark.parametrize("origin, on_x, in_xy", [
    ((10, 20, 30), (10, 25, 30), (0, 20, 30)),
    ((812.5, -340.25, 97.0), (1300.0, -100.0, 120.0), (700.0, 200.0, 400.0)),
    ((0, 0, 0), (2, 0, 0), (5, 3, 0)),
    ((100, 100, 100), (100, 100, -500), (-300, 100, 80)),
])
def test_three_points_give_the_three_point_base_within_rounding(origin, on_x, in_xy, tmp_path):
    three = list(vantrel.base_from_points(origin, on_x, in_xy).base)
    many = through_python(origin, [on_x], [in_xy])
    assert many["status"] and near(many["base"], three, 0, 1e-9)
    if LIBRARY:
        c = through_c(origin, [on_x], [in_xy])
        assert c["status"] == 0 and near(c["base"], three, 0, 1e-9)
        assert np.all(np.isnan(c["origin_sigma"]))  # no redundancy: no sigma
    if CLI:
        tool = through_cli(points_file(tmp_path, np.array(origin), [on_x], [in_xy]))
        assert near(tool["base"], three, 0, 1e-9)
        assert tool["document"]["originSigma"]["x"] is None


NOT_FINITE_POINTS = {
    "squares beyond the largest double": ((0, 0, 0), [(1e200, 0, 0), (2e200, 1, 0)], [(0, 1e200, 0)]),
    "near the largest double": ((0, 0, 0), [(1e308, 0, 0), (-1e308, 1e308, 0)], [(0, 1e308, 1e308)]),
}


@pytest.mark.parametrize("case", sorted(NOT_FINITE_POINTS))
def test_a_result_that_is_not_finite_is_no_answer_on_every_door(case, tmp_path):
    origin, on_x, in_xy = (np.array(v, dtype=float) for v in NOT_FINITE_POINTS[case])
    # Coordinates beyond 1e150, where the fit's squares overflow, are named.
    with pytest.raises(ValueError, match="too large for the computation"):
        vantrel.base_from_points(origin, on_x, in_xy)
    if LIBRARY:
        c = through_c(origin, on_x, in_xy)
        assert c["status"] == -1
        assert np.all(np.isnan(c["base"])) and np.all(np.isnan(c["lengths"])) and math.isnan(c["rms"])
    if CLI:
        path = points_file(tmp_path, origin, on_x, in_xy)
        for extra in ((), ("--strict",), ("--json",)):
            done = run_cli("--points", path, *extra)
            assert done.returncode == 1 and done.stdout == "", (extra, done.stderr)
            assert "the points are too far out for doubles" in done.stderr


@pytest.mark.parametrize("value", [math.nan, math.inf, -math.inf])
def test_a_value_that_is_not_finite_is_refused_on_every_door(value, tmp_path):
    origin, on_x, in_xy = (np.array(v, dtype=float) for v in CASES["the example file"])
    on_x[1, 2] = value
    with pytest.raises(ValueError, match="not finite"):
        vantrel.base_from_points(origin, on_x, in_xy)
    if LIBRARY:
        c = through_c(origin, on_x, in_xy)
        assert c["status"] == -2 and all(v == 4711.0 for v in c["base"]) and np.all(c["figures"] == 4711.0)
    if CLI:
        path = tmp_path / "points.csv"
        path.write_text(f"O,0,0,0\nX1,100,0,0\nX2,200,{value},0\nY1,0,100,0\n", encoding="ascii")
        done = run_cli("--points", str(path))
        assert done.returncode == 2 and "is not a finite number" in done.stderr, done.stderr
