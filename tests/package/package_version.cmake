# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless the newest entry of CHANGELOG is for VERSION: "tarv (VERSION) ..." on its
# first line, a native package's version having no Debian revision.
file(STRINGS ${CHANGELOG} first LIMIT_COUNT 1)
if(NOT first MATCHES "^tarv \\(([^)]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG}: the first line '${first}' is no entry of package tarv")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG} is at ${CMAKE_MATCH_1}, project() in CMakeLists.txt at ${VERSION}: "
                      "add a changelog entry for ${VERSION}")
endif()
