"""The figures of the speed work in one run, side by side in one table:

- the Python axis angles (every row that bench/python_axis_angles_benchmark.py
  prints) and the Python shift (bench/python_shift_benchmark.py) against
  their C++ loops, as those scripts measure them (best of their rounds);
- `vantrel axis-angles ARM --input` on 100,000 targets on one thread;
- 1,000,000 poses through `vantrel shift base --input` on one thread against
  the parse-and-format floor (bench/pose_list_floor.cpp: the same file read,
  its six numbers per line read and written with the tool's own routines,
  nothing computed), and on four threads against one;
- the Gauss-Newton best fit of 1,000,000 pairs against a reference build of
  an older commit (bench/best_fit_pairs_bench.cpp built from both), whose
  fitted parameters must be the same bits.

The tool, the floor and the fits are timed in interleaved rounds (each round
runs each once); each figure is the best of its rounds, and the spread is
the slowest round against the best.

    python3 bench/speed_table.py BUILD_DIR [ROUNDS] [REFERENCE_FIT_BINARY [REFERENCE_NAME]]
"""

import os
import re
import subprocess
import sys
import tempfile
import time

PYTHON_ROW = re.compile(r"^ {2}(\S.*?)\s+(\d+) ns\s+(\d+) ns\s+(\d+\.\d+)(\s|$)")
SHIFT_RATIO = re.compile(r"ratio one call / C loop\s+(\d+\.\d+)")
ARM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "arm.json")


def echo_run(command):
    """Runs a benchmark script, shows its output and returns it."""
    done = subprocess.run(command, check=True, capture_output=True, text=True)
    print(done.stdout, end="", flush=True)
    return done.stdout


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def fit_run(binary):
    """Seconds of one fit and the bits of its parameters."""
    fields = subprocess.run([binary, "1000000"], check=True, capture_output=True, text=True).stdout.split()
    return float(fields[0]), fields[1:]


def write_poses(path, count):
    import random
    random.seed(7)
    ranges = [(-1500, 1500)] * 3 + [(-180, 180), (-89, 89), (-180, 180)]
    with open(path, "w") as f:
        for _ in range(count):
            f.write(",".join(repr(round(random.uniform(lo, hi), 3)) for lo, hi in ranges) + "\n")


