"""Targets through vantrel.axis_angles and vantrel.all_axis_angles in one
call each, and through vantrel.nearest_axis_angles one call per target,
against the same toolkit routines in a C++ loop
(bench/python_axis_angles_loop.cpp) on the same targets; the axes must agree
bit for bit. The rounds of the loop and of Python alternate, so that a load
on the machine meets both alike. Prints the best round of each, their ratio,
and the heap allocations (malloc, calloc, realloc) of one call on N and on
N/10 targets (of one call on one target for nearest_axis_angles), counted by
bench/malloc_count.c preloaded into the interpreter.

    python3 bench/python_axis_angles_benchmark.py BUILD_DIR [COUNT] [LOOP_BUILD_DIR]

LOOP_BUILD_DIR (default BUILD_DIR) holds the loop and the counter, so that
the package of another build can be measured against the same loop.
"""

import ctypes
import os
import subprocess
import sys
import tempfile
import time

ROUNDS = 7


def main():
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    loop_build = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else build
    counter = os.path.join(loop_build, "python", "libvantrel_malloc_count.so")
    if os.environ.get("LD_PRELOAD") != counter:
        os.execve(sys.executable, [sys.executable, *sys.argv], {**os.environ, "LD_PRELOAD": counter})
    allocations = ctypes.CDLL(None).vantrel_bench_allocations
    allocations.restype = ctypes.c_long
    sys.path.insert(0, os.path.join(build, "python"))
    import numpy as np
    import vantrel

    arm = vantrel.Arm(150, 600, 115, 620, 100, 450, upper_limits=(185, 35, 154, 350, 130, 350),
                      lower_limits=(-185, -155, -130, -350, -130, -350), tool=(0, 0, 150, 0, 0, 0))
    rng = np.random.default_rng(2024)
    # Joint values within the limits, mapped forward: nearly all targets are
    # reachable, as in a robot program.
    axes = rng.uniform([-170, -140, -120, -300, -120, -300], [170, 30, 140, 300, 120, 300], (count, 6))
    targets = vantrel.forward(arm, axes)

    def c_loop(mode, targets_file, out_file):
        loop = os.path.join(loop_build, "python", "vantrel_python_axis_angles_loop")
        done = subprocess.run([loop, mode, targets_file, out_file, "1"], check=True, capture_output=True, text=True,
                              env={k: v for k, v in os.environ.items() if k != "LD_PRELOAD"})
        return int(done.stdout.strip()) * 1e-9, np.fromfile(out_file, dtype="<f8")

    def timed(call):
        start = time.perf_counter()
        result = call()
        return time.perf_counter() - start, result

    def best_interleaved(mode, rows, call):
        # One round of the loop, then one of Python, ROUNDS times.
        with tempfile.TemporaryDirectory() as scratch:
            targets_file = os.path.join(scratch, "targets.bin")
            out_file = os.path.join(scratch, "axes.bin")
            rows.astype("<f8").tofile(targets_file)
            c_seconds = python_seconds = None
            for _ in range(ROUNDS):
                c_round, c_axes = c_loop(mode, targets_file, out_file)
                python_round, python_axes = timed(lambda: call(rows))
                if np.ascontiguousarray(python_axes, dtype="<f8").tobytes() != c_axes.tobytes():
                    return None
                c_seconds = c_round if c_seconds is None else min(c_seconds, c_round)
                python_seconds = python_round if python_seconds is None else min(python_seconds, python_round)
            return c_seconds, python_seconds

    def allocations_of(call):
        before = allocations()
        call()
        return allocations() - before

    cases = [
        ("axis_angles (N, 6)", "one", targets, lambda rows: vantrel.axis_angles(arm, rows).axes),
        ("all_axis_angles (N, 6)", "all", targets, lambda rows: vantrel.all_axis_angles(arm, rows).axes),
        ("nearest_axis_angles per target", "nearest", targets,
         lambda rows: np.array([vantrel.nearest_axis_angles(arm, row, (0, 0, 0, 0, 0, 0)).axes for row in rows])),
    ]
    print(f"{count} targets (nearest_axis_angles: one call each), best of {ROUNDS} interleaved rounds, "
          "results equal bit for bit")
    print(f"  {'':32s} {'C++ loop':>12s} {'Python':>12s} {'ratio':>7s}   allocations per call on N/10 and N")
    for name, mode, rows, call in cases:
        seconds = best_interleaved(mode, rows, call)
        if seconds is None:
            sys.exit(f"{name}: the results differ from the C++ loop's")
        c_seconds, python_seconds = seconds
        n = len(rows)
        if mode == "nearest":
            single = rows[:1]
            per_call = [allocations_of(lambda: call(single)) for _ in range(3)][-1]
            counts = f"{per_call} per target call"
        else:
            small = allocations_of(lambda: call(rows[: n // 10]))
            large = allocations_of(lambda: call(rows))
            counts = f"{small} and {large}"
        print(f"  {name:32s} {c_seconds / n * 1e9:9.0f} ns {python_seconds / n * 1e9:9.0f} ns "
              f"{python_seconds / c_seconds:7.2f}   {counts}")


if __name__ == "__main__":
    main()
