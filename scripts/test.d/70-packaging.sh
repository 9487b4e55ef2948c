#!/usr/bin/env bash
# Packaging: the Python package's tests against the build tree; an install
# into a scratch prefix with two consumers built there from outside the source
# tree (CMake package, pkg-config); the Debian package checked by lintian,
# unpacked with dpkg -x and its contents checked, then installed with apt-get,
# used (tool, manual page, both consumers, Python) and removed with dpkg -r;
# one version everywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc binutils pkg-config dpkg-dev file python3 libcli11-dev nlohmann-json3-dev \
  lintian man-db pybind11-dev python3-dev python3-numpy python3-pytest python3-venv python3-setuptools python3-wheel

source=$PWD
build=build/packaging
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# expect_pose ROW "LINE" "X Y Z A B C": LINE is "<label> six numbers"; each
# number must be within 1e-6 of the expected one.
expect_pose() {
  if ! python3 - "$@" <<'EOF'; then
import sys
row, line, expected = sys.argv[1:4]
got = [float(v) for v in line.split()[1:]]
want = [float(v) for v in expected.split()]
if len(got) != 6 or any(abs(g - w) > 1e-6 for g, w in zip(got, want)):
    sys.exit(f"{row}: got '{line}', expected {want}")
EOF
    fail "$1"
  fi
}

# python_tests LABEL PYTHONPATH: the package's pytest suite with Debian's
# interpreter, run from the scratch directory so that only PYTHONPATH holds it.
python_tests() {
  local log=$scratch/python-tests.log
  if (cd "$scratch" && env -u LD_LIBRARY_PATH PYTHONPATH="$2" VANTREL_EXPECTED_VERSION="$version" \
        /usr/bin/python3 -m pytest -q -p no:cacheprovider "$source/python/tests") >"$log" 2>&1; then
    tail -n 3 "$log"
  else
    cat "$log"
    fail "Python tests against $1"
  fi
}

