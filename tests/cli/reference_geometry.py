"""Pose and frame arithmetic in plain Python, with the library's constants,
used to compute expectations independently of the C++ code."""

import math

DEG_TO_RAD_PI = 3.141592654
DEG_TO_RAD_180 = 0.005555555555555556
RAD_TO_DEG = 57.29577950560105


def frame(pose):
    x, y, z, a, b, c = pose
    a = a * DEG_TO_RAD_PI * DEG_TO_RAD_180
    b = b * DEG_TO_RAD_PI * DEG_TO_RAD_180
    c = c * DEG_TO_RAD_PI * DEG_TO_RAD_180
    cA, sA, cB, sB, cC, sC = math.cos(a), math.sin(a), math.cos(b), math.sin(b), math.cos(c), math.sin(c)
    sBsC, sBcC = sB * sC, sB * cC
    return [
        [cA * cB, cA * sBsC - sA * cC, cA * sBcC + sA * sC, x],
        [sA * cB, sA * sBsC + cA * cC, sA * sBcC - cA * sC, y],
        [-sB, cB * sC, cB * cC, z],
        [0.0, 0.0, 0.0, 1.0],
    ]


def _guarded_atan2(y, x):
    if abs(x) >= 0.00011 or abs(y) >= 0.00011:
        return math.atan2(y, x)
    return 0.0


def pose(m):
    a = _guarded_atan2(m[1][0], m[0][0])
    cA, sA = math.cos(a), math.sin(a)
    b = _guarded_atan2(-m[2][0], cA * m[0][0] + sA * m[1][0])
    c = _guarded_atan2(sA * m[0][2] - cA * m[1][2], cA * m[1][1] - sA * m[0][1])
    return (m[0][3], m[1][3], m[2][3], a * RAD_TO_DEG, b * RAD_TO_DEG, c * RAD_TO_DEG)


def matmul(p, q):
    return [[sum(p[i][k] * q[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def rigid_inverse(m):
    r = [[m[j][i] for j in range(3)] for i in range(3)]
    t = [-sum(r[i][k] * m[k][3] for k in range(3)) for i in range(3)]
    return [r[0] + [t[0]], r[1] + [t[1]], r[2] + [t[2]], [0.0, 0.0, 0.0, 1.0]]


def pose_product(p, q):
    return pose(matmul(frame(p), frame(q)))


def pose_inverse(p):
    return pose(rigid_inverse(frame(p)))


def transform_point(p, point):
    m = frame(p)
    return tuple(sum(m[i][k] * point[k] for k in range(3)) + m[i][3] for i in range(3))


def distance(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def axis_angles(geometry, frames, target, configuration):
    """The six axis angles in degrees for the configuration bits (1 reach
    over, 2 second elbow, 4 flipped wrist), or None when the wrist point is
    out of reach."""
    d0, d1, d2, d3, d4, d5 = geometry
    root, base, tool = frames
    tz = lambda h: (0.0, 0.0, h, 0.0, 0.0, 0.0)
    flange = pose_product(pose_product(pose_product(pose_inverse(root), base), target), pose_inverse(tool))
    v = pose_product(tz(-d5), pose_product(flange, tz(-d4)))
    x, y, z = v[0], v[1], v[2]
    rho = math.sqrt(y * y + x * x)
    if configuration & 1:
        theta1 = math.atan2(-y, -x)
        r = -(rho + d0)
    else:
        theta1 = math.atan2(y, x)
        r = rho - d0
    k = (z * z + r * r - d2 * d2 - d1 * d1 - d3 * d3) / (2 * d1)
    length = math.sqrt(d2 * d2 + d3 * d3)
    s = k / length
    if not abs(s) <= 1:
        return None
    g = math.sqrt(1 - s * s)
    beta = math.atan2(d2 / length, d3 / length)
    gamma = math.atan2(s, -g) if configuration & 2 else math.atan2(s, g)
    theta3 = beta - gamma
    u = d1 + d2 * math.cos(theta3) - d3 * math.sin(theta3)
    w = d3 * math.cos(theta3) + d2 * math.sin(theta3)
    theta2 = math.atan2(u * z - w * r, w * z + u * r)
    axes = [-theta1 * RAD_TO_DEG, -theta2 * RAD_TO_DEG, -theta3 * RAD_TO_DEG]
    p1 = (0.0, 0.0, 0.0, -axes[0], 0.0, 0.0)
    p2 = (0.0, 0.0, 0.0, 0.0, axes[1] + axes[2] + 90.0, 0.0)
    o = pose_product(pose_inverse(pose_product(p1, p2)), v)
    m = frame(o)
    theta5 = math.acos(m[2][2])
    if theta5 > 0 and configuration & 4:
        theta5 = -theta5
    if theta5 == 0.0:
        theta4, theta6 = 0.0, math.atan2(m[1][0], m[0][0])
    else:
        theta6 = -math.atan2(-math.sin(theta5) * m[2][1], -math.sin(theta5) * m[2][0])
        theta4 = -math.atan2(math.sin(theta5) * m[1][2], math.sin(theta5) * m[0][2])
    return axes + [theta4 * RAD_TO_DEG, theta5 * RAD_TO_DEG, theta6 * RAD_TO_DEG]


def _rotation(axis, angle):
    c, s = math.cos(angle), math.sin(angle)
    if axis == "z":
        return [[c, -s, 0.0, 0.0], [s, c, 0.0, 0.0], [0.0, 0.0, 1.0, 0.0], [0.0, 0.0, 0.0, 1.0]]
    return [[c, 0.0, s, 0.0], [0.0, 1.0, 0.0, 0.0], [-s, 0.0, c, 0.0], [0.0, 0.0, 0.0, 1.0]]


def forward(geometry, frames, axes):
    """The tool pose in the base frame for six axis angles in degrees: the
    wrist point from the arm's plane, the hand rotation
    Rz(-q1)·Ry(q2 + q3 + 90)·Rz(-q4)·Ry(q5)·Rz(q6) and the flange d4 beyond
    the wrist point along the hand's z axis."""
    d0, d1, d2, d3, d4, d5 = geometry
    root, base, tool = frames
    r = [q * DEG_TO_RAD_PI / 180.0 for q in axes]
    theta1, theta2, theta3 = -r[0], -r[1], -r[2]
    along = d1 + d2 * math.cos(theta3) - d3 * math.sin(theta3)
    across = d3 * math.cos(theta3) + d2 * math.sin(theta3)
    radial = along * math.cos(theta2) - across * math.sin(theta2) + d0
    height = along * math.sin(theta2) + across * math.cos(theta2) + d5
    hand = _rotation("z", theta1)
    for axis, angle in (("y", r[1] + r[2] + 90.0 * DEG_TO_RAD_PI / 180.0), ("z", -r[3]), ("y", r[4]), ("z", r[5])):
        hand = matmul(hand, _rotation(axis, angle))
    wrist = (radial * math.cos(theta1), radial * math.sin(theta1), height)
    for i in range(3):
        hand[i][3] = wrist[i] + d4 * hand[i][2]
    base_in_root = matmul(rigid_inverse(frame(root)), frame(base))
    return pose(matmul(rigid_inverse(base_in_root), matmul(hand, frame(tool))))
