# Checks that the subsystems depend one way only,
# platform <- numeric <- frames <- points <- solvers, kinematics <- operations
# <- exports,
# by include and by link. Run as
#   cmake -DSOURCE_DIR=<root> -DLINKS_<name>=<a,b> -DLIBRARY_<name>=<file> -DNM=<nm> -P check_layers.cmake
# for every library folder <name>. It fails when
# - a library links a library that is not below it;
# - a library leaves a symbol of namespace vantrel undefined that neither it
#   nor the libraries it links (directly or through them) define;
# - a library defines a member function of a class that another folder
#   declares (a program linking that folder alone would miss it);
# - a file includes a header of a folder its library does not link;
# - a public header (outside a detail/ folder, so installed) includes an
#   internal one.
cmake_minimum_required(VERSION 3.25)

set(below_platform "")
set(below_numeric platform)
set(below_frames platform numeric)
set(below_points platform numeric frames)
set(below_solvers platform numeric frames points)
set(below_kinematics platform numeric frames points)
set(below_operations platform numeric frames points solvers kinematics)
set(libraries platform numeric frames points solvers kinematics operations)
set(folders ${libraries} exports)
set(LINKS_exports ${libraries})

set(violations "")

# The libraries a folder reaches through its links, itself included.
function(reach folder out)
  set(done ${folder})
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending current)
    string(REPLACE "," ";" direct "${LINKS_${current}}")
    foreach(next IN LISTS direct)
      if(NOT next IN_LIST done)
        list(APPEND done ${next})
        list(APPEND pending ${next})
      endif()
    endforeach()
  endwhile()
  set(${out} ${done} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS libraries)
  string(REPLACE "," ";" direct "${LINKS_${folder}}")
  foreach(linked IN LISTS direct)
    if(NOT linked IN_LIST below_${folder})
      string(APPEND violations "  vantrel_${folder} links vantrel_${linked}, which is not below it\n")
    endif()
  endforeach()
endforeach()

# Symbols: what each library needs of namespace vantrel must be defined in
# what it reaches.
if(NM)
  foreach(folder IN LISTS libraries)
    execute_process(COMMAND ${NM} -C --defined-only --format=just-symbols ${LIBRARY_${folder}}
                    OUTPUT_VARIABLE text RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "${NM} cannot read ${LIBRARY_${folder}}")
    endif()
    string(REPLACE "\n" ";" defined_${folder} "${text}")
  endforeach()
  foreach(folder IN LISTS libraries)
    reach(${folder} reached)
    set(available "")
    foreach(library IN LISTS reached)
      list(APPEND available ${defined_${library}})
    endforeach()
    execute_process(COMMAND ${NM} -C --undefined-only --format=just-symbols ${LIBRARY_${folder}}
                    OUTPUT_VARIABLE text)
    string(REPLACE "\n" ";" undefined "${text}")
    list(FILTER undefined INCLUDE REGEX "^vantrel::")
    list(REMOVE_DUPLICATES undefined)
    foreach(symbol IN LISTS undefined)
      if(NOT symbol IN_LIST available)
        string(APPEND violations "  vantrel_${folder} needs ${symbol}, defined in no library it links\n")
      endif()
    endforeach()
  endforeach()
endif()

# Members: each class or struct belongs to the folder whose header declares it.
if(NM)
  foreach(folder IN LISTS libraries)
    file(GLOB_RECURSE headers ${SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      file(STRINGS ${header} declarations REGEX "^(class|struct) [A-Za-z0-9_]+[^;]*$")
      foreach(line IN LISTS declarations)
        string(REGEX REPLACE "^(class|struct) ([A-Za-z0-9_]+).*" "\\2" name "${line}")
        set(owner_${name} ${folder})
      endforeach()
    endforeach()
  endforeach()
  foreach(folder IN LISTS libraries)
    execute_process(COMMAND ${NM} -C --defined-only ${LIBRARY_${folder}} OUTPUT_VARIABLE text)
    string(REPLACE "\n" ";" lines "${text}")
    list(FILTER lines INCLUDE REGEX " T vantrel::")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^.* T vantrel::(detail::)?" "" symbol "${line}")
      if(symbol MATCHES "^([A-Za-z0-9_]+)::")
        set(name ${CMAKE_MATCH_1})
        if(DEFINED owner_${name} AND NOT owner_${name} STREQUAL folder)
          string(APPEND violations "  vantrel_${folder} defines ${symbol} of ${owner_${name}}/\n")
        endif()
      endif()
    endforeach()
  endforeach()
endif()

foreach(folder IN LISTS folders)
  reach(${folder} allowed)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" included "${line}")
      if(included IN_LIST folders AND NOT included IN_LIST allowed)
        string(APPEND violations "  ${shown}: ${line}, a folder its library does not link\n")
      endif()
      if(file MATCHES "\\.h$" AND NOT file MATCHES "/detail/" AND line MATCHES "/detail/")
        string(APPEND violations "  ${shown}: ${line}, an internal header in a public one\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "dependencies against the layering:\n${violations}")
endif()
