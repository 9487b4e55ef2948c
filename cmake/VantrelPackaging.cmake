# CPack: one Debian package with the shared library, the C header, the static
# toolkit with its headers, the tool, the CMake and pkg-config files and the
# Python module. `cpack -G DEB` in the build directory writes it.
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_CONTACT "Vantrel maintainers <maintainers@vantrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Industrial-robot pose geometry: pose shifts and three-point base frames")
set(CPACK_PACKAGE_DESCRIPTION
  "The library libvantrel shifts robot poses (X, Y, Z in the caller's length unit, A, B, C in degrees) in base, tool and world coordinates and measures a base frame from three taught positions. The package holds the shared library with its C header, the static C++ toolkit, the vantrel command-line tool, CMake and pkg-config files and a Python module.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies (libc, libstdc++) are read from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python package works on numpy arrays.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-numpy")
# ldconfig runs on install and removal, for the soname link cache.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)

include(CPack)
