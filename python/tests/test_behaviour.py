"""The package as a user meets it: warnings instead of standard error, the
best fit of more than four pairs, arms from their JSON file, threads, the
examples in the docstrings and the version."""

import doctest
import json
import os
import subprocess
import sys
import threading
import warnings

import numpy as np
import pytest

import vantrel
from conftest import EXAMPLE_ARM, SOURCE_DIR, bits

NAN_POSE = (100, 0, 0, float("nan"), 0, 0)
OFFSET = (10, 0, 0, 0, 0, 0)
NOT_ORTHOGONAL = "Error [::Frame(Matrix)]: the matrix is not orthogonal"
NOT_ORTHOGONAL_GERMAN = "Error [::Frame(Matrix)]: Matrix nicht orthogonal"


def run_python(code):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60,
                          env=dict(os.environ, PYTHONWARNINGS="always"))


def test_reports_become_warnings_and_nothing_reaches_the_standard_streams():
    # The library's default sink writes to standard error, and two of its
    # routines write to standard output: none of that may come through.
    done = run_python(
        "import warnings, numpy, vantrel\n"
        "with warnings.catch_warnings(record=True) as caught:\n"
        "    warnings.simplefilter('always')\n"
        "    vantrel.shift_in_base((100, 0, 0, float('nan'), 0, 0), (10, 0, 0, 0, 0, 0))\n"
        "    vantrel.base_from_points((1, 2, 3), (5, 2, 3), (1, 2, 3))\n"
        "    pts = numpy.random.default_rng(1).uniform(-100, 100, (6, 3))\n"
        "    vantrel.best_fit(pts, pts + 1)\n"
        f"    arm = vantrel.Arm.from_json({EXAMPLE_ARM!r})\n"
        "    vantrel.axis_angles(arm, (1000, 0, 800, 0, 90, 0))\n"
        "for w in caught:\n"
        "    print(w.category.__name__, w.lineno, w.message, sep='|', file=__import__('sys').stderr)\n")
    assert done.returncode == 0, done.stderr
    assert done.stdout == ""
    assert done.stderr.splitlines() == [
        f"VantrelWarning|4|{NOT_ORTHOGONAL}",
        "VantrelWarning|5|The vector has length 0 numerically",
        "VantrelWarning|5|the three points do not span a plane; the Y axis was taken from a coordinate axis",
    ]


def test_warning_class_and_filters(recorded):
    assert issubclass(vantrel.VantrelWarning, UserWarning)
    with recorded:
        shifted = vantrel.shift_in_base(np.array([NAN_POSE, (1, 2, 3, 0, 0, 0), NAN_POSE]), OFFSET)
    assert recorded.texts() == [NOT_ORTHOGONAL, NOT_ORTHOGONAL]
    assert [(w.message.code, w.message.original) for w in recorded.caught] == [(201, NOT_ORTHOGONAL_GERMAN)] * 2
    assert [w.message.row for w in recorded.caught] == [0, 2], "each report names its row"
    assert shifted.shape == (3, 6), "the call still returns every result"
    with warnings.catch_warnings():
        warnings.simplefilter("error", vantrel.VantrelWarning)
        with pytest.raises(vantrel.VantrelWarning, match="not orthogonal") as raised:
            vantrel.shift_in_tool(NAN_POSE, OFFSET)
    assert (raised.value.code, raised.value.original, raised.value.row) == (201, NOT_ORTHOGONAL_GERMAN, None)
    with recorded:
        vantrel.base_from_points((0, 0, 0), (1, 0, 0), (2, 0, 0))
    note = recorded.caught[-1].message
    assert (note.code, note.original, note.row) == (0, str(note), None), "a note of the package"


def test_best_fit_of_more_pairs_recovers_a_known_transformation(recorded):
    rng = np.random.default_rng(7)
    reference = rng.uniform(-500, 500, (8, 3))
    moved = vantrel.Pose(12.5, -40.0, 7.0, 30.0, -10.0, 5.0)
    # measured = inverse(moved) applied to reference, so the fit must find `moved`.
    inverse = vantrel.shift_in_base((0, 0, 0, 0, 0, 0), moved, tcp=True)
    frames = np.array([vantrel.shift_in_tool(inverse, (*p, 0, 0, 0))[:3] for p in reference])
    measured = frames.copy()
    measured[5] += (0.0, 0.0, 0.5)  # one pair disturbed beyond the threshold
    with recorded:
        fit = vantrel.best_fit(reference, measured, threshold=0.1)
    assert recorded.texts() == []
    assert np.allclose(fit.pose, moved, atol=0.05), fit.pose
    assert fit.before.shape == fit.after.shape == (8,)
    assert np.allclose(fit.before, np.linalg.norm(reference - measured, axis=1))
    assert fit.after.max() > 0.1 and not fit.within_threshold
    assert not fit.degenerate_start and not fit.skipped_first_pair
    relaxed = vantrel.best_fit(reference, measured, threshold=1.0)
    assert relaxed.within_threshold


