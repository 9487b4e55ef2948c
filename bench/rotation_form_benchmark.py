"""1,000,000 array conversions through vantrel.convert against scipy's
Rotation (Debian's python3-scipy) on the same rotations, side by side in one
run. vantrel converts whole poses (the position is carried along), scipy the
rotations only. Long lists run on several threads inside the library.

The three timings of a pair are taken one after the other in each round, and
the rounds go through all pairs in turn, so that a change in the machine's
load falls on all of them alike. Printed per pair: the best time of each, the
ratio of the best times (vantrel / scipy; the figure to hold at 0.5 or below)
and the lowest and highest ratio of a single round. --cores N pins the whole
process to N processors first (the library then runs its threads on those).

    python3 bench/rotation_form_benchmark.py BUILD_DIR [COUNT] [--rounds R] [--cores N]
"""

import argparse
import os
import sys
import time

PAIRS = [("euler-ZYX", "matrix"), ("matrix", "euler-ZYX"), ("matrix", "quaternion-xyzw"),
         ("quaternion-xyzw", "matrix"), ("quaternion-xyzw", "rotation-vector"),
         ("rotation-vector", "quaternion-xyzw"), ("euler-ZYX", "quaternion-xyzw"), ("rotation-vector", "euler-ZYX")]


def timed(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("count", nargs="?", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cores", type=int, default=0)
    args = parser.parse_args()
    if args.cores > 0:
        os.sched_setaffinity(0, sorted(os.sched_getaffinity(0))[:args.cores])
    count = args.count
    sys.path.insert(0, os.path.join(os.path.abspath(args.build), "python"))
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

    for source, target in PAIRS:
        # The two agree: the rotations of both results, as matrices.
        values = poses[source][:1000]
        mine = vantrel.convert(vantrel.convert(values, source, target), target, "matrix")[:, :3, :3]
        other = readers[target](writers[target](readers[source](rotations[source][:1000]))).as_matrix()
        assert np.abs(mine - other).max() < 1e-9, (source, target)

    times = {pair: ([], []) for pair in PAIRS}
    for _ in range(args.rounds):
        for source, target in PAIRS:
            values, ours, theirs = poses[source], *times[(source, target)]
            ours.append(timed(lambda: vantrel.convert(values, source, target)))
            theirs.append(timed(lambda: writers[target](readers[source](rotations[source]))))

    processors = len(os.sched_getaffinity(0))
    print(f"{count} conversions, {args.rounds} interleaved rounds, {processors} of {os.cpu_count()} processors, "
          f"load average {os.getloadavg()[0]:.1f}")
    print(f"{'source':>16} -> {'target':<16} {'vantrel s':>10} {'scipy s':>10} {'ratio':>6} {'rounds':>11}")
    worst = 0.0
    for source, target in PAIRS:
        ours, theirs = times[(source, target)]
        ratio = min(ours) / min(theirs)
        spread = sorted(o / t for o, t in zip(ours, theirs))
        worst = max(worst, ratio)
        print(f"{source:>16} -> {target:<16} {min(ours):10.4f} {min(theirs):10.4f} {ratio:6.3f} "
              f"{spread[0]:5.3f}-{spread[-1]:5.3f}")
    print(f"largest ratio {worst:.3f} ({'at most' if worst <= 0.5 else 'ABOVE'} 0.5)")
    return 0 if worst <= 0.5 else 1


if __name__ == "__main__":
    sys.exit(main())
