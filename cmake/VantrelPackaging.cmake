# CPack: one Debian package with the shared library, the C header, the static
# toolkit with its headers, the tool with its manual page and bash completion,
# the CMake and pkg-config files and the Python module. Configured with
# -DCMAKE_INSTALL_PREFIX=/usr, `cpack -G DEB` in the build directory writes it
# with Debian's paths (libraries in /usr/lib/<multiarch>).
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel")
set(CPACK_PACKAGE_CONTACT "Vantrel maintainers <maintainers@vantrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Industrial-robot pose geometry: pose shifts and three-point base frames")
# Lines of at most 80 columns; CPack indents them for the control file.
set(CPACK_PACKAGE_DESCRIPTION "The library libvantrel shifts robot poses (X, Y, Z in the caller's length
unit, A, B, C in degrees) in base, tool and world coordinates and measures a
base frame from three taught positions.
.
The package holds the shared library with its C header, the static C++
toolkit, the vantrel command-line tool, CMake and pkg-config files and a
Python module.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies (libc, libstdc++) are read from the binaries and
# added to these. The Python package needs numpy and, being compiled, the
# interpreter version it was built for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET vantrel_python)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print('%d.%d' % sys.version_info[:2])"
    OUTPUT_VARIABLE python_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "." ";" python_parts "${python_version}")
  list(GET python_parts 0 python_major)
  list(GET python_parts 1 python_minor)
  math(EXPR python_next "${python_minor} + 1")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "python3 (>= ${python_version}~), python3 (<< ${python_major}.${python_next}), python3-numpy")
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# dpkg's ldconfig trigger updates the library cache on install and removal.
# The postinst byte-compiles the Python package and the prerm removes the
# byte code again, as Debian's Python packages do, so that removal leaves
# nothing behind. CPack would add a postrm calling ldconfig; naming one here
# without providing it keeps it from doing so (cpack prints "#missing file"
# for it), and a package without a postrm leaves no trace in dpkg's database
# once removed (with one, dpkg -r would keep it as "config-files").
if(DEFINED VANTREL_INSTALL_PYTHONDIR)
  set(python_dir ${CPACK_PACKAGING_INSTALL_PREFIX}/${VANTREL_INSTALL_PYTHONDIR}/vantrel)
else()
  set(python_dir ${CPACK_PACKAGING_INSTALL_PREFIX}/lib/python3/dist-packages/vantrel)
endif()
set(maintainer_scripts "")
foreach(script postinst prerm)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/${script}.in ${PROJECT_BINARY_DIR}/debian/${script} @ONLY)
  list(APPEND maintainer_scripts ${PROJECT_BINARY_DIR}/debian/${script})
endforeach()
# The symbols file lists the shared library's exported functions, read from
# the built library so that it cannot fall behind the exports.
if(TARGET vantrel AND NOT WIN32)
  set(debian_symbols ${PROJECT_BINARY_DIR}/debian/symbols)
  add_custom_command(OUTPUT ${debian_symbols}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:vantrel> -DSONAME=$<TARGET_SONAME_FILE_NAME:vantrel>
            -DPACKAGE=${CPACK_PACKAGE_NAME} -DVERSION=${PROJECT_VERSION} -DOUTPUT=${debian_symbols}
            -P ${CMAKE_CURRENT_LIST_DIR}/debian/make_symbols.cmake
    DEPENDS vantrel ${CMAKE_CURRENT_LIST_DIR}/debian/make_symbols.cmake
    COMMENT "Debian symbols file of libvantrel"
    VERBATIM)
  add_custom_target(vantrel_debian_symbols ALL DEPENDS ${debian_symbols})
  list(APPEND maintainer_scripts ${debian_symbols})
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers ${maintainer_scripts}
                                       ${CMAKE_CURRENT_LIST_DIR}/debian/none/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Manual pages go into the package compressed; static libraries and binaries
# are stripped as dh_strip does.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/compress_manual_pages.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/debian/strip_objects.cmake)

# The library directory is fixed when the project is configured: a package
# for /usr built from a tree configured for another prefix would put the
# libraries outside Debian's multiarch directory, so cpack refuses it.
set(VANTREL_PACKAGE_CHECK ${PROJECT_BINARY_DIR}/VantrelPackageCheck.cmake)
file(WRITE ${VANTREL_PACKAGE_CHECK} "\
if(CPACK_GENERATOR STREQUAL \"DEB\" AND NOT \"${CMAKE_INSTALL_PREFIX}\" MATCHES \"^/usr/?$\")
  message(FATAL_ERROR \"The Debian package needs a build configured with -DCMAKE_INSTALL_PREFIX=/usr \"
    \"(this one has ${CMAKE_INSTALL_PREFIX}, libraries in ${CMAKE_INSTALL_LIBDIR})\")
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${VANTREL_PACKAGE_CHECK})

# /usr/share/doc/vantrel: the copyright in Debian's machine-readable format,
# made from LICENSE, and the change log in Debian's format, made from
# CHANGELOG.md.
set(VANTREL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrel)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(POP_FRONT license_lines license_title)
set(license_body "")
set(license_holder "")
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)")
    set(license_holder "${CMAKE_MATCH_1}")
  elseif(license_holder AND NOT (license_body STREQUAL "" AND line STREQUAL ""))
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND license_body " ${line}\n")
  endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Vantrel

Files: *
Copyright: ${license_holder}
License: Expat

License: Expat
${license_body}")

set(debian_changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${debian_changelog}
          -DPACKAGE=${CPACK_PACKAGE_NAME} "-DMAINTAINER=${CPACK_PACKAGE_CONTACT}"
          -P ${CMAKE_CURRENT_LIST_DIR}/debian/debian_changelog.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/debian/debian_changelog.cmake
  COMMENT "Debian change log from CHANGELOG.md"
  VERBATIM)
add_custom_target(vantrel_debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${debian_changelog} DESTINATION ${VANTREL_INSTALL_DOCDIR})

include(CPack)
