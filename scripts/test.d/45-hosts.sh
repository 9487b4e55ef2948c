#!/usr/bin/env bash
# The host-language declarations of bindings/: a C# host (mcs, mono) and a
# Free Pascal host replay the reference table of the exports against the Linux
# library bit for bit, with their reports taken through the message handler;
# the VB declarations must be the ones generated from the C header.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ python3 mono-mcs mono-runtime fp-compiler

build=build/hosts
failed=0
mkdir -p "$build/pascal"

echo "--- the Linux library"
cmake --preset dev -B "$build/linux" -DVANTREL_BUILD_TESTS=OFF >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build/linux" --target vantrel >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
library_dir=$build/linux/exports
python3 scripts/hosts/bits_table.py tests/windows/golden.txt >"$build/table.txt"

echo "--- C# (bindings/csharp/Vantrel.cs)"
mcs -warnaserror -out:"$build/csharp-host.exe" bindings/csharp/Vantrel.cs tests/hosts/HostTest.cs
LD_LIBRARY_PATH=$library_dir mono "$build/csharp-host.exe" "$build/table.txt" || { echo "FAILED: the C# host"; failed=1; }

echo "--- Free Pascal (bindings/pascal/vantrel.pas)"
rm -f "$build/pascal-host"
fpc -v0 -Sew -FU"$build/pascal" -Fubindings/pascal -Fl"$library_dir" -o"$build/pascal-host" tests/hosts/host_test.pas \
  | grep -v '^Free Pascal Compiler\|^Copyright' || true
if [ -x "$build/pascal-host" ]; then
  LD_LIBRARY_PATH=$library_dir "$build/pascal-host" "$build/table.txt" || { echo "FAILED: the Pascal host"; failed=1; }
else
  echo "FAILED: the Pascal host does not compile"
  failed=1
fi

echo "--- the documentation's C# and Pascal snippets (expected output in tests/hosts/)"
for snippet in docs/snippets/*.cs docs/snippets/*.pas; do
  [ -e "$snippet" ] || continue
  name=$(basename "${snippet%.*}")
  ok=1
  case "$snippet" in
    *.cs)
      mcs -warnaserror -out:"$build/$name.exe" bindings/csharp/Vantrel.cs "$snippet" &&
        LD_LIBRARY_PATH=$library_dir mono "$build/$name.exe" >"$build/$name.out" || ok=0 ;;
    *.pas)
      rm -f "$build/$name"
      fpc -v0 -Sew -FU"$build/pascal" -Fubindings/pascal -Fl"$library_dir" -o"$build/$name" "$snippet" >/dev/null || true
      [ -x "$build/$name" ] && LD_LIBRARY_PATH=$library_dir "$build/$name" >"$build/$name.out" || ok=0 ;;
  esac
  if [ $ok = 1 ] && diff -u "tests/hosts/$name.out" "$build/$name.out"; then
    echo "$(basename "$snippet"): output as documented"
  else
    echo "FAILED: $snippet"
    failed=1
  fi
done

echo "--- VB (bindings/vb/Vantrel.bas)"
python3 scripts/hosts/make_vb.py --check || failed=1

exit $failed
