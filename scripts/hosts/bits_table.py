#!/usr/bin/env python3
"""Rewrites the reference table of the exports (tests/windows/golden.txt,
exact hexadecimal doubles) with each double as the 16 hexadecimal digits of
its bits, which every host language reads without a parser for %a.

usage: bits_table.py golden.txt > table.txt
Each output line: name mode reports, then the inputs and the six results.
"""
import struct
import sys


def bits(text):
    return "%016x" % struct.unpack("<Q", struct.pack("<d", float.fromhex(text)))[0]


def main():
    with open(sys.argv[1]) as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            name, mode, reports, *values = line.split()
            print(" ".join([name, mode, reports] + [bits(v) for v in values]))


if __name__ == "__main__":
    main()
