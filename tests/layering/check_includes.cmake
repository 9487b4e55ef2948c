# Fails when a library folder includes a header of a folder above it, so that
# the subsystems depend one way only:
# platform <- numeric <- frames <- points <- solvers, kinematics <- operations
# <- exports.
# Run as cmake -DSOURCE_DIR=<repository root> -P check_includes.cmake.
cmake_minimum_required(VERSION 3.25)

set(below_platform "")
set(below_numeric platform)
set(below_frames platform numeric)
set(below_points platform numeric frames)
set(below_solvers platform numeric frames points)
set(below_kinematics platform numeric frames points)
set(below_operations platform numeric frames points solvers kinematics)
set(below_exports platform numeric frames points solvers kinematics operations)
set(folders platform numeric frames points solvers kinematics operations exports)

set(violations "")
foreach(folder IN LISTS folders)
  set(allowed ${folder} ${below_${folder}})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" included "${line}")
      if(included IN_LIST folders AND NOT included IN_LIST allowed)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND violations "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "includes against the layering:\n${violations}")
endif()
