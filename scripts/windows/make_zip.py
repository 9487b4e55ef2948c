#!/usr/bin/env python3
"""Makes the zip distribution of a built Windows DLL:
Vantrel-<version>-win32.zip or -win64.zip in the build directory, with the
DLL, its import libraries and module definition, the C header, the host
language declarations, the licence and a short text on using them.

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
  include/vantrel/vantrel.h  the C and C++ header
  lib/libvantrel.dll.a     import library for MinGW (-lvantrel)
  lib/Vantrel.lib          import library for Visual C++, clang-cl, lld-link
  lib/vantrel.def          the exports and their ordinals{x86_def}
  bindings/csharp/Vantrel.cs   C# (DllImport, x86 and x64 alike)
  bindings/pascal/vantrel.pas  Delphi and Free Pascal unit
  bindings/vb/Vantrel.bas      VBA (Declare PtrSafe) and VB6 module
  bindings/vb/VantrelWorkbook.bas  an example module for an Excel workbook
  docs/c-interface.md      the documentation, with examples for every language
  debug/Vantrel.dll.debug  debug information of the stripped DLL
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

The full documentation, with examples for every language, is
docs/c-interface.md.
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
        (os.path.join(ROOT, "exports", "vantrel.h"), "include/vantrel/vantrel.h"),
        (os.path.join(exports, "libvantrel.dll.a"), "lib/libvantrel.dll.a"),
        (os.path.join(exports, "Vantrel.lib"), "lib/Vantrel.lib"),
        (os.path.join(ROOT, "exports", "vantrel.def"), "lib/vantrel.def"),
        (os.path.join(ROOT, "bindings", "csharp", "Vantrel.cs"), "bindings/csharp/Vantrel.cs"),
        (os.path.join(ROOT, "bindings", "pascal", "vantrel.pas"), "bindings/pascal/vantrel.pas"),
        (os.path.join(ROOT, "bindings", "vb", "Vantrel.bas"), "bindings/vb/Vantrel.bas"),
        (os.path.join(ROOT, "bindings", "vb", "VantrelWorkbook.bas"), "bindings/vb/VantrelWorkbook.bas"),
        (os.path.join(ROOT, "docs", "c-interface.md"), "docs/c-interface.md"),
        (os.path.join(exports, "Vantrel.dll.debug"), "debug/Vantrel.dll.debug"),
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
