# The README's picture is the tool's own drawing: draws it again and compares.
#   cmake -DCLI=<vantrel> -DSOURCE=<repository root> -DOUTPUT=<scratch svg> -P check_drawing.cmake
set(command best-fit examples/best_fit_6.csv --threshold 0.05 --svg)
execute_process(COMMAND ${CLI} ${command} ${OUTPUT}
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vantrel ${command} failed (${status}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${SOURCE}/docs/images/best-fit.svg
  RESULT_VARIABLE differs)
if(differs)
  string(REPLACE ";" " " shown "${command}")
  message(FATAL_ERROR "docs/images/best-fit.svg is not what the tool draws now; after a meant change of the "
    "drawing, regenerate it from the repository root:\n  <build>/cli/vantrel ${shown} docs/images/best-fit.svg")
endif()
message(STATUS "docs/images/best-fit.svg is the tool's current drawing")
