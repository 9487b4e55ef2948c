#!/usr/bin/env python3
"""Writes bindings/vb/Vantrel.bas, the VBA and VB6 declarations of the
library, from the functions that exports/vantrel.h declares, so that the two
cannot drift apart.

usage: make_vb.py            rewrites bindings/vb/Vantrel.bas
       make_vb.py --check    fails if the file differs from what it would write
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
HEADER = os.path.join(ROOT, "exports", "vantrel.h")
OUTPUT = os.path.join(ROOT, "bindings", "vb", "Vantrel.bas")

# C parameter type -> (VBA7 declaration, VB6 declaration).
TYPES = {
    "int": ("ByVal {} As Long", "ByVal {} As Long"),
    "double": ("ByVal {} As Double", "ByVal {} As Double"),
    "double*": ("ByRef {} As Double", "ByRef {} As Double"),
    "void*": ("ByVal {} As LongPtr", "ByVal {} As Long"),
    "VantrelMessageHandler": ("ByVal {} As LongPtr", "ByVal {} As Long"),
    "VantrelReportHandler": ("ByVal {} As LongPtr", "ByVal {} As Long"),
    "int*": ("ByRef {} As Long", "ByRef {} As Long"),
    "char*": ("ByVal {} As String", "ByVal {} As String"),
}

# C return type -> (VBA7 result, VB6 result); None for a Sub.
RETURNS = {
    "void": (None, None),
    "int": ("Long", "Long"),
    "const char*": ("LongPtr", "Long"),
}

HEAD = """Attribute VB_Name = "Vantrel"
' VBA and VB6 declarations of Vantrel.dll, written by scripts/hosts/make_vb.py
' from exports/vantrel.h: do not edit by hand.
'
' A pose is six Doubles X, Y, Z (your length unit) and A, B, C (degrees). The
' shifts read and overwrite the six ByRef Doubles; VBInterface only writes
' them. Put Vantrel.dll of your Office's bitness (32 or 64 bit) beside the
' workbook's host program or on the PATH, or give the full path after Lib.
'
' VBA 7 (Office 2010 and later, 32 and 64 bit) takes the PtrSafe declarations;
' VB6 and VBA 6 take the others, with the 32-bit DLL only (VB6 makes 32-bit
' programs). VB6 calls stdcall functions only, which the 32-bit DLL exports.
'
' Reports: by default each one opens a message box. To receive them instead,
' put a handler in a standard module and pass its address:
'     Public Sub OnReport(ByVal utf8Text As LongPtr, ByVal context As LongPtr)
'         Debug.Print Utf8ToString(utf8Text)
'     End Sub
'     VantrelSetMessageHandler AddressOf OnReport, 0
' and VantrelSetMessageHandler 0, 0 restores the boxes. (In VB6, As Long.)
' VantrelSetReportHandler takes a handler that also receives the report's
' number first (ByVal code As Long); VantrelSetMessageLanguage "en" makes the
' texts English.
'
' The functions from ordinal 6 on take arrays: declare them from 0 and pass
' their first element, which passes the array's address:
'     Dim flange(5) As Double, tool(5) As Double, tcp(5) As Double
'     status = VantrelComposePoses(flange(0), tool(0), tcp(0))
' They return a status: 0 answered, 1 answered with a caveat, -1 no answer
' (outputs not-a-number), -2 bad argument (nothing written); Utf8ToString(
' VantrelStatusText(status)) says which. They never open a message box.
Option Explicit
"""

TAIL = """
' The zero-ended UTF-8 text of a report as a String.
#If VBA7 Then
Private Declare PtrSafe Function lstrlenA Lib "kernel32" (ByVal text As LongPtr) As Long
Private Declare PtrSafe Function MultiByteToWideChar Lib "kernel32" (ByVal codePage As Long, _
    ByVal flags As Long, ByVal text As LongPtr, ByVal textBytes As Long, ByVal wide As LongPtr, _
    ByVal wideCharacters As Long) As Long

