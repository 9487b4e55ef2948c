#!/usr/bin/env bash
# Packaging: the Python module's tests against the built library; an install
# into a scratch prefix with two consumers built there from outside the source
# tree (CMake package, pkg-config); the Debian package unpacked with dpkg -x
# and its contents checked; one version everywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/packages.sh

ensure_packages cmake ninja-build g++ gcc binutils pkg-config dpkg-dev file python3 libcli11-dev nlohmann-json3-dev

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

# python_tests LABEL PYTHONPATH: the module's unittest suite, run from the
# scratch directory with the library found the way the module finds it.
python_tests() {
  local log=$scratch/python-tests.log
  if (cd "$scratch" && env -u VANTREL_LIBRARY -u LD_LIBRARY_PATH PYTHONPATH="$2" VANTREL_EXPECTED_VERSION="$version" \
        python3 -m unittest discover -s "$source/python/tests" -t "$source/python/tests") >"$log" 2>&1; then
    tail -n 3 "$log"
  else
    cat "$log"
    fail "Python tests against $1"
  fi
}

echo "--- building the library and the tool"
cmake --preset dev -B "$build" -DVANTREL_BUILD_TESTS=OFF >"$scratch/configure.log" 2>&1 || {
  cat "$scratch/configure.log"
  exit 1
}
cmake --build "$build" >"$scratch/build.log" 2>&1 || {
  cat "$scratch/build.log"
  exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
major=${version%%.*}
echo "project version $version"
[ -x "$build/cli/vantrel" ] || { echo "FAILED: the vantrel tool was not built"; exit 1; }

echo "--- Python module against the build tree"
python_tests "the build tree" "$source/$build/python"

echo "--- install into a scratch prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
soname=$(readelf -d "$prefix/lib/libvantrel.so.$version" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
[ "$soname" = "libvantrel.so.$major" ] || fail "soname is '$soname', expected libvantrel.so.$major"
[ "$(readlink "$prefix/lib/libvantrel.so.$major")" = "libvantrel.so.$version" ] || fail "soname link"
[ "$(readlink "$prefix/lib/libvantrel.so")" = "libvantrel.so.$major" ] || fail "development link"

# The consumers are copied out of the source tree, so that nothing but the
# installed files can be found.
cp -r tests/packaging/consumer_cmake tests/packaging/consumer_pkgconfig "$scratch/"

echo "--- CMake consumer (Vantrel::vantrel, Vantrel::toolkit)"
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

echo "--- CMake package refuses another major version"
mkdir -p "$scratch/wrong_major"
cat >"$scratch/wrong_major/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(WrongMajor NONE)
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
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
pc_version=$(pkg-config --modversion vantrel)
(cd "$scratch/consumer_pkgconfig" &&
  cc -std=c99 -Wall -Wextra -Wpedantic -Werror main.c $(pkg-config --cflags --libs vantrel) -o consumer) ||
  fail "pkg-config consumer build"
pc_output=$(LD_LIBRARY_PATH=$prefix/lib "$scratch/consumer_pkgconfig/consumer" || true)
echo "$pc_output"
expect_pose "pkg-config consumer, ShiftInBase" "$(grep '^shift ' <<<"$pc_output")" "110 0 0 90 0 0"
expect_pose "pkg-config consumer, VBInterface" "$(grep '^base ' <<<"$pc_output")" "10 20 30 90 0 0"
unset PKG_CONFIG_PATH

echo "--- installed tool and Python module"
tool_version=$("$prefix/bin/vantrel" --version | awk '{print $NF}')
"$prefix/bin/vantrel" shift base 100,0,0,90,0,0 10,0,0,0,0,0 >"$scratch/tool.out" || fail "installed tool"
python_dir=$prefix/lib/python3/dist-packages
python_tests "the installed module" "$python_dir"
python_version=$(cd "$scratch" && PYTHONPATH="$python_dir" python3 -c 'import vantrel; print(vantrel.__version__)')
loaded=$(cd "$scratch" && env -u VANTREL_LIBRARY -u LD_LIBRARY_PATH PYTHONPATH="$python_dir" \
  python3 -c 'import vantrel; print(vantrel.library_path())')
[ "$loaded" = "$prefix/lib/libvantrel.so.$major" ] || fail "installed module loaded '$loaded'"

echo "--- Debian package"
(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/deb/*.deb)
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version), depends on $(dpkg-deb -f "$deb" Depends)"
deb_version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "Depends names no libc6"
root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/lib/libvantrel.so.$version usr/include/vantrel/vantrel.h usr/include/vantrel/numeric/vector.h \
  usr/lib/libvantrel_numeric.a usr/bin/vantrel usr/lib/cmake/Vantrel/VantrelConfig.cmake \
  usr/lib/cmake/Vantrel/VantrelConfigVersion.cmake usr/lib/cmake/Vantrel/VantrelTargets.cmake \
  usr/lib/pkgconfig/vantrel.pc usr/lib/python3/dist-packages/vantrel/__init__.py \
  usr/share/man/man1/vantrel.1 usr/share/bash-completion/completions/vantrel; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ "$(readlink "$root/usr/lib/libvantrel.so.$major")" = "libvantrel.so.$version" ] || fail "the package lacks the soname link"
[ "$(readlink "$root/usr/lib/libvantrel.so")" = "libvantrel.so.$major" ] || fail "the package lacks the development link"
deb_tool_version=$("$root/usr/bin/vantrel" --version | awk '{print $NF}')
deb_pc_version=$(PKG_CONFIG_PATH=$root/usr/lib/pkgconfig pkg-config --modversion vantrel)
deb_pc_includedir=$(PKG_CONFIG_PATH=$root/usr/lib/pkgconfig pkg-config --variable=includedir vantrel)
[ -f "$deb_pc_includedir/vantrel/vantrel.h" ] || fail "the unpacked vantrel.pc points to '$deb_pc_includedir'"
deb_python_version=$(cd "$scratch" && env -u VANTREL_LIBRARY -u LD_LIBRARY_PATH \
  PYTHONPATH="$root/usr/lib/python3/dist-packages" python3 -c '
import vantrel
assert vantrel.library_path().endswith("/root/usr/lib/libvantrel.so.'"$major"'"), vantrel.library_path()
print(vantrel.__version__)') || fail "the unpacked Python module"

echo "--- one version everywhere"
for pair in "vantrel --version:$tool_version" "CMake package:$cmake_version" "pkg-config:$pc_version" \
  "Python module:$python_version" "Debian package:$deb_version" "packaged tool:$deb_tool_version" \
  "packaged pkg-config:$deb_pc_version" "packaged Python module:${deb_python_version:-}"; do
  name=${pair%%:*}
  value=${pair#*:}
  if [ "$value" = "$version" ]; then
    echo "$name: $value"
  else
    fail "$name reports '$value', the project version is $version"
  fi
done

exit $failed