def test_closed_form_fit(recorded):
    # The closed form reaches the optimum: no other pose gives a smaller sum
    # of squared distances; three pairs suffice; a line leaves the turn open.
    rng = np.random.default_rng(5)
    reference = rng.uniform(-300, 300, (7, 3))
    measured = reference + (5, -2, 1) + rng.normal(0, 0.05, (7, 3))
    with recorded:
        optimum = vantrel.best_fit(reference, measured, method="closed-form")
        iterative = vantrel.best_fit(reference, measured)
    assert recorded.texts() == []
    assert np.sum(optimum.after ** 2) <= np.sum(iterative.after ** 2) * (1 + 1e-9)
    assert np.allclose(optimum.pose[:3], (-5, 2, -1), atol=0.1)
    three = vantrel.best_fit(reference[:3], measured[:3], method="closed-form")
    assert not three.spans_no_plane and three.after.shape == (3,)
    line = np.array([(0, 0, 0), (10, 0, 0), (20, 0, 0)], dtype=float)
    with recorded:
        on_a_line = vantrel.best_fit(line, line - (1, 0, 0), method="closed-form")
    assert on_a_line.spans_no_plane
    assert recorded.texts() == ["the points lie on one line or at one place; the turn about it is undetermined"]


def test_best_fit_without_a_transformation_warns(recorded):
    reference = np.array([(0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 100), (50, 50, 50)], dtype=float)
    measured = reference.copy()
    measured[1, 1] = np.inf
    with recorded:
        fit = vantrel.best_fit(reference, measured)
    assert "the point pairs do not determine a transformation" in recorded.texts()
    assert not fit.within_threshold


def test_tool_point_undetermined_by_one_orientation():
    result = vantrel.tool_point([(0, 0, 0, 0, 0, 0), (10, 0, 0, 0, 0, 0), (0, 10, 0, 0, 0, 0), (5, 5, 0, 0, 0, 0)])
    assert not result.determined and result.quality == -1.0


def test_arm_from_its_json_file_and_back(arm, tmp_path):
    with open(EXAMPLE_ARM, encoding="utf-8") as file:
        document = json.load(file)
    assert arm.to_dict() == document
    assert arm.tool == vantrel.Pose(0, 0, 150, 0, 0, 0)
    path = tmp_path / "arm.json"
    path.write_text(json.dumps(arm.to_dict()))
    assert vantrel.Arm.from_json(path) == arm
    with open(path, encoding="utf-8") as file:
        assert vantrel.Arm.from_json(file) == arm


def test_axis_angles_of_many_targets_are_those_of_each(arm):
    targets = np.array([(1000, 0, 800, 0, 90, 0), (5000, 0, 0, 0, 0, 0), (800, 300, 600, 30, 120, -20)])
    many = vantrel.axis_angles(arm, targets, configuration=4)
    assert many.axes.shape == (3, 6)
    assert many.reachable.tolist() == [True, False, True]
    for target, axes, reachable, within in zip(targets, many.axes, many.reachable, many.within_limits):
        one = vantrel.axis_angles(arm, target, configuration=4)
        assert bits(one.axes) == bits(axes) and one.reachable == reachable and one.within_limits == within


