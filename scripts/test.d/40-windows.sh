#!/usr/bin/env bash
# The Windows DLLs, 32 and 64 bits: cross-built with MinGW-w64, their export
# tables and stack clean-up read from the binaries, hosts that load them or
# link their import libraries (from the zip distributions and from an install
# into a scratch prefix) run under Wine against the numbers of the Linux build,
# and the documentation's Windows snippets; vantrel.exe, from the zips, held to
# the Linux tool's output.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

packages=(g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine wine32:i386 wine64 clang lld llvm pkg-config python3)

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

failed=0

echo "--- building both DLLs and both vantrel.exe"
# The whole build, for the static toolkit of the locale test too.
for preset in win32 win64; do
  mkdir -p "build/$preset"
  { cmake --preset "$preset" && cmake --build "build/$preset" -j6; } >"build/$preset/workflow.log" 2>&1 ||
    { cat "build/$preset/workflow.log"; exit 1; }
done

echo "--- export tables, imports and argument bytes"
python3 scripts/windows/check_dll.py build/win32/exports/Vantrel.dll i686-w64-mingw32-objdump || failed=1
python3 scripts/windows/check_dll.py build/win64/exports/Vantrel.dll x86_64-w64-mingw32-objdump || failed=1

echo "--- reference table against the Linux build"
bash scripts/windows/make_golden.sh build/win32/golden-linux.txt
if ! python3 scripts/windows/compare_golden.py tests/windows/golden.txt build/win32/golden-linux.txt; then
  echo "tests/windows/golden.txt no longer matches the Linux build; if the change is meant,"
  echo "regenerate it with: bash scripts/windows/make_golden.sh"
  failed=1
fi
echo "--- the Linux tool, which vantrel.exe is held to"
cmake --build build/windows-linux --target vantrel_cli >build/windows-linux/tool.log 2>&1 ||
  { cat build/windows-linux/tool.log; exit 1; }

