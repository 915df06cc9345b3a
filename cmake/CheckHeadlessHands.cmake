cmake_minimum_required(VERSION 3.25)
# Plays a few seeded hands headless twice, each run from its own empty data folder so that no stored
# money carries over, and checks that both runs print the same, non-empty results and nothing on
# standard error (a good run has no error or warning to show). Run by CTest as
#   cmake -DGOSTOP=<game> -DWORK_DIR=<scratch folder> -P cmake/CheckHeadlessHands.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}/data" "${WORK_DIR}/cloud")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env GOSTOP_PERSISTENT_DIR=${WORK_DIR}/data GOSTOP_CLOUD_DIR=${WORK_DIR}/cloud
                          "${GOSTOP}" --headless --hands 3 --seed 7 --speed zero
                  RESULT_VARIABLE status OUTPUT_VARIABLE printed${run} ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${status}): ${printed${run}} ${errors}")
  endif()
  if(NOT errors STREQUAL "")
    message(FATAL_ERROR "run ${run} wrote on standard error:\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT printed1 MATCHES "hand 3: " OR NOT printed1 MATCHES "summary: 3 hands" OR NOT printed1 MATCHES "saved: ")
  message(FATAL_ERROR "the run printed no hand results: ${printed1}")
endif()
if(NOT printed1 STREQUAL printed2)
  message(FATAL_ERROR "the same seed printed different results:\n${printed1}\n---\n${printed2}")
endif()
message(STATUS "Seeded headless hands repeat:\n${printed1}")
