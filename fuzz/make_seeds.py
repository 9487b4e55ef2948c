#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The byte layout of each seed follows the order in which the target reads its
input (see FuzzInput): 4-byte little-endian ints, 8-byte doubles, 2-byte
bit sets and single size bytes."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
NAN, INF = float("nan"), float("inf")


def i32(v): return struct.pack("<i", v)
def u16(v): return struct.pack("<H", v)
def u8(v): return struct.pack("<B", v)
def f64(*vs): return b"".join(struct.pack("<d", v) for v in vs)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


P = (100, 0, 0, 90, 0, 0)
S = (10, 0, 0, 0, 0, 0)
for target in ("shift_in_base", "shift_in_tool"):
    write(target, "direct", i32(0) + f64(*S) + f64(*P))
    write(target, "tcp", i32(1) + f64(*S) + f64(*P))
    write(target, "nan_angle", i32(0) + f64(1, 2, 3, NAN, 0, 0) + f64(*P))
    write(target, "huge", i32(1) + f64(1e308, -1e308, 5e-324, 1e20, -0.0, INF) + f64(*P))

W = (0, 0, 0, 90, 0, 0)
write("shift_in_world", "direct", i32(0) + f64(*W) + f64(*S) + f64(100, 0, 0, 0, 0, 0))
write("shift_in_world", "tcp", i32(1) + f64(*W) + f64(*S) + f64(100, 0, 0, 0, 0, 0))
write("shift_in_world", "overflow", i32(0) + f64(1.7e308, 1.7e308, 1.7e308, 45, 45, 45) + f64(*S) + f64(*P))
write("shift_in_world", "inf_angle", i32(1) + f64(*W) + f64(0, 0, 0, 0, -INF, 0) + f64(*P))

write("vb_interface", "regular", f64(10, 20, 30, 0, 0, 0, 10, 25, 30, 0, 0, 0, 0, 20, 30, 0, 0, 0))
write("vb_interface", "collinear", f64(0, 0, 0, 1, 2, 3, 0, 0, 1, 4, 5, 6, 0, 0, 2, 7, 8, 9))
write("vb_interface", "third_at_origin", f64(1, 1, 1, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0))
write("vb_interface", "nan", f64(NAN, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0))

write("three_point_frame", "regular", f64(0, 0, 0, 1, 0, 0, 0, 1, 0, 1.0))
write("three_point_frame", "half_degree", f64(0, 0, 0, 1, 0, 0, 1, 0.0087268677907587893, 0, 1.0))
write("three_point_frame", "second_at_origin", f64(3, 3, 3, 3, 3, 3, 0, 1, 0, 2.5))
write("three_point_frame", "diagonal", f64(0, 0, 0, 1, 1, 1, 2, 2, 2, 2.5))

write("matrix_inverse", "diagonal", u8(2) + u8(2) + f64(2, 0, 0, 4))
write("matrix_inverse", "singular", u8(2) + u8(2) + f64(1, 2, 2, 4))
write("matrix_inverse", "non_square", u8(2) + u8(3) + f64(1, 2, 3, 4, 5, 6))
write("matrix_inverse", "frame", u8(4) + u8(4) + f64(0, -1, 0, 10, 1, 0, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1))

# m, n, dim b, dim x, dim flags, tol, then A row by row and b.
write("least_squares", "square", u8(2) + u8(2) + u8(2) + u8(2) + u8(2) + f64(0.05) + f64(1, 2, 3, 4) + f64(5, 6))
write("least_squares", "ties", u8(3) + u8(2) + u8(3) + u8(2) + u8(2) + f64(0.05) + f64(1, 1, 1, 1, 0, 0) + f64(1, 1, 5))
write("least_squares", "too_few_rows", u8(2) + u8(4) + u8(1) + u8(2) + u8(0) + f64(0.0) + f64(*range(8)) + f64(1))
write("least_squares", "fit_12x6", u8(12) + u8(6) + u8(12) + u8(6) + u8(6) + f64(0.05) + f64(*[(i * 7 % 11) - 5.0 for i in range(72)]) + f64(*range(12)))

