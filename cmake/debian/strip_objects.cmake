# CPack runs this after installing into its staging folder, as dh_strip does
# for a Debian package: static libraries lose their debug information, and
# they and the binaries lose the .comment and .note sections (compiler
# versions), which the programs do not need.
find_program(strip_tool NAMES strip REQUIRED)
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  if(path MATCHES "\\.a$")
    execute_process(COMMAND ${strip_tool} --strip-debug --remove-section=.comment --remove-section=.note
                            --enable-deterministic-archives "${path}" COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(READ "${path}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      execute_process(COMMAND ${strip_tool} --remove-section=.comment --remove-section=.note "${path}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
endforeach()
