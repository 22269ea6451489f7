# Runs one solver program on a model and compares its results file byte for
# byte with the expected one. With ORDAMEX_UPDATE_GOLDEN=1 in the environment
# the expected file is rewritten instead (review the diff before committing).
#   -DPROGRAM= -DMODEL= -DSWITCH= -DEXPECTED= -DWORKDIR= [-DEXPECTED_STATUS=0]
if(NOT DEFINED EXPECTED_STATUS)
  set(EXPECTED_STATUS 0)
endif()
get_filename_component(name "${EXPECTED}" NAME)
set(actual "${WORKDIR}/${name}")
file(MAKE_DIRECTORY "${WORKDIR}")
file(REMOVE "${actual}")
execute_process(COMMAND "${PROGRAM}" "${MODEL}" "${actual}" "${SWITCH}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET INPUT_FILE /dev/null)
if(NOT status STREQUAL "${EXPECTED_STATUS}")
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}, expected ${EXPECTED_STATUS}")
endif()
if("$ENV{ORDAMEX_UPDATE_GOLDEN}" STREQUAL "1")
  get_filename_component(expected_dir "${EXPECTED}" DIRECTORY)
  file(MAKE_DIRECTORY "${expected_dir}")
  file(COPY_FILE "${actual}" "${EXPECTED}")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${actual}" "${EXPECTED}"
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "results differ: ${actual} vs ${EXPECTED}\n(diff -u the two files to see where)")
endif()