# count, threshold, usePivoting, start pose, then first[1..count], second[1..count].
first = [(0, 0, 0), (10, 0, 0), (0, 10, 0), (0, 0, 10)]
second = [(x - 1, y, z) for (x, y, z) in first]
flat = lambda pts: f64(*[c for p in pts for c in p])
write("best_fit", "shifted", u8(4) + f64(0.1) + i32(0) + f64(0, 0, 0, 0, 0, 0) + flat(first) + flat(second))
write("best_fit", "pivoting", u8(3) + f64(0.1) + i32(1) + f64(0, 0, 0, 370, 0, 0) + flat(first[:3]) + flat(first[:3]))
write("best_fit", "one_pair", u8(1) + f64(1.0) + i32(0) + f64(0, 0, 0, 0, 0, 0) + flat(first[:1]) + flat(second[:1]))
write("best_fit", "empty", u8(0) + f64(1.0) + i32(0) + f64(0, 0, 0, 0, 0, 0))

# configuration, axisSigns, target pose, root, base, tool, d0..d5, upper and
# lower limits, then the current axes (element 0 first) and the turns byte.
geometry = f64(150, 600, 120, 640, 100, 450) + f64(*[180.0] * 7) + f64(*[-180.0] * 7)
zero = f64(0, 0, 0, 0, 0, 0)
write("axis_angles", "reachable", u16(0) + u16(0) + f64(800, 100, 900, 0, 90, 0) + zero + zero + zero + geometry)
write("axis_angles", "flipped", u16(7) + u16(0x3f) + f64(800, 100, 900, 10, 80, 5) + zero + zero + f64(0, 0, 50, 0, 0, 0) + geometry)
write("axis_angles", "out_of_reach", u16(0) + u16(0) + f64(1e5, 0, 0, 0, 0, 0) + zero + zero + zero + geometry)
write("axis_angles", "nan_target", u16(2) + u16(0) + f64(NAN, 0, 0, 0, 0, 0) + zero + zero + zero + geometry)
write("axis_angles", "nearest_with_turns", u16(0) + u16(0) + f64(800, 100, 900, 0, 90, 0) + zero + zero + zero + geometry
      + f64(0, 5, 20, -30, 170, 40, -170) + u8(1))

# root, base, tool, d0..d5, upper and lower limits, start and end axes
# (element 0 first), the end pose, step length and angle, wrist threshold,
# jump per length, the configuration-check byte and the Jacobian-frame byte.
example = f64(150, 600, 115, 620, 100, 450) + f64(0, 185, 35, 154, 350, 130, 350) + f64(0, -185, -155, -130, -350, -130, -350)
tool = f64(0, 0, 150, 0, 0, 0)
start = f64(0, 0, 27.486864, -31.828859, 0, 4.341994, 0)
write("move_check", "into_the_limit", zero + zero + tool + example + start + f64(0, 0, 40, -30, 0, 4, 0)
      + f64(1000, 0, 660, 0, 90, 0) + f64(1, 1, 0.1, 10) + u8(1) + u8(0))
write("move_check", "across_the_wrist", zero + zero + tool + example + f64(0, 10, -20, 20, 30, 12, 40)
      + f64(0, 10, -20, 20, 30, -12.3, 40) + f64(900, 100, 800, 30, 90, -40) + f64(1, 1, 0, 0) + u8(1) + u8(1))
write("move_check", "nan_step", zero + zero + tool + example + start + start + f64(1000, 0, 700, 0, 90, 0)
      + f64(NAN, 1, 0.1, 10) + u8(0) + u8(0))

# hand_eye: the switches (equation, mount + 1, form + 1, count + 2, hasAxisValue,
# folded), six settings, 12 poses, 12 views of 16 values.
CELL = [(800, 0, 500, 0, 0, 180), (850, 100, 450, 30, 20, 160), (750, -80, 520, -40, -15, -170),
        (820, 60, 480, 10, 35, 175)]
VIEWS = [(0.024037827, 0.14076944, -0.39522923, 0.34220194, 0.06896445, 1.5795456),
         (0.12769016, 0.1393429, -0.29459771, 0.48970234, -0.41499273, 0.96430448),
         (-0.2134827, 0.18618555, -0.40193333, 0.4856338, 0.38504069, 2.2472119),
         (0.28254886, 0.0729566, -0.26756107, -0.0059362547, -0.48844503, 1.3251514)]


