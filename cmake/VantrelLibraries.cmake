# One static library per subsystem, so that each builds and tests on its own;
# vantrel_toolkit links them all for C++ users. Each links only the ones below
# it: platform <- numeric <- frames <- points <- solvers, kinematics.
function(vantrel_subsystem name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # A subsystem without sources yet still passes on its dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

vantrel_subsystem(vantrel_platform platform)
if(WIN32)
  target_link_libraries(vantrel_platform PUBLIC user32)
endif()
vantrel_subsystem(vantrel_numeric numeric vantrel_platform)
vantrel_subsystem(vantrel_frames frames vantrel_numeric)
vantrel_subsystem(vantrel_points points vantrel_frames)
vantrel_subsystem(vantrel_solvers solvers vantrel_points)
vantrel_subsystem(vantrel_kinematics kinematics vantrel_frames)
# The shared layer beneath the C functions, the tool and the Python package.
vantrel_subsystem(vantrel_operations operations vantrel_solvers vantrel_kinematics)

add_library(vantrel_toolkit INTERFACE)
target_link_libraries(vantrel_toolkit INTERFACE
  vantrel_solvers vantrel_kinematics vantrel_points vantrel_frames vantrel_numeric vantrel_platform)
