#!/usr/bin/env python3
"""Checks the built Vantrel.dll from its headers and its code.

- The export table holds exactly ShiftInBase (ordinal 1), ShiftInTool (2),
  ShiftInWorld (3) and VBInterface (4), under undecorated names.
- Every imported DLL is one that Windows itself ships.
- Each exported function, found at the address the export table gives, returns
  only with `ret $N` removing its argument bytes: 76, 76, 124 and 168.

usage: check_dll.py path/to/Vantrel.dll [objdump]
Prints one line per failed check and a closing "N passed, N failed" line.
"""
import re
import subprocess
import sys

EXPECTED = {
    "ShiftInBase": (1, 76),
    "ShiftInTool": (2, 76),
    "ShiftInWorld": (3, 124),
    "VBInterface": (4, 168),
}

# DLLs that come with every 32-bit Windows; the API sets resolve to them.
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


def function_blocks(disassembly):
    """Splits a disassembly into {start address: (label, [lines])}."""
    blocks = {}
    current = None
    for line in disassembly.splitlines():
        m = re.match(r"^([0-9a-f]+) <(.+)>:$", line)
        if m:
            current = (m.group(2), [])
            blocks[int(m.group(1), 16)] = current
        elif current is not None and line.strip():
            current[1].append(line)
    return blocks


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
    check(sorted(addresses) == [1, 2, 3, 4], "ordinals are exactly 1 to 4 (found %s)" % sorted(addresses))
    for name, (ordinal, _) in EXPECTED.items():
        check(names.get(name) == ordinal, "%s has ordinal %d (found %s)" % (name, ordinal, names.get(name)))

    check(len(dlls) > 0, "the import table lists the DLLs it needs")
    for imported in dlls:
        lower = imported.lower()
        check(lower in SYSTEM_DLLS or lower.startswith("api-ms-win-"),
              "imported %s is one of Windows' own DLLs" % imported)

    blocks = function_blocks(run(objdump, "-d", dll))
    for name, (ordinal, argument_bytes) in EXPECTED.items():
        # The code checked is the one the name leads to.
        rva = addresses.get(names.get(name))
        if rva is None:
            check(False, "%s: the name leads to an address" % name)
            continue
        entry = blocks.get(image_base + rva)
        if entry is None:
            check(False, "%s: a function starts at its export address 0x%x" % (name, image_base + rva))
            continue
        label, lines = entry
        # The compiler may move rarely taken paths into a separate .cold block.
        for start, (other, other_lines) in blocks.items():
            if other == label + ".cold":
                lines = lines + other_lines
        rets = returns_of(lines)
        check(len(rets) > 0, "%s (%s): has a ret" % (name, label))
        check(all(r == argument_bytes for r in rets),
              "%s (%s): every ret removes %d bytes (found %s)"
              % (name, label, argument_bytes, ["plain" if r is None else r for r in rets]))
        print("%s: ordinal %s at 0x%x, returns with %s"
              % (name, names.get(name), image_base + rva, ["ret" if r is None else "ret $%d" % r for r in rets]))

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