def hand_eye(equation, mount, form, count, axis, folded, settings, poses, views):
    poses = [v for p in poses for v in p] + [0.0] * (6 * 12 - 6 * len(poses))
    views = [v for p in views for v in p]
    views += [0.0] * (16 * 12 - len(views))
    return (u8(equation) + u8(mount + 1) + u8(form + 1) + u8(count + 2) + u8(axis) + u8(folded) + f64(*settings) +
            f64(*poses) + f64(*views))


write("hand_eye", "rotation_vectors", hand_eye(0, 0, 0, 4, 0, 0, (1000, 0, 0, 0, 0, 0), CELL, VIEWS))
write("hand_eye", "robot_world", hand_eye(1, 0, 0, 4, 0, 0, (1000, 0, 0, 0, 0, 0), CELL, VIEWS))
write("hand_eye", "about_one_axis", hand_eye(0, 1, 1, 5, 1, 1, (1, 90, 0, 0, 0, 0),
                                             [(800 + a, 2 * a, 500, a, 0, 180) for a in (0, 40, -35, 80, 20)],
                                             [(0.1 * k, 0.2, 0.3, 1, 0, 0, 0.01 * k) for k in range(5)]))
write("hand_eye", "nan_view", hand_eye(0, 0, 0, 4, 0, 0, (1000, 0, 0, 0, 0, 0), CELL,
                                       VIEWS[:2] + [(NAN, 0, 0, 0, 0, 0)] + VIEWS[3:]))

# VantrelBestFitReport: method, count, weighted, left-out count, three
# indices (each a size byte, offset by one), threshold, spread, then 12
# measured and 12 reference points and 12 weights.
measured = [(0, 0, 0), (400, 0, 0), (0, 300, 0), (0, 0, 200), (380, 290, 150), (120, -80, 60)]
reference = [(x + 25, y - 12.5, z + 4) for (x, y, z) in measured]
pad = lambda pts: flat(pts + [(0, 0, 0)] * (12 - len(pts)))
weights = f64(*([1, 2, 1, 0.5, 1, 1] + [1] * 6))
write("best_fit_report", "closed_form_left_out",
      u8(2) + u8(7) + u8(1) + u8(2) + u8(4) + u8(0) + u8(0) + f64(0.1, 15) + pad(measured) + pad(reference) + weights)
write("best_fit_report", "library", u8(1) + u8(7) + u8(0) + u8(1) + u8(0) + u8(0) + u8(0) + f64(0.1, 0)
      + pad(measured) + pad(reference) + weights)
write("best_fit_report", "line", u8(2) + u8(5) + u8(0) + u8(1) + u8(0) + u8(0) + u8(0) + f64(0.1, 0)
      + pad([(100 * k, 0, 0) for k in range(4)]) + pad([(100 * k, 1, 2) for k in range(4)]) + weights)

def base_report(x_count, xy_count, folded, optional, thresholds, origin, on_x, in_xy):
    on_x = [v for p in on_x for v in p] + [0.0] * (3 * 8 - 3 * len(on_x))
    in_xy = [v for p in in_xy for v in p] + [0.0] * (3 * 8 - 3 * len(in_xy))
    return (u8(x_count + 1) + u8(xy_count + 1) + u8(folded) + u8(optional) + f64(*thresholds) + f64(*origin) +
            f64(*on_x) + f64(*in_xy))


write("base_report", "many", base_report(3, 2, 1, 1, (15, 1), (100, 200, 50),
                                         [(229.906, 275.025, 49.981), (359.827, 349.995, 49.995),
                                          (489.749, 425.003, 49.999)],
                                         [(61.617, 466.529, 49.999), (303.121, 548.186, 49.993)]))
write("base_report", "three", base_report(1, 1, 0, 0, (15, 1), (0, 0, 0), [(100, 0, 0)], [(0, 100, 0)]))
write("base_report", "on_the_line", base_report(2, 2, 1, 1, (15, 1), (0, 0, 0), [(100, 0, 0), (200, 0, 0)],
                                                [(300, 0, 0), (400, 0, 0)]))
write("base_report", "huge", base_report(2, 1, 0, 1, (15, 1), (0, 0, 0), [(1e308, 0, 0), (-1e308, 1e308, 0)],
                                         [(0, 1e308, 1e308)]))
