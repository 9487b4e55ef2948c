"""convert, interpolate, mean_pose and pose_distance: every form to every
other with the bits of the C functions, one pose or arrays, and refusals of
hostile input."""

import ctypes
import math
import warnings

import numpy as np
import pytest

import vantrel
from conftest import bits
from test_algebra import c_library, doubles

FORMS = (["pose", "matrix", "quaternion", "quaternion-xyzw", "rotation-vector"] +
         [f"euler-{a}{b}{c}{suffix}" for suffix in ("", "-rad") for case in (str.upper, str.lower)
          for a, b, c in [tuple(case(s)) for s in ("xyz", "xzy", "yxz", "yzx", "zxy", "zyx", "xyx", "xzx", "yxy",
                                                    "yzy", "zxz", "zyz")]])
COUNT = {"matrix": 16, "quaternion": 7, "quaternion-xyzw": 7}

# Poses with edge cases: pitch exactly and nearly 90, a half turn, near a half turn.
EULER = np.array([(10, -20, 30, 45, 30, -60), (1, 2, 3, 17, 90, -40), (0, 0, 0, -120, -90, 33),
                  (5, 5, 5, 180, 0, 0), (0, 1, 0, 179.99999999, 0.5, 0), (7, 8, 9, 0, 89.99999999999, 0)])


def width(form):
    return COUNT.get(form, 6)


def shaped(values, form):
    return values.reshape(-1, 4, 4) if form == "matrix" else values.reshape(-1, width(form))


def c_convert(library, source, target, values):
    flat, pointer = doubles(np.ravel(values))
    count = flat.size // width(source)
    out, out_pointer = doubles(np.zeros(count * width(target)))
    status = library.VantrelConvertPoses(source.encode(), target.encode(), count, pointer, out_pointer)
    return status, out


def test_every_form_to_every_other_has_the_bits_of_the_c_function():
    library = c_library()
    assert len(FORMS) == 53
    for source in FORMS:
        status, values = c_convert(library, "euler-ZYX", source, EULER)
        assert status == 0
        inputs = shaped(values, source)
        for target in FORMS:
            status, expected = c_convert(library, source, target, inputs)
            assert status == 0, (source, target)
            got = vantrel.convert(inputs, source, target)
            assert got.shape == shaped(expected, target).shape
            assert bits(got.ravel()) == bits(expected), (source, target)
            one = vantrel.convert(inputs[1].tolist(), source, target)
            assert bits(np.ravel(one)) == bits(expected[width(target):2 * width(target)]), (source, target)


def test_interpolate_mean_and_distance_have_the_bits_of_the_c_functions():
    library = c_library()
    start, end = EULER[0], EULER[3]
    fractions = np.array([0, 0.25, 0.5, 1, 1.5])
    _, start_pointer = doubles(start)
    _, end_pointer = doubles(end)
    _, fraction_pointer = doubles(fractions)
    out, out_pointer = doubles(np.zeros(5 * 6))
    assert library.VantrelInterpolatePoses(b"euler-xyz", start_pointer, end_pointer, 5, fraction_pointer,
                                           out_pointer) == 0
    assert bits(vantrel.interpolate(start, end, fractions, form="euler-xyz").ravel()) == bits(out)
    assert bits(vantrel.interpolate(start, end, 0.25, form="euler-xyz")) == bits(out[6:12])
    poses, poses_pointer = doubles(EULER)
    weights, weights_pointer = doubles([1, 2, 0.5, 3, 1, 1])
    mean, mean_pointer = doubles(np.zeros(6))
    length, degrees = ctypes.c_double(), ctypes.c_double()
    assert library.VantrelMeanPose(b"pose", 6, poses_pointer, weights_pointer, mean_pointer, ctypes.byref(length),
                                   ctypes.byref(degrees)) == 0
    got, rms_length, rms_degrees = vantrel.mean_pose(EULER, weights)
    assert isinstance(got, vantrel.Pose) and bits(got) == bits(mean)
    assert (rms_length, rms_degrees) == (length.value, degrees.value)
    assert library.VantrelPoseDistance(b"pose", start_pointer, end_pointer, ctypes.byref(length),
                                       ctypes.byref(degrees)) == 0
    assert vantrel.pose_distance(start, end) == (length.value, degrees.value)


def test_shapes_of_one_pose_and_of_arrays():
    matrix = vantrel.convert(EULER[0], "euler-ZYX", "matrix")
    assert matrix.shape == (4, 4)
    assert vantrel.convert(EULER, "euler-ZYX", "matrix").shape == (6, 4, 4)
    assert vantrel.convert(matrix, "matrix", "quaternion").shape == (7,)
    assert vantrel.convert(np.zeros((0, 6)), "pose", "matrix").shape == (0, 4, 4)
    assert isinstance(vantrel.interpolate(EULER[0], EULER[1], 0.5), vantrel.Pose)
    assert vantrel.interpolate(EULER[0], EULER[1], [0.5]).shape == (1, 6)
    # A non-contiguous float64 view converts as its copy does.
    view = EULER[::2]
    assert bits(vantrel.convert(view, "pose", "quaternion").ravel()) == bits(
        vantrel.convert(view.copy(), "pose", "quaternion").ravel())