def write_targets(path, build, count):
    """Targets of the example arm that configuration 0 reaches within the
    limits, so that the list runs through without a warning."""
    sys.path.insert(0, os.path.join(build, "python"))
    import numpy as np
    import vantrel
    arm = vantrel.Arm.from_json(ARM)
    rng = np.random.default_rng(31)
    axes = rng.uniform([-170, -140, -120, -300, -120, -300], [170, 30, 140, 300, 120, 300], (3 * count, 6))
    targets = vantrel.forward(arm, axes)
    result = vantrel.axis_angles(arm, targets)
    kept = targets[np.asarray(result.reachable) & np.asarray(result.within_limits)][:count]
    if len(kept) < count:
        sys.exit("too few targets within the limits")
    with open(path, "w") as f:
        for row in kept:
            f.write(",".join(repr(float(v)) for v in row) + "\n")


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    reference = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    reference_name = sys.argv[4] if len(sys.argv) > 4 else "reference build"
    here = os.path.dirname(os.path.abspath(__file__))
    tool = os.path.join(build, "cli", "vantrel")
    floor = os.path.join(build, "bench", "vantrel_pose_list_floor")
    fit = os.path.join(build, "bench", "vantrel_best_fit_pairs_bench")

    rows = []  # (figure, measured, against, ratio, bar, met, spread)
    python_out = echo_run([sys.executable, os.path.join(here, "python_axis_angles_benchmark.py"), build])
    for line in python_out.splitlines():
        match = PYTHON_ROW.match(line)
        if match:
            name, c_ns, python_ns = match.group(1), int(match.group(2)), int(match.group(3))
            ratio = float(match.group(4))
            rows.append((f"Python {name}", f"{python_ns} ns", f"C++ loop {c_ns} ns", ratio, "<= 1.5", ratio <= 1.5, ""))
    shift_out = echo_run([sys.executable, os.path.join(here, "python_shift_benchmark.py"), build])
    match = SHIFT_RATIO.search(shift_out)
    if match:
        ratio = float(match.group(1))
        rows.append(("Python shift_in_base (N, 6)", "", "C loop", ratio, "", None, ""))

    with tempfile.TemporaryDirectory() as scratch:
        poses = os.path.join(scratch, "poses.csv")
        targets = os.path.join(scratch, "targets.csv")
        write_poses(poses, 1_000_000)
        write_targets(targets, build, 100_000)
        cases = {
            "floor": [floor, poses],
            "tool 1": [tool, "shift", "base", "--input", poses, "10,0,0,0,0,0", "--jobs", "1"],
            "tool 4": [tool, "shift", "base", "--input", poses, "10,0,0,0,0,0", "--jobs", "4"],
            "axis-angles 1": [tool, "axis-angles", ARM, "--input", targets, "--jobs", "1"],
        }
        outputs = []
        for command in (cases["tool 1"], cases["tool 4"]):
            with open(os.path.join(scratch, "out%d.csv" % len(outputs)), "wb") as out:
                subprocess.run(command, check=True, stdout=out)
            outputs.append(out.name)
        identical = open(outputs[0], "rb").read() == open(outputs[1], "rb").read()
        times = {name: [] for name in [*cases, "fit", "fit reference"]}
        bits = {}
        print(f"tool, floor and fits: {rounds} interleaved rounds", flush=True)
        for _ in range(rounds):
            for name, command in cases.items():
                times[name].append(timed(command))
            seconds, bits["fit"] = fit_run(fit)
            times["fit"].append(seconds)
            if reference:
                seconds, bits["fit reference"] = fit_run(reference)
                times["fit reference"].append(seconds)

    def best(name):
        return min(times[name])

    def spread(*names):
        return ", ".join(f"{max(times[n]) / min(times[n]):.2f}" for n in names)

    seconds = best("axis-angles 1")
    rows.append(("vantrel axis-angles --input, 100,000 targets, 1 thread", f"{seconds:.3f} s", "", None, "< 1 s",
                 seconds < 1.0, spread("axis-angles 1")))
    ratio = best("tool 1") / best("floor")
    rows.append(("1,000,000 poses, shift base --input, 1 thread", f"{best('tool 1'):.3f} s",
                 f"floor {best('floor'):.3f} s", ratio, "<= 1.5", ratio <= 1.5, spread("tool 1", "floor")))
    ratio = best("tool 1") / best("tool 4")
    bytes_text = "the same bytes" if identical else "OUTPUT DIFFERS"
    rows.append((f"the same list, 4 threads against 1, {bytes_text} (speed-up)", f"{best('tool 4'):.3f} s",
                 f"1 thread {best('tool 1'):.3f} s", ratio, ">= 3", ratio >= 3.0 and identical, spread("tool 4")))
    if reference:
        same = bits["fit"] == bits["fit reference"]
        ratio = best("fit reference") / best("fit")
        rows.append((f"Gauss-Newton fit, 1,000,000 pairs, {'the same bits' if same else 'BITS DIFFER'} (speed-up)",
                     f"{best('fit'):.3f} s",
                     f"{reference_name} {best('fit reference'):.3f} s", ratio, ">= 1.3", ratio >= 1.3 and same,
                     spread("fit", "fit reference")))
        if not same:
            print("the fit's parameters differ from the reference build's", flush=True)
    else:
        rows.append(("Gauss-Newton fit, 1,000,000 pairs", f"{best('fit'):.3f} s", "no reference build", None,
                     ">= 1.3", None, spread("fit")))

    print()
    print("Speed figures, one run (ratio: measured / against; speed-up: against / measured; "
          "spread: slowest round / best)")
    header = ("figure", "measured", "against", "ratio", "bar", "met", "spread")
    table = [header] + [(figure, measured, against, "" if ratio is None else f"{ratio:.2f}", bar,
                         "" if met is None else ("yes" if met else "NO"), extra)
                        for figure, measured, against, ratio, bar, met, extra in rows]
    widths = [max(len(row[k]) for row in table) for k in range(len(header))]
    for row in table:
        print("  " + "  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())


if __name__ == "__main__":
    main()