echo "--- building the library and the tool"
# Configured for /usr, as for the Debian package: the libraries go to the
# multiarch directory.
# With Debian's hardening flags, as a Debian package is built (see installing.md).
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS)" -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flag LDFLAGS)" >"$scratch/configure.log" 2>&1 || {
  cat "$scratch/configure.log"
  exit 1
}
cmake --build "$build" >"$scratch/build.log" 2>&1 || {
  cat "$scratch/build.log"
  exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
major=${version%%.*}
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
echo "project version $version, libraries in $libdir"
[ "$libdir" = "lib/$multiarch" ] || fail "the library directory is '$libdir', Debian's is lib/$multiarch"
[ -x "$build/cli/vantrel" ] || { echo "FAILED: the vantrel tool was not built"; exit 1; }

echo "--- Python package against the build tree"
python_tests "the build tree" "$source/$build/python"

echo "--- install into a scratch prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
soname=$(readelf -d "$prefix/$libdir/libvantrel.so.$version" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = "libvantrel.so.$major" ] || fail "soname is '$soname', expected libvantrel.so.$major"
[ "$(readlink "$prefix/$libdir/libvantrel.so.$major")" = "libvantrel.so.$version" ] || fail "soname link"
[ "$(readlink "$prefix/$libdir/libvantrel.so")" = "libvantrel.so.$major" ] || fail "development link"
[ -f "$prefix/include/vantrel/frames/pose.h" ] || fail "the toolkit headers are not installed"
[ -z "$(find "$prefix/include/vantrel" -path '*/detail*')" ] || fail "internal headers (detail/) installed"

# The consumers are copied out of the source tree, so that nothing but the
# installed files can be found.
cp -r tests/packaging/consumer_cmake tests/packaging/consumer_pkgconfig "$scratch/"

echo "--- CMake consumer (Vantrel::toolkit, the C functions from it)"
cmake -S "$scratch/consumer_cmake" -B "$scratch/consumer_cmake/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$scratch/consumer.log" 2>&1 &&
  cmake --build "$scratch/consumer_cmake/build" >>"$scratch/consumer.log" 2>&1 || {
  cat "$scratch/consumer.log"
  fail "CMake consumer build"
}
cmake_output=$("$scratch/consumer_cmake/build/consumer" || true)
echo "$cmake_output"
expect_pose "CMake consumer, C interface" "$(grep '^c ' <<<"$cmake_output")" "110 0 0 90 0 0"
expect_pose "CMake consumer, toolkit" "$(grep '^toolkit ' <<<"$cmake_output")" "110 0 0 90 0 0"
cmake_version=$(sed -n 's/^version //p' <<<"$cmake_output")
# Two reports (one of a C function, one of the toolkit) reach the toolkit's
# sink, then the C handler: "sink" and "handler" print both counts.
[ "$(grep -E '^(sink|handler) ' <<<"$cmake_output" | tr '\n' ' ')" = "sink 2 0 handler 2 2 " ] ||
  fail "the CMake consumer's reports did not reach the one sink, then the one handler set"
readelf -d "$scratch/consumer_cmake/build/consumer" | grep -q 'libvantrel' &&
  fail "the CMake consumer of Vantrel::toolkit needs libvantrel"

echo "--- the CMake setup of installing.md"
mkdir -p "$scratch/installing"
cp docs/snippets/installing_cmake.cmake "$scratch/installing/CMakeLists.txt"
cp docs/snippets/installing_cmake.cpp "$scratch/installing/main.cpp"
cmake -S "$scratch/installing" -B "$scratch/installing/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$scratch/installing.log" 2>&1 &&
  cmake --build "$scratch/installing/build" >>"$scratch/installing.log" 2>&1 || {
  cat "$scratch/installing.log"
  fail "the CMake setup of installing.md"
}
"$scratch/installing/build/shift_demo" | diff docs/snippets/installing_cmake.out - ||
  fail "the CMake setup of installing.md prints other lines than installing_cmake.out"

echo "--- CMake package refuses a program with both copies of the library"
mkdir -p "$scratch/both"
echo 'int main() { return 0; }' >"$scratch/both/main.cpp"
for links in "Vantrel::vantrel Vantrel::toolkit" "Vantrel::frames Vantrel::vantrel"; do
  cat >"$scratch/both/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(BothCopies CXX)
find_package(Vantrel 0.1 REQUIRED)
add_executable(both_copies main.cpp)
target_link_libraries(both_copies PRIVATE $links)
EOF
  rm -rf "$scratch/both/build"
  if cmake -S "$scratch/both" -B "$scratch/both/build" -DCMAKE_PREFIX_PATH="$prefix" \
       -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$scratch/both.log" 2>&1; then
    fail "the CMake package accepted a program linking $links"
  elif ! grep -q 'VANTREL_LINK_Vantrel::vantrel_OR_Vantrel::toolkit_NOT_BOTH.*for "both_copies"' \
      <<<"$(tr -d '\n' <"$scratch/both.log")"; then
    cat "$scratch/both.log"
    fail "a program linking $links failed for another reason than the two copies"
  fi
done

echo "--- CMake package refuses another major version"
mkdir -p "$scratch/wrong_major"
cat >"$scratch/wrong_major/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(WrongMajor C)  # a language, so that the multiarch directory is searched
find_package(Vantrel $((major + 1)).0 REQUIRED)
EOF
if cmake -S "$scratch/wrong_major" -B "$scratch/wrong_major/build" -DCMAKE_PREFIX_PATH="$prefix" \
     >"$scratch/wrong_major.log" 2>&1; then
  fail "find_package(Vantrel $((major + 1)).0) accepted version $version"
elif ! grep -q "version: $version" "$scratch/wrong_major.log"; then
  cat "$scratch/wrong_major.log"
  fail "find_package(Vantrel $((major + 1)).0) failed for another reason than the version"
fi

echo "--- pkg-config consumer (C)"
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
pc_version=$(pkg-config --modversion vantrel)
(cd "$scratch/consumer_pkgconfig" &&
  cc -std=c99 -Wall -Wextra -Wpedantic -Werror main.c $(pkg-config --cflags --libs vantrel) -o consumer) ||
  fail "pkg-config consumer build"
pc_output=$(LD_LIBRARY_PATH=$prefix/$libdir "$scratch/consumer_pkgconfig/consumer" || true)
echo "$pc_output"
expect_pose "pkg-config consumer, ShiftInBase" "$(grep '^shift ' <<<"$pc_output")" "110 0 0 90 0 0"
expect_pose "pkg-config consumer, VBInterface" "$(grep '^base ' <<<"$pc_output")" "10 20 30 90 0 0"
unset PKG_CONFIG_PATH

echo "--- installed tool and Python package"
tool_version=$("$prefix/bin/vantrel" --version | awk '{print $NF}')
"$prefix/bin/vantrel" shift base 100,0,0,90,0,0 10,0,0,0,0,0 >"$scratch/tool.out" || fail "installed tool"
python_dir=$prefix/lib/python3/dist-packages
python_tests "the installed package" "$python_dir"
python_version=$(cd "$scratch" && PYTHONPATH="$python_dir" /usr/bin/python3 -c 'import vantrel; print(vantrel.__version__)')
# The compiled module carries the toolkit inside.
if readelf -d "$python_dir"/vantrel/_core.*.so | grep -q 'libvantrel'; then
  fail "the installed Python module needs libvantrel"
fi

echo "--- Debian package"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/deb/*.deb)
# lintian: no errors; its warnings are shown.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
grep -v '^N:\|running with root privileges' "$scratch/lintian.log" || true
grep -q '^E:' "$scratch/lintian.log" && fail "lintian reports errors"
# Nor the tags a Debian maintainer mends: hardening, stripping, the symbols file.
lintian -I --tag-display-limit 0 "$deb" 2>/dev/null |
  grep -E 'hardening-no-|binary-has-unneeded-section|unstripped-|no-symbols-control-file' >"$scratch/mended.log" &&
  { cat "$scratch/mended.log"; fail "lintian -I reports tags that a Debian package mends"; }
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version), depends on $(dpkg-deb -f "$deb" Depends)"
deb_version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "Depends names no libc6"
root=$scratch/root
dpkg -x "$deb" "$root"
lib=usr/lib/$multiarch
for file in $lib/libvantrel.so.$version usr/include/vantrel/vantrel.h usr/include/vantrel/numeric/vector.h \
  $lib/libvantrel_numeric.a $lib/libvantrel_exports.a usr/bin/vantrel $lib/cmake/Vantrel/VantrelConfig.cmake \
  $lib/cmake/Vantrel/VantrelConfigVersion.cmake $lib/cmake/Vantrel/VantrelTargets.cmake \
  $lib/pkgconfig/vantrel.pc usr/lib/python3/dist-packages/vantrel/__init__.py \
  usr/share/doc/vantrel/copyright usr/share/doc/vantrel/changelog.gz usr/share/man/man1/vantrel.1.gz \
  usr/share/bash-completion/completions/vantrel usr/lib/python3/dist-packages/vantrel/_core.pyi; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ -z "$(find "$root/usr/include/vantrel" -path '*/detail*')" ] || fail "the package holds internal headers (detail/)"
[ "$(readlink "$root/$lib/libvantrel.so.$major")" = "libvantrel.so.$version" ] || fail "the package lacks the soname link"
[ "$(readlink "$root/$lib/libvantrel.so")" = "libvantrel.so.$major" ] || fail "the package lacks the development link"
[ -z "$(find "$root/usr/lib" -maxdepth 1 -name 'libvantrel*')" ] || fail "libraries outside /$lib"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/vantrel/copyright" || fail "the copyright file is not in the machine-readable format"
[ "$(zcat "$root/usr/share/doc/vantrel/changelog.gz" | dpkg-parsechangelog -l- -SVersion 2>/dev/null)" = "$version" ] ||
  fail "the newest entry of changelog.gz is not version $version"
deb_tool_version=$("$root/usr/bin/vantrel" --version | awk '{print $NF}')
deb_pc_version=$(PKG_CONFIG_PATH=$root/$lib/pkgconfig pkg-config --modversion vantrel)
deb_pc_includedir=$(PKG_CONFIG_PATH=$root/$lib/pkgconfig pkg-config --variable=includedir vantrel)
[ -f "$deb_pc_includedir/vantrel/vantrel.h" ] || fail "the unpacked vantrel.pc points to '$deb_pc_includedir'"
deb_python_version=$(cd "$scratch" && env -u LD_LIBRARY_PATH \
  PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import vantrel
assert vantrel._core.__file__.startswith("'"$root"'/usr/lib/python3/dist-packages/vantrel/_core."), vantrel._core.__file__
print(vantrel.__version__)') || fail "the unpacked Python package"

echo "--- the Debian package installed, used and removed"
# Installing touches the machine: only as root, only where no vantrel package
# is installed already, and one run at a time.
installed_version=""
if [ "$(id -u)" -eq 0 ]; then
  exec 9>/var/lock/vantrel-packaging-test.lock
  flock 9
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing the package needs root"
elif dpkg-query -W -f='${Status}' vantrel 2>/dev/null | grep -q 'installed'; then
  echo "SKIPPED: a vantrel package is installed on this machine already; it is left alone"
else
  cp "$deb" "$scratch/vantrel.deb"
  if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$scratch/vantrel.deb" \
       >"$scratch/apt.log" 2>&1; then
    dpkg-query -L vantrel | sort >"$scratch/installed-files"
    echo "installed: $(wc -l <"$scratch/installed-files") paths"
    installed_version=$(vantrel --version | awk '{print $NF}')
    [ "$(command -v vantrel)" = /usr/bin/vantrel ] || fail "vantrel on PATH is $(command -v vantrel)"
    if man -l /usr/share/man/man1/vantrel.1.gz >"$scratch/man.out" 2>"$scratch/man.err" &&
       grep -q 'vantrel' "$scratch/man.out"; then
      [ ! -s "$scratch/man.err" ] || { cat "$scratch/man.err"; fail "man -l warns about the page"; }
    else
      fail "man -l /usr/share/man/man1/vantrel.1.gz: $(cat "$scratch/man.err")"
    fi
    mkdir -p "$scratch/system"
    cp -r tests/packaging/consumer_cmake tests/packaging/consumer_pkgconfig "$scratch/system/"
    (cd "$scratch/system/consumer_pkgconfig" &&
      cc -std=c99 -Wall -Wextra -Wpedantic -Werror main.c $(pkg-config --cflags --libs vantrel) -o consumer) ||
      fail "pkg-config consumer against the installed package"
    system_output=$("$scratch/system/consumer_pkgconfig/consumer" || true)
    expect_pose "installed package, pkg-config consumer" "$(grep '^shift ' <<<"$system_output")" "110 0 0 90 0 0"
    cmake -S "$scratch/system/consumer_cmake" -B "$scratch/system/consumer_cmake/build" -G Ninja \
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$scratch/system.log" 2>&1 &&
      cmake --build "$scratch/system/consumer_cmake/build" >>"$scratch/system.log" 2>&1 || {
      cat "$scratch/system.log"
      fail "CMake consumer against the installed package"
    }
    system_output=$("$scratch/system/consumer_cmake/build/consumer" || true)
    expect_pose "installed package, CMake consumer" "$(grep '^toolkit ' <<<"$system_output")" "110 0 0 90 0 0"
    # With byte code written, as a user's Python does it, so that removal must clean it.
    (cd "$scratch" && env -u PYTHONPATH -u VANTREL_LIBRARY -u LD_LIBRARY_PATH -u PYTHONDONTWRITEBYTECODE \
      /usr/bin/python3 -c "import vantrel, vantrel._arm") ||
      fail "python3 -c 'import vantrel' against the installed package"
    python_dir=$(dirname "$(grep '/vantrel/__init__.py$' "$scratch/installed-files")")
    ls "$python_dir"/__pycache__/__init__.*.pyc >/dev/null 2>&1 || fail "no byte code in $python_dir after import"
  else
    cat "$scratch/apt.log"
    fail "apt-get install ./$(basename "$deb")"
  fi
  if dpkg-query -W vantrel >/dev/null 2>&1; then
    dpkg -r vantrel >"$scratch/remove.log" 2>&1 || { cat "$scratch/remove.log"; fail "dpkg -r vantrel"; }
    status=$(dpkg-query -W -f='${db:Status-Status}' vantrel 2>/dev/null || echo not-installed)
    [ "$status" = "not-installed" ] || fail "after dpkg -r the package is '$status'"
    left=()
    while read -r path; do
      [ -f "$path" ] || [ -L "$path" ] && left+=("$path")
    done <"$scratch/installed-files"
    [ ${#left[@]} -eq 0 ] || fail "left after dpkg -r: ${left[*]}"
    if [ -n "${python_dir:-}" ]; then
      [ ! -e "$python_dir" ] || fail "left after dpkg -r: $(find "$python_dir" | head -5 | tr '\n' ' ')"
      ! (cd "$scratch" && env -u PYTHONPATH /usr/bin/python3 -c "import vantrel" 2>/dev/null) ||
        fail "import vantrel still succeeds after dpkg -r"
    fi
    [ -z "$(ldconfig -p | grep libvantrel)" ] || fail "ldconfig still lists libvantrel after removal"
    echo "removed: $status, ${#left[@]} files left"
  fi
fi
[ "$(id -u)" -ne 0 ] || flock -u 9

echo "--- pip install . in a virtual environment, offline"
# A copy of the tree without its builds, so that pip's in-tree build leaves the tree alone.
mkdir -p "$scratch/pip-source"
tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$scratch/pip-source" -xf -
/usr/bin/python3 -m venv --system-site-packages "$scratch/venv"
pip_version=""
if (cd "$scratch" && env -u PYTHONPATH "$scratch/venv/bin/pip" install --no-build-isolation --no-index \
      "$scratch/pip-source") >"$scratch/pip.log" 2>&1; then
  pip_version=$(cd "$scratch" && env -u PYTHONPATH "$scratch/venv/bin/python" -c "
import vantrel
assert vantrel.__file__.startswith('$scratch/venv/'), vantrel.__file__
assert vantrel.shift_in_base((100, 0, 0, 90, 0, 0), (10, 0, 0, 0, 0, 0)).x == 110.0
print(vantrel.__version__)") || fail "the package pip installed in the venv"
  echo "installed in the venv: vantrel $pip_version"
else
  tail -n 30 "$scratch/pip.log"
  fail "pip install . in a venv"
fi

echo "--- one version everywhere"
for pair in "vantrel --version:$tool_version" "CMake package:$cmake_version" "pkg-config:$pc_version" \
  "Python package:$python_version" "Debian package:$deb_version" "packaged tool:$deb_tool_version" \
  "packaged pkg-config:$deb_pc_version" "packaged Python package:${deb_python_version:-}" \
  "installed tool:${installed_version:-$version}" "pip-installed Python package:$pip_version"; do
  name=${pair%%:*}
  value=${pair#*:}
  if [ "$value" = "$version" ]; then
    echo "$name: $value"
  else
    fail "$name reports '$value', the project version is $version"
  fi
done

exit $failed
