# Writes the Debian symbols file of the shared library from its dynamic
# symbol table: every exported function, available since the project version.
#   cmake -DLIBRARY=<libvantrel.so.N.M.K> -DSONAME=<libvantrel.so.N> -DPACKAGE=<name>
#         -DVERSION=<version> -DOUTPUT=<file> -P make_symbols.cmake
find_program(nm_tool NAMES nm REQUIRED)
execute_process(COMMAND ${nm_tool} -D --defined-only --format=posix "${LIBRARY}"
                OUTPUT_VARIABLE table COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${table}")
set(symbols "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) [TW] ")
    list(APPEND symbols "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT symbols)
set(text "${SONAME} ${PACKAGE} #MINVER#\n")
foreach(symbol IN LISTS symbols)
  string(APPEND text " ${symbol}@Base ${VERSION}\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
