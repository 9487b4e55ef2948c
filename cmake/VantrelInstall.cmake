# Install rules: the shared library with the C header, the static toolkit
# (the C functions included) with its headers, the command-line tool, a CMake
# package (Vantrel::vantrel, Vantrel::toolkit) and a pkg-config file; the
# Python package has its own rules in python/CMakeLists.txt. The project
# version is the only version; everything below derives from it.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VANTREL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel
    CACHE STRING "Where the CMake package files are installed, relative to the prefix")

# C users include <vantrel/vantrel.h>; C++ users of the toolkit keep the
# in-tree paths ("numeric/vector.h"), installed below include/vantrel.
set(toolkit_includedir ${CMAKE_INSTALL_INCLUDEDIR}/vantrel)
set(toolkit_folders platform numeric frames points solvers kinematics)

# The targets carry the source tree as include directory; installed, they
# carry the include folders instead.
set_property(TARGET vantrel PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
set(toolkit_targets vantrel_toolkit)
foreach(folder IN LISTS toolkit_folders)
  set(target vantrel_${folder})
  list(APPEND toolkit_targets ${target})
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${toolkit_includedir}>)
  # Imported as Vantrel::numeric, Vantrel::frames, ...
  set_property(TARGET ${target} PROPERTY EXPORT_NAME ${folder})
endforeach()
set_property(TARGET vantrel_toolkit PROPERTY EXPORT_NAME toolkit)
# The toolkit holds the C functions too (Vantrel::exports, over the internal
# Vantrel::operations, whose headers stay behind), so that its users never
# need the shared library beside it.
list(APPEND toolkit_targets vantrel_operations vantrel_exports)
set_property(TARGET vantrel_operations PROPERTY EXPORT_NAME operations)
set_property(TARGET vantrel_operations PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${toolkit_includedir}>)
set_property(TARGET vantrel_exports PROPERTY EXPORT_NAME exports)
set_property(TARGET vantrel_exports PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
# The toolkit headers are C++17.
set_property(TARGET vantrel_toolkit APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_17)

install(TARGETS vantrel EXPORT VantrelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/exports/vantrel.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantrel)
if(MINGW)
  # Beside the target's libvantrel.dll.a: the MSVC-format import library and
  # the module definitions it is made from, as in the zip distribution.
  if(VANTREL_LLVM_DLLTOOL)
    install(FILES $<TARGET_FILE_DIR:vantrel>/Vantrel.lib DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/exports/vantrel.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    install(FILES ${PROJECT_SOURCE_DIR}/exports/vantrel-x86.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endif()

install(TARGETS ${toolkit_targets} EXPORT VantrelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The public headers only: the internals in each folder's detail/ stay behind.
foreach(folder IN LISTS toolkit_folders)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${toolkit_includedir}/${folder}
    FILES_MATCHING PATTERN "*.h" PATTERN "detail" EXCLUDE)
endforeach()

if(TARGET vantrel_cli)
  install(TARGETS vantrel_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# CMake package.
install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${VANTREL_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VantrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
  INSTALL_DESTINATION ${VANTREL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  DESTINATION ${VANTREL_INSTALL_CMAKEDIR})

# pkg-config file for the C interface. Its paths are relative to the file's own
# folder, so the installed tree may be moved (or unpacked from the Debian
# package into another root) and still be found.
function(vantrel_relative_to_prefix out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH relative /prefix/${dir} /prefix)
    string(REGEX REPLACE "/$" "" relative "${relative}")
    set(${out} "\${pcfiledir}/${relative}" PARENT_SCOPE)
  endif()
endfunction()
vantrel_relative_to_prefix(VANTREL_PC_PREFIX ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(VANTREL_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(VANTREL_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/vantrel.pc.in ${PROJECT_BINARY_DIR}/vantrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
