import numpy as np

import vantrel

# 100,000 poses, one per row: x, y, z, a, b, c.
rng = np.random.default_rng(1)
poses = np.column_stack([rng.uniform(-500, 500, (100_000, 3)), rng.uniform(-90, 90, (100_000, 3))])

shifted = vantrel.shift_in_base(poses, (10, 0, 0, 0, 0, 0))
print(shifted.shape, shifted.dtype)
# Each row is exactly what one call with that row gives.
print(tuple(shifted[42]) == vantrel.shift_in_base(poses[42], (10, 0, 0, 0, 0, 0)))