# One 64-bit prefix runs the 32-bit and the 64-bit programs.
prefix=$PWD/build/wine-prefix
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=")
stop_wine() { "${wine_env[@]}" WINEDEBUG=-all wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [ ! -f "$prefix/system.reg" ]; then
  echo "--- creating the Wine prefix"
  "${wine_env[@]}" WINEDEBUG=-all timeout -k 10 180 wineboot -i >/dev/null 2>&1 || { echo "FAILED: wineboot"; exit 1; }
fi
run_wine() { "${wine_env[@]}" WINEDEBUG=-all timeout -k 10 120 wine "$@"; }
# A server that stays up: one started by a run would hold that run's output
# pipes open for its seconds of lingering after each program. One still
# running for this prefix (left by wineboot or an interrupted run) goes first.
"${wine_env[@]}" wineserver -k 2>/dev/null || true
"${wine_env[@]}" WINEDEBUG=-all wineserver -p </dev/null >/dev/null 2>&1 ||
  echo "note: the Wine server could not be kept running; the tool checks take longer"

# windows_tests PRESET TRIPLET CLANG_TARGET LLVM_MACHINE
windows_tests() {
  local preset=$1 triplet=$2 clang_target=$3 machine=$4
  local exports=build/$preset/exports host=build/$preset/host
  local cc=(${triplet}-gcc-posix -std=c99 -O2 -Wall -Wextra -Wpedantic -Werror -ffp-contract=off -static)
  local cxx=(${triplet}-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -Werror -ffp-contract=off -static)
  if [ "$preset" = win32 ]; then
    cc+=(-msse2 -mfpmath=sse -mstackrealign)
    cxx+=(-msse2 -mfpmath=sse -mstackrealign)
  fi
  mkdir -p "$host"
  cp "$exports/Vantrel.dll" tests/windows/golden.txt "$host/"

  echo "--- $preset: a host that loads Vantrel.dll by name and ordinal"
  "${cc[@]}" tests/windows/host.c -o "$host/host.exe"
  (cd "$host" && run_wine host.exe '.\Vantrel.dll' golden.txt) || { echo "FAILED: the $preset host (exit $?)"; failed=1; }

  # The hosts of the functions from ordinal 6 on, each finding its functions
  # by GetProcAddress.
  local name
  for name in operations_host hand_eye_host move_host best_fit_host base_report_host; do
    echo "--- $preset: tests/exports/$name.c, its functions found by GetProcAddress"
    "${cc[@]}" -I. "tests/exports/$name.c" -o "$host/$name.exe"
    (cd "$host" && run_wine "$name.exe" '.\Vantrel.dll') || { echo "FAILED: the $preset $name (exit $?)"; failed=1; }
  done

  echo "--- $preset: the zip distribution"
  local zip dist
  zip=$(python3 scripts/windows/make_zip.py "build/$preset")
  rm -rf "$host/dist"
  mkdir -p "$host/dist"
  (cd "$host/dist" && unzip -q "$OLDPWD/$zip")
  dist=$(echo "$host"/dist/Vantrel-*)
  echo "$(basename "$zip"): $(cd "$dist" && find . -type f | sort | tr '\n' ' ')"
  cmp -s "$dist/Vantrel.dll" "$exports/Vantrel.dll" || { echo "FAILED: the zip's DLL is not the one built"; failed=1; }
  # Every file its README.txt lists under "What is here" is in the zip.
  local listed
  for listed in $(tr -d '\r' <"$dist/README.txt" | sed -n '/^What is here/,/^$/{/^  /s/^  \([^ ]*\).*/\1/p}'); do
    [ -f "$dist/$listed" ] || { echo "FAILED: README.txt lists $listed, which the zip does not hold"; failed=1; }
  done
  # So is every other file it names anywhere.
  for listed in $(tr -d '\r' <"$dist/README.txt" | grep -oE '(^|[[:space:]])[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)+\.[a-z]+' | sort -u); do
    [ -f "$dist/$listed" ] || { echo "FAILED: README.txt names $listed, which the zip does not hold"; failed=1; }
  done
  # The hosts below take the header, the import libraries and the DLL from it.
  cp "$dist/Vantrel.dll" "$host/"

  echo "--- $preset: vantrel.exe from the zip against the Linux tool"
  cmp -s "$dist/vantrel.exe" "build/$preset/cli/vantrel.exe" || { echo "FAILED: the zip's vantrel.exe is not the one built"; failed=1; }
  # Statically linked: only Windows' own DLLs, no libstdc++, libgcc or winpthread.
  local imports
  imports=$(${triplet}-objdump -p "$dist/vantrel.exe" | sed -n 's/^[[:space:]]*DLL Name: *//p' | tr 'A-Z' 'a-z' | sort | xargs)
  if [ "$imports" = "kernel32.dll msvcrt.dll shell32.dll user32.dll" ]; then
    echo "vantrel.exe imports $imports"
  else
    echo "FAILED: vantrel.exe imports $imports"
    failed=1
  fi
  [[ $(${triplet}-objdump -t "$dist/vantrel.exe") == *"no symbols"* ]] || { echo "FAILED: vantrel.exe is not stripped"; failed=1; }
  {
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "${wine_env[@]}" WINEDEBUG=-all timeout -k 10 120 wine "$PWD/$dist/vantrel.exe"
    echo ' "$@"'
  } >"$host/vantrel-wine"
  chmod +x "$host/vantrel-wine"
  python3 scripts/windows/check_tool.py build/windows-linux/cli/vantrel "$host/vantrel-wine" "$host/tool" ||
    { echo "FAILED: the $preset vantrel.exe"; failed=1; }

  echo "--- $preset: hosts linked with the header and the import libraries"
  local lib
  for lib in libvantrel.dll.a Vantrel.lib; do
    "${cc[@]}" -I"$dist/include" tests/windows/linked_host.c "$dist/lib/$lib" -o "$host/linked-${lib%%.*}.exe"
    (cd "$host" && run_wine "linked-${lib%%.*}.exe") || { echo "FAILED: the $preset host linked with $lib"; failed=1; }
  done

  echo "--- $preset: hosts linked against an install of the build"
  # The way a MinGW host finds an installed tree: pkg-config's flags, which
  # name -lvantrel, and the MSVC-format library by its path.
  local installed=build/$preset/installed
  rm -rf "$installed"
  cmake --install "build/$preset" --prefix "$PWD/$installed" >"build/$preset/install.log" 2>&1 ||
    { cat "build/$preset/install.log"; exit 1; }
  # With -static, ld would take -lvantrel for a static libvantrel.a only; the
  # compiler runtime stays inside the program all the same.
  local pc_flags pc_cc=("${cc[@]/#-static/-static-libgcc}")
  read -r -a pc_flags < <(PKG_CONFIG_LIBDIR=$installed/lib/pkgconfig pkg-config --cflags --libs vantrel)
  "${pc_cc[@]}" tests/windows/linked_host.c "${pc_flags[@]}" -o "$installed/bin/linked-pkg-config.exe"
  "${cc[@]}" -I"$installed/include" tests/windows/linked_host.c "$installed/lib/Vantrel.lib" \
    -o "$installed/bin/linked-Vantrel.exe"
  for lib in pkg-config Vantrel; do
    (cd "$installed/bin" && run_wine "linked-$lib.exe") ||
      { echo "FAILED: the $preset host linked with the installed files ($lib)"; failed=1; }
  done

  # A C++ handler that throws: on 64 bits the exception crosses into the DLL,
  # which drops it. 32-bit MinGW unwinds with DWARF tables that each module's
  # static runtime keeps to itself, so there it cannot (docs/c-interface.md).
  if [ "$preset" = win64 ]; then
    "${cxx[@]}" -I"$dist/include" tests/windows/throwing_handler.cpp "$dist/lib/libvantrel.dll.a" \
      -o "$host/throwing-handler.exe"
    (cd "$host" && run_wine throwing-handler.exe | tr -d '\r') || { echo "FAILED: the $preset throwing handler"; failed=1; }
  fi
  # clang and lld-link with the MSVC-format library, without a C runtime.
  # 64-bit names carry no argument bytes.
  if [ "$preset" = win32 ]; then
    cp scripts/windows/kernel32.def "$host/kernel32.def"
  else
    sed 's/@[0-9]*$//' scripts/windows/kernel32.def >"$host/kernel32.def"
  fi
  llvm-dlltool -m "$machine" -k -d "$host/kernel32.def" -l "$host/kernel32.lib"
  clang --target="$clang_target" -I"$dist/include" -std=c99 -O1 -ffreestanding -fno-builtin -ffp-contract=off -Wall -Werror \
    -DVANTREL_WITHOUT_CRT -c tests/windows/linked_host.c -o "$host/linked-lld.obj"
  lld-link /nologo /entry:Start /subsystem:console /nodefaultlib /out:"$host/linked-lld.exe" \
    "$host/linked-lld.obj" "$dist/lib/Vantrel.lib" "$host/kernel32.lib"
  if (cd "$host" && run_wine linked-lld.exe); then
    echo "the host linked by lld-link ran with 0 failed checks"
  else
    echo "FAILED: the $preset host linked by lld-link (exit $?)"
    failed=1
  fi

  echo "--- $preset: text forms under a host locale with a decimal comma"
  "${cxx[@]}" -I. tests/windows/locale_test.cpp -L"build/$preset" \
    -lvantrel_points -lvantrel_frames -lvantrel_numeric -lvantrel_platform -o "$host/locale_test.exe"
  (cd "$host" && run_wine locale_test.exe) || { echo "FAILED: the $preset locale test"; failed=1; }

  echo "--- $preset: the C functions from the installed static toolkit, one sink for both"
  # The packaging stage's CMake consumer, linked as installing.md says for
  # users without CMake; two reports reach its sink, then its C handler.
  local static_output=""
  "${cxx[@]}" -DVANTREL_STATIC -DFOUND_VERSION='"static"' -I"$installed/include" -I"$installed/include/vantrel" \
    tests/packaging/consumer_cmake/main.cpp -L"$installed/lib" -lvantrel_exports -lvantrel_operations \
    -lvantrel_solvers -lvantrel_kinematics -lvantrel_points -lvantrel_frames -lvantrel_numeric -lvantrel_platform \
    -luser32 -o "$host/static_toolkit.exe" &&
    static_output=$(cd "$host" && run_wine static_toolkit.exe | tr -d '\r' || true)
  if [ "$(grep -E '^(sink|handler) ' <<<"$static_output" | tr '\n' ' ')" != "sink 2 0 handler 2 2 " ]; then
    echo "$static_output"
    echo "FAILED: the $preset static toolkit's reports did not reach the one sink, then the one handler"
    failed=1
  fi

  echo "--- $preset: the documentation's Windows snippets"
  local snippet name
  for snippet in docs/snippets/*.win.c; do
    [ -e "$snippet" ] || continue
    name=$(basename "$snippet" .win.c)
    # The import library only comes in where a snippet calls through the header.
    if "${cc[@]}" -I"$dist/include" "$snippet" "$dist/lib/libvantrel.dll.a" -o "$host/$name.exe" &&
      (cd "$host" && run_wine "$name.exe" | tr -d '\r' >"$name.out") &&
      diff -u "docs/snippets/$name.out" "$host/$name.out"; then
      echo "$name.win.c: output as documented"
    else
      echo "FAILED: $snippet"
      failed=1
    fi
  done
}

windows_tests win32 i686-w64-mingw32 i686-pc-windows-msvc i386
windows_tests win64 x86_64-w64-mingw32 x86_64-pc-windows-msvc i386:x86-64

echo "--- message boxes: text, title and style"
# Wine's call trace shows the text each box gets, as UTF-16, and its style:
# 0x2000 is MB_TASKMODAL with MB_OK, the single OK button. The host itself
# makes the first report, once its handler is removed.
{
  grep -m1 '^ShiftInTool 0 1 ' tests/windows/golden.txt
  grep -m1 '^VBInterface 0 1 ' tests/windows/golden.txt
} >build/win32/host/reports.txt
expected='user32.MessageBoxW(00000000,L"Vektor hat numerisch L\00e4nge 0 !!",L"Vantrel",00002000)
user32.MessageBoxW(00000000,L"Error [::Frame(Matrix)]: Matrix nicht orthogonal",L"Vantrel",00002000)
user32.MessageBoxW(00000000,L"Vektor hat numerisch L\00e4nge 0 !!",L"Vantrel",00002000)'
for preset in win32 win64; do
  host=build/$preset/host
  (cd "$host" && "${wine_env[@]}" WINEDEBUG=-all,+relay timeout -k 10 120 wine host.exe '.\Vantrel.dll' \
    ../../win32/host/reports.txt >host-reports.out 2>relay.log) || { echo "FAILED: the $preset host with reports.txt"; failed=1; }
  # Addresses vary from run to run; the texts and the style do not.
  boxes=$(grep -a 'Call user32.MessageBoxW(' "$host/relay.log" | sed -E 's/^[0-9a-f]+:Call //; s/[0-9a-f]+ L"/L"/g; s/\) ret=.*$/)/' || true)
  if [ "$boxes" = "$expected" ]; then
    echo "$preset: message boxes as expected:"
    echo "$boxes"
  else
    echo "FAILED: $preset: message boxes differ; expected"
    echo "$expected"
    echo "found"
    echo "$boxes"
    failed=1
  fi
done

exit $failed
