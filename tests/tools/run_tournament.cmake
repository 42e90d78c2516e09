# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tarv-engine --tournament with ARGS (a ;-list) and compares its output with
# EXPECTED: every line but the last exactly, and the last, the pots per second, by form.
#   cmake -DENGINE=... -DARGS=... -DEXPECTED=file -P run_tournament.cmake
execute_process(COMMAND ${ENGINE} --tournament ${ARGS} OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tarv-engine exited with ${status}")
endif()
file(READ ${EXPECTED} expected)
string(REGEX REPLACE "pots per second: [0-9]+\n$" "" measured "${output}")
if(measured STREQUAL output)
  message(FATAL_ERROR "no pots per second at the end:\n${output}")
endif()
if(NOT measured STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${output}")
endif()