Public Function Utf8ToString(ByVal utf8Text As LongPtr) As String
#Else
Private Declare Function lstrlenA Lib "kernel32" (ByVal text As Long) As Long
Private Declare Function MultiByteToWideChar Lib "kernel32" (ByVal codePage As Long, _
    ByVal flags As Long, ByVal text As Long, ByVal textBytes As Long, ByVal wide As Long, _
    ByVal wideCharacters As Long) As Long

Public Function Utf8ToString(ByVal utf8Text As Long) As String
#End If
    Const CP_UTF8 As Long = 65001
    Dim bytes As Long, characters As Long
    bytes = lstrlenA(utf8Text)
    If bytes = 0 Then Exit Function
    characters = MultiByteToWideChar(CP_UTF8, 0, utf8Text, bytes, 0, 0)
    Utf8ToString = String$(characters, vbNullChar)
    MultiByteToWideChar CP_UTF8, 0, utf8Text, bytes, StrPtr(Utf8ToString), characters
End Function
"""


def functions(header_text):
    """[(name, [(type, parameter)])] of every VANTREL_API function."""
    found = []
    pattern = re.compile(r"VANTREL_API\s+(void|int|const char\s*\*)\s+VANTREL_CALL\s+(\w+)\s*\(([^)]*)\)\s*;", re.S)
    for result, name, parameters in pattern.findall(header_text):
        params = []
        for declaration in parameters.split(","):
            if declaration.strip() == "void":
                continue
            m = re.match(r"^\s*([\w\s]+?)\s*(\*?)\s*(\w+)\s*$", declaration)
            if not m:
                raise SystemExit("cannot read parameter %r of %s" % (declaration, name))
            params.append((m.group(1).replace("const ", "") + m.group(2), m.group(3)))
        found.append((name, params, re.sub(r"\s*\*", "*", result)))
    return found


def declaration(name, params, result, column, ptr_safe):
    returned = RETURNS[result][column]
    kind = "Sub" if returned is None else "Function"
    words = ("Public Declare PtrSafe " if ptr_safe else "Public Declare ") + kind
    pieces = []
    for ctype, parameter in params:
        if ctype not in TYPES:
            raise SystemExit("no VB type for %s %s of %s" % (ctype, parameter, name))
        pieces.append(TYPES[ctype][column].format(parameter))
    ending = ")" if returned is None else ") As " + returned
    lines = []
    line = '%s %s Lib "Vantrel.dll" (' % (words, name)
    if not pieces:
        line += ending
    for i, piece in enumerate(pieces):
        text = piece + (", " if i + 1 < len(pieces) else ending)
        if len(line) + len(text.rstrip()) > 100:
            lines.append(line.rstrip() + " _")
            line = "    "
        line += text
    lines.append(line)
    return "\n".join(lines)


def generate():
    with open(HEADER, encoding="utf-8") as header:
        declared = functions(header.read())
    if not declared:
        raise SystemExit("no functions found in " + HEADER)
    out = [HEAD, "#If VBA7 Then"]
    out += [declaration(n, p, r, 0, True) for n, p, r in declared]
    out.append("#Else")
    out += [declaration(n, p, r, 1, False) for n, p, r in declared]
    out.append("#End If")
    return "\n".join(out) + "\n" + TAIL


def main():
    text = generate()
    if sys.argv[1:] == ["--check"]:
        with open(OUTPUT, encoding="utf-8", newline="") as current:
            if current.read() != text.replace("\n", "\r\n"):
                print("bindings/vb/Vantrel.bas differs from exports/vantrel.h; "
                      "rewrite it with: python3 scripts/hosts/make_vb.py")
                return 1
        print("bindings/vb/Vantrel.bas matches exports/vantrel.h")
        return 0
    # VBA imports modules with Windows line ends.
    with open(OUTPUT, "w", encoding="utf-8", newline="") as out:
        out.write(text.replace("\n", "\r\n"))
    print("wrote " + OUTPUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