def test_threads_keep_their_own_results_and_reports():
    # Shifts run without the interpreter lock; each thread must get exactly
    # its own poses back and exactly its own reports. The compiled module
    # returns the reports of each call (warnings.catch_warnings is not
    # thread-safe, so the warnings themselves cannot be counted per thread).
    rng = np.random.default_rng(3)
    work = []
    for k in range(6):
        poses = rng.uniform(-180, 180, (20000, 6))
        poses[:: 1000 * (k + 1), 3] = np.nan
        work.append(poses)
    offset = np.array(OFFSET, dtype=float)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", vantrel.VantrelWarning)
        expected = [vantrel.shift_in_tool(p, offset) for p in work]
    results = [None] * len(work)
    start = threading.Barrier(len(work))

    def run(k):
        start.wait()
        results[k] = vantrel._core.shift_poses(1, False, offset, np.zeros(6), work[k])

    threads = [threading.Thread(target=run, args=(k,)) for k in range(len(work))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for k, (shifted, reports) in enumerate(results):
        assert np.array_equal(shifted, expected[k], equal_nan=True), f"thread {k}"
        expected_reports = [(201, NOT_ORTHOGONAL, NOT_ORTHOGONAL_GERMAN, int(row))
                            for row in np.flatnonzero(np.isnan(work[k][:, 3]))]
        assert reports == expected_reports, f"thread {k}"


def test_a_long_call_stops_at_an_interrupt():
    # Ctrl-C during a call on many rows (15 s and 2 min to the end) raises
    # KeyboardInterrupt within a moment; the next call collects its reports.
    done = run_python(
        "import os, subprocess, time, warnings, numpy, vantrel\n"
        f"arm = vantrel.Arm.from_json({EXAMPLE_ARM!r})\n"
        "targets = numpy.tile((1000.0, 0, 800, 0, 90, 0), (1_000_000, 1))\n"
        "for call in (lambda: vantrel.axis_angles(arm, targets), lambda: vantrel.all_axis_angles(arm, targets)):\n"
        "    killer = subprocess.Popen(['sh', '-c', f'sleep 0.2; kill -INT {os.getpid()}'])\n"
        "    start = time.monotonic()\n"
        "    try:\n"
        "        call()\n"
        "        print('not interrupted')\n"
        "    except KeyboardInterrupt:\n"
        "        print('interrupted', time.monotonic() - start < 5)\n"
        "    killer.wait()\n"
        "with warnings.catch_warnings(record=True) as caught:\n"
        "    warnings.simplefilter('always')\n"
        "    vantrel.axis_angles(arm, (float('nan'),) * 6)\n"
        "print(len(caught))\n")
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == ["interrupted True"] * 2 + ["3"]
    assert done.stderr == ""


def test_the_docstring_examples():
    from vantrel import _algebra, _arm, _forms, _points, _shifts
    for module in (vantrel, _shifts, _points, _arm, _algebra, _forms):
        failed, attempted = doctest.testmod(module, optionflags=doctest.NORMALIZE_WHITESPACE)
        assert attempted > 0 and failed == 0, module.__name__


def test_the_type_hints(tmp_path):
    # The package's annotations check clean, and the compiled module's stub
    # matches its real signatures.
    pytest.importorskip("mypy")
    package = os.path.dirname(vantrel.__file__)
    for command in (["-m", "mypy", "--cache-dir", str(tmp_path / "cache"), package],
                    ["-m", "mypy.stubtest", "--mypy-config-file", os.devnull, "vantrel._core"]):
        done = subprocess.run([sys.executable, *command], capture_output=True, text=True, timeout=300, cwd=tmp_path,
                              env=dict(os.environ, PYTHONPATH=os.path.dirname(package)))
        assert done.returncode == 0, done.stdout + done.stderr


def test_version_and_a_module_without_the_shared_library():
    expected = os.environ.get("VANTREL_EXPECTED_VERSION")
    if expected:
        assert vantrel.__version__ == expected
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as file:
        assert f"project(Vantrel VERSION {vantrel.__version__} " in file.read()
    core = vantrel._core.__file__
    needed = subprocess.run(["readelf", "-d", core], capture_output=True, text=True).stdout
    assert "libvantrel" not in needed


def test_arm_round_trip(arm):
    # Axis angles and back give the target again, for every configuration;
    # the angles are compared as the frame's own triple (a target's b beyond
    # 90 comes back as the equivalent triple).
    rng = np.random.default_rng(11)
    radius, heading = rng.uniform(500, 1100, 40), rng.uniform(-3, 3, 40)
    targets = np.column_stack([radius * np.cos(heading), radius * np.sin(heading), rng.uniform(100, 1100, 40),
                               rng.uniform(-180, 180, 40), rng.uniform(-80, 80, 40), rng.uniform(-180, 180, 40)])
    as_frames = vantrel.shift_in_base(targets, (0, 0, 0, 0, 0, 0))
    reached = 0
    for configuration in range(8):
        result = vantrel.axis_angles(arm, targets, configuration=configuration)
        poses = vantrel.forward(arm, result.axes[result.reachable])
        assert np.allclose(poses, as_frames[result.reachable], atol=1e-6), configuration
        reached += int(result.reachable.sum())
        for axes, pose in zip(result.axes[result.reachable][:3], poses):
            assert bits(vantrel.forward(arm, axes)) == bits(pose)
    assert reached > 100, "most targets are within reach"
    assert all(np.isnan(vantrel.forward(arm, (0, 0, float("inf"), 0, 0, 0))))


def test_all_configurations_are_those_of_each(arm):
    targets = np.array([(800, 300, 600, 30, 120, -20), (1000, 0, 800, 0, 90, 0), (5000, 0, 0, 0, 0, 0)])
    every = vantrel.all_axis_angles(arm, targets)
    assert every.axes.shape == (3, 8, 6) and every.reachable.shape == every.within_limits.shape == (3, 8)
    for n, target in enumerate(targets):
        one = vantrel.all_axis_angles(arm, target)
        assert bits(one.axes.ravel()) == bits(every.axes[n].ravel())
        for configuration in range(8):
            single = vantrel.axis_angles(arm, target, configuration=configuration)
            assert single.reachable == every.reachable[n, configuration], (n, configuration)
            assert single.within_limits == every.within_limits[n, configuration], (n, configuration)
            assert bits(single.axes) == bits(every.axes[n, configuration]), (n, configuration)
    assert not every.reachable[2].any()


def test_nearest_configuration(arm):
    target = (800, 300, 600, 30, 120, -20)
    every = vantrel.all_axis_angles(arm, target)
    admissible = [c for c in range(8) if every.within_limits[c]]
    assert len(admissible) >= 2
    for configuration in admissible:
        # From one admissible solution's own axes, that solution is nearest.
        nearest = vantrel.nearest_axis_angles(arm, target, every.axes[configuration])
        assert nearest.found and nearest.configuration == configuration
        assert bits(nearest.axes) == bits(every.axes[configuration])
    # Whole turns: with axis 6 one turn away (still within its limits), the
    # same solution is picked, turned onto the current value.
    current = every.axes[admissible[0]].copy()
    current[5] += 360.0 if current[5] + 360.0 <= arm.upper_limits[5] else -360.0
    turned = vantrel.nearest_axis_angles(arm, target, current, turns=True)
    assert turned.found and turned.configuration == admissible[0]
    assert abs(turned.axes[5] - current[5]) < 1e-9 and np.allclose(turned.axes[:5], current[:5])
    far = vantrel.nearest_axis_angles(arm, (5000, 0, 0, 0, 0, 0), current)
    assert not far.found and far.configuration == -1 and np.isnan(far.axes).all()


def test_fit_method_names_one_set_and_the_old_spelling():
    reference = np.array([(0, 0, 0), (100, 0, 0), (0, 100, 0), (0, 0, 100), (50, 60, 70)], dtype=float)
    measured = reference + (0.5, -0.25, 0.125)
    library = vantrel.best_fit(reference, measured)
    assert bits(vantrel.best_fit(reference, measured, method="library").pose) == bits(library.pose)
    assert bits(vantrel.best_fit(reference, measured, method="gauss-newton").pose) == bits(library.pose)
    for bad in ("Library", "closed_form", ""):
        with pytest.raises(ValueError, match="method: expected one of library, closed-form"):
            vantrel.best_fit(reference, measured, method=bad)


def test_reports_of_arrays_name_their_row(arm, recorded):
    targets = np.array([(1000, 0, 800, 0, 90, 0)] * 4, dtype=float)
    targets[2, 4] = np.nan
    with recorded:
        vantrel.axis_angles(arm, targets)
    rows = [w.message.row for w in recorded.caught]
    assert rows and set(rows) == {2}, rows
    with recorded:
        vantrel.axis_angles(arm, targets[2])
    assert [w.message.row for w in recorded.caught] == [None] * len(rows), "one target names no row"


def test_a_mirrored_set_is_named_as_such(recorded):
    tetrahedron = np.array([(1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1)], dtype=float)
    with recorded:
        vantrel.best_fit(tetrahedron, tetrahedron * (-1, 1, 1), method="closed-form")
    assert any("mirror images" in t for t in recorded.texts())
    assert not any("one line" in t for t in recorded.texts())
