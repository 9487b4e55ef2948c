#!/usr/bin/env bash
# Compares the Linux library with both DLLs on COUNT random calls of the four
# computing exports (default 20000): builds them when needed, runs
# scripts/windows/random_calls.c against each (the DLLs under Wine) and prints,
# per DLL, how many calls differ from Linux and by how much.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
ensure_packages cmake ninja-build gcc python3 g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 \
  binutils-mingw-w64-x86-64 wine wine32:i386 wine64

count=${1:-20000}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export WINEDEBUG=-all

for preset in dev win32 win64; do
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" -j 4 --target vantrel >/dev/null
done
mkdir -p "$scratch/include/vantrel"
cp exports/vantrel.h "$scratch/include/vantrel/"

cc -std=c99 -O2 -ffp-contract=off -I "$scratch/include" scripts/windows/random_calls.c -L build/dev/exports -lvantrel \
  -Wl,-rpath,"$PWD/build/dev/exports" -o "$scratch/linux"
"$scratch/linux" "$count" >"$scratch/linux.txt"

for bits in 32 64; do
  compiler=$([ $bits = 32 ] && echo i686-w64-mingw32-gcc || echo x86_64-w64-mingw32-gcc)
  # The host's own arithmetic (the random inputs) in SSE2 doubles too, as on Linux.
  flags=$([ $bits = 32 ] && echo "-msse2 -mfpmath=sse" || true)
  dll=$(find "build/win$bits" -name Vantrel.dll | head -1)
  "$compiler" -std=c99 -O2 $flags -ffp-contract=off -D__USE_MINGW_ANSI_STDIO=1 -I "$scratch/include" \
    scripts/windows/random_calls.c \
    "$(dirname "$dll")/libvantrel.dll.a" -o "$scratch/win$bits.exe"
  cp "$dll" "$scratch/"
  (cd "$scratch" && wine "./win$bits.exe" "$count" | tr -d '\r' >"$scratch/win$bits.txt")
  python3 - "$scratch/linux.txt" "$scratch/win$bits.txt" "win$bits" <<'PY'
import math, struct, sys

def ordered(x):
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    return bits if bits >= 0 else -(bits & 0x7FFFFFFFFFFFFFFF)

names = ("ShiftInBase", "ShiftInTool", "ShiftInWorld", "VBInterface")
linux = [line.split() for line in open(sys.argv[1])]
other = [line.split() for line in open(sys.argv[2])]
assert len(linux) == len(other), (len(linux), len(other))
differ = {name: 0 for name in names}
largest, most_ulp = 0.0, 0
for a, b in zip(linux, other):
    x = [float.fromhex(v) for v in a[1:]]
    y = [float.fromhex(v) for v in b[1:]]
    if [v.hex() for v in x] != [v.hex() for v in y]:
        differ[names[int(a[0])]] += 1
        for p, q in zip(x, y):
            if math.isfinite(p) and math.isfinite(q):
                largest = max(largest, abs(p - q))
                # Units in the last place mean little for values near 0.
                if min(abs(p), abs(q)) >= 1e-3:
                    most_ulp = max(most_ulp, abs(ordered(p) - ordered(q)))
total = sum(differ.values())
print(f"{sys.argv[3]}: {total} of {len(linux)} calls differ from Linux in some bit "
      f"({', '.join(f'{k} {v}' for k, v in differ.items())}); largest difference {largest:.2g}, "
      f"at most {most_ulp} ulp for values of magnitude 1e-3 or more")
PY
done
