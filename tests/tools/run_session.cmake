# SPDX-License-Identifier: GPL-3.0-or-later
# Feeds SESSION.in to tarv-engine in a fresh directory that holds the fixtures and
# compares its output with SESSION.out byte for byte.
#   cmake -DENGINE=... -DSESSION=dir/name -DFIXTURES=dir -DWORK=dir -P run_session.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB fixtures ${FIXTURES}/*)
file(COPY ${fixtures} DESTINATION ${WORK})

execute_process(
  COMMAND ${ENGINE} --seed 1
  INPUT_FILE ${SESSION}.in
  OUTPUT_FILE ${WORK}/actual.out
  RESULT_VARIABLE status
  WORKING_DIRECTORY ${WORK})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tarv-engine exited with ${status}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SESSION}.out ${WORK}/actual.out
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${SESSION}.out ${WORK}/actual.out)
  message(FATAL_ERROR "output differs from ${SESSION}.out (actual output: ${WORK}/actual.out)")
endif()
