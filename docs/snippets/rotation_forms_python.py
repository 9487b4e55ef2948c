import numpy as np

import vantrel

# One pose, and a million of them: (N, 6) in, (N, 4, 4) out.
print(vantrel.convert((100, 0, 50, 90, 0, 0), "pose", "quaternion-xyzw"))
angles = np.zeros((1_000_000, 6))
angles[:, 3] = np.linspace(-180, 180, 1_000_000)
matrices = vantrel.convert(angles, "euler-ZYX", "matrix")
print(matrices.shape, matrices[-1, 0, 0])

# Exactly at the lock: the first angle is 0, the last carries the turn.
print(vantrel.convert((0, 0, 0, 30, 90, 10), "euler-ZYX", "euler-ZYX"))

# Halfway, the mean of two taught points, and how far two poses lie apart.
print(vantrel.interpolate((0, 0, 0, 0, 0, 0), (100, 0, 0, 0, 0, np.pi / 2), 0.5, form="rotation-vector"))
mean, rms_length, rms_degrees = vantrel.mean_pose([(10, 0, 0, 5, 0, 0), (12, 0, 0, -5, 0, 0)], form="euler-ZYX")
print(mean, rms_length, round(rms_degrees, 12))
print(vantrel.pose_distance((0, 0, 0, 0, 0, 0), (3, 4, 0, 0, 0, 180), form="euler-ZYX"))

# A quaternion of length 0 is no rotation.
try:
    vantrel.convert((0, 0, 0, 0, 0, 0, 0), "quaternion", "matrix")
except ValueError as error:
    print(error)
