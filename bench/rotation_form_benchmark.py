"""1,000,000 array conversions through vantrel.convert against scipy's
Rotation (Debian's python3-scipy) on the same rotations, side by side in one
run. Prints, for each pair of forms, the best of several rounds of each and
their ratio (vantrel / scipy); the ratio is the figure to hold at 0.5 or
below. vantrel converts whole poses (the position is carried along), scipy
the rotations only. Long lists run on several threads inside the library;
the single-thread figure converts the same poses in calls of 32,000 rows,
which stay on the calling thread.

    python3 bench/rotation_form_benchmark.py BUILD_DIR [COUNT]
"""

import os
import sys
import time

ROUNDS = 3
BLOCK = 32_000


def best(call):
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    sys.path.insert(0, os.path.join(build, "python"))
    import numpy as np
    from scipy.spatial.transform import Rotation
    import vantrel

    rng = np.random.default_rng(27)
    positions = rng.uniform(-1000, 1000, (count, 3))
    angles = np.column_stack([rng.uniform(-180, 180, count), rng.uniform(-90, 90, count),
                              rng.uniform(-180, 180, count)])
    euler = np.column_stack([positions, angles])
    matrices = vantrel.convert(euler, "euler-ZYX", "matrix")
    quaternions = vantrel.convert(euler, "euler-ZYX", "quaternion-xyzw")
    vectors = vantrel.convert(euler, "euler-ZYX", "rotation-vector")
    rotations = {"euler-ZYX": angles, "matrix": matrices[:, :3, :3].copy(), "quaternion-xyzw": quaternions[:, 3:].copy(),
                 "rotation-vector": vectors[:, 3:].copy()}
    poses = {"euler-ZYX": euler, "matrix": matrices, "quaternion-xyzw": quaternions, "rotation-vector": vectors}
    readers = {"euler-ZYX": lambda r: Rotation.from_euler("ZYX", r, degrees=True), "matrix": Rotation.from_matrix,
               "quaternion-xyzw": Rotation.from_quat, "rotation-vector": Rotation.from_rotvec}
    writers = {"euler-ZYX": lambda r: r.as_euler("ZYX", degrees=True), "matrix": lambda r: r.as_matrix(),
               "quaternion-xyzw": lambda r: r.as_quat(), "rotation-vector": lambda r: r.as_rotvec()}
    pairs = [("euler-ZYX", "matrix"), ("matrix", "euler-ZYX"), ("matrix", "quaternion-xyzw"),
             ("quaternion-xyzw", "matrix"), ("quaternion-xyzw", "rotation-vector"),
             ("rotation-vector", "quaternion-xyzw"), ("euler-ZYX", "quaternion-xyzw"),
             ("rotation-vector", "euler-ZYX")]

    print(f"{count} conversions, best of {ROUNDS} rounds, {os.cpu_count()} processors")
    print(f"{'source':>16} -> {'target':<16} {'vantrel s':>10} {'1 thread s':>10} {'scipy s':>10} {'ratio':>6} "
          f"{'1 thread':>8}")
    worst = 0.0
    for source, target in pairs:
        values = poses[source]
        ours = best(lambda: vantrel.convert(values, source, target))
        single = best(lambda: [vantrel.convert(values[i:i + BLOCK], source, target) for i in range(0, count, BLOCK)])
        theirs = best(lambda: writers[target](readers[source](rotations[source])))
        # The two agree: the rotations of both results, as matrices.
        mine = vantrel.convert(vantrel.convert(values[:1000], source, target), target, "matrix")[:, :3, :3]
        other = readers[target](writers[target](readers[source](rotations[source][:1000]))).as_matrix()
        assert np.abs(mine - other).max() < 1e-9, (source, target)
        worst = max(worst, ours / theirs)
        print(f"{source:>16} -> {target:<16} {ours:10.4f} {single:10.4f} {theirs:10.4f} {ours / theirs:6.3f} "
              f"{single / theirs:8.3f}")
    print(f"largest ratio {worst:.3f} ({'at most' if worst <= 0.5 else 'ABOVE'} 0.5)")
    return 0 if worst <= 0.5 else 1


if __name__ == "__main__":
    sys.exit(main())
