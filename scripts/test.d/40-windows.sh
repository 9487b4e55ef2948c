#!/usr/bin/env bash
# The 32-bit Windows DLL: cross-built with MinGW-w64, its export table and
# stack clean-up read from the binary, and a Windows host program run under
# Wine against the numbers of the Linux build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

packages=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 python3)

if [ "$(id -u)" -ne 0 ]; then
  missing=()
  for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the Windows DLL tests need ${missing[*]}, which only root can install;"
    echo "SKIPPED: run this stage as root, or install them first (see docs/c-interface.md)."
    exit 0
  fi
elif ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  unset VANTREL_APT_UPDATED # the i386 package lists are not there yet
fi
ensure_packages "${packages[@]}"

build=build/win32
host=$build/host
failed=0

echo "--- building Vantrel.dll"
mkdir -p "$build"
cmake --workflow --preset win32 >"$build/workflow.log" 2>&1 || { cat "$build/workflow.log"; exit 1; }
dll=$build/exports/Vantrel.dll

echo "--- export table, imports and argument bytes"
python3 scripts/windows/check_dll.py "$dll" || failed=1

echo "--- reference table against the Linux build"
bash scripts/windows/make_golden.sh "$build/golden-linux.txt"
if ! python3 scripts/windows/compare_golden.py tests/windows/golden.txt "$build/golden-linux.txt"; then
  echo "tests/windows/golden.txt no longer matches the Linux build; if the change is meant,"
  echo "regenerate it with: bash scripts/windows/make_golden.sh"
  failed=1
fi

echo "--- Windows host under Wine"
mkdir -p "$host"
i686-w64-mingw32-gcc-posix -std=c99 -O2 -Wall -Wextra -Wpedantic -Werror -msse2 -mfpmath=sse -ffp-contract=off -mstackrealign \
  -static tests/windows/host.c -o "$host/host.exe"
cp "$dll" tests/windows/golden.txt "$host/"
# One row of each report, for the message-box texts below.
{
  grep -m1 '^ShiftInTool 0 1 ' tests/windows/golden.txt
  grep -m1 '^VBInterface 0 1 ' tests/windows/golden.txt
} >"$host/reports.txt"

prefix=$PWD/$build/wine-prefix
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" WINEARCH=win32 WINEDLLOVERRIDES="mscoree,mshtml=")
stop_wine() { "${wine_env[@]}" WINEDEBUG=-all wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [ ! -f "$prefix/system.reg" ]; then
  "${wine_env[@]}" WINEDEBUG=-all timeout -k 10 180 wineboot -i >/dev/null 2>&1 || { echo "FAILED: wineboot"; exit 1; }
fi

(cd "$host" && "${wine_env[@]}" WINEDEBUG=-all timeout -k 10 120 wine host.exe '.\Vantrel.dll' golden.txt) || {
  echo "FAILED: the Windows host (exit $?)"
  failed=1
}

# Wine's call trace shows the text each box gets, as UTF-16, and its style:
# 0x2000 is MB_TASKMODAL with MB_OK, the single OK button.
(cd "$host" && "${wine_env[@]}" WINEDEBUG=-all,+relay timeout -k 10 120 wine host.exe '.\Vantrel.dll' reports.txt \
  >host-reports.out 2>relay.log) || { echo "FAILED: the Windows host with reports.txt"; failed=1; }
# Addresses vary from run to run; the texts and the style do not.
boxes=$(grep -a 'Call user32.MessageBoxW(' "$host/relay.log" | sed -E 's/^[0-9a-f]+:Call //; s/[0-9a-f]{8} L"/L"/g; s/\) ret=.*$/)/' || true)
expected='user32.MessageBoxW(00000000,L"Error [::Frame(Matrix)]: Matrix nicht orthogonal",L"Vantrel",00002000)
user32.MessageBoxW(00000000,L"Vektor hat numerisch L\00e4nge 0 !!",L"Vantrel",00002000)'
if [ "$boxes" = "$expected" ]; then
  echo "message boxes as expected:"
  echo "$boxes"
else
  echo "FAILED: message boxes differ; expected"
  echo "$expected"
  echo "found"
  echo "$boxes"
  failed=1
fi

exit $failed
