# SPDX-License-Identifier: GPL-3.0-or-later
# Starts PROGRAM with each command line of the table below and checks its exit status and
# what it printed on the stream named. Arguments: PROGRAM VERSION.
set(ENV{QT_QPA_PLATFORM} offscreen)
function(expect status stream pattern)
  execute_process(COMMAND ${PROGRAM} ${ARGN} TIMEOUT 60
    RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT result STREQUAL status OR NOT "${${stream}}" MATCHES "${pattern}")
    message(SEND_ERROR "tarv ${ARGN}: status ${result}, on ${stream}:\n${${stream}}\n"
                       "expected: status ${status}, on ${stream} /${pattern}/")
  endif()
endfunction()

expect(0 stdout "^Tarv ${VERSION}\n$" --version)
expect(0 stdout "\n  --user-data +Keep Tarv.ini" --help)
expect(1 stderr "Tarv: Unknown option 'no-such-option'\\." --no-such-option)
expect(1 stderr "Tarv: Unexpected argument 'game.sav'\\." game.sav)