def test_the_stated_rules():
    # w >= 0 on output, at w = 0 the first non-zero component positive.
    q = vantrel.convert((0, 0, 0, -0.5, 0.5, 0.5, 0.5), "quaternion", "quaternion")
    assert q[3] == 0.5 and q[4] == -0.5
    half = vantrel.convert((0, 0, 0, 0, 0, -1, 0), "quaternion", "quaternion")
    assert bits(half[3:]) == bits(np.array([0.0, 0.0, 1.0, 0.0]))
    # The rotation vector at exactly pi: the first non-zero component positive.
    vector = vantrel.convert((0, 0, 0, 0, 0, 0, -1), "quaternion", "rotation-vector")
    assert vector[5] == math.pi and vector[3] == 0 and vector[4] == 0
    # At exact lock the first angle is 0.
    euler = vantrel.convert((0, 0, 0, 30, 90, 10), "euler-ZYX", "euler-ZYX")
    assert euler[3] == 0 and euler[4] == 90 and abs(euler[5] + 20) < 1e-12


HOSTILE = [
    (lambda: vantrel.convert((0, 0, 0, 0, 0, 0), "pose", 7), TypeError, "target"),
    (lambda: vantrel.convert((0, 0, 0, 0, 0, 0), b"pose", "matrix"), TypeError, "source"),
    (lambda: vantrel.convert((0, 0, 0, 0, 0, 0), "pose", "euler-ZZY"), ValueError, "unknown rotation form"),
    (lambda: vantrel.convert((0, 0, 0, 0, 0, 0), "POSE", "matrix"), ValueError, "unknown rotation form"),
    (lambda: vantrel.convert("0,0,0,0,0,0", "pose", "matrix"), TypeError, "values"),
    (lambda: vantrel.convert((0, 0, 0, 0, 0), "pose", "matrix"), ValueError, "6 numbers"),
    (lambda: vantrel.convert(np.zeros((3, 7)), "pose", "matrix"), ValueError, "(N, 6)"),
    (lambda: vantrel.convert(np.eye(4).ravel(), "matrix", "pose"), ValueError, "4x4"),
    (lambda: vantrel.convert([True] * 6, "pose", "matrix"), TypeError, "bool"),
    (lambda: vantrel.convert((0, 0, 0, 0, 0, 0, 0), "quaternion", "pose"), ValueError, "length 0"),
    (lambda: vantrel.convert([(0, 0, 0, 1, 0, 0, 0), (0, 0, 0, math.nan, 0, 0, 0)], "quaternion", "pose"),
     ValueError, "row 1: Rotation form quaternion: a value is not finite"),
    (lambda: vantrel.convert(np.diag([1.0, 1, -1, 1]), "matrix", "pose"), ValueError, "reflection"),
    (lambda: vantrel.convert(np.diag([1.0, 1, 1.01, 1]), "matrix", "pose"), ValueError, "not orthonormal"),
    (lambda: vantrel.convert((0, 0, 0, 10 ** 400, 0, 0), "pose", "matrix"), ValueError, "too large"),
    (lambda: vantrel.interpolate(EULER[0], EULER[1], math.inf), ValueError, "fraction is not finite"),
    (lambda: vantrel.interpolate(EULER[0], EULER[1], "half"), TypeError, "fractions"),
    (lambda: vantrel.interpolate(EULER[0], EULER[1], [[0.5]]), ValueError, "fractions"),
    (lambda: vantrel.interpolate(EULER, EULER[1], 0.5), ValueError, "one pose each"),
    (lambda: vantrel.interpolate(EULER[0], (0, 0, 0, math.nan, 0, 0), 0.5), ValueError, "not finite"),
    (lambda: vantrel.interpolate(EULER[0], EULER[1], [0.5, 1e308]), ValueError,
     "row 1: Interpolation: a fraction is so large that a position is not finite"),
    (lambda: vantrel.mean_pose([]), ValueError, "no poses"),
    (lambda: vantrel.mean_pose(EULER[0]), ValueError, "one pose"),
    (lambda: vantrel.mean_pose(EULER, [1] * 5), ValueError, "weights"),
    (lambda: vantrel.mean_pose(EULER, [1, 1, 1, 1, 1, -1]), ValueError, "negative"),
    (lambda: vantrel.mean_pose(EULER, [0] * 6), ValueError, "sum to 0"),
    (lambda: vantrel.mean_pose(EULER, [1, 1, 1, 1, 1, math.inf]), ValueError, "not finite"),
    (lambda: vantrel.pose_distance(EULER[0], EULER), ValueError, "one pose each"),
    (lambda: vantrel.pose_distance(EULER[0], EULER[1], form=None), TypeError, "form"),
]


@pytest.mark.parametrize("call, error, text", HOSTILE)
def test_hostile_input_is_refused(call, error, text):
    with pytest.raises(error, match=text.replace("(", r"\(").replace(")", r"\)")):
        call()


def test_lengths_near_the_largest_double():
    # The squares of the lengths overflow, the RMS length does not; a
    # distance beyond the largest double is refused, never not-a-number.
    mean, rms_length, rms_degrees = vantrel.mean_pose([(1e308, 0, 0, 0, 0, 0), (-1e308, 0, 0, 0, 0, 0)])
    assert (mean.x, rms_length, rms_degrees) == (0.0, 1e308, 0.0)
    with pytest.raises(ValueError, match="too far apart for doubles"):
        vantrel.pose_distance((1e308, 0, 0, 0, 0, 0), (-1e308, 0, 0, 0, 0, 0))


def test_caveats_are_warnings():
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        vantrel.convert([(0, 0, 0, 2, 0, 0, 0), (0, 0, 0, 1, 0, 0, 0)], "quaternion", "pose")
        vantrel.mean_pose([(0, 0, 0, 0, 0, 0), (0, 0, 0, 180, 0, 0)], form="euler-ZYX")
    assert [(w.message.code, str(w.message)) for w in caught] == [
        (628, "Rotation form quaternion: 1 of 2 quaternions normalised"),
        (633, "Mean pose: several rotations are equally near; the answer is one of them")]
    assert isinstance(caught[0].message, vantrel.VantrelWarning)
