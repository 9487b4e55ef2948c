#!/usr/bin/env python3
"""Makes the zip distribution of a Windows build:
Vantrel-<version>-win32.zip or -win64.zip in the build directory, with the
DLL, its import libraries and module definition, the C header, the host
language declarations, the command-line tool vantrel.exe, the licence and a
short text on using them.

usage: make_zip.py build/win32     (after cmake --workflow --preset win32)
Prints the path of the zip.
"""
import os
import re
import sys
import zipfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

README = """Vantrel {version} for {bits}-bit Windows
{underline}

Vantrel shifts robot poses in base, tool and world coordinates and measures a
base frame from three taught points. A pose is six doubles: X, Y, Z in your
length unit and A, B, C in degrees, rotation Rz(A)*Ry(B)*Rx(C).

What is here
  Vantrel.dll              the library; it needs only Windows' own DLLs
  vantrel.exe              the command-line tool; it needs no other file
  include/vantrel/vantrel.h  the C and C++ header
  lib/libvantrel.dll.a     import library for MinGW (-lvantrel)
  lib/Vantrel.lib          import library for Visual C++, clang-cl, lld-link
  lib/vantrel.def          the exports and their ordinals{x86_def}
  bindings/csharp/Vantrel.cs   C# (DllImport, x86 and x64 alike)
  bindings/pascal/vantrel.pas  Delphi and Free Pascal unit
  bindings/vb/Vantrel.bas      VBA (Declare PtrSafe) and VB6 module
  bindings/vb/VantrelWorkbook.bas  an example module for an Excel workbook
  docs/c-interface.md      the documentation, with examples for every language
  docs/cli.md              the command-line tool's documentation
  debug/Vantrel.dll.debug  debug information of the stripped DLL
  debug/vantrel.exe.debug  the same for the tool
  LICENSE.txt              the licence

Functions (ordinal, {convention})
  1 ShiftInBase     2 ShiftInTool     3 ShiftInWorld
  4 VBInterface     5 VantrelSetMessageHandler

Building a C or C++ program
  MinGW:       gcc -Iinclude app.c -Llib -lvantrel
  Visual C++:  cl /Iinclude app.c lib\\Vantrel.lib
and put Vantrel.dll beside the program. Include <vantrel/vantrel.h>.

Every failed check opens a message box with a German text; the call then
completes and writes its result. VantrelSetMessageHandler sends the texts
(UTF-8) to a function of your own instead; let no exception leave it.

The command-line tool
  vantrel.exe shifts poses and pose lists, measures bases, fits points, finds
  tool points and computes axis angles as the Linux tool does, with the same
  messages and exit statuses and the same results, but for some last bits
  (at most 4e-12 on 10,000 poses; see docs/cli.md). vantrel --help lists the
  commands.
    vantrel shift base 100,0,0,90,0,0 10,0,0,0,0,0
    vantrel shift base --input poses.csv --output shifted.csv 10,0,0,0,0,0

  Arguments that start with '-': in cmd a negative pose needs no quotes,
    vantrel shift base -10,0,0,0,0,0 0,0,0,0,0,0
  In PowerShell put every number list in single quotes, most of all one that
  starts with '-': unquoted, PowerShell parses a comma list as an array of its
  own, and a word that starts with '-' as a parameter, before the tool sees
  them.
    vantrel shift base '-10,0,0,0,0,0' '0,0,0,0,0,0'
  or pass the rest of the line unchanged with --%:
    vantrel --% shift base -10,0,0,0,0,0 0,0,0,0,0,0

  Output: the tool writes UTF-8 text, as on Linux; a list's lines end as
  the input's (CR LF in, CR LF out; other output ends its lines with LF); in a
  console window it switches the code page to UTF-8 (65001) while it runs,
  so the German library messages show their umlauts. PowerShell
  re-encodes what a program writes: its > and Out-File write UTF-16 in
  Windows PowerShell 5.1. Let the tool write files itself with --output FILE
  and --svg FILE, or redirect in cmd, to keep the bytes.

  Input files: UTF-8 or ASCII (a UTF-8 byte order mark is skipped), lines
  ending in CR LF, LF or CR alone. UTF-16 files, such as PowerShell 5.1's >
  writes, are refused with a message: save them as UTF-8. Numbers take a full
  stop whatever the Windows region settings say (0.05, not 0,05), and the
  results come out with full stops too.

The full documentation, with examples for every language, is
docs/c-interface.md (the DLL) and docs/cli.md (the tool).
"""


def project_version(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            m = re.match(r"^CMAKE_PROJECT_VERSION:STATIC=(\S+)$", line.strip())
            if m:
                return m.group(1)
    raise SystemExit("no project version in %s/CMakeCache.txt" % build)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = sys.argv[1]
    exports = os.path.join(build, "exports")
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        wide = "toolchain-mingw64" in cache.read()
    bits = 64 if wide else 32
    version = project_version(build)
    name = "Vantrel-%s-win%d" % (version, bits)
    files = [
        (os.path.join(exports, "Vantrel.dll"), "Vantrel.dll"),
        (os.path.join(build, "cli", "vantrel.exe"), "vantrel.exe"),
        (os.path.join(ROOT, "exports", "vantrel.h"), "include/vantrel/vantrel.h"),
        (os.path.join(exports, "libvantrel.dll.a"), "lib/libvantrel.dll.a"),
        (os.path.join(exports, "Vantrel.lib"), "lib/Vantrel.lib"),
        (os.path.join(ROOT, "exports", "vantrel.def"), "lib/vantrel.def"),
        (os.path.join(ROOT, "bindings", "csharp", "Vantrel.cs"), "bindings/csharp/Vantrel.cs"),
        (os.path.join(ROOT, "bindings", "pascal", "vantrel.pas"), "bindings/pascal/vantrel.pas"),
        (os.path.join(ROOT, "bindings", "vb", "Vantrel.bas"), "bindings/vb/Vantrel.bas"),
        (os.path.join(ROOT, "bindings", "vb", "VantrelWorkbook.bas"), "bindings/vb/VantrelWorkbook.bas"),
        (os.path.join(ROOT, "docs", "c-interface.md"), "docs/c-interface.md"),
        (os.path.join(ROOT, "docs", "cli.md"), "docs/cli.md"),
        (os.path.join(exports, "Vantrel.dll.debug"), "debug/Vantrel.dll.debug"),
        (os.path.join(build, "cli", "vantrel.exe.debug"), "debug/vantrel.exe.debug"),
        (os.path.join(ROOT, "LICENSE"), "LICENSE.txt"),
    ]
    if not wide:
        files.append((os.path.join(ROOT, "exports", "vantrel-x86.def"), "lib/vantrel-x86.def"))
    missing = [source for source, _ in files if not os.path.isfile(source)]
    if missing:
        raise SystemExit("missing: " + ", ".join(missing))
    title = "Vantrel %s for %d-bit Windows" % (version, bits)
    readme = README.format(
        version=version, bits=bits, underline="=" * len(title),
        convention="__stdcall, undecorated names" if not wide else "the x64 convention",
        x86_def="" if wide else "\n  lib/vantrel-x86.def      the same with the stdcall names (name@bytes)")
    target = os.path.join(build, name + ".zip")
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(name + "/README.txt", readme.replace("\n", "\r\n"))
        for source, inside in files:
            archive.write(source, name + "/" + inside)
    print(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
