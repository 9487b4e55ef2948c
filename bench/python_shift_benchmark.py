"""100,000 poses through vantrel.shift_in_base in one call against the same
ShiftInBase calls in a C++ loop (bench/python_shift_loop.cpp), on the same
poses; the results must agree bit for bit. Prints the best of several rounds
of each and their ratio.

    python3 bench/python_shift_benchmark.py BUILD_DIR [COUNT]
"""

import os
import subprocess
import sys
import tempfile
import time

ROUNDS = 7


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    sys.path.insert(0, os.path.join(build, "python"))
    import numpy as np
    import vantrel

    rng = np.random.default_rng(2024)
    poses = np.column_stack([rng.uniform(-1000, 1000, (count, 3)), rng.uniform(-180, 180, (count, 1)),
                             rng.uniform(-89, 89, (count, 1)), rng.uniform(-180, 180, (count, 1))])
    offset = (12.5, -3.0, 40.0, 15.0, -5.0, 30.0)

    with tempfile.TemporaryDirectory() as scratch:
        poses_file = os.path.join(scratch, "poses.bin")
        shifted_file = os.path.join(scratch, "shifted.bin")
        poses.astype("<f8").tofile(poses_file)
        loop = os.path.join(build, "python", "vantrel_python_shift_loop")
        done = subprocess.run([loop, poses_file, shifted_file, str(ROUNDS), *map(repr, offset)], check=True,
                              capture_output=True, text=True)
        c_seconds = int(done.stdout.strip()) * 1e-9
        c_shifted = np.fromfile(shifted_file, dtype="<f8").reshape(count, 6)

    python_seconds = None
    for _ in range(ROUNDS):
        start = time.perf_counter()
        shifted = vantrel.shift_in_base(poses, offset)
        elapsed = time.perf_counter() - start
        python_seconds = elapsed if python_seconds is None else min(python_seconds, elapsed)
    if shifted.tobytes() != c_shifted.tobytes():
        sys.exit("the one-call results differ from the C loop's")

    single = poses[:10_000].tolist()
    start = time.perf_counter()
    for pose in single:
        vantrel.shift_in_base(pose, offset)
    single_seconds = time.perf_counter() - start

    print(f"{count} poses, ShiftInBase mode 0, best of {ROUNDS} rounds (results equal bit for bit)")
    print(f"  C loop of ShiftInBase calls      {c_seconds * 1e3:9.2f} ms  {c_seconds / count * 1e9:7.0f} ns per pose")
    print(f"  one shift_in_base call (N, 6)    {python_seconds * 1e3:9.2f} ms  "
          f"{python_seconds / count * 1e9:7.0f} ns per pose")
    print(f"  ratio one call / C loop          {python_seconds / c_seconds:9.2f}")
    print(f"  10000 single-pose calls          {single_seconds * 1e3:9.2f} ms  "
          f"{single_seconds / len(single) * 1e9:7.0f} ns per pose")


if __name__ == "__main__":
    main()
