# CLI11 and nlohmann-json for a cross build of the tool. Both are header-only,
# so the build machine's Debian packages serve the Windows tool as well; but
# their targets name the build machine's /usr/include, whose C library headers
# must never reach the cross compiler. Each package's own header folder is
# linked alone into the build tree, and its target points there instead.
find_package(CLI11 CONFIG QUIET NO_CMAKE_FIND_ROOT_PATH)
find_package(nlohmann_json 3.9 CONFIG QUIET NO_CMAKE_FIND_ROOT_PATH)

function(vantrel_stage_headers target folder)
  set(staged ${CMAKE_BINARY_DIR}/cross-headers/${folder})
  get_target_property(directories ${target} INTERFACE_INCLUDE_DIRECTORIES)
  foreach(directory IN LISTS directories)
    if(IS_DIRECTORY ${directory}/${folder})
      file(MAKE_DIRECTORY ${staged})
      file(CREATE_LINK ${directory}/${folder} ${staged}/${folder} SYMBOLIC COPY_ON_ERROR)
      set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${target}: no ${folder}/ folder in ${directories}")
endfunction()

if(CLI11_FOUND AND nlohmann_json_FOUND)
  vantrel_stage_headers(CLI11::CLI11 CLI)
  vantrel_stage_headers(nlohmann_json::nlohmann_json nlohmann)
endif()
