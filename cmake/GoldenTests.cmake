# add_golden_test(NAME name PROGRAM target MODEL file SWITCH 0|1 EXPECTED file [STATUS n])
# A CTest case: the program solves MODEL into a results file that must equal EXPECTED byte for byte.
function(add_golden_test)
  cmake_parse_arguments(G "" "NAME;PROGRAM;MODEL;SWITCH;EXPECTED;STATUS" "" ${ARGN})
  if(NOT DEFINED G_STATUS)
    set(G_STATUS 0)
  endif()
  add_test(NAME ${G_NAME}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:${G_PROGRAM}>
                   -DMODEL=${G_MODEL}
                   -DSWITCH=${G_SWITCH}
                   -DEXPECTED=${G_EXPECTED}
                   -DEXPECTED_STATUS=${G_STATUS}
                   -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/golden/${G_NAME}
                   -P ${PROJECT_SOURCE_DIR}/cmake/run_golden.cmake)
  set_tests_properties(${G_NAME} PROPERTIES LABELS golden)
endfunction()

# add_golden_suite(PROGRAM target DIR testdata CASES case... )
# For every case, DIR/case.lpx is solved with switch 0 and 1 and compared with
# DIR/expected/PROGRAM/case.0.lpx and case.1.lpx.
function(add_golden_suite)
  cmake_parse_arguments(S "" "PROGRAM;DIR" "CASES" ${ARGN})
  foreach(case IN LISTS S_CASES)
    foreach(switch 0 1)
      add_golden_test(NAME ${S_PROGRAM}.golden.${case}.${switch}
                      PROGRAM ${S_PROGRAM}
                      MODEL ${S_DIR}/${case}.lpx
                      SWITCH ${switch}
                      EXPECTED ${S_DIR}/expected/${S_PROGRAM}/${case}.${switch}.lpx)
    endforeach()
  endforeach()
endfunction()
