cmake_minimum_required(VERSION 3.25)

# Fails unless the shared library's dynamic symbol table defines exactly the
# public C functions. Run with -DNM=<nm> -DLIBRARY=<path>.
set(expected ShiftInBase ShiftInTool ShiftInWorld VBInterface VantrelSetMessageHandler
  VantrelComposePoses VantrelInvertPose VantrelTransformPoints VantrelPoseToMatrix VantrelMatrixToPose
  VantrelBaseFromPoints VantrelBestFit VantrelToolPoint VantrelAxisAngles VantrelAllAxisAngles
  VantrelNearestAxisAngles VantrelForward VantrelStatusText VantrelVersion VantrelSetMessageLanguage
  VantrelSetReportHandler
  VantrelHandEye VantrelRobotWorldHandEye
  VantrelToolPointReport
  VantrelBestFitReport
  VantrelFormValueCount VantrelConvertPoses VantrelInterpolatePoses VantrelMeanPose VantrelPoseDistance
  VantrelJacobian VantrelCheckMove VantrelCheckProgram
  VantrelBaseFromPointsReport)

execute_process(
  COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE table
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(found)
set(unexpected)
foreach(line IN LISTS lines)
  # "<address> <type> <name>", the address possibly missing.
  if(line MATCHES "^([0-9a-fA-F]+ +)?([A-Za-z]) +([^ ]+)$")
    set(type ${CMAKE_MATCH_2})
    set(name ${CMAKE_MATCH_3})
    if(name IN_LIST expected AND type STREQUAL "T")
      list(APPEND found ${name})
    else()
      list(APPEND unexpected "${type} ${name}")
    endif()
  elseif(NOT line STREQUAL "")
    list(APPEND unexpected "${line}")
  endif()
endforeach()

foreach(name IN LISTS expected)
  if(NOT name IN_LIST found)
    message(SEND_ERROR "missing export: ${name}")
  endif()
endforeach()
list(LENGTH found count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(SEND_ERROR "expected each of the ${wanted} functions once, found: ${found}")
endif()
foreach(entry IN LISTS unexpected)
  message(SEND_ERROR "unexpected export: ${entry}")
endforeach()
if(unexpected)
  message(FATAL_ERROR "the library exports more than the ${wanted} functions")
endif()
message(STATUS "exports: ${found}")
