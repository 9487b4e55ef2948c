#!/usr/bin/env python3
"""Checks a built Vantrel.dll, 32 or 64 bits, from its headers and its code.

- The export table holds exactly ShiftInBase (ordinal 1), ShiftInTool (2),
  ShiftInWorld (3), VBInterface (4), VantrelSetMessageHandler (5) and the
  functions from ordinal 6 on (EXPECTED), under undecorated names.
- Every imported DLL is one that Windows itself ships.
- The DLL is stripped; its symbols are in the debug file beside it.
- Each exported function, found at the address the export table gives, returns
  only with `ret $N` removing its argument bytes (76, 76, 124, 168, 8 and so
  on, EXPECTED) on 32 bits (a plain `ret` for none), and with a plain `ret` on
  64 bits. The function's end is taken from
  the symbols of the debug file.
- On 32 bits, exports/vantrel-x86.def, from which the import libraries are
  made, gives every function its ordinal and argument bytes.

usage: check_dll.py path/to/Vantrel.dll [objdump]
The objdump's name (i686-... or x86_64-w64-mingw32-objdump) selects the word
size; nm is the one beside it. Prints one line per failed check and a closing
"N passed, N failed" line.
"""
import os
import re
import subprocess
import sys

EXPECTED = {
    "ShiftInBase": (1, 76),
    "ShiftInTool": (2, 76),
    "ShiftInWorld": (3, 124),
    "VBInterface": (4, 168),
    "VantrelSetMessageHandler": (5, 8),
    "VantrelComposePoses": (6, 12),
    "VantrelInvertPose": (7, 8),
    "VantrelTransformPoints": (8, 16),
    "VantrelPoseToMatrix": (9, 8),
    "VantrelMatrixToPose": (10, 8),
    "VantrelBaseFromPoints": (11, 16),
    "VantrelBestFit": (12, 28),
    "VantrelToolPoint": (13, 20),
    "VantrelAxisAngles": (14, 16),
    "VantrelAllAxisAngles": (15, 16),
    "VantrelNearestAxisAngles": (16, 24),
    "VantrelForward": (17, 12),
    "VantrelStatusText": (18, 4),
    "VantrelVersion": (19, 0),
    "VantrelSetMessageLanguage": (20, 4),
    "VantrelSetReportHandler": (21, 8),
    "VantrelHandEye": (40, 84),
    "VantrelRobotWorldHandEye": (41, 84),
    "VantrelToolPointReport": (70, 40),
    "VantrelBestFitReport": (71, 64),
    "VantrelFormValueCount": (22, 4),
    "VantrelConvertPoses": (23, 20),
    "VantrelInterpolatePoses": (24, 24),
    "VantrelMeanPose": (25, 28),
    "VantrelPoseDistance": (26, 20),
    "VantrelJacobian": (50, 24),
    "VantrelCheckMove": (51, 44),
    "VantrelCheckProgram": (52, 32),
    "VantrelBaseFromPointsReport": (72, 56),
}

X86_DEF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "exports", "vantrel-x86.def")

# DLLs that come with every Windows; the API sets resolve to them.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "msvcrt.dll", "ntdll.dll", "advapi32.dll", "gdi32.dll",
               "ucrtbase.dll"}

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAILED: " + what)


def run(objdump, *args):
    return subprocess.run([objdump, *args], check=True, capture_output=True, text=True).stdout


def parse_headers(text):
    """Returns image base, module name, {ordinal: rva}, {name: ordinal}, [dlls]."""
    image_base = int(re.search(r"^ImageBase\s+([0-9a-fA-F]+)", text, re.M).group(1), 16)
    module = re.search(r"^Name\s+[0-9a-fA-F]+\s+(\S+)", text, re.M)
    ordinal_base = int(re.search(r"^Ordinal Base\s+(\d+)", text, re.M).group(1))

    addresses = {}
    eat = re.search(r"^Export Address Table -- Ordinal Base \d+\n(.*?)\n\n", text, re.M | re.S)
    for line in (eat.group(1).splitlines() if eat else []):
        m = re.match(r"\s*\[\s*(\d+)\]\s+\+base\[\s*(\d+)\]\s+([0-9a-fA-F]+)\s+Export RVA", line)
        if m:
            addresses[int(m.group(2))] = int(m.group(3), 16)

    # Each name's bracket is its index in the address table: ordinal - base.
    names = {}
    table = re.search(r"^\[Ordinal/Name Pointer\] Table\n(.*?)\n\n", text, re.M | re.S)
    for line in (table.group(1).splitlines() if table else []):
        m = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)", line)
        if m:
            names[m.group(2)] = int(m.group(1)) + ordinal_base

    dlls = re.findall(r"^\s*DLL Name:\s*(\S+)", text, re.M)
    return image_base, module.group(1) if module else None, addresses, names, dlls


