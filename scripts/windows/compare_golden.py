#!/usr/bin/env python3
"""Compares two reference tables row by row: same names, modes and inputs,
results within 1e-12 (not-a-number matches not-a-number).

usage: compare_golden.py checked-in.txt fresh.txt
"""
import math
import sys

TOLERANCE = 1e-12


def rows(path):
    with open(path) as f:
        return [line.split() for line in f if line.strip() and not line.startswith("#")]


def same(a, b):
    x, y = float.fromhex(a), float.fromhex(b)
    if math.isnan(x) or math.isnan(y):
        return math.isnan(x) and math.isnan(y)
    return abs(x - y) <= TOLERANCE


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    old, new = rows(sys.argv[1]), rows(sys.argv[2])
    if len(old) != len(new):
        print("FAILED: %s has %d rows, the Linux build gives %d" % (sys.argv[1], len(old), len(new)))
        return 1
    bad = 0
    for number, (a, b) in enumerate(zip(old, new), start=1):
        if a[:2] != b[:2] or a[2:-6] != b[2:-6] or len(a) != len(b):
            print("FAILED: row %d: the cases differ (%s %s vs %s %s)" % (number, a[0], a[1], b[0], b[1]))
            bad += 1
        elif not all(same(x, y) for x, y in zip(a[-6:], b[-6:])):
            print("FAILED: row %d (%s mode %s): the Linux build now writes %s, the table holds %s"
                  % (number, a[0], a[1], " ".join(b[-6:]), " ".join(a[-6:])))
            bad += 1
    print("reference table: %d rows, %d differ from the Linux build" % (len(old), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