def text_symbols(nm, debug_file):
    """{address: [names]} of the code symbols in the debug file."""
    symbols = {}
    for line in run(nm, "--defined-only", debug_file).splitlines():
        m = re.match(r"^([0-9a-f]+) [Tt] (\S+)$", line)
        if m:
            symbols.setdefault(int(m.group(1), 16), []).append(m.group(2))
    return symbols


def code_between(objdump, dll, start, stop):
    """The disassembled lines of the DLL's code from start up to stop."""
    text = run(objdump, "-d", "--start-address=0x%x" % start, "--stop-address=0x%x" % stop, dll)
    return [line for line in text.splitlines() if re.match(r"^\s*[0-9a-f]+:\t", line)]


def decorated_def(path):
    """{name: (ordinal, argument bytes)} from a def of name@bytes @ordinal lines."""
    found = {}
    with open(path) as lines:
        for line in lines:
            m = re.match(r"^\s+(\w+)@(\d+)\s+@(\d+)\s*$", line)
            if m:
                found[m.group(1)] = (int(m.group(3)), int(m.group(2)))
    return found


def returns_of(lines):
    """The operands of every ret instruction: None for a plain ret."""
    found = []
    for line in lines:
        m = re.search(r"\tret[lw]?\s*(\$0x[0-9a-f]+)?\s*$", line)
        if m:
            found.append(int(m.group(1)[3:], 16) if m.group(1) else None)
    return found


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    dll = sys.argv[1]
    objdump = sys.argv[2] if len(sys.argv) == 3 else "i686-w64-mingw32-objdump"

    image_base, module, addresses, names, dlls = parse_headers(run(objdump, "-p", dll))

    check(module == "Vantrel.dll", "module name is Vantrel.dll (found %s)" % module)
    check(set(names) == set(EXPECTED), "exported names are exactly %s (found %s)"
          % (sorted(EXPECTED), sorted(names)))
    ordinals = sorted(ordinal for ordinal, _ in EXPECTED.values())
    check(sorted(addresses) == ordinals, "ordinals are exactly 1 to %d (found %s)" % (len(ordinals), sorted(addresses)))
    for name, (ordinal, _) in EXPECTED.items():
        check(names.get(name) == ordinal, "%s has ordinal %d (found %s)" % (name, ordinal, names.get(name)))

    check(len(dlls) > 0, "the import table lists the DLLs it needs")
    for imported in dlls:
        lower = imported.lower()
        check(lower in SYSTEM_DLLS or lower.startswith("api-ms-win-"),
              "imported %s is one of Windows' own DLLs" % imported)

    wide = "x86_64" in os.path.basename(objdump)
    nm = objdump[: -len("objdump")] + "nm"
    check("no symbols" in run(objdump, "-t", dll), "the DLL is stripped")
    debug_file = dll + ".debug"
    check(os.path.exists(debug_file), "its debug file %s exists" % debug_file)
    if not os.path.exists(debug_file):
        print("%d passed, %d failed" % (passed, failed))
        return 1
    symbols = text_symbols(nm, debug_file)
    starts = sorted(symbols)

    for name, (ordinal, argument_bytes) in EXPECTED.items():
        # The code checked is the one the name leads to.
        rva = addresses.get(names.get(name))
        if rva is None:
            check(False, "%s: the name leads to an address" % name)
            continue
        start = image_base + rva
        if start not in symbols:
            check(False, "%s: a function starts at its export address 0x%x" % (name, start))
            continue
        later = [a for a in starts if a > start]
        lines = code_between(objdump, dll, start, later[0] if later else start + 0x10000)
        # The compiler may move rarely taken paths into a separate .cold block.
        labels = symbols[start]
        for other in starts:
            if any(n in (label + ".cold" for label in labels) for n in symbols[other]):
                after = [a for a in starts if a > other]
                lines += code_between(objdump, dll, other, after[0] if after else other + 0x10000)
        rets = returns_of(lines)
        wanted = None if wide or argument_bytes == 0 else argument_bytes
        check(len(rets) > 0, "%s: has a ret" % name)
        check(all(r == wanted for r in rets),
              "%s: every ret is %s (found %s)"
              % (name, "a plain ret" if wide else "ret $%d" % argument_bytes,
                 ["plain" if r is None else r for r in rets]))
        print("%s: ordinal %s at 0x%x, returns with %s"
              % (name, names.get(name), start, ["ret" if r is None else "ret $%d" % r for r in rets]))

    if not wide:
        check(decorated_def(X86_DEF) == EXPECTED,
              "exports/vantrel-x86.def gives each function its ordinal and argument bytes (found %s)"
              % decorated_def(X86_DEF))

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
